#include "core/save/MemoryStream.h"

#include "engine/log/Exceptions.h"

#include <algorithm>
#include <cstring>

void MemoryStream::ThrowIfClosed() const {
    if (closed_) {
        throw Engine::InvalidOperationException("Cannot access a closed Stream.");
    }
}

std::int64_t MemoryStream::Length() const {
    ThrowIfClosed();
    return static_cast<std::int64_t>(bytes_.size());
}

std::int64_t MemoryStream::Position() const {
    ThrowIfClosed();
    return position_;
}

void MemoryStream::SetPosition(std::int64_t value) {
    ThrowIfClosed();
    if (value < 0) {
        throw Engine::ArgumentOutOfRangeException("value", "Non-negative number required. (Parameter 'value')");
    }
    position_ = value;
}

std::int32_t MemoryStream::Read(std::span<std::uint8_t> buffer, std::int32_t offset, std::int32_t count) {
    CheckRange(buffer.size(), offset, count);
    ThrowIfClosed();
    auto size = static_cast<std::int64_t>(bytes_.size());
    if (position_ >= size) {
        return 0;
    }
    auto n = static_cast<std::int32_t>(std::min<std::int64_t>(count, size - position_));
    if (n > 0) {
        std::memcpy(buffer.data() + offset, bytes_.data() + position_, static_cast<std::size_t>(n));
    }
    position_ += n;
    return n;
}

void MemoryStream::Write(std::span<const std::uint8_t> buffer, std::int32_t offset, std::int32_t count) {
    CheckRange(buffer.size(), offset, count);
    ThrowIfClosed();
    if (count == 0) {
        return;
    }
    auto end = static_cast<std::size_t>(position_) + static_cast<std::size_t>(count);
    if (end > bytes_.size()) {
        bytes_.resize(end);
    }
    std::memcpy(bytes_.data() + position_, buffer.data() + offset, static_cast<std::size_t>(count));
    position_ = static_cast<std::int64_t>(end);
}

std::span<const std::uint8_t> MemoryStream::ReadInPlace(std::int32_t count) {
    ThrowIfClosed();
    const auto size = static_cast<std::int64_t>(bytes_.size());
    if (count <= 0 || position_ >= size) {
        return {};
    }
    const auto n = static_cast<std::size_t>(std::min<std::int64_t>(count, size - position_));
    const std::uint8_t* at = bytes_.data() + position_;
    position_ += static_cast<std::int64_t>(n);
    return {at, n};
}

std::span<std::uint8_t> MemoryStream::WriteInPlace(std::int32_t count) {
    ThrowIfClosed();
    if (count <= 0) {
        return {};
    }
    auto end = static_cast<std::size_t>(position_) + static_cast<std::size_t>(count);
    if (end > bytes_.size()) {
        bytes_.resize(end);
    }
    std::uint8_t* at = bytes_.data() + position_;
    position_ = static_cast<std::int64_t>(end);
    return {at, static_cast<std::size_t>(count)};
}

int MemoryStream::ReadByte() {
    ThrowIfClosed();
    if (position_ >= static_cast<std::int64_t>(bytes_.size())) {
        return EndOfStream;
    }
    return bytes_[static_cast<std::size_t>(position_++)];
}

void MemoryStream::WriteByte(std::uint8_t value) {
    ThrowIfClosed();
    auto at = static_cast<std::size_t>(position_);
    if (at >= bytes_.size()) {
        bytes_.resize(at + 1);
    }
    bytes_[at] = value;
    ++position_;
}

std::int64_t MemoryStream::Seek(std::int64_t offset, SeekOrigin origin) {
    ThrowIfClosed();
    std::int64_t target = position_;
    switch (origin) {
    case SeekOrigin::Begin: target = offset; break;
    case SeekOrigin::Current: target = position_ + offset; break;
    case SeekOrigin::End: target = static_cast<std::int64_t>(bytes_.size()) + offset; break;
    }
    if (target < 0) {
        throw Engine::ArgumentException("An attempt was made to move the position before the beginning of the stream.");
    }
    position_ = target;
    return position_;
}

void MemoryStream::SetLength(std::int64_t value) {
    ThrowIfClosed();
    if (value < 0) {
        throw Engine::ArgumentOutOfRangeException("value", "Non-negative number required. (Parameter 'value')");
    }
    bytes_.resize(static_cast<std::size_t>(value));
    position_ = std::min(position_, value);
}

std::vector<std::uint8_t> MemoryStream::TakeBytes() {
    std::vector<std::uint8_t> out;
    out.swap(bytes_);
    position_ = 0;
    return out;
}
