#include "core/save/FileStream.h"

#include "engine/log/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

std::string Describe(const std::filesystem::path& path, const char* what) {
    return std::string(what) + " '" + path.string() + "': " + std::strerror(errno);
}

} // namespace

FileStream::FileStream(const std::filesystem::path& path, FileMode mode) : path_(path) {
    writable_ = mode == FileMode::Create;
    file_ = std::fopen(path.c_str(), writable_ ? "w+b" : "rb");
    if (file_ == nullptr) {
        if (mode == FileMode::Open && errno == ENOENT) {
            throw IOException("Could not find file '" + path.string() + "'.");
        }
        throw IOException(Describe(path, "Could not open file"));
    }
}

FileStream::~FileStream() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

std::FILE* FileStream::Handle() const {
    if (file_ == nullptr) {
        throw Engine::InvalidOperationException("Cannot access a closed file.");
    }
    return file_;
}

std::int64_t FileStream::Length() const {
    std::FILE* f = Handle();
    std::int64_t here = ftello(f);
    fseeko(f, 0, SEEK_END);
    std::int64_t end = ftello(f);
    fseeko(f, here, SEEK_SET);
    return end;
}

std::int64_t FileStream::Position() const {
    return ftello(Handle());
}

void FileStream::SetPosition(std::int64_t value) {
    if (value < 0) {
        throw Engine::ArgumentOutOfRangeException("value", "Non-negative number required. (Parameter 'value')");
    }
    if (fseeko(Handle(), value, SEEK_SET) != 0) {
        throw IOException(Describe(path_, "Could not seek in"));
    }
}

std::int32_t FileStream::Read(std::span<std::uint8_t> buffer, std::int32_t offset, std::int32_t count) {
    CheckRange(buffer.size(), offset, count);
    std::FILE* f = Handle();
    std::size_t n = std::fread(buffer.data() + offset, 1, static_cast<std::size_t>(count), f);
    if (n < static_cast<std::size_t>(count) && std::ferror(f)) {
        throw IOException(Describe(path_, "Could not read"));
    }
    return static_cast<std::int32_t>(n);
}

void FileStream::Write(std::span<const std::uint8_t> buffer, std::int32_t offset, std::int32_t count) {
    CheckRange(buffer.size(), offset, count);
    std::FILE* f = Handle();
    if (!writable_) {
        throw Engine::InvalidOperationException("Stream does not support writing.");
    }
    if (std::fwrite(buffer.data() + offset, 1, static_cast<std::size_t>(count), f) != static_cast<std::size_t>(count)) {
        throw IOException(Describe(path_, "Could not write"));
    }
}

int FileStream::ReadByte() {
    int c = std::fgetc(Handle());
    return c == EOF ? EndOfStream : c;
}

void FileStream::WriteByte(std::uint8_t value) {
    std::FILE* f = Handle();
    if (!writable_) {
        throw Engine::InvalidOperationException("Stream does not support writing.");
    }
    if (std::fputc(value, f) == EOF) {
        throw IOException(Describe(path_, "Could not write"));
    }
}

std::int64_t FileStream::Seek(std::int64_t offset, SeekOrigin origin) {
    std::FILE* f = Handle();
    int whence = origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    if (fseeko(f, offset, whence) != 0) {
        throw IOException(Describe(path_, "Could not seek in"));
    }
    return ftello(f);
}

void FileStream::SetLength(std::int64_t value) {
    std::FILE* f = Handle();
    if (!writable_) {
        throw Engine::InvalidOperationException("Stream does not support writing.");
    }
    std::fflush(f);
    if (ftruncate(fileno(f), value) != 0) {
        throw IOException(Describe(path_, "Could not set the length of"));
    }
}

void FileStream::Flush() {
    if (std::fflush(Handle()) != 0) {
        throw IOException(Describe(path_, "Could not flush"));
    }
}

void FileStream::Close() {
    if (file_ == nullptr) {
        return;
    }
    std::FILE* f = file_;
    file_ = nullptr;
    if (std::fclose(f) != 0) {
        throw IOException(Describe(path_, "Could not close"));
    }
}
