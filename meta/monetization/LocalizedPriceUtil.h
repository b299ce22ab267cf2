#pragma once
// Prices as the store writes them for the player's country: the number inside a price text, the
// struck-through price before a discount in the same form, and a pack's amount before its bonus.
#include <string>

namespace Engine {
class CultureInfo;
}

namespace Utils::Price {

// A price's number in smallest units: 1990.00 is {199000, 2}.
struct PriceNumber {
    long long Units = 0;
    int Scale = 0; // decimals
    double Value() const;
};

class LocalizedPriceUtil {
public:
    // Splits "1,990.00 ₸" into "", 1990.00 and " ₸". The separator followed by one or two final
    // digits is the decimal one; the others group thousands.
    static bool TryParseLocalizedPrice(const std::string& localized, PriceNumber& value, std::string& prefix,
                                       std::string& suffix);
    // The price before `discountPercent` (0..99), as a whole number with the culture's group
    // separators between the given text's prefix and suffix; "{0:N0} KZT" of the fallback when the
    // text is empty or has no number.
    static std::string BuildExclusiveOriginalLocalizedPrice(const std::string& discountedLocalized, int discountPercent,
                                                            int fallbackKztPrice);
    static std::string BuildExclusiveOriginalLocalizedPrice(const std::string& discountedLocalized, int discountPercent,
                                                            int fallbackKztPrice, const Engine::CultureInfo& culture);
    // 1200 coins with a 20 % bonus had 1000 before it.
    static int ComputeBaseAmountBeforeDiscount(int amountWithDiscount, int discountPercent);
    // "{0:N0} KZT"
    static std::string FallbackPrice(int kzt, const Engine::CultureInfo& culture);
};

} // namespace Utils::Price
