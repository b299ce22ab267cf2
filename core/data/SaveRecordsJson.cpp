/*
 * Turns the player's records into an ordered JSON tree and back, with one writer and one reader
 * for each record, nested the way the records are. Writers build a sub-tree and return it to the
 * parent's writer. ReadUser starts from a new User and passes each sub-object down together with a
 * reference to the matching record, which the readers fill in place. The small readers share one
 * contract: a missing key leaves the target alone, and an unusable value is logged and skipped.
 * The to_json and from_json functions at the end are thin entries into the same writers and
 * readers.
 */
#include "core/data/SaveRecordsJson.h"

#include "core/data/User.h"
#include "core/utils/IntKeyDictionaryConverter.h"
#include "engine/format/JsonWriter.h"
#include "engine/log/Debug.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

using Json = nlohmann::ordered_json;
using Client::BodyPartsType;
using Client::CarPartTextMap;
using Client::ColorTextMap;
using Client::PartTextMap;
using Utils::Converter::IntKeyDictionaryConverter;

namespace {

// Only logs. The caller must leave its target untouched, or drop the one bad element, and then
// carry on with the rest of the record.
void Warn(std::string_view key, std::string_view what) {
    Engine::Debug::LogWarning("[SaveRecordsJson] \"" + std::string(key) + "\": " + std::string(what) +
                              "; the default is kept.");
}

// The members stored under their own names, in the order they are written; reading walks the
// same tables, so a key is spelt once.
template <typename Record, typename T>
struct StoredMember {
    // Serves as the JSON key when writing, as the lookup key when reading and as the name in
    // warnings. Changing it makes data stored under the old key look missing, so the field would
    // silently keep its default.
    const char* Key;
    // Pointer to member, applied as `record.*member.Field`. It lets one loop write or fill any of
    // the listed fields without naming them.
    T Record::*Field;
};

using Client::BodyPartSaveModel;
using Client::CarSaveModel;
using Server::CurrencyData;
using Server::TuningData;

// A new owned-part list needs a line here to be both written and read. The order of the lines
// decides only where the key lands in the output, since reading looks keys up by name.
constexpr StoredMember<BodyPartSaveModel, std::vector<int>> kPartIndexes[] = {
    {"SpoilerIndex", &BodyPartSaveModel::SpoilerIndex},
    {"FrontBumperIndex", &BodyPartSaveModel::FrontBumperIndex},
    {"RearBumperIndex", &BodyPartSaveModel::RearBumperIndex},
    {"ExhaustIndex", &BodyPartSaveModel::ExhaustIndex},
    {"FrontFenderIndex", &BodyPartSaveModel::FrontFenderIndex},
    {"FrontLightsIndex", &BodyPartSaveModel::FrontLightsIndex},
    {"HoodIndex", &BodyPartSaveModel::HoodIndex},
    {"MirrorIndex", &BodyPartSaveModel::MirrorIndex},
    {"NumberIndex", &BodyPartSaveModel::NumberIndex},
    {"RearFenderIndex", &BodyPartSaveModel::RearFenderIndex},
    {"RearLightsIndex", &BodyPartSaveModel::RearLightsIndex},
    {"SideSkirtIndex", &BodyPartSaveModel::SideSkirtIndex},
    {"TrunkIndex", &BodyPartSaveModel::TrunkIndex},
};

// These keys sit directly in the car object beside "CarIndex", not inside "BodyParts", so they
// must not clash with the other keys CarJson writes.
constexpr StoredMember<CarSaveModel, int> kLastActiveParts[] = {
    {"LastActiveFrontBumper", &CarSaveModel::LastActiveFrontBumper},
    {"LastActiveSpoiler", &CarSaveModel::LastActiveSpoiler},
    {"LastActiveRearBumper", &CarSaveModel::LastActiveRearBumper},
    {"LastActiveExhaust", &CarSaveModel::LastActiveExhaust},
    {"LastActiveFrontFender", &CarSaveModel::LastActiveFrontFender},
    {"LastActiveFrontLights", &CarSaveModel::LastActiveFrontLights},
    {"LastActiveHood", &CarSaveModel::LastActiveHood},
    {"LastActiveMirror", &CarSaveModel::LastActiveMirror},
    {"LastActiveNumber", &CarSaveModel::LastActiveNumber},
    {"LastActiveRearFender", &CarSaveModel::LastActiveRearFender},
    {"LastActiveRearLights", &CarSaveModel::LastActiveRearLights},
    {"LastActiveSideSkirt", &CarSaveModel::LastActiveSideSkirt},
    {"LastActiveTrunk", &CarSaveModel::LastActiveTrunk},
};

constexpr StoredMember<TuningData, int> kTuningLevels[] = {
    {"Engine", &TuningData::Engine},
    {"Turbo", &TuningData::Turbo},
    {"Tires", &TuningData::Tires},
    {"Transmission", &TuningData::Transmission},
    {"Suspension", &TuningData::Suspension},
    {"Nitro", &TuningData::Nitro},
};

constexpr StoredMember<CurrencyData, int> kBalances[] = {
    {"Gems", &CurrencyData::Gems},
    {"Coins", &CurrencyData::Coins},
    {"Fuels", &CurrencyData::Fuels},
    {"Reputations", &CurrencyData::Reputations},
};

// ---- writing -----------------------------------------------------------------------------

Json Text(const std::optional<std::string>& text) {
    // An absent text is written as an explicit null rather than left out. ReadText resets the
    // target on null but keeps the default on a missing key, so only the null brings "no text"
    // back on reading.
    return text ? Json(*text) : Json(nullptr);
}

Json IntList(const std::vector<int>& list) {
    // Starting from array() makes an empty list come out as []. A default Json is null and would
    // stay null if nothing were pushed.
    Json array = Json::array();
    for (int value : list) {
        array.push_back(value);
    }
    return array;
}

// The part lists lie beside "CarId" in one flat object. ReadParts is the counterpart and must
// accept what is written here.
Json PartsJson(const Client::BodyPartSaveModel& p) {
    Json parts = Json::object();
    parts["CarId"] = p.CarId;
    for (const auto& member : kPartIndexes) {
        parts[member.Key] = IntList(p.*member.Field);
    }
    return parts;
}

Json TuningJson(const Server::TuningData& t) {
    Json tuning = Json::object();
    for (const auto& member : kTuningLevels) {
        tuning[member.Key] = t.*member.Field;
    }
    return tuning;
}

// Key order in the output follows the order of these assignments, because ordered_json keeps
// insertion order. ReadCar finds the keys by name and does not depend on it.
Json CarJson(const Client::CarSaveModel& car) {
    Json json = Json::object();
    json["CarIndex"] = car.CarIndex;
    json["RimIndexes"] = IntList(car.RimIndexes);
    json["VinylIndexes"] = IntList(car.VinylIndexes);
    json["BodyParts"] = PartsJson(car.BodyParts);
    for (const auto& member : kLastActiveParts) {
        json[member.Key] = car.*member.Field;
    }
    json["Tuning"] = TuningJson(car.Tuning);
    return json;
}

Json CurrencyJson(const Server::CurrencyData& data) {
    Json currency = Json::object();
    for (const auto& member : kBalances) {
        currency[member.Key] = data.*member.Field;
    }
    return currency;
}

Json PaintJson(const Client::OptimizedPaintData& data) {
    Json paint = Json::object();
    paint["carColors"] = IntKeyDictionaryConverter::WriteSimpleDictionary(data.CarColors);
    // The inner maps are keyed by body part, so the converter is given BodyPartsTypeName to turn
    // each part into its key. FillNestedMap reverses this with ParseBodyPartsType, and the two
    // functions must agree on the names.
    paint["carPartColors"] = IntKeyDictionaryConverter::WriteNestedDictionary(data.CarPartColors, Client::BodyPartsTypeName);
    paint["carPartMaterials"] =
        IntKeyDictionaryConverter::WriteNestedDictionary(data.CarPartMaterials, Client::BodyPartsTypeName);
    return paint;
}

Json GarageJson(const Server::GarageCustomizationData& g) {
    // Cars are written as a plain array in list order. Each car carries its own "CarIndex", so its
    // position in the array is not its identity.
    Json cars = Json::array();
    for (const auto& car : g.Cars) {
        cars.push_back(CarJson(car));
    }
    Json garage = Json::object();
    garage["Cars"] = std::move(cars);
    garage["LastActiveCar"] = g.LastActiveCar;
    garage["LastActiveRim"] = g.LastActiveRim;
    garage["SelectedCarIndex"] = g.SelectedCarIndex;
    garage["SelectedCarStyleIndex"] = g.SelectedCarStyleIndex;
    garage["OptimizedPaint"] = PaintJson(g.OptimizedPaint);
    // These three maps are written next to "OptimizedPaint", not in place of it. Their keys begin
    // with a capital while the paint record's begin with a small letter, and the readers rely on
    // that exact spelling.
    garage["CarColors"] = IntKeyDictionaryConverter::WriteSimpleDictionary(g.CarColors);
    garage["CarPartColors"] = IntKeyDictionaryConverter::WriteNestedDictionary(g.CarPartColors, Client::BodyPartsTypeName);
    garage["CarPartMaterials"] =
        IntKeyDictionaryConverter::WriteNestedDictionary(g.CarPartMaterials, Client::BodyPartsTypeName);
    return garage;
}

Json AwardJson(const Server::ReputationAwardData& data) {
    // The set is stored as a bare array of ids in the order Items() gives them. ReadAward rebuilds
    // the set through Add.
    Json claimed = Json::array();
    for (int id : data.ClaimedReputationRewardIds.Items()) {
        claimed.push_back(id);
    }
    Json award = Json::object();
    award["ClaimedReputationRewardIds"] = std::move(claimed);
    return award;
}

Json FriendsJson(const Server::FriendList& list) {
    // An empty friend list must come out as [] and not as null. ReadFriends clears the default
    // list when it finds an array, but ReadArray treats null as missing, so the default entries
    // would come back.
    Json friends = Json::array();
    for (const auto& id : list.Friends) {
        friends.push_back(Text(id));
    }
    Json friendList = Json::object();
    friendList["Friends"] = std::move(friends);
    return friendList;
}

// ---- reading -----------------------------------------------------------------------------

void ReadInt(const Json& object, const char* key, int& target) {
    auto it = object.find(key);
    if (it == object.end()) {
        return;
    }
    // The value is fetched as 64 bits first so that the range can be tested before narrowing. For
    // example, 3000000000 fails the test and drops to the warning, and `target` keeps what it had.
    if (it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            target = static_cast<int>(value);
            return;
        }
    } else if (it->is_number_float()) {
        // A number written with a fraction or exponent is accepted when it is whole: 3.0 gives 3,
        // while 3.5 differs from its truncated value 3 and ends in the warning. The range test has
        // to come before the cast, since converting an out-of-range double to int is undefined
        // behaviour.
        const double value = it->get<double>();
        if (std::trunc(value) == value && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max()) {
            target = static_cast<int>(value);
            return;
        }
    }
    Warn(key, "not a 32-bit integer");
}

void ReadLong(const Json& object, const char* key, std::int64_t& target) {
    auto it = object.find(key);
    if (it == object.end()) {
        return;
    }
    // The parser keeps large positive numbers as unsigned, so 9223372036854775808 counts as an
    // integer but would turn negative as std::int64_t. The second test refuses it. Unlike ReadInt,
    // this takes no floating-point form, so 5.0 is warned about and skipped.
    if (it->is_number_integer() && !(it->is_number_unsigned() && it->get<std::uint64_t>() > INT64_MAX)) {
        target = it->get<std::int64_t>();
        return;
    }
    Warn(key, "not a 64-bit integer");
}

void ReadBool(const Json& object, const char* key, bool& target) {
    auto it = object.find(key);
    if (it == object.end()) {
        return;
    }
    // Only a real JSON true or false is taken. The number 1 or the text "true" is warned about,
    // and the target keeps its value.
    if (it->is_boolean()) {
        target = it->get<bool>();
        return;
    }
    Warn(key, "not a boolean");
}

void ReadText(const Json& object, const char* key, std::optional<std::string>& target) {
    auto it = object.find(key);
    if (it == object.end()) {
        return;
    }
    // Null is a stored value here, meaning "no text", and so clears the target, unlike a missing
    // key.
    if (it->is_null()) {
        target.reset();
    } else if (it->is_string()) {
        target = it->get<std::string>();
    } else if (it->is_primitive()) {
        // Other scalars are kept as their JSON text instead of being lost: the number 42 becomes
        // "42" and true becomes "true". Objects and arrays go to the warning.
        target = it->dump();
    } else {
        Warn(key, "not a text");
    }
}

// The member `key` when it is of the `kind` wanted; null when missing or null (nothing to fill),
// or (warned) when it is something else.
const Json* ReadMember(const Json& object, const char* key, Json::value_t kind, const char* notKind) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return nullptr;
    }
    // The kind must match exactly, so an array where an object is expected is refused, even an
    // empty one.
    if (it->type() != kind) {
        Warn(key, notKind);
        return nullptr;
    }
    // Points into `object` itself, not at a copy, so the result is valid only while the caller
    // keeps that JSON alive and unchanged.
    return &*it;
}

const Json* ReadObject(const Json& object, const char* key) {
    return ReadMember(object, key, Json::value_t::object, "not an object");
}

const Json* ReadArray(const Json& object, const char* key) {
    return ReadMember(object, key, Json::value_t::array, "not an array");
}

// Appends the stored integers after those the list already holds.
void AppendInts(const Json& object, const char* key, std::vector<int>& target) {
    const Json* array = ReadArray(object, key);
    if (array == nullptr) {
        return;
    }
    // Elements are judged one by one: [1, "x", 3] appends 1 and 3 and logs one warning. Unlike
    // ReadInt, a whole number written as 3.0 is skipped here.
    for (const Json& item : *array) {
        if (item.is_number_integer() && item.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            item.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
            target.push_back(static_cast<int>(item.get<std::int64_t>()));
        } else {
            Warn(key, "an element is not a 32-bit integer");
        }
    }
}

// A value's text: strings as they are, null as null, anything else as its JSON text.
std::optional<std::string> ValueText(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    // Numbers, booleans and even objects or arrays become their compact JSON text, so a nested
    // value is stored as a string rather than refused.
    return value.dump();
}

// The paint record's own maps: objects keyed by car index (and part name); other keys skipped.
void FillSimpleMap(const Json& object, const char* key, ColorTextMap& target) {
    const Json* map = ReadObject(object, key);
    if (map == nullptr) {
        return;
    }
    // Entries are set on the map the record already has, so cars that the JSON does not mention
    // keep theirs. A key that fails to parse costs only its own entry.
    for (const auto& [name, value] : map->items()) {
        if (auto car = IntKeyDictionaryConverter::ParseIntKey(name)) {
            target.Set(*car, ValueText(value));
        } else {
            Warn(key, "key \"" + name + "\" is not a car index");
        }
    }
}

PartTextMap ReadPartMap(const Json& inner, const char* key) {
    PartTextMap parts;
    // `key` is the outer map's name and is used only for warnings, so a bad part name is reported
    // under "carPartColors", for example, without saying which car it belongs to.
    for (const auto& [name, value] : inner.items()) {
        if (auto part = Client::ParseBodyPartsType(name)) {
            parts.Set(*part, ValueText(value));
        } else {
            Warn(key, "key \"" + name + "\" is not a body part");
        }
    }
    return parts;
}

void FillNestedMap(const Json& object, const char* key, CarPartTextMap& target) {
    const Json* map = ReadObject(object, key);
    if (map == nullptr) {
        return;
    }
    for (const auto& [name, value] : map->items()) {
        auto car = IntKeyDictionaryConverter::ParseIntKey(name);
        if (!car) {
            Warn(key, "key \"" + name + "\" is not a car index");
            continue;
        }
        // A null marks a car that is present without any parts, so it gets an empty map instead of
        // being skipped.
        if (value.is_null()) {
            target.Set(*car, {});
        } else if (value.is_object()) {
            // Parts are set into the car's own map one at a time rather than replacing it, so
            // parts it already held that are not named in the JSON stay. An empty object still
            // goes through this lookup but sets nothing.
            PartTextMap& parts = target[*car];
            for (auto& [part, text] : ReadPartMap(value, key)) {
                parts.Set(part, text);
            }
        } else {
            Warn(key, "value of \"" + name + "\" is not an object");
        }
    }
}

void ReadParts(const Json& parts, Client::BodyPartSaveModel& p) {
    ReadInt(parts, "CarId", p.CarId);
    // These lists are extended, not replaced, so `p` should be a new model unless adding to its
    // lists is intended.
    for (const auto& member : kPartIndexes) {
        AppendInts(parts, member.Key, p.*member.Field);
    }
}

void ReadTuning(const Json& tuning, Server::TuningData& t) {
    for (const auto& member : kTuningLevels) {
        ReadInt(tuning, member.Key, t.*member.Field);
    }
}

void ReadCar(const Json& json, Client::CarSaveModel& car) {
    ReadInt(json, "CarIndex", car.CarIndex);
    AppendInts(json, "RimIndexes", car.RimIndexes);
    AppendInts(json, "VinylIndexes", car.VinylIndexes);
    if (const Json* parts = ReadObject(json, "BodyParts")) {
        ReadParts(*parts, car.BodyParts);
    }
    for (const auto& member : kLastActiveParts) {
        // `json` is the car object itself, because CarJson writes these values at that level.
        ReadInt(json, member.Key, car.*member.Field);
    }
    if (const Json* tuning = ReadObject(json, "Tuning")) {
        ReadTuning(*tuning, car.Tuning);
    }
}

void ReadCurrency(const Json& currency, Server::CurrencyData& data) {
    for (const auto& member : kBalances) {
        ReadInt(currency, member.Key, data.*member.Field);
    }
}

void ReadPaint(const Json& paint, Client::OptimizedPaintData& data) {
    FillSimpleMap(paint, "carColors", data.CarColors);
    FillNestedMap(paint, "carPartColors", data.CarPartColors);
    FillNestedMap(paint, "carPartMaterials", data.CarPartMaterials);
}

void ReadAward(const Json& award, Server::ReputationAwardData& data) {
    // The ids pass through a plain vector so that AppendInts can do the checking. Add then drops
    // repeats: a stored [3, 5, 3] adds 3 and 5 once each, and ids already in the set are left
    // alone.
    std::vector<int> ids;
    AppendInts(award, "ClaimedReputationRewardIds", ids);
    for (int id : ids) {
        data.ClaimedReputationRewardIds.Add(id);
    }
}

void ReadFriends(const Json& friends, Server::FriendList& list) {
    if (const Json* ids = ReadArray(friends, "Friends")) {
        // The stored list replaces the default placeholder; appending after it would add one
        // more empty id at every round trip through the backend.
        list.Friends.clear();
        for (const Json& id : *ids) {
            // Stricter than ValueText alone, which would turn a number into text. Null is allowed
            // because FriendsJson writes an absent id that way, so such entries survive a round
            // trip.
            if (id.is_null() || id.is_string()) {
                list.Friends.push_back(ValueText(id));
            } else {
                Warn("Friends", "an element is not a text");
            }
        }
    }
}

void ReadGarage(const Json& garage, Server::GarageCustomizationData& g) {
    if (const Json* cars = ReadArray(garage, "Cars")) {
        for (const Json& item : *cars) {
            if (!item.is_object()) {
                Warn("Cars", "an element is not a car");
                continue;
            }
            // A new model for each element keeps cars apart: AppendInts extends lists, so a reused
            // model would carry one car's rims and parts into the next.
            Client::CarSaveModel car;
            ReadCar(item, car);
            // Skipped elements leave no gap, so later cars move up in the list. Cars already in
            // `g` stay in front of the ones read.
            g.Cars.push_back(std::move(car));
        }
    }
    ReadInt(garage, "LastActiveCar", g.LastActiveCar);
    ReadInt(garage, "LastActiveRim", g.LastActiveRim);
    ReadInt(garage, "SelectedCarIndex", g.SelectedCarIndex);
    ReadInt(garage, "SelectedCarStyleIndex", g.SelectedCarStyleIndex);
    if (const Json* paint = ReadObject(garage, "OptimizedPaint")) {
        ReadPaint(*paint, g.OptimizedPaint);
    }
    // The superseded maps go through their converter, which accepts older shapes and
    // always gives a new map.
    if (auto it = garage.find("CarColors"); it != garage.end()) {
        // Assigned rather than filled, so whatever map the record held is dropped, in contrast to
        // the paint maps. Only a missing key is tested for, which means that a null also reaches
        // the converter.
        g.CarColors = IntKeyDictionaryConverter::ReadSimpleDictionary<ColorTextMap>(*it);
    }
    if (auto it = garage.find("CarPartColors"); it != garage.end()) {
        g.CarPartColors = IntKeyDictionaryConverter::ReadNestedDictionary<CarPartTextMap>(*it, Client::ParseBodyPartsType);
    }
    if (auto it = garage.find("CarPartMaterials"); it != garage.end()) {
        g.CarPartMaterials =
            IntKeyDictionaryConverter::ReadNestedDictionary<CarPartTextMap>(*it, Client::ParseBodyPartsType);
    }
}

void ReadSave(const Json& json, Server::SaveUserData& data) {
    // Each section stands alone. If "Currency" is missing or is not an object, its balances keep
    // their defaults and the garage and awards are still read.
    if (const Json* currency = ReadObject(json, "Currency")) {
        ReadCurrency(*currency, data.Currency);
    }
    if (const Json* garage = ReadObject(json, "Garage")) {
        ReadGarage(*garage, data.Garage);
    }
    if (const Json* award = ReadObject(json, "ReputationAward")) {
        ReadAward(*award, data.ReputationAward);
    }
    ReadBool(json, "DevMode", data.DevMode);
    ReadLong(json, "LastLoginTimestamp", data.LastLoginTimestamp);
}

} // namespace

// The section keys here are the ones ReadSave looks up, so a renamed or added key has to change in
// both places.
Json SaveRecordsJson::ToJson(const Server::SaveUserData& data) {
    Json json = Json::object();
    json["Currency"] = CurrencyJson(data.Currency);
    json["Garage"] = GarageJson(data.Garage);
    json["ReputationAward"] = AwardJson(data.ReputationAward);
    json["DevMode"] = data.DevMode;
    json["LastLoginTimestamp"] = data.LastLoginTimestamp;
    return json;
}

Json SaveRecordsJson::ToJson(const Server::User& user) {
    Json json = Json::object();
    json["UserId"] = Text(user.UserId);
    json["ShortUserId"] = Text(user.ShortUserId);
    json["PlayerName"] = Text(user.PlayerName);
    json["Gender"] = Text(user.Gender);
    // Picks the SaveUserData overload, so the save nested in a user has the same shape as a save
    // converted alone.
    json["SaveData"] = ToJson(user.SaveData);
    json["Friends"] = FriendsJson(user.Friends);
    return json;
}

// Builds the whole tree in memory first and then formats it. Text and tree therefore cannot differ
// in content or key order.
std::string SaveRecordsJson::Write(const Server::User& user) {
    return Engine::JsonWriter::Write(ToJson(user));
}

Server::User SaveRecordsJson::ReadUser(const Json& json) {
    Server::User user;
    // A non-object gives back a plain default User with just a warning. Callers that must tell
    // this from a real record use TryRead, which tests for it beforehand.
    if (!json.is_object()) {
        Engine::Debug::LogWarning("[SaveRecordsJson] The user record is not an object; defaults are used.");
        return user;
    }
    ReadText(json, "UserId", user.UserId);
    ReadText(json, "ShortUserId", user.ShortUserId);
    ReadText(json, "PlayerName", user.PlayerName);
    ReadText(json, "Gender", user.Gender);
    if (const Json* save = ReadObject(json, "SaveData")) {
        ReadSave(*save, user.SaveData);
    }
    if (const Json* friends = ReadObject(json, "Friends")) {
        ReadFriends(*friends, user.Friends);
    }
    return user;
}

bool SaveRecordsJson::TryRead(std::string_view text, Server::User& user, std::string* error) {
    Json json;
    std::string reason;
    if (!Engine::JsonWriter::TryParse(text, json, &reason)) {
        if (error) {
            *error = reason;
        }
        return false;
    }
    // Text such as [] or 5 is valid JSON but no user record. Checking here turns it into a
    // failure, where ReadUser would hand back defaults.
    if (!json.is_object()) {
        if (error) {
            *error = "the user record is not a JSON object";
        }
        return false;
    }
    // Reached only after both checks, so a failed read cannot damage the caller's record. The old
    // contents are replaced, not merged, and the result is true even when single fields were
    // skipped with warnings.
    user = ReadUser(json);
    return true;
}

// ---- the records' own JSON conversion (JsonExtensions::ToJson / FromJson) -----------------
// The same writers and readers as above, one record at a time; reading starts from the record
// given (a new one for FromJson) and keeps its defaults where the JSON is not an object.

namespace {

// `what` only names the record in the warning. `read` is called with the JSON and the record, and
// runs only for an object, so the readers can look up members without checking that themselves.
template <typename Record, typename Reader>
void ReadRecord(const Json& json, Record& record, const char* what, Reader read) {
    if (!json.is_object()) {
        Engine::Debug::LogWarning(std::string("[SaveRecordsJson] The ") + what + " record is not an object; defaults are used.");
        return;
    }
    read(json, record);
}

} // namespace

namespace Server {
void to_json(Json& json, const User& value) { json = SaveRecordsJson::ToJson(value); }
// Replaces the whole value with one built from a new User, whereas the other records are filled in
// place. The empty reader in the other branch never runs, since ReadRecord stops at a non-object;
// the call is there for its warning.
void from_json(const Json& json, User& value) {
    if (json.is_object()) value = SaveRecordsJson::ReadUser(json);
    else ReadRecord(json, value, "user", [](const Json&, User&) {});
}
void to_json(Json& json, const SaveUserData& value) { json = SaveRecordsJson::ToJson(value); }
void from_json(const Json& json, SaveUserData& value) { ReadRecord(json, value, "save", ReadSave); }
void to_json(Json& json, const CurrencyData& value) { json = CurrencyJson(value); }
void from_json(const Json& json, CurrencyData& value) { ReadRecord(json, value, "currency", ReadCurrency); }
void to_json(Json& json, const GarageCustomizationData& value) { json = GarageJson(value); }
// Cars are added to those `value` already holds: reading a two-car garage into a record with two
// cars leaves four. Give it a new record when the JSON should be the whole content.
void from_json(const Json& json, GarageCustomizationData& value) { ReadRecord(json, value, "garage", ReadGarage); }
void to_json(Json& json, const ReputationAwardData& value) { json = AwardJson(value); }
// Repeating this on the same record is harmless, because the set ignores ids it already has.
void from_json(const Json& json, ReputationAwardData& value) { ReadRecord(json, value, "reputation award", ReadAward); }
void to_json(Json& json, const TuningData& value) { json = TuningJson(value); }
void from_json(const Json& json, TuningData& value) { ReadRecord(json, value, "tuning", ReadTuning); }
} // namespace Server

namespace Client {
void to_json(Json& json, const CarSaveModel& value) { json = CarJson(value); }
// Rim, vinyl and part lists grow on each call for the same record, while the plain numbers are
// overwritten.
void from_json(const Json& json, CarSaveModel& value) { ReadRecord(json, value, "car", ReadCar); }
void to_json(Json& json, const BodyPartSaveModel& value) { json = PartsJson(value); }
void from_json(const Json& json, BodyPartSaveModel& value) { ReadRecord(json, value, "body part", ReadParts); }
void to_json(Json& json, const OptimizedPaintData& value) { json = PaintJson(value); }
void from_json(const Json& json, OptimizedPaintData& value) { ReadRecord(json, value, "paint", ReadPaint); }
} // namespace Client

void nlohmann::adl_serializer<Server::FriendList>::to_json(Json& json, const Server::FriendList& value) {
    json = FriendsJson(value);
}

// Returns the list instead of filling a given one, so it needs its own starting point. If the JSON
// is not an object or has no "Friends" array, the result is the default list of a new User.
Server::FriendList nlohmann::adl_serializer<Server::FriendList>::from_json(const Json& json) {
    Server::User fresh; // the list a new record starts with
    ReadRecord(json, fresh.Friends, "friend list", ReadFriends);
    return fresh.Friends;
}
