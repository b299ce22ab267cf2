// The profile file's record: its stream form and the strict reading of it. Kept apart from the
// component so that the reader builds and is tested (and fuzzed) without the race scene.
#include "race/scoring/PlayerDataManager.h"

#include <cmath>

#include "engine/nrbf/Codec.h"

using Client::PlayerDataManager;

namespace Engine::Nrbf {

template <> struct NrbfTraits<Country> {
    static TypeRef Type() { return TypeRef::Enum("Country", std::string(GameLibraryName)); }
};

template <> struct NrbfTraits<PlayerDataManager::PlayerData> {
    static TypeRef Type() { return TypeRef::Class("Client.PlayerDataManager+PlayerData", std::string(GameLibraryName)); }
    static void Write(ClassWriter& w, const PlayerDataManager::PlayerData& v) {
        w.Member("name", v.name).Member("country", v.country);
        // The picture is never stored: the member is always null in the file.
        w.Raw("avatar", MemberType::Object(), Value::Null());
        w.Member("currency", v.currency).Member("xpPoints", v.xpPoints).Member("xpLevel", 0);
        w.Member("totalWins", v.totalWins).Member("totalDistance", v.totalDistance);
    }
    static void Read(const ClassReader& r, PlayerDataManager::PlayerData& v) {
        r.Member("name", v.name);
        r.Member("country", v.country);
        r.Member("currency", v.currency);
        r.Member("xpPoints", v.xpPoints);
        r.Member("xpLevel", v.xpLevel);
        r.Member("totalWins", v.totalWins);
        r.Member("totalDistance", v.totalDistance);
    }
};

} // namespace Engine::Nrbf

namespace Client {

namespace {

using Engine::Nrbf::ClassInfo;
using Engine::Nrbf::Document;
using Engine::Nrbf::MemberType;
using Engine::Nrbf::NrbfTraits;

// The members a profile stream must carry, in order, as our writer declares them.
const ClassInfo& ExpectedClass() {
    static const ClassInfo info = [] {
        const std::vector<std::uint8_t> bytes = Engine::Nrbf::Serialize(PlayerDataManager::PlayerData{});
        const Document doc = Engine::Nrbf::Reader::Read(bytes);
        return doc.ClassOf(doc.Root());
    }();
    return info;
}

bool SameMemberType(const MemberType& a, const MemberType& b) {
    // The library version of an enum's class is not ours to pin down; its name and kind are.
    return a.Type == b.Type && a.Primitive == b.Primitive && a.ClassName == b.ClassName;
}

// Why the document is not exactly one profile record, or empty when it is.
std::string CheckShape(const Document& doc) {
    if (!doc.HasRoot()) return "the stream has no root object";
    const Engine::Nrbf::ObjectIndex root = doc.Root();
    if (doc.At(root).Kind != Engine::Nrbf::ObjectKind::Class) return "the root is not a record";
    const ClassInfo& found = doc.ClassOf(root);
    const ClassInfo& expected = ExpectedClass();
    if (found.Name != expected.Name) return "the root record is a " + found.Name;
    if (found.MemberNames != expected.MemberNames) return "the record's members differ from the profile's";
    for (std::size_t i = 0; i < expected.MemberTypes.size(); ++i)
        if (!SameMemberType(found.MemberTypes[i], expected.MemberTypes[i]))
            return "member " + expected.MemberNames[i] + " has another type";
    const auto& values = doc.At(root).Values;
    const auto member = [&](const char* name) -> const Engine::Nrbf::Value& {
        return values[static_cast<std::size_t>(found.MemberIndex(name))];
    };
    if (!member("avatar").IsNull()) return "the avatar member is not empty";
    // Nothing but the name text and the country value may travel with the record.
    for (std::size_t i = 0; i < doc.ObjectCount(); ++i) {
        const auto index = static_cast<Engine::Nrbf::ObjectIndex>(i);
        if (index == root) continue;
        const bool isName = member("name").IsObject() && member("name").AsObject() == index;
        const bool isCountry = member("country").IsObject() && member("country").AsObject() == index;
        if (!isName && !isCountry) return "the stream holds objects besides the profile";
    }
    return {};
}

} // namespace

bool PlayerDataManager::PlayerData::operator==(const PlayerData& other) const {
    return name == other.name && country == other.country && avatar.Id() == other.avatar.Id() &&
           currency == other.currency && xpPoints == other.xpPoints && xpLevel == other.xpLevel &&
           totalWins == other.totalWins && totalDistance == other.totalDistance;
}

std::vector<std::uint8_t> PlayerDataManager::Serialize(const PlayerData& data) {
    return Engine::Nrbf::Serialize(data);
}

bool PlayerDataManager::Deserialize(const std::vector<std::uint8_t>& bytes, PlayerData& out, std::string& error) {
    try {
        // A profile is a handful of values; anything much larger is not one.
        Engine::Nrbf::ReadLimits limits;
        limits.MaxDepth = 4;
        limits.MaxValues = 64;
        const Document doc = Engine::Nrbf::Reader::Read(bytes, limits);
        error = CheckShape(doc);
        if (!error.empty()) return false;
        Engine::Nrbf::GraphReader reader(doc, limits.MaxDepth);
        PlayerData read;
        Engine::Nrbf::Codec<PlayerData>::Read(reader, Engine::Nrbf::Value::Ref(doc.Root()), read);
        const int country = static_cast<int>(read.country);
        if (country < 0 || country >= kCountryCount) {
            error = "country " + std::to_string(country) + " is not in the list";
            return false;
        }
        if (!std::isfinite(read.totalDistance)) {
            error = "the distance is not a number";
            return false;
        }
        out = std::move(read);
        return true;
    } catch (const Engine::Nrbf::NrbfException& e) {
        error = e.what();
        return false;
    }
}

} // namespace Client
