#pragma once
// A choice among labelled options. The value is an index into the options.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<const Sprite> image;
    };

    const std::vector<OptionData>& Options() const { return options_; }
    // Replacing the options keeps the value, moved into range when the list got shorter.
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(std::vector<OptionData> options);
    void ClearOptions();

    // 0 .. options - 1 (0 with no options); out-of-range values are clamped.
    int Value() const { return value_; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    UiEvent<int>& OnValueChanged() { return onValueChanged_; }

    // The label that shows the chosen option's text; refreshed by RefreshShownValue and by value changes.
    void SetCaptionText(Text* caption) { caption_ = caption; }
    Text* CaptionText() const { return caption_.Get(); }
    void RefreshShownValue();

private:
    void Set(int value, bool notify);
    int Clamp(int value) const;

    std::vector<OptionData> options_;
    Ref<Text> caption_;
    UiEvent<int> onValueChanged_;
    int value_ = 0;
};

} // namespace Engine
