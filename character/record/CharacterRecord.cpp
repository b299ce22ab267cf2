/*
 * Converts character records to JSON text and back, and looks up and updates entries in their
 * property lists. Writing goes through the ToJson overloads. Reading parses the text, then passes
 * it down through small readers that leave a default in place for an absent or null field and
 * throw on a wrong type or an overlong text. ReadDocument catches those exceptions and reports
 * them as false with a message, so one bad value rejects the whole document.
 */
#include "character/record/CharacterRecord.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/format/JsonObjectBuilder.h"
#include "engine/format/JsonWriter.h"
#include "engine/math/ColorText.h"
#include "engine/math/Math.h"

namespace CC {

// The comparison is exact, and the first of several equal names wins; -1 means no match.
int CC_SaveData::IndexOf(std::string_view characterName) const {
    for (std::size_t i = 0; i < SavedCharacters.size(); ++i)
        if (SavedCharacters[i].CharacterName == characterName) return static_cast<int>(i);
    return -1;
}

// An entry in the same slot is replaced whole and keeps its place in the list; otherwise the
// property goes at the end.
void StoreProperty(std::vector<CC_Property>& list, const CC_Property& property) {
    for (CC_Property& entry : list)
        if (entry.SameSlot(property)) {
            entry = property;
            return;
        }
    list.push_back(property);
}

// The pointer leads into the list itself, so it must not be kept across a change that can move or
// remove entries. No match gives null.
const CC_Property* FindProperty(const std::vector<CC_Property>& list, const CC_Property& key) {
    for (const CC_Property& entry : list)
        if (entry.SameSlot(key)) return &entry;
    return nullptr;
}

std::string ColorToText(Engine::Color color) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (float channel : {color.r, color.g, color.b, color.a}) {
        // Clamping first keeps the value within 0 to 255, so both digit lookups stay in range. A
        // channel of 0.5 becomes 127.5, rounds to 128 and is written as "80"; opaque red gives
        // "FF0000FF".
        const int byte = static_cast<int>(std::lround(Engine::Math::Clamp01(channel) * 255.0f));
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

bool TryParseColorText(std::string_view text, Engine::Color& color) {
    // ColorToText writes no leading "#", so it is added here for the HTML parser.
    std::string html(1, '#');
    html.append(text);
    return Engine::ColorText::TryParseHtml(html, color);
}

// The keys must match those in ReadProperty: one renamed on a single side would read as absent and
// silently leave the default.
nlohmann::ordered_json ToJson(const CC_Property& p) {
    return Engine::JsonObjectBuilder()
        .Add("propertyName", p.propertyName)
        .Add("stringValue", p.stringValue)
        .Add("floatValue", p.floatValue)
        .Add("materialIndex", p.materialIndex)
        .Add("meshTag", p.meshTag)
        .Build();
}

nlohmann::ordered_json ToJson(const CC_CharacterData& r) {
    return Engine::JsonObjectBuilder()
        .Add("CharacterName", r.CharacterName)
        .Add("CharacterPrefab", r.CharacterPrefab)
        .Add("Blendshapes", r.Blendshapes)
        .Add("HairNames", r.HairNames)
        .Add("ApparelNames", r.ApparelNames)
        .Add("ApparelMaterials", r.ApparelMaterials)
        .Add("HairColor", r.HairColor)
        .Add("FloatProperties", r.FloatProperties)
        .Add("TextureProperties", r.TextureProperties)
        .Add("ColorProperties", r.ColorProperties)
        .Add("PurchasedItems", r.PurchasedItems)
        .Build();
}

nlohmann::ordered_json ToJson(const CC_SaveData& d) {
    return Engine::JsonObjectBuilder().Add("SavedCharacters", d.SavedCharacters).Build();
}

std::string WriteDocument(const CC_SaveData& document) { return Engine::JsonWriter::Write(ToJson(document)); }

namespace {

using Json = nlohmann::ordered_json;

// Builds messages such as "meshTag" is not a string, which reach the caller through ReadDocument's
// error.
[[noreturn]] void Wrong(const std::string& key, const char* kind) {
    std::string what = "\"";
    what.append(key).append("\" is not ").append(kind);
    throw std::runtime_error(what);
}

// Names, colours and resource paths are short: a far longer text is damage, refused before it is
// copied anywhere (a log line, the backend).
const std::string& Bounded(const Json& j, const std::string& key) {
    // A reference into the parsed tree lets the size be checked without a copy. get_ref throws for
    // anything but a string, so callers check the type first.
    const std::string& text = j.get_ref<const std::string&>();
    if (text.size() > MaxValueBytes)
        throw std::runtime_error("\"" + key + "\" holds " + std::to_string(text.size()) + " bytes, more than the " +
                                 std::to_string(MaxValueBytes) + " of any value the game writes");
    return text;
}

// An absent or null key leaves the output as it was, so a document lacking a field still loads.
void ReadString(const Json& o, const char* key, std::string& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    if (!it->is_string()) Wrong(key, "a string");
    out = Bounded(*it, key);
}

template <typename T, typename F>
void ReadList(const Json& o, const char* key, std::vector<T>& out, F readOne) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    if (!it->is_array()) Wrong(key, "an array");
    // Cleared only once the key is known to hold an array: an empty array empties the list, while
    // a missing or null key leaves it alone.
    out.clear();
    for (const Json& e : *it) out.push_back(readOne(e, key));
}

// Returns its argument so that a caller can check and bind it in one step; the reference is good
// only while the parsed tree lives.
const Json& Object(const Json& j, const std::string& what) {
    if (!j.is_object()) Wrong(what, "an object");
    return j;
}

CC_Property ReadProperty(const Json& j, const char* list) {
    // The list name serves the error text only, as in "HairColor[]" is not an object.
    const Json& o = Object(j, std::string(list).append("[]"));
    CC_Property p;
    ReadString(o, "propertyName", p.propertyName);
    ReadString(o, "stringValue", p.stringValue);
    if (auto it = o.find("floatValue"); it != o.end() && !it->is_null()) {
        if (!it->is_number()) Wrong("floatValue", "a number");
        p.floatValue = it->get<float>();
    }
    if (auto it = o.find("materialIndex"); it != o.end() && !it->is_null()) {
        // Stricter than floatValue, which takes any number: 1.5 is refused here instead of being
        // cut to 1.
        if (!it->is_number_integer()) Wrong("materialIndex", "a whole number");
        p.materialIndex = it->get<int>();
    }
    ReadString(o, "meshTag", p.meshTag);
    return p;
}

std::string ReadText(const Json& j, const char* list) {
    if (!j.is_string()) Wrong(std::string(list).append("[]"), "a string");
    return Bounded(j, std::string(list).append("[]"));
}

int ReadInt(const Json& j, const char* list) {
    if (!j.is_number_integer()) Wrong(std::string(list).append("[]"), "a whole number");
    return j.get<int>();
}

// The unnamed parameter is the key that ReadList passes to each element reader; the path in the
// message is fixed here.
CC_CharacterData ReadRecord(const Json& j, const char*) {
    const Json& o = Object(j, "SavedCharacters[]");
    CC_CharacterData r;
    ReadString(o, "CharacterName", r.CharacterName);
    ReadString(o, "CharacterPrefab", r.CharacterPrefab);
    ReadList(o, "Blendshapes", r.Blendshapes, ReadProperty);
    ReadList(o, "HairNames", r.HairNames, ReadText);
    ReadList(o, "ApparelNames", r.ApparelNames, ReadText);
    ReadList(o, "ApparelMaterials", r.ApparelMaterials, ReadInt);
    ReadList(o, "HairColor", r.HairColor, ReadProperty);
    ReadList(o, "FloatProperties", r.FloatProperties, ReadProperty);
    ReadList(o, "TextureProperties", r.TextureProperties, ReadProperty);
    ReadList(o, "ColorProperties", r.ColorProperties, ReadProperty);
    ReadList(o, "PurchasedItems", r.PurchasedItems, ReadText);
    return r;
}

} // namespace

bool ReadDocument(std::string_view text, CC_SaveData& document, std::string* error) {
    Json j;
    if (!Engine::JsonWriter::TryParse(text, j, error)) return false;
    try {
        const Json& root = Object(j, "the document");
        // Filled separately and moved out only after everything has been read, so a failure leaves
        // the caller's document unchanged. A root object without SavedCharacters is valid and
        // gives an empty list.
        CC_SaveData read;
        ReadList(root, "SavedCharacters", read.SavedCharacters, ReadRecord);
        document = std::move(read);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

// Gives the record as it would come back from a saved document. If reading fails, for instance on
// a text longer than MaxValueBytes, back stays empty and the caller gets a direct copy instead.
CC_CharacterData CopyThroughJson(const CC_CharacterData& record) {
    CC_SaveData one;
    one.SavedCharacters.push_back(record);
    CC_SaveData back;
    ReadDocument(WriteDocument(one), back);
    return back.SavedCharacters.empty() ? record : back.SavedCharacters.front();
}

} // namespace CC
