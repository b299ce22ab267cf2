#pragma once
// The texts of one table (such as "PopupTexts") in one locale, by entry key.
// On disk a table is a JSON object of key to text: { "popup.BuyCar.title": "Купить машину?" }.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class StringTable {
public:
    StringTable() = default;
    StringTable(std::string name, std::string localeCode) : name_(std::move(name)), localeCode_(std::move(localeCode)) {}

    // nullopt with `error` set when the text is not a JSON object. Entries that are not texts are
    // left out and named in `error`, the rest is returned.
    static std::optional<StringTable> FromJson(std::string name, std::string localeCode, std::string_view json,
                                               std::string& error);

    const std::string& Name() const { return name_; }
    const std::string& LocaleCode() const { return localeCode_; }
    // Null when the table has no such entry. Valid until the entry is changed.
    const std::string* Find(const std::string& key) const;
    void Set(const std::string& key, std::string text) { entries_[key] = std::move(text); }
    std::size_t Size() const { return entries_.size(); }

private:
    std::string name_;
    std::string localeCode_;
    std::map<std::string, std::string> entries_;
};

} // namespace Engine
