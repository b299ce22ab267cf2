#pragma once
// A growable in-memory stream over a byte vector; positions past the end are allowed and a
// write there fills the gap with zeros.
#include "core/save/Stream.h"

#include <vector>

class MemoryStream final : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    bool CanRead() const override { return !closed_; }
    bool CanSeek() const override { return !closed_; }
    bool CanWrite() const override { return !closed_; }
    std::int64_t Length() const override;
    std::int64_t Position() const override;
    void SetPosition(std::int64_t value) override;

    using Stream::Read;
    using Stream::Write;
    std::int32_t Read(std::span<std::uint8_t> buffer, std::int32_t offset, std::int32_t count) override;
    void Write(std::span<const std::uint8_t> buffer, std::int32_t offset, std::int32_t count) override;
    int ReadByte() override;
    void WriteByte(std::uint8_t value) override;

    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    void SetLength(std::int64_t value) override;
    void Flush() override {}
    void Close() override { closed_ = true; }
    bool IsClosed() const { return closed_; }

    // The contents, whatever the position; still readable after Close.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> ToArray() const { return bytes_; }
    // Read and Write without the copy, for a caller that transforms the bytes as it moves them: the
    // next `count` bytes (fewer at the end) to read, or room for `count` bytes grown as Write grows
    // the stream; the position moves past them either way.
    std::span<const std::uint8_t> ReadInPlace(std::int32_t count);
    std::span<std::uint8_t> WriteInPlace(std::int32_t count);
    // Hands the contents over and leaves the stream empty.
    std::vector<std::uint8_t> TakeBytes();

private:
    void ThrowIfClosed() const;

    std::vector<std::uint8_t> bytes_;
    std::int64_t position_ = 0;
    bool closed_ = false;
};
