#pragma once
// Byte counts as short text for download progress and memory reports ("1.5 KB").
#include <cstdint>
#include <string>

namespace Utils::FormatBytesUtils {

class FormatBytesUtil {
public:
    // Up to 1023 as "n B" (negative counts too); then KB, MB and GB with at most two
    // decimals in the current culture.
    static std::string FormatBytes(std::int64_t bytes);
};

} // namespace Utils::FormatBytesUtils
