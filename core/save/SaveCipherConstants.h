#pragma once
// The constants of the save cipher and its key derivation.
//
// NEVER CHANGE ANY OF THESE: existing saves become unreadable. A file can only be read back
// with exactly the values it was written with.
#include <array>
#include <cstdint>

namespace SaveCipherConstants {

// Length of both key tables; a prime, so the table period does not line up with record sizes.
inline constexpr int TableLength = 1031;

// Keystream generator: 48-bit linear congruential step.
inline constexpr std::uint64_t Multiplier = 0x5DEECE66DULL;
inline constexpr std::uint64_t Addend = 0xBULL;
inline constexpr std::uint64_t StateMask = (1ULL << 48) - 1;

// One generator seed per group of four key characters, starting at g = 0, 4, 8, ...
// Character k is read at (g * PositionMultiplier[k] + PositionOffset[k]) mod key length;
// character 0 is shifted left by ((code of character k) + g * ShiftMultiplier[k-1] +
// ShiftOffset[k-1]) mod 32 for k = 1, 2, 3, in that order.
struct SeedRecipe {
    std::array<int, 4> PositionMultiplier;
    std::array<int, 4> PositionOffset;
    std::array<int, 3> ShiftMultiplier;
    std::array<int, 3> ShiftOffset;
};

// The shift offsets bring the digits of hexadecimal identifiers to shifts 0..9, so most seeds
// keep some bits of character 0 instead of shifting them all out (which would make many keys
// derive the same tables).
inline constexpr SeedRecipe FirstSeed{{1, 1, 1, 1}, {0, 1, 2, 3}, {8, 8, 8}, {16, 16, 16}};
inline constexpr SeedRecipe SecondSeed{{3, 5, 7, 2}, {1, 2, 3, 5}, {8, 8, 8}, {16, 16, 16}};

// The self-test's fixed password and the seed of its random positions.
inline constexpr const char* SelfTestPassword = "7318450926";
inline constexpr std::int64_t SelfTestSeed = 20240917;

} // namespace SaveCipherConstants
