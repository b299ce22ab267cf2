#pragma once
// A keystream generator of the cipher's kind with its own 48-bit state.
#include <cstdint>

class RND_Item {
public:
    explicit RND_Item(std::int64_t seed) : state_(static_cast<std::uint64_t>(seed)) {}

    // Takes `count` steps and returns the last output (the previous one when count < 1).
    std::int32_t NextKey(int count);

private:
    std::uint64_t state_;
    std::int32_t last_ = 0;
};
