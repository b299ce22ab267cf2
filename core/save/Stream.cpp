#include "core/save/Stream.h"

#include "engine/log/Exceptions.h"

#include <array>

int Stream::ReadByte() {
    std::uint8_t value = 0;
    return Read(std::span<std::uint8_t>(&value, 1), 0, 1) == 1 ? value : EndOfStream;
}

void Stream::WriteByte(std::uint8_t value) {
    Write(std::span<const std::uint8_t>(&value, 1), 0, 1);
}

std::int32_t Stream::Read(std::span<std::uint8_t> buffer) {
    std::int32_t total = 0;
    while (static_cast<std::size_t>(total) < buffer.size()) {
        auto chunk = static_cast<std::int32_t>(std::min<std::size_t>(buffer.size() - total, INT32_MAX));
        std::int32_t n = Read(buffer, total, chunk);
        if (n == 0) {
            break;
        }
        total += n;
    }
    return total;
}

void Stream::Write(std::span<const std::uint8_t> buffer) {
    std::size_t done = 0;
    while (done < buffer.size()) {
        auto chunk = static_cast<std::int32_t>(std::min<std::size_t>(buffer.size() - done, INT32_MAX / 2));
        Write(buffer.subspan(done), 0, chunk);
        done += static_cast<std::size_t>(chunk);
    }
}

void Stream::CopyTo(Stream& destination) {
    std::array<std::uint8_t, 81920> chunk{};
    for (;;) {
        std::int32_t n = Read(chunk, 0, static_cast<std::int32_t>(chunk.size()));
        if (n == 0) {
            return;
        }
        destination.Write(chunk, 0, n);
    }
}

void Stream::CheckRange(std::size_t bufferSize, std::int32_t offset, std::int32_t count) {
    if (offset < 0) {
        throw Engine::ArgumentOutOfRangeException("offset");
    }
    if (count < 0) {
        throw Engine::ArgumentOutOfRangeException("count");
    }
    if (static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) > bufferSize) {
        throw Engine::ArgumentException(
            "Offset and length were out of bounds for the array or count is greater than the number of elements "
            "from index to the end of the source collection.");
    }
}
