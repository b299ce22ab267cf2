#pragma once
// A UI label: its text (kept byte for byte, any UTF-8), colour and font size.
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

class Text : public Graphic {
public:
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                           LowerLeft, LowerCenter, LowerRight };

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    const std::string& Font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }
    bool RichText() const { return richText_; }
    void SetRichText(bool value) { richText_ = value; }

private:
    std::string text_;
    std::string font_;
    float fontSize_ = 14.0f;
    Alignment alignment_ = Alignment::UpperLeft;
    bool richText_ = true;
};

// The richer label of the screens; same state, found by GetComponent<Text>() too.

} // namespace Engine
