#pragma once
// The JSON form of "Stats.json": pretty-printed, members in record order, enumerations as numbers.
#include <optional>
#include <string>
#include <string_view>

#include "ui/stats/Stat.h"

namespace Tallyon {

class StatsFile {
public:
    static std::string ToJson(const RuntimeStatList& list);
    // None when the text is not a stats list (damaged, cut short, not JSON); `error` says why.
    static std::optional<RuntimeStatList> FromJson(std::string_view text, std::string* error = nullptr);
};

} // namespace Tallyon
