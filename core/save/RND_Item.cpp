/*
 * Advances the 48-bit state in place, so calls continue one sequence: NextKey(2) ends where two
 * calls of NextKey(1) would.
 */
#include "core/save/RND_Item.h"

#include "core/save/SaveCipherConstants.h"

std::int32_t RND_Item::NextKey(int count) {
    for (int i = 0; i < count; ++i) {
        state_ = (state_ * SaveCipherConstants::Multiplier + SaveCipherConstants::Addend) & SaveCipherConstants::StateMask;
        auto output = static_cast<std::int32_t>(static_cast<std::uint32_t>(state_));
        last_ = output < 0 && output != INT32_MIN ? -output : output;
    }
    return last_;
}
