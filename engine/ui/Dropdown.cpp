/*
 * Keeps a chosen index valid while the option list changes, and mirrors the chosen text in the
 * caption. Changing the list never tells the listeners; only SetValue does.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/Text.h"

namespace Engine {

int Dropdown::Clamp(int value) const {
    if (options_.empty() || value < 0) return 0;
    const int last = static_cast<int>(options_.size()) - 1;
    return value > last ? last : value;
}

void Dropdown::Set(int value, bool notify) {
    const int v = Clamp(value);
    // Compared after clamping: with 3 options and 2 chosen, asking for 7 gives 2 again, so nothing
    // is refreshed or notified.
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged_.Invoke(value_);
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    value_ = Clamp(value_);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options_.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(std::vector<OptionData> options) {
    for (auto& o : options) options_.push_back(std::move(o));
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = caption_.Get();
    if (!caption) return;
    // The index must already be in range here, so callers settle value_ before refreshing.
    caption->SetText(options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)].text);
}

} // namespace Engine
