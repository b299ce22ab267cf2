/*
 * Derives eight generators from one key text; at each step the first chooses which of them
 * supplies the output.
 */
#include "core/save/RND_Rotor.h"

#include "core/save/Crc64Iso.h"
#include "core/save/Utf16.h"

#include <string>

RND_Rotor::RND_Rotor(std::optional<std::string_view> keyText) {
    std::string text = keyText && !keyText->empty() ? std::string(*keyText) : std::string("000000");
    key_ = Crc64Iso::Compute(text);
    const std::u16string codes = ToUtf16(text);
    constexpr int ItemCount = 8;
    items_.reserve(ItemCount);
    for (int p = 0; p < ItemCount; ++p) {
        // A short text wraps round: with "abc", p = 3 reads 'a' again, but the p in seedText still
        // keeps the seed texts apart.
        const int code = codes[static_cast<std::size_t>(p) % codes.size()];
        const std::string seedText = text + std::to_string(p) + std::to_string(code);
        items_.emplace_back(static_cast<std::int64_t>(Crc64Iso::Compute(seedText)));
    }
}

std::int32_t RND_Rotor::LastKey() const {
    // The one output that negation cannot make non-negative maps to the largest key.
    return last_ == INT32_MIN ? INT32_MAX : (last_ < 0 ? -last_ : last_);
}

std::int32_t RND_Rotor::NextKey(int count) {
    if (count < 1) {
        return LastKey();
    }
    for (int i = 0; i < count; ++i) {
        const std::int32_t pick = items_[0].NextKey(1);
        // The mask clears the sign bit, so INT32_MIN gives index 0. Item 0 can pick itself and
        // then steps twice.
        const auto index = static_cast<std::size_t>((pick & 0xFFFF) % static_cast<std::int32_t>(items_.size()));
        last_ = items_[index].NextKey(1);
    }
    return last_;
}
