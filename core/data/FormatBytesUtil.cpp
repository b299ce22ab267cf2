/*
 * Chooses the unit by comparing the byte count with the last value below each power of 1024, then
 * divides by that unit.
 */
#include "core/data/FormatBytesUtil.h"

#include "engine/format/CultureInfo.h"
#include "engine/format/NumberFormat.h"

namespace Utils::FormatBytesUtils {

std::string FormatBytesUtil::FormatBytes(std::int64_t bytes) {
    if (bytes <= 1023) {
        return std::to_string(bytes) + " B";
    }
    const Engine::CultureInfo& culture = Engine::CultureInfo::Current();
    if (bytes <= 1048575) {
        // 1536 / 1024 = 1.5 gives "1.5 KB" where the culture uses a decimal point.
        return Engine::NumberFormat::Format(static_cast<float>(bytes) / 1024.0f, "##.##", culture) + " KB";
    }
    if (bytes <= 1073741823) {
        return Engine::NumberFormat::Format(static_cast<float>(bytes) / 1048576.0f, "##.##", culture) + " MB";
    }
    return Engine::NumberFormat::Format(static_cast<float>(bytes) / 1073741824.0f, "##.##", culture) + " GB";
}

} // namespace Utils::FormatBytesUtils
