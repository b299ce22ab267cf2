#pragma once
// A rotor key generator: eight RND_Items seeded from a key text, one of them picked by the
// first item at every step.
#include "core/save/RND_Item.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class RND_Rotor {
public:
    // A missing or empty key text becomes "000000".
    explicit RND_Rotor(std::optional<std::string_view> keyText);

    // count < 1: the last key; otherwise `count` rotor steps, returning the last output.
    std::int32_t NextKey(int count);
    std::int32_t LastKey() const;
    std::uint64_t Key() const { return key_; }

private:
    std::uint64_t key_;
    std::vector<RND_Item> items_;
    std::int32_t last_ = 0;
};
