#pragma once
// A small seekable byte stream in the shape the save code needs: read, write, seek, length,
// flush and close. Memory and file streams implement it; the save cipher wraps one.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

enum class SeekOrigin {
    Begin = 0,
    Current = 1,
    End = 2,
};

// An error of the underlying storage (a file that cannot be opened, a failed write).
class IOException : public std::runtime_error {
public:
    explicit IOException(const std::string& message) : std::runtime_error(message) {}
};

class Stream {
public:
    // The end mark of ReadByte.
    static constexpr int EndOfStream = -1;

    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    virtual ~Stream() = default;

    virtual bool CanRead() const = 0;
    virtual bool CanSeek() const = 0;
    virtual bool CanWrite() const = 0;
    virtual std::int64_t Length() const = 0;
    virtual std::int64_t Position() const = 0;
    virtual void SetPosition(std::int64_t value) = 0;

    // Reads up to `count` bytes into buffer[offset..]; returns how many were read (0 at the end).
    virtual std::int32_t Read(std::span<std::uint8_t> buffer, std::int32_t offset, std::int32_t count) = 0;
    virtual void Write(std::span<const std::uint8_t> buffer, std::int32_t offset, std::int32_t count) = 0;
    // The byte read, or EndOfStream.
    virtual int ReadByte();
    virtual void WriteByte(std::uint8_t value);

    virtual std::int64_t Seek(std::int64_t offset, SeekOrigin origin) = 0;
    virtual void SetLength(std::int64_t value) = 0;
    virtual void Flush() = 0;
    virtual void Close() = 0;

    // Whole-buffer conveniences.
    std::int32_t Read(std::span<std::uint8_t> buffer);
    void Write(std::span<const std::uint8_t> buffer);
    // Copies everything from the current position to the end into `destination`.
    void CopyTo(Stream& destination);

protected:
    // Throws the argument errors of a (buffer, offset, count) call that does not fit the buffer.
    static void CheckRange(std::size_t bufferSize, std::int32_t offset, std::int32_t count);
};
