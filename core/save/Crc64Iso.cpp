#include "core/save/Crc64Iso.h"

#include <array>

namespace {

constexpr std::uint64_t ReversedIsoPolynomial = 0xD800000000000000ULL;

constexpr std::array<std::uint64_t, 256> BuildTable() {
    std::array<std::uint64_t, 256> table{};
    for (std::uint64_t i = 0; i < 256; ++i) {
        std::uint64_t crc = i << 56;
        for (int bit = 0; bit < 8; ++bit) {
            const bool out = (crc & 0x8000000000000000ULL) != 0;
            crc <<= 1;
            if (out) {
                crc ^= ReversedIsoPolynomial;
            }
        }
        table[static_cast<std::size_t>(i)] = crc;
    }
    return table;
}

constexpr std::array<std::uint64_t, 256> Table = BuildTable();

} // namespace

std::uint64_t Crc64Iso::Compute(std::string_view utf8) {
    std::uint64_t crc = 0;
    for (char c : utf8) {
        const auto byte = static_cast<std::uint8_t>(c);
        crc = Table[(byte ^ (crc >> 56)) & 0xFF] ^ (crc << 8);
    }
    return crc;
}
