#pragma once
// A text box. Text set by code is trimmed to the character limit; text typed through TypeText is also
// filtered by the content type, as the on-screen keyboard would. Lengths count characters (UTF-8 code
// points), so Cyrillic names get the same limit as Latin ones.
#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Text;

class InputField : public Selectable {
public:
    enum class ContentType { Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name,
                             EmailAddress, Password, Pin, Custom };

    const std::string& GetText() const { return text_; }
    // Trimmed to the limit; listeners of onValueChanged run when the text changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    // 0 means no limit; a smaller limit trims the current text.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type) { contentType_ = type; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }

    UiEvent<std::string>& OnValueChanged() { return onValueChanged_; }
    UiEvent<std::string>& OnEndEdit() { return onEndEdit_; }
    UiEvent<std::string>& OnSubmit() { return onSubmit_; }

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    // Ends editing: onEndEdit runs when the field was focused.
    void DeactivateInputField();

    // Typing as the player does: focuses the field, appends the characters the content type accepts
    // (up to the limit) one by one, each change telling onValueChanged. False when the field cannot
    // be edited (not interactable, inactive or read-only).
    bool TypeText(std::string_view characters);
    // Enter on the keyboard: onSubmit, then editing ends (onEndEdit).
    void Submit();

    static int CharacterCount(std::string_view utf8);

private:
    bool Accepts(char32_t c) const;
    std::string Trim(std::string text) const;

    UiEvent<std::string> onValueChanged_;
    UiEvent<std::string> onEndEdit_;
    UiEvent<std::string> onSubmit_;
    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool readOnly_ = false;
    bool focused_ = false;
};

} // namespace Engine
