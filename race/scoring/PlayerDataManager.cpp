#include "race/scoring/PlayerDataManager.h"

#include <cmath>
#include <span>

#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "engine/nrbf/Codec.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"

using Engine::Debug;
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

PlayerDataManager* PlayerDataManager::instance = nullptr;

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

std::string PlayerDataManager::FilePath() {
    return Engine::Application::PersistentDataPath() + "/" + FileName;
}

void PlayerDataManager::OnCreate() {
    if (instance && instance != this) {
        Engine::Object::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    isInstance_ = true;
    Load();
}

void PlayerDataManager::OnEnable() {
    if (!isInstance_ || subscribed_) return;
    raceFinishListener_ = RaceManager::OnRaceFinish.Subscribe([this] { AddTotalWins(); });
    playerFinishListener_ = RaceManager::OnPlayerFinish.Subscribe([this] { AddTotalDistance(); });
    subscribed_ = true;
}

void PlayerDataManager::OnDisable() {
    if (!subscribed_) return;
    RaceManager::OnRaceFinish.Unsubscribe(raceFinishListener_);
    RaceManager::OnPlayerFinish.Unsubscribe(playerFinishListener_);
    subscribed_ = false;
}

void PlayerDataManager::OnDestroy() {
    OnDisable();
    if (instance == this) instance = nullptr;
}

void PlayerDataManager::Load() {
    const std::string path = FilePath();
    if (!Engine::Files::Exists(path)) {
        ResetData();
        return;
    }
    auto bytes = Engine::Files::ReadAllBytes(path);
    if (!bytes) {
        // Unreadable but there: leave it be, it may come back; play on with a fresh profile.
        Debug::LogError("[PlayerDataManager] Cannot read " + path + ": " + bytes.Error + ". Starting a fresh profile.",
                        this);
        const int xpLevel = playerData.xpLevel;
        playerData = PlayerData{};
        playerData.xpLevel = xpLevel;
        return;
    }
    PlayerData read;
    std::string error;
    if (!Deserialize(*bytes, read, error)) {
        const std::string aside = path + DamagedSuffix;
        const Engine::IoStatus moved = Engine::Files::Move(path, aside, true);
        Debug::LogError("[PlayerDataManager] " + path + " is not a racer profile (" + error + "); " +
                            (moved ? "kept as " + aside : "could not move it aside: " + moved.Error) +
                            ". Starting a fresh profile.",
                        this);
        ResetData();
        return;
    }
    const int xpLevel = playerData.xpLevel;
    playerData = std::move(read);
    playerData.avatar.Reset();
    playerData.xpLevel = xpLevel;
}

bool PlayerDataManager::Save() {
    const std::string path = FilePath();
    const std::vector<std::uint8_t> bytes = Serialize(playerData);
    const Engine::IoStatus written = Engine::Files::WriteAllBytes(path, bytes);
    if (!written) {
        Debug::LogError("[PlayerDataManager] Cannot write " + path + ": " + written.Error, this);
        return false;
    }
    return true;
}

void PlayerDataManager::SetPlayerName(const std::string& name) {
    playerData.name = name;
    Save();
}

void PlayerDataManager::SetPlayerCountry(Country country) {
    playerData.country = country;
    Save();
}

void PlayerDataManager::AddCurrency(int amount) {
    playerData.currency += amount;
    Save();
}

void PlayerDataManager::AddXP(int amount) {
    playerData.xpPoints += amount;
    Save();
}

void PlayerDataManager::AddTotalWins() {
    RaceManager* race = RaceManager::instance;
    if (!race || !race->raceFinished) return;
    RaceCompetitor* player = race->GetPlayerCompetitor();
    // A leader who was disqualified did not win.
    if (!player || player->position != 1 || player->disqualified) return;
    ++playerData.totalWins;
    Save();
}

void PlayerDataManager::AddTotalDistance() {
    RaceManager* race = RaceManager::instance;
    RaceCompetitor* player = race ? race->GetPlayerCompetitor() : nullptr;
    if (!player) return;
    playerData.totalDistance += player->totalDistance;
    Save();
}

void PlayerDataManager::ResetData() {
    playerData = PlayerData{};
    Save();
}

void PlayerDataManager::Delete() {
    const std::string path = FilePath();
    if (!Engine::Files::Exists(path)) return;
    if (const Engine::IoStatus removed = Engine::Files::Delete(path); !removed)
        Debug::LogError("[PlayerDataManager] Cannot delete " + path + ": " + removed.Error, this);
}

void PlayerDataManager::UnlockItem(const std::string& id) { (void)id; }

} // namespace Client
