#pragma once
// How the save records and the level records are laid out in the binary-formatter stream:
// class names with their namespaces, member names in declaration order, and the insertion-
// ordered maps and sets as the runtime's Dictionary and HashSet. Include only where records
// are serialised; the codec templates are heavy.
#include "core/data/LevelSaveData.h"
#include "core/data/SaveUserData.h"
#include "engine/nrbf/Codec.h"

namespace Engine::Nrbf {

inline TypeRef GameClass(const char* name) {
    return TypeRef::Class(name, std::string(GameLibraryName));
}

template <typename K, typename V> struct Codec<OrderedMap<K, V>> {
    static const TypeRef& Type() {
        static const TypeRef t = TypeRef::Dictionary(Codec<K>::Type(), Codec<V>::Type());
        return t;
    }
    static Value Write(GraphBuilder& b, const OrderedMap<K, V>& map) {
        std::vector<std::pair<Value, Value>> entries;
        entries.reserve(map.Size());
        for (const auto& [key, value] : map) {
            Value k = Codec<K>::Write(b, key);
            entries.emplace_back(std::move(k), Codec<V>::Write(b, value));
        }
        return b.Dictionary(Codec<K>::Type(), Codec<V>::Type(), std::move(entries));
    }
    static void Read(GraphReader& r, const Value& v, OrderedMap<K, V>& out) {
        out.Clear();
        for (const auto& [k, val] : r.DictionaryEntries(v, Codec<K>::Type(), Codec<V>::Type())) {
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
        for (const Value& e : r.HashSetItems(v, Codec<T>::Type())) {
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

template <> struct NrbfTraits<Server::TuningData> {
    static TypeRef Type() { return GameClass("Server.TuningData"); }
    static void Write(ClassWriter& w, const Server::TuningData& v) {
        w.Member("Engine", v.Engine).Member("Turbo", v.Turbo).Member("Tires", v.Tires);
        w.Member("Transmission", v.Transmission).Member("Suspension", v.Suspension).Member("Nitro", v.Nitro);
    }
    static void Read(const ClassReader& r, Server::TuningData& v) {
        r.Member("Engine", v.Engine);
        r.Member("Turbo", v.Turbo);
        r.Member("Tires", v.Tires);
        r.Member("Transmission", v.Transmission);
        r.Member("Suspension", v.Suspension);
        r.Member("Nitro", v.Nitro);
    }
};

template <> struct NrbfTraits<Client::BodyPartSaveModel> {
    static TypeRef Type() { return GameClass("Client.BodyPartSaveModel"); }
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
    static void Write(ClassWriter& w, const Client::BodyPartSaveModel& v) {
        Each([&w](const char* name, const auto& field) { w.Member(name, field); }, v);
    }
    static void Read(const ClassReader& r, Client::BodyPartSaveModel& v) {
        Each([&r](const char* name, auto& field) { r.Member(name, field); }, v);
    }
};

template <> struct NrbfTraits<Client::CarSaveModel> {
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
    static void Write(ClassWriter& w, const Client::CarSaveModel& v) {
        Each([&w](const char* name, const auto& field) { w.Member(name, field); }, v);
    }
    static void Read(const ClassReader& r, Client::CarSaveModel& v) {
        Each([&r](const char* name, auto& field) { r.Member(name, field); }, v);
    }
};

template <> struct NrbfTraits<Client::OptimizedPaintData> {
    static TypeRef Type() { return GameClass("Client.OptimizedPaintData"); }
    static void Write(ClassWriter& w, const Client::OptimizedPaintData& v) {
        w.Member("CarColors", v.CarColors).Member("CarPartColors", v.CarPartColors);
        w.Member("CarPartMaterials", v.CarPartMaterials);
    }
    static void Read(const ClassReader& r, Client::OptimizedPaintData& v) {
        r.Member("CarColors", v.CarColors);
        r.Member("CarPartColors", v.CarPartColors);
        r.Member("CarPartMaterials", v.CarPartMaterials);
    }
};

template <> struct NrbfTraits<Server::GarageCustomizationData> {
    static TypeRef Type() { return GameClass("Server.GarageCustomizationData"); }
    template <typename W, typename M> static void Each(W&& visit, M& v) {
        visit("Cars", v.Cars);
        visit("LastActiveCar", v.LastActiveCar);
        visit("LastActiveRim", v.LastActiveRim);
        visit("SelectedCarIndex", v.SelectedCarIndex);
        visit("SelectedCarStyleIndex", v.SelectedCarStyleIndex);
        visit("OptimizedPaint", v.OptimizedPaint);
        visit("CarColors", v.CarColors);
        visit("CarPartColors", v.CarPartColors);
        visit("CarPartMaterials", v.CarPartMaterials);
    }
    static void Write(ClassWriter& w, const Server::GarageCustomizationData& v) {
        Each([&w](const char* name, const auto& field) { w.Member(name, field); }, v);
    }
    static void Read(const ClassReader& r, Server::GarageCustomizationData& v) {
        Each([&r](const char* name, auto& field) { r.Member(name, field); }, v);
    }
};

template <> struct NrbfTraits<Server::CurrencyData> {
    static TypeRef Type() { return GameClass("Server.CurrencyData"); }
    static void Write(ClassWriter& w, const Server::CurrencyData& v) {
        w.Member("Gems", v.Gems).Member("Coins", v.Coins).Member("Fuels", v.Fuels).Member("Reputations", v.Reputations);
    }
    static void Read(const ClassReader& r, Server::CurrencyData& v) {
        r.Member("Gems", v.Gems);
        r.Member("Coins", v.Coins);
        r.Member("Fuels", v.Fuels);
        r.Member("Reputations", v.Reputations);
    }
};

template <> struct NrbfTraits<Server::ReputationAwardData> {
    static TypeRef Type() { return GameClass("Server.ReputationAwardData"); }
    static void Write(ClassWriter& w, const Server::ReputationAwardData& v) {
        w.Member("ClaimedReputationRewardIds", v.ClaimedReputationRewardIds);
    }
    static void Read(const ClassReader& r, Server::ReputationAwardData& v) {
        r.Member("ClaimedReputationRewardIds", v.ClaimedReputationRewardIds);
    }
};

template <> struct NrbfTraits<Server::SaveUserData> {
    static TypeRef Type() { return GameClass("Server.SaveUserData"); }
    static void Write(ClassWriter& w, const Server::SaveUserData& v) {
        w.Member("Currency", v.Currency).Member("Garage", v.Garage).Member("ReputationAward", v.ReputationAward);
        w.Member("DevMode", v.DevMode).Member("LastLoginTimestamp", v.LastLoginTimestamp);
    }
    static void Read(const ClassReader& r, Server::SaveUserData& v) {
        r.Member("Currency", v.Currency);
        r.Member("Garage", v.Garage);
        r.Member("ReputationAward", v.ReputationAward);
        r.Member("DevMode", v.DevMode);
        r.Member("LastLoginTimestamp", v.LastLoginTimestamp);
    }
};

template <> struct NrbfTraits<Client::LevelInformation> {
    static TypeRef Type() { return GameClass("Client.LevelInformation"); }
    static void Write(ClassWriter& w, const Client::LevelInformation& v) {
        w.Member("Cost", v.Cost).Member("<Score>k__BackingField", v.Score).Member("RecommendedScore", v.RecommendedScore);
        w.Member("HowMaxReputationWeGiveFromThisLevel", v.HowMaxReputationWeGiveFromThisLevel);
    }
    static void Read(const ClassReader& r, Client::LevelInformation& v) {
        r.Member("Cost", v.Cost);
        r.Member("<Score>k__BackingField", v.Score);
        r.Member("RecommendedScore", v.RecommendedScore);
        r.Member("HowMaxReputationWeGiveFromThisLevel", v.HowMaxReputationWeGiveFromThisLevel);
    }
};

template <> struct NrbfTraits<Client::LevelData> {
    static TypeRef Type() { return GameClass("Client.LevelData"); }
    static void Write(ClassWriter& w, const Client::LevelData& v) {
        w.Member("<IsComplete>k__BackingField", v.IsComplete).Member("<GameScene>k__BackingField", v.GameScene);
        w.Member("LevelInformation", v.LevelInformation).Member("<LevelId>k__BackingField", v.LevelId);
    }
    static void Read(const ClassReader& r, Client::LevelData& v) {
        r.Member("<IsComplete>k__BackingField", v.IsComplete);
        r.Member("<GameScene>k__BackingField", v.GameScene);
        r.Member("LevelInformation", v.LevelInformation);
        r.Member("<LevelId>k__BackingField", v.LevelId);
    }
};

template <> struct NrbfTraits<Client::LevelSaveData> {
    static TypeRef Type() { return GameClass("Client.LevelSaveData"); }
    static void Write(ClassWriter& w, const Client::LevelSaveData& v) {
        w.Member("<LevelDatasByMode>k__BackingField", v.LevelDatasByMode).Member("<GameMode>k__BackingField", v.GameMode);
    }
    static void Read(const ClassReader& r, Client::LevelSaveData& v) {
        r.Member("<LevelDatasByMode>k__BackingField", v.LevelDatasByMode);
        r.Member("<GameMode>k__BackingField", v.GameMode);
    }
};

} // namespace Engine::Nrbf
