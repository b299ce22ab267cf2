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
// character 0 is shifted left by ((code of character k) * CharMultiplier[k-1] +
// g * ShiftMultiplier[k-1] + ShiftOffset[k-1]) mod 32 for k = 1, 2, 3, in that order.
struct SeedRecipe {
    std::array<int, 4> PositionMultiplier;
    std::array<int, 4> PositionOffset;
    std::array<int, 3> CharMultiplier;
    std::array<int, 3> ShiftMultiplier;
    std::array<int, 3> ShiftOffset;
};

// The three shifts add up, and whatever goes past bit 31 is lost: once they reach 32 the seed is 0
// and the four characters no longer count. A shift that varies with its character spans at least
// 16 (a character multiplier of 16 gives two values), so only one of the three can vary if
// character 0 is to survive; the other two are fixed at 0. The varying one maps letters, digits and
// '-' (codes 1..26 mod 32) to shifts 0..25, which keeps all seven bits of an ASCII character 0:
// upwards for the first seed, downwards for the second, so the two never coincide even where a
// short key makes them read the same characters. Each group's four characters are split between
// the seeds, so every character of the key counts: the first seed shifts character g by character
// g+1, the second character g+2 by g+3.
inline constexpr SeedRecipe FirstSeed{{1, 1, 1, 1}, {0, 1, 2, 3}, {1, 0, 0}, {0, 0, 0}, {31, 0, 0}};
inline constexpr SeedRecipe SecondSeed{{1, 1, 1, 1}, {2, 3, 0, 1}, {-1, 0, 0}, {0, 0, 0}, {26, 0, 0}};

// The self-test's fixed password and the seed of its random positions.
inline constexpr const char* SelfTestPassword = "7318450926";
inline constexpr std::int64_t SelfTestSeed = 20240917;

} // namespace SaveCipherConstants
