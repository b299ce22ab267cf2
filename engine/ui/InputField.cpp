/*
 * Edits text under a character limit by two routes. Text set by code is trimmed whole and reported
 * at most once; typed text passes the content filter and the limit one character at a time, with a
 * report for each addition. Both routes count code points through Characters, so a cut falls
 * between them.
 */
#include "engine/ui/InputField.h"

#include <vector>

namespace Engine {

namespace {

// Splits UTF-8 into code points; a broken byte counts as one character of its own.
std::vector<std::pair<char32_t, std::string_view>> Characters(std::string_view s) {
    std::vector<std::pair<char32_t, std::string_view>> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte give the length. For the bytes 0xD0 0x96 it is 2, and
        // 0x10 shifted left by 6 joined with 0x16 gives 0x416.
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text falls back to one byte, which keeps the reads
        // below in bounds.
        if (i + len > s.size()) len = 1;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) len = 1;
        char32_t cp = len == 1 ? b : b & (0x7F >> len);
        for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        // The views point into the input, so it must outlive the result.
        out.push_back({cp, s.substr(i, len)});
        i += len;
    }
    return out;
}

bool IsLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

} // namespace

int InputField::CharacterCount(std::string_view utf8) { return static_cast<int>(Characters(utf8).size()); }

std::string InputField::Trim(std::string text) const {
    if (characterLimit_ <= 0) return text;
    const auto chars = Characters(text);
    if (static_cast<int>(chars.size()) <= characterLimit_) return text;
    std::string out;
    for (int i = 0; i < characterLimit_; ++i) out += chars[i].second;
    return out;
}

void InputField::SetText(std::string text) {
    // Trimmed before comparing: with a limit of 3, setting "abcd" over "abc" is no change and runs
    // no listener.
    text = Trim(std::move(text));
    if (text == text_) return;
    text_ = std::move(text);
    onValueChanged_.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) { text_ = Trim(std::move(text)); }

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // A cut made here does not run onValueChanged.
    text_ = Trim(std::move(text_));
}

bool InputField::Accepts(char32_t c) const {
    switch (contentType_) {
    case ContentType::IntegerNumber: return IsDigit(c) || c == '-';
    case ContentType::DecimalNumber: return IsDigit(c) || c == '-' || c == '.' || c == ',';
    case ContentType::Pin: return IsDigit(c);
    case ContentType::Alphanumeric: return IsDigit(c) || IsLetter(c);
    case ContentType::Name: return IsLetter(c) || c == ' ' || c == '\'' || c == '-';
    case ContentType::EmailAddress: return c > ' ' && c < 0x7F;
    default: return c >= ' ' || c == '\t';
    }
}

void InputField::ActivateInputField() {
    if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the listeners run, so a nested call returns at once and onEndEdit runs once.
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

bool InputField::TypeText(std::string_view characters) {
    if (readOnly_ || !IsInteractable()) return false;
    focused_ = true;
    for (const auto& [cp, bytes] : Characters(characters)) {
        // A refused character is skipped and the rest still goes in: "1a2" adds "12" to a Pin
        // field.
        if (!Accepts(cp)) continue;
        // A minus sign only leads a number.
        if ((contentType_ == ContentType::IntegerNumber || contentType_ == ContentType::DecimalNumber) && cp == '-' &&
            !text_.empty())
            continue;
        if (characterLimit_ > 0 && CharacterCount(text_) >= characterLimit_) break;
        text_ += bytes;
        onValueChanged_.Invoke(text_);
    }
    return true;
}

void InputField::Submit() {
    if (!focused_) return;
    onSubmit_.Invoke(text_);
    DeactivateInputField();
}

} // namespace Engine
