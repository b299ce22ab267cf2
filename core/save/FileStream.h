#pragma once
// A buffered file stream (the C library's buffering), closed by Close or by its destructor.
#include "core/save/Stream.h"

#include <cstdio>
#include <filesystem>

enum class FileMode {
    Open,   // an existing file, read only
    Create, // created or truncated, read and write
};

class FileStream final : public Stream {
public:
    // Throws IOException when the file cannot be opened.
    FileStream(const std::filesystem::path& path, FileMode mode);
    ~FileStream() override;

    bool CanRead() const override { return file_ != nullptr; }
    bool CanSeek() const override { return file_ != nullptr; }
    bool CanWrite() const override { return file_ != nullptr && writable_; }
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
    void Flush() override;
    void Close() override;

private:
    std::FILE* Handle() const;

    std::filesystem::path path_;
    std::FILE* file_ = nullptr; // owned
    bool writable_ = false;
};
