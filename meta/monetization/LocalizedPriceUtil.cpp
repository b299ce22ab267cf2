/*
 * Works back from a discounted price text to the whole-number price before the discount. The
 * parser cuts the text into prefix, number and suffix; the number is held as an integer with a
 * decimal scale, so the sums avoid floating point. The result goes back between the same prefix
 * and suffix. When no number can be read, the fallback amount in KZT takes its place.
 */
#include "meta/monetization/LocalizedPriceUtil.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/format/CultureInfo.h"
#include "engine/format/NumberFormat.h"

namespace Utils::Price {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Rounds n / d (d > 0) to a whole number, halves away from zero.
long long RoundDiv(long long n, long long d) {
    // Adding half the divisor rounds: 5 / 2 gives (10 + 2) / 4 = 3. Integer division cuts towards
    // zero, so negatives are turned positive first, and -5 / 2 gives -3.
    if (n >= 0) return (2 * n + d) / (2 * d);
    return -((2 * -n + d) / (2 * d));
}

} // namespace

double PriceNumber::Value() const { return static_cast<double>(Units) / std::pow(10.0, Scale); }

bool LocalizedPriceUtil::TryParseLocalizedPrice(const std::string& localized, PriceNumber& value, std::string& prefix,
                                                std::string& suffix) {
    value = {};
    prefix.clear();
    suffix.clear();
    const auto first = std::find_if(localized.begin(), localized.end(), IsDigit);
    if (first == localized.end()) return false;
    // base() of the reverse iterator points one past the last digit, so the body starts and ends
    // with a digit.
    const auto last = std::find_if(localized.rbegin(), localized.rend(), IsDigit).base();
    prefix.assign(localized.begin(), first);
    suffix.assign(last, localized.end());
    const std::string body(first, last);
    // Blanks (space, no-break space, narrow no-break space) only group digits.
    std::string digits;
    std::vector<size_t> separators; // positions in `digits` after which '.' or ',' stood
    for (size_t i = 0; i < body.size();) {
        const unsigned char c = static_cast<unsigned char>(body[i]);
        if (IsDigit(body[i])) {
            digits += body[i++];
        } else if (c == ' ') {
            ++i;
        } else if (c == 0xC2 && i + 1 < body.size() && static_cast<unsigned char>(body[i + 1]) == 0xA0) {
            i += 2;
        } else if (c == 0xE2 && i + 2 < body.size() && static_cast<unsigned char>(body[i + 1]) == 0x80 &&
                   static_cast<unsigned char>(body[i + 2]) == 0xAF) {
            i += 3;
        } else if (c == ',' || c == '.' || c == '\'') {
            separators.push_back(digits.size());
            ++i;
        } else {
            // Another character between the first and last digit, such as the dash in "10-20",
            // makes the text unreadable as one price.
            return false;
        }
    }
    // Seventeen digits fit in a long long, so stoll below cannot go out of range.
    if (digits.empty() || digits.size() > 17) return false;
    int scale = 0;
    if (!separators.empty()) {
        // "1,990.00" gives digits "199000" and separators 1 and 4; the tail is 6 - 4 = 2, so the
        // scale is 2. "1,990" has a tail of 3, so its comma groups and the scale stays 0.
        const size_t tail = digits.size() - separators.back();
        if (tail == 1 || tail == 2) scale = static_cast<int>(tail);
    }
    value.Units = std::stoll(digits);
    value.Scale = scale;
    return true;
}

std::string LocalizedPriceUtil::FallbackPrice(int kzt, const Engine::CultureInfo& culture) {
    return Engine::NumberFormat::Format(kzt, "N0", culture) + " KZT";
}

std::string LocalizedPriceUtil::BuildExclusiveOriginalLocalizedPrice(const std::string& discountedLocalized,
                                                                     int discountPercent, int fallbackKztPrice) {
    return BuildExclusiveOriginalLocalizedPrice(discountedLocalized, discountPercent, fallbackKztPrice,
                                                Engine::CultureInfo::Current());
}

std::string LocalizedPriceUtil::BuildExclusiveOriginalLocalizedPrice(const std::string& discountedLocalized,
                                                                     int discountPercent, int fallbackKztPrice,
                                                                     const Engine::CultureInfo& culture) {
    if (discountedLocalized.empty()) return fallbackKztPrice < 1 ? std::string() : FallbackPrice(fallbackKztPrice, culture);
    PriceNumber value;
    std::string prefix, suffix;
    if (!TryParseLocalizedPrice(discountedLocalized, value, prefix, suffix)) {
        value = {std::max(0, fallbackKztPrice), 0};
        // The parser fills prefix and suffix before it can fail on the body, so both are set
        // afresh.
        prefix.clear();
        suffix = " KZT";
    }
    // Stopping at 99 keeps the divisor 100 - p at least 1.
    const int p = std::clamp(discountPercent, 0, 99);
    long long scaleFactor = 1;
    for (int i = 0; i < value.Scale; ++i) scaleFactor *= 10;
    // 199000 at scale 2 with 20 percent off: 19900000 / (80 * 100) = 2487.5, rounded to 2488.
    const long long before = RoundDiv(value.Units * 100, (100 - p) * scaleFactor);
    return prefix + Engine::NumberFormat::Format(before, "N0", culture) + suffix;
}

int LocalizedPriceUtil::ComputeBaseAmountBeforeDiscount(int amountWithDiscount, int discountPercent) {
    if (amountWithDiscount < 1 || discountPercent < 1) return std::max(0, amountWithDiscount);
    const long long p = std::min(discountPercent, 100);
    // The bonus is a share of the base, hence 100 + p: 1000 with a 15 percent bonus gives 100000 /
    // 115, rounded to 870. The product is taken in long long because amount * 100 may not fit an
    // int.
    return static_cast<int>(RoundDiv(static_cast<long long>(amountWithDiscount) * 100, 100 + p));
}

} // namespace Utils::Price
