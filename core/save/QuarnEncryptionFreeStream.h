#pragma once
// The save cipher: wraps a seekable stream and enciphers every byte written, deciphers every
// byte read, keyed by the byte's position. No header and no padding: the enciphered data is
// exactly as long as the plain data and any position can be read or written on its own.
#include "core/save/Stream.h"

#include <optional>
#include <string_view>
#include <vector>

class QuarnEncryptionFreeStream final : public Stream {
public:
    // The keystream generator: a 48-bit linear congruential state.
    class RND {
    public:
        explicit RND(std::int64_t seed) : state_(static_cast<std::uint64_t>(seed)) {}
        // One step; the low 32 bits of the new state as a non-negative int (INT32_MIN stays).
        std::int32_t Next();

    private:
        std::uint64_t state_;
    };

    // `input` is not owned and must outlive this stream (or be replaced by Reset).
    // A missing key (nullopt) throws ArgumentNullException; an empty key passes bytes unchanged.
    QuarnEncryptionFreeStream(Stream& input, std::optional<std::string_view> key);
    ~QuarnEncryptionFreeStream() override;

    void SetKey(std::optional<std::string_view> key, int tableLength);
    // Points the stream at another wrapped stream; the key tables stay.
    void Reset(Stream& input);

    // One byte at `position`: mode 0 enciphers, any other mode deciphers.
    std::uint8_t Convert(std::uint8_t value, std::int64_t position, int mode);

    bool CanRead() const override { return _input->CanRead(); }
    bool CanSeek() const override { return _input->CanSeek(); }
    bool CanWrite() const override { return _input->CanWrite(); }
    std::int64_t Length() const override { return _input->Length(); }
    std::int64_t Position() const override { return _input->Position(); }
    void SetPosition(std::int64_t value) override { _input->SetPosition(value); }

    using Stream::Read;
    using Stream::Write;
    std::int32_t Read(std::span<std::uint8_t> buffer, std::int32_t offset, std::int32_t count) override;
    void Write(std::span<const std::uint8_t> buffer, std::int32_t offset, std::int32_t count) override;
    int ReadByte() override;
    void WriteByte(std::uint8_t value) override;

    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    void SetLength(std::int64_t value) override;
    void Flush() override { _input->Flush(); }
    // Flushes the wrapped stream; closes it only when EnableBaseStreamCloseAndDispose is set.
    void Close() override;
    // Always closes the wrapped stream.
    void CustomClose();

    // Asynchronous reads and writes are not offered: these throw std::logic_error with
    // "BeginRead not support" / "BeginWrite not support"; the end calls do nothing.
    void BeginRead();
    void BeginWrite();
    int EndRead() { return 0; }
    int EndWrite() { return 0; }

    // The module's self-test: a round trip of 1000 bytes and 100 random single-byte reads.
    static bool UnitTest();

    bool IsModifed = false;
    bool EnableBaseStreamCloseAndDispose = false;

    const std::vector<std::uint8_t>& Table1() const { return table1; }
    const std::vector<std::uint8_t>& Table2() const { return table2; }

private:
    std::size_t TableIndex(std::int64_t position) const;
    // Deciphers or enciphers n bytes that stand at stream positions position.. position+n-1.
    void Transform(std::uint8_t* out, const std::uint8_t* in, std::size_t n, std::int64_t position, bool encipher) const;

    Stream* _input; // not owned
    std::vector<std::uint8_t> table1;
    std::vector<std::uint8_t> table2;
    std::uint8_t key1 = 0;
    std::uint8_t key2 = 0;
    bool closed_ = false;
};
