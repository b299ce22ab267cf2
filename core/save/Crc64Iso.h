#pragma once
// The module's 64-bit text hash: a table-driven CRC, most significant bit first, over the
// UTF-8 bytes, from 0 with no final XOR. It uses the bit-reversed ISO 3309 constant in a
// left-shifting step, so it is not the published CRC-64/ISO value; keep it as it is.
#include <cstdint>
#include <string_view>

class Crc64Iso {
public:
    static std::uint64_t Compute(std::string_view utf8);
};
