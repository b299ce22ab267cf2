/*
 * Maps the C++ records to named classes and members of the stored graph, in both directions.
 * NrbfTraits names a record's stored type and walks its members; MemberwiseTraits turns that one
 * walk into Write and Read; the two Codec specialisations handle the ordered containers entry by
 * entry, through the codecs of their element types. SaveSystem enters at Server::SaveUserData. The
 * specialisations must be visible before Codec or NrbfTraits is first used for these types, so
 * this header has to come ahead of such code.
 */
#pragma once
// How the save records and the level records are laid out in the binary-formatter stream:
// class names with their namespaces, member names in declaration order, and the insertion-
// ordered maps and sets as the runtime's Dictionary and HashSet. Include only where records
// are serialised; the codec templates are heavy.
#include "core/data/LevelSaveData.h"
#include "core/data/SaveUserData.h"
#include "engine/nrbf/Codec.h"

namespace Engine::Nrbf {

// The name includes the namespace. SaveSystem::Decode compares the stored root's class name with
// it: alter the string for Server.SaveUserData and Decode returns nullopt for saves already on
// disk.
inline TypeRef GameClass(const char* name) {
    return TypeRef::Class(name, std::string(GameLibraryName));
}

template <typename K, typename V> struct Codec<OrderedMap<K, V>> {
    static const TypeRef& Type() {
        // Built on the first call and shared from then on. Being local, it gets the key and value
        // types built first, whatever order the translation units start in.
        static const TypeRef t = TypeRef::Dictionary(Codec<K>::Type(), Codec<V>::Type());
        return t;
    }
    static const TypeRef& PairType() {
        static const TypeRef t = TypeRef::KeyValuePair(Codec<K>::Type(), Codec<V>::Type());
        return t;
    }
    static Value Write(GraphBuilder& b, const OrderedMap<K, V>& map) {
        std::vector<std::pair<Value, Value>> entries;
        entries.reserve(map.Size());
        for (const auto& [key, value] : map) {
            // The key has its own statement because the evaluation order of call arguments is
            // unspecified: with both Write calls inside emplace_back, the value could reach the
            // builder before its key.
            Value k = Codec<K>::Write(b, key);
            entries.emplace_back(std::move(k), Codec<V>::Write(b, value));
        }
        return b.Dictionary(Codec<K>::Type(), Codec<V>::Type(), std::move(entries));
    }
    static void Read(GraphReader& r, const Value& v, OrderedMap<K, V>& out) {
        // Reading replaces what the map held and does not merge into it.
        out.Clear();
        for (const auto& [k, val] : r.DictionaryEntriesOf(v, Type(), PairType())) {
            // Key and value are new for each entry, so whatever a codec leaves unset stays at its
            // default and does not carry over from the entry before.
            K key{};
            Codec<K>::Read(r, k, key);
            V value{};
            Codec<V>::Read(r, val, value);
            out.Set(key, std::move(value)); // a repeated key keeps the later value
        }
    }
};

template <typename T> struct Codec<OrderedSet<T>> {
    static const TypeRef& Type() { static const TypeRef t = TypeRef::HashSet(Codec<T>::Type()); return t; }
    static Value Write(GraphBuilder& b, const OrderedSet<T>& set) {
        std::vector<Value> items;
        items.reserve(set.Size());
        for (const T& item : set.Items()) {
            items.push_back(Codec<T>::Write(b, item));
        }
        return b.HashSet(Codec<T>::Type(), std::move(items));
    }
    static void Read(GraphReader& r, const Value& v, OrderedSet<T>& out) {
        out.Clear();
        for (const Value& e : r.HashSetItemsOf(v, Type())) {
            T item{};
            Codec<T>::Read(r, e, item);
            out.Add(item);
        }
    }
};

template <> struct NrbfTraits<Client::BodyPartsType> {
    static TypeRef Type() { return TypeRef::Enum("Client.BodyPartsType", std::string(GameLibraryName)); }
};

template <> struct NrbfTraits<Client::GameMode> {
    static TypeRef Type() { return TypeRef::Enum("Client.GameMode", std::string(GameLibraryName)); }
};

// A record whose members are listed once, in its traits' `Each`, for writing and reading alike.
template <typename T> struct MemberwiseTraits {
    // NrbfTraits<T> derives from this template while still incomplete. That works because these
    // bodies are instantiated only when used, by which time Each is known. Here v is const, so M
    // deduces to const T and the visitor gets read-only fields.
    static void Write(ClassWriter& w, const T& v) {
        NrbfTraits<T>::Each([&w](const char* name, const auto& field) { w.Member(name, field); }, v);
    }
    // The same walk with M deduced as plain T: fields go by reference and are filled in place. A
    // field that Each leaves out keeps the value it had before the call.
    static void Read(const ClassReader& r, T& v) {
        NrbfTraits<T>::Each([&r](const char* name, auto& field) { r.Member(name, field); }, v);
    }
};

template <> struct NrbfTraits<Server::TuningData> : MemberwiseTraits<Server::TuningData> {
    static TypeRef Type() { return GameClass("Server.TuningData"); }
    // The string is the stored name, the expression the C++ field. Renaming the field leaves the
    // format alone; renaming the string changes both what is written and what is looked up in
    // existing saves.
    template <typename W, typename M> static void Each(W&& visit, M& v) {
        visit("Engine", v.Engine);
        visit("Turbo", v.Turbo);
        visit("Tires", v.Tires);
        visit("Transmission", v.Transmission);
        visit("Suspension", v.Suspension);
        visit("Nitro", v.Nitro);
    }
};

template <> struct NrbfTraits<Client::BodyPartSaveModel> : MemberwiseTraits<Client::BodyPartSaveModel> {
    static TypeRef Type() { return GameClass("Client.BodyPartSaveModel"); }
    // With so many similar names, check each pair by eye: two swapped fields of the same type
    // would still compile and survive a round trip, since Write and Read share this list, yet
    // existing saves would load with the two values exchanged.
    template <typename W, typename M> static void Each(W&& visit, M& v) {
        visit("CarId", v.CarId);
        visit("SpoilerIndex", v.SpoilerIndex);
        visit("FrontBumperIndex", v.FrontBumperIndex);
        visit("RearBumperIndex", v.RearBumperIndex);
        visit("ExhaustIndex", v.ExhaustIndex);
        visit("FrontFenderIndex", v.FrontFenderIndex);
        visit("FrontLightsIndex", v.FrontLightsIndex);
        visit("HoodIndex", v.HoodIndex);
        visit("MirrorIndex", v.MirrorIndex);
        visit("NumberIndex", v.NumberIndex);
        visit("RearFenderIndex", v.RearFenderIndex);
        visit("RearLightsIndex", v.RearLightsIndex);
        visit("SideSkirtIndex", v.SideSkirtIndex);
        visit("TrunkIndex", v.TrunkIndex);
    }
};

template <> struct NrbfTraits<Client::CarSaveModel> : MemberwiseTraits<Client::CarSaveModel> {
    static TypeRef Type() { return GameClass("Client.CarSaveModel"); }
    template <typename W, typename M> static void Each(W&& visit, M& v) {
        visit("CarIndex", v.CarIndex);
        visit("RimIndexes", v.RimIndexes);
        visit("VinylIndexes", v.VinylIndexes);
        visit("BodyParts", v.BodyParts);
        visit("LastActiveFrontBumper", v.LastActiveFrontBumper);
        visit("LastActiveSpoiler", v.LastActiveSpoiler);
        visit("LastActiveRearBumper", v.LastActiveRearBumper);
        visit("LastActiveExhaust", v.LastActiveExhaust);
        visit("LastActiveFrontFender", v.LastActiveFrontFender);
        visit("LastActiveFrontLights", v.LastActiveFrontLights);
        visit("LastActiveHood", v.LastActiveHood);
        visit("LastActiveMirror", v.LastActiveMirror);
        visit("LastActiveNumber", v.LastActiveNumber);
        visit("LastActiveRearFender", v.LastActiveRearFender);
        visit("LastActiveRearLights", v.LastActiveRearLights);
        visit("LastActiveSideSkirt", v.LastActiveSideSkirt);
        visit("LastActiveTrunk", v.LastActiveTrunk);
        visit("Tuning", v.Tuning);
    }
};

template <> struct NrbfTraits<Client::OptimizedPaintData> : MemberwiseTraits<Client::OptimizedPaintData> {
    static TypeRef Type() { return GameClass("Client.OptimizedPaintData"); }
    template <typename W, typename M> static void Each(W&& visit, M& v) {
        visit("CarColors", v.CarColors);
        visit("CarPartColors", v.CarPartColors);
        visit("CarPartMaterials", v.CarPartMaterials);
    }
};

template <> struct NrbfTraits<Server::GarageCustomizationData> : MemberwiseTraits<Server::GarageCustomizationData> {
    static TypeRef Type() { return GameClass("Server.GarageCustomizationData"); }
    template <typename W, typename M> static void Each(W&& visit, M& v) {
        visit("Cars", v.Cars);
        visit("LastActiveCar", v.LastActiveCar);
        visit("LastActiveRim", v.LastActiveRim);
        visit("SelectedCarIndex", v.SelectedCarIndex);
        visit("SelectedCarStyleIndex", v.SelectedCarStyleIndex);
        visit("OptimizedPaint", v.OptimizedPaint);
        // These three names also appear in Client::OptimizedPaintData. They do not clash, as each
        // belongs to its own class, and nothing in these lists copies one set to the other.
        visit("CarColors", v.CarColors);
        visit("CarPartColors", v.CarPartColors);
        visit("CarPartMaterials", v.CarPartMaterials);
    }
};

template <> struct NrbfTraits<Server::CurrencyData> : MemberwiseTraits<Server::CurrencyData> {
    static TypeRef Type() { return GameClass("Server.CurrencyData"); }
    template <typename W, typename M> static void Each(W&& visit, M& v) {
        visit("Gems", v.Gems);
        visit("Coins", v.Coins);
        visit("Fuels", v.Fuels);
        visit("Reputations", v.Reputations);
    }
};

template <> struct NrbfTraits<Server::ReputationAwardData> : MemberwiseTraits<Server::ReputationAwardData> {
    static TypeRef Type() { return GameClass("Server.ReputationAwardData"); }
    template <typename W, typename M> static void Each(W&& visit, M& v) {
        visit("ClaimedReputationRewardIds", v.ClaimedReputationRewardIds);
    }
};

// The root of the game save: SaveSystem::Encode serialises this record, and Decode checks the
// root's class against this Type() before it reads any member.
template <> struct NrbfTraits<Server::SaveUserData> : MemberwiseTraits<Server::SaveUserData> {
    static TypeRef Type() { return GameClass("Server.SaveUserData"); }
    template <typename W, typename M> static void Each(W&& visit, M& v) {
        visit("Currency", v.Currency);
        visit("Garage", v.Garage);
        visit("ReputationAward", v.ReputationAward);
        visit("DevMode", v.DevMode);
        visit("LastLoginTimestamp", v.LastLoginTimestamp);
    }
};

template <> struct NrbfTraits<Client::LevelInformation> : MemberwiseTraits<Client::LevelInformation> {
    static TypeRef Type() { return GameClass("Client.LevelInformation"); }
    template <typename W, typename M> static void Each(W&& visit, M& v) {
        visit("Cost", v.Cost);
        // The angle brackets are part of the stored name. C# keeps an auto-property's value in a
        // field named this way, and the binary formatter stores fields, not properties, so plain
        // "Score" would name a different member.
        visit("<Score>k__BackingField", v.Score);
        visit("RecommendedScore", v.RecommendedScore);
        visit("HowMaxReputationWeGiveFromThisLevel", v.HowMaxReputationWeGiveFromThisLevel);
    }
};

template <> struct NrbfTraits<Client::LevelData> : MemberwiseTraits<Client::LevelData> {
    static TypeRef Type() { return GameClass("Client.LevelData"); }
    template <typename W, typename M> static void Each(W&& visit, M& v) {
        visit("<IsComplete>k__BackingField", v.IsComplete);
        visit("<GameScene>k__BackingField", v.GameScene);
        // The one plain name in this record; the other three carry the backing-field form, and the
        // two forms are not interchangeable.
        visit("LevelInformation", v.LevelInformation);
        visit("<LevelId>k__BackingField", v.LevelId);
    }
};

template <> struct NrbfTraits<Client::LevelSaveData> : MemberwiseTraits<Client::LevelSaveData> {
    static TypeRef Type() { return GameClass("Client.LevelSaveData"); }
    // SaveUserData's list does not visit this record, so a change here leaves the layout of the
    // game save as it is.
    template <typename W, typename M> static void Each(W&& visit, M& v) {
        visit("<LevelDatasByMode>k__BackingField", v.LevelDatasByMode);
        visit("<GameMode>k__BackingField", v.GameMode);
    }
};

} // namespace Engine::Nrbf
