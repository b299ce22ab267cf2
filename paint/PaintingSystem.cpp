/*
 * Holds the current colour of each car and the colour and material name of its parts, and mirrors
 * changes into the session's save record. Initialize takes one snapshot of the saved paint and
 * lays it over the catalogue defaults, car colours before part colours because the latter start
 * from the former. Lookups fall back from part to car to white. Setters and the Apply methods
 * change the maps in memory first and then rewrite the matching text map of the record as a whole.
 */
#include "paint/PaintingSystem.h"

#include <algorithm>
#include <vector>

#include <optional>

#include "core/GameSession.h"
#include "core/catalog/CarShopData.h"
#include "core/data/ColorUtils.h"
#include "core/data/SaveUserData.h"
#include "engine/content/ContentSystem.h"
#include "engine/log/Debug.h"

namespace {

using Client::BodyPartsType;
using Client::OptimizedPaintData;
using Utils::ColorUtils::ColorUtils;

// Null without a session; the callers then work from defaults or keep changes in memory only.
Server::SaveUserData* SessionRecord() {
    auto* session = GameSession::Instance();
    return session ? session->GameSessionData() : nullptr;
}

// An enum can carry a number cast from elsewhere, so the range is checked before a part is stored.
// Exhaust and Roof must remain the first and last values for this to hold.
bool IsKnownPart(BodyPartsType type) {
    const int value = static_cast<int>(type);
    return value >= static_cast<int>(BodyPartsType::Exhaust) && value <= static_cast<int>(BodyPartsType::Roof);
}

bool IsKnownMaterial(MaterialType type) {
    const int value = static_cast<int>(type);
    return value >= static_cast<int>(MaterialType::Gloss) && value <= static_cast<int>(MaterialType::Carbon);
}

std::string PartText(BodyPartsType type) { return Client::BodyPartsTypeName(type); }

// A missing text takes the converter's own path for no value, so the fallback colour is decided
// there and not here.
Engine::Color ReadColorText(const std::optional<std::string>& text) {
    return text ? ColorUtils::StringToColor(std::string_view(*text)) : ColorUtils::StringToColor(std::nullopt);
}

bool Contains(const std::vector<int>& cars, int car) { return std::find(cars.begin(), cars.end(), car) != cars.end(); }

bool HoldsAnything(const OptimizedPaintData& paint) {
    return !paint.CarColors.Empty() || !paint.CarPartColors.Empty() || !paint.CarPartMaterials.Empty();
}

template <typename T>
const T* ContentCatalogue(const char* key) {
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    return content ? content->LoadResource<T>(key) : nullptr;
}

} // namespace

// Older saves carry only the earlier text maps, so those are read when the compact record holds nothing.
struct PaintingSystem::SavedPaint {
    // An empty optional means the save offers nothing of that kind. When the compact record is
    // used all three are set, though a map inside may be empty.
    std::optional<Client::FullCarColors> Colors;
    std::optional<Client::FullCarPartColors> PartColors;
    std::optional<Client::FullCarPartMaterials> PartMaterials;
    // Cars whose colour, and cars with part colours, the compact record stores: a stored white is
    // paint, not the absence of it.
    std::vector<int> StoredColorCars, StoredPartCars;

    static SavedPaint Read(const Server::SaveUserData* record);
};

PaintingSystem::SavedPaint PaintingSystem::SavedPaint::Read(const Server::SaveUserData* record) {
    SavedPaint saved;
    if (!record) return saved;
    const auto& garage = record->Garage;
    // The two sources are not mixed: once the compact record holds any colour or material, the
    // text maps are ignored, even for the kinds it leaves empty.
    if (HoldsAnything(garage.OptimizedPaint)) {
        Client::FullCarColors colors;
        Client::FullCarPartColors partColors;
        Client::FullCarPartMaterials materials;
        garage.OptimizedPaint.ToFullData(colors, partColors, materials);
        saved.Colors = std::move(colors);
        saved.PartColors = std::move(partColors);
        saved.PartMaterials = std::move(materials);
        // Only the compact record fills these lists. For paint read from the text maps they stay
        // empty, so white there does not count as paint.
        for (const auto& entry : garage.OptimizedPaint.CarColors) saved.StoredColorCars.push_back(entry.first);
        for (const auto& entry : garage.OptimizedPaint.CarPartColors) saved.StoredPartCars.push_back(entry.first);
        return saved;
    }
    if (!garage.CarColors.Empty()) {
        auto& colors = saved.Colors.emplace();
        for (const auto& [car, text] : garage.CarColors) colors.Set(car, ReadColorText(text));
    }
    if (!garage.CarPartColors.Empty()) {
        auto& partColors = saved.PartColors.emplace();
        for (const auto& [car, parts] : garage.CarPartColors) {
            auto& colors = partColors[car];
            for (const auto& [part, text] : parts) colors.Set(part, ReadColorText(text));
        }
    }
    if (!garage.CarPartMaterials.Empty()) {
        auto& materials = saved.PartMaterials.emplace();
        for (const auto& [car, parts] : garage.CarPartMaterials) {
            // The car gets its entry even when every name is missing; its parts then take the
            // default one by one.
            auto& names = materials[car];
            // A missing name is no name: the part falls back to "Gloss".
            for (const auto& [part, name] : parts)
                if (name) names.Set(part, *name);
        }
    }
    return saved;
}

// --- initialisation ---

void PaintingSystem::ResolveCatalogues() {
    // A catalogue that is already set is kept, and one that could not be loaded is tried again on
    // the next call.
    if (!_carConfigurations) _carConfigurations = ContentCatalogue<CarShopData>("CarShopData");
    if (!_allMaterials) _allMaterials = ContentCatalogue<PaintMaterialsData>("PaintMaterialsData");
}

void PaintingSystem::Initialize() {
    ResolveCatalogues();
    if (!_carConfigurations)
        Engine::Debug::LogWarning("[PaintingSystem] No car catalogue: no car gets default paint", this);
    const SavedPaint saved = SavedPaint::Read(SessionRecord());
    // The order matters: InitializeDefaultPartColors reads the car colours through GetDefaultColor
    // and gives up when there are none.
    InitializeDefaultColors(saved);
    InitializeDefaultMaterials(saved);
    InitializeDefaultPartColors(saved);
}

void PaintingSystem::InitializeDefaultColors(const SavedPaint& saved) {
    // Cleared before the catalogue check, so a repeated call without a catalogue leaves no stale
    // colours and lookups give white.
    _defaultCarColors.Clear();
    if (!_carConfigurations) return;
    for (const CarItem& item : _carConfigurations->CarItems) {
        const Engine::Color* stored = saved.Colors ? saved.Colors->Find(item.Index) : nullptr;
        // A saved red is used from either source. A saved white is used only if the compact record
        // lists the car; a white from the text map yields the catalogue colour.
        const bool painted = stored && (!OptimizedPaintData::IsWhiteColor(*stored) || Contains(saved.StoredColorCars, item.Index));
        _defaultCarColors.Set(item.Index, painted ? *stored : item.DefaultColor);
    }
}

void PaintingSystem::InitializeDefaultMaterials(const SavedPaint& saved) {
    _carPartMaterials.Clear();
    if (!_carConfigurations) return;
    for (const CarItem& item : _carConfigurations->CarItems) {
        const auto* stored = saved.PartMaterials ? saved.PartMaterials->Find(item.Index) : nullptr;
        OrderedMap<BodyPartsType, std::string> names;
        for (BodyPartsType part : Client::AllBodyPartsTypes) {
            const std::string* name = stored ? stored->Find(part) : nullptr;
            // Saved and default names are merged part by part, so a save naming only the roof's
            // material leaves every other part on the default. Cars outside the catalogue are
            // dropped.
            names.Set(part, name ? *name : std::string(OptimizedPaintData::DefaultMaterial));
        }
        _carPartMaterials.Set(item.Index, std::move(names));
    }
}

void PaintingSystem::InitializeDefaultPartColors(const SavedPaint& saved) {
    _carPartColors.Clear();
    if (_defaultCarColors.Empty() || !_carConfigurations) {
        Engine::Debug::LogError(
            "[PaintingSystem] _defaultCarColors не инициализированы! Сначала вызовите InitializeDefaultColors()", this);
        return;
    }
    for (const CarItem& item : _carConfigurations->CarItems) {
        const Engine::Color carColor = GetDefaultColor(item.Index);
        const auto* stored = saved.PartColors ? saved.PartColors->Find(item.Index) : nullptr;
        // This can be true only with a saved map present, which the copy below relies on when it
        // dereferences the pointer.
        bool painted = stored && Contains(saved.StoredPartCars, item.Index);
        if (stored)
            for (const auto& entry : *stored)
                painted = painted || !OptimizedPaintData::IsWhiteColor(entry.second);
        // One coloured part is enough to keep the car's whole saved map. Parts missing from that
        // map are not filled in here; GetDefaultPartColor gives them the car colour when asked. A
        // text map with nothing but white is treated as unpainted and replaced.
        if (painted) {
            // Once any part is painted the saved map stands as it is: a white part stays white.
            _carPartColors.Set(item.Index, *stored);
            continue;
        }
        OrderedMap<BodyPartsType, Engine::Color> colors;
        // Each part receives a copy of the car colour, so a later SetDefaultColor does not change
        // these entries.
        for (BodyPartsType part : Client::AllBodyPartsTypes) colors.Set(part, carColor);
        _carPartColors.Set(item.Index, std::move(colors));
    }
}

// --- lookups and changes ---

Engine::Color PaintingSystem::GetDefaultColor(int carId) const {
    const Engine::Color* color = _defaultCarColors.Find(carId);
    return color ? *color : Engine::Color::white;
}

void PaintingSystem::SetDefaultColor(int carId, Engine::Color color, const MaterialSettings& materialSettings) {
    (void)materialSettings; // the car colour carries no material; parts do
    Engine::Color* stored = _defaultCarColors.Find(carId);
    // Only cars that already have an entry can be recoloured here, unlike in
    // ApplySerializedColors, which adds entries.
    if (!stored) {
        Engine::Debug::LogWarning("[PaintingSystem] SetDefaultColor: car " + std::to_string(carId) +
                                      " is not in the catalogue; colour not stored",
                                  this);
        return;
    }
    *stored = color;
    SaveColors();
}

Engine::Color PaintingSystem::GetDefaultPartColor(int carId, BodyPartsType type) const {
    // Both the car and the part may be absent, for instance after a first SetDefaultPartColor on
    // an unlisted car, which creates an entry with that one part.
    if (const auto* parts = _carPartColors.Find(carId))
        if (const Engine::Color* color = parts->Find(type)) return *color;
    return GetDefaultColor(carId);
}

void PaintingSystem::SetDefaultPartColor(int carId, BodyPartsType type, Engine::Color color,
                                         const MaterialSettings* materialSettings) {
    if (!IsKnownPart(type)) {
        Engine::Debug::LogWarning("[PaintingSystem] SetDefaultPartColor: unknown part " + PartText(type) +
                                      "; colour not stored",
                                  this);
        return;
    }
    // The car id is not checked against the catalogue: an unknown car gets a new entry.
    _carPartColors[carId].Set(type, color);
    SavePartColors();
    // The colour is stored and saved by now, so it stays even if SetPartMaterial refuses the
    // material. A null pointer leaves the part's material as it was.
    if (materialSettings) SetPartMaterial(carId, type, *materialSettings);
}

const MaterialSettings* PaintingSystem::GetDefaultPartMaterial(int carId, BodyPartsType type) const {
    const auto* parts = _carPartMaterials.Find(carId);
    const std::string* name = parts ? parts->Find(type) : nullptr;
    // Null has two causes: no name recorded for the part, which passes silently, and a name that
    // the catalogue lacks, which is logged below.
    if (!name) return nullptr;
    const MaterialSettings* material = FindMaterialByType(*name);
    if (!material)
        Engine::Debug::LogWarning("[PaintingSystem] No catalogue material \"" + *name + "\" for car " +
                                      std::to_string(carId) + ", part " + PartText(type),
                                  this);
    return material;
}

void PaintingSystem::SetPartMaterial(int carId, BodyPartsType type, const MaterialSettings& material) {
    if (!IsKnownPart(type)) {
        Engine::Debug::LogWarning("[PaintingSystem] SetPartMaterial: unknown part " + PartText(type) +
                                      "; material not stored",
                                  this);
        return;
    }
    if (!IsKnownMaterial(material.Type)) {
        Engine::Debug::LogWarning("[PaintingSystem] SetPartMaterial: unknown material type " +
                                      MaterialTypeName(material.Type) + "; material not stored",
                                  this);
        return;
    }
    // Only the type's name is kept. Other values in the passed settings are not stored, and a
    // later lookup returns the catalogue's entry for that name.
    _carPartMaterials[carId].Set(type, MaterialTypeName(material.Type));
    SavePartMaterials();
}

bool PaintingSystem::IsMaterialOwned(int carId, BodyPartsType part, const MaterialSettings& current) const {
    const auto* parts = _carPartMaterials.Find(carId);
    const std::string* name = parts ? parts->Find(part) : nullptr;
    // The comparison is by type name, so different settings of the same type count as equal, and a
    // part without a recorded name is never a match.
    return name && *name == MaterialTypeName(current.Type);
}

const MaterialSettings* PaintingSystem::FindMaterialByType(std::string_view materialId) const {
    if (!_allMaterials) return nullptr;
    // The first entry of a type wins. The pointer refers into the catalogue, so it is valid only
    // while the catalogue and its list stay unchanged.
    for (const MaterialSettings& material : _allMaterials->Materials)
        if (MaterialTypeName(material.Type) == materialId) return &material;
    return nullptr;
}

// --- the live record ---

void PaintingSystem::SaveColors() const {
    // The record's map is replaced whole, so entries the system does not hold disappear from it.
    // Without a session nothing is written and no error is raised.
    if (auto* record = SessionRecord()) record->Garage.CarColors = GetSerializedCarColors();
}

void PaintingSystem::SavePartColors() const {
    if (auto* record = SessionRecord()) record->Garage.CarPartColors = GetSerializedCarPartColors();
}

void PaintingSystem::SavePartMaterials() const {
    if (auto* record = SessionRecord()) record->Garage.CarPartMaterials = GetSerializedCarPartMaterials();
}

Client::ColorTextMap PaintingSystem::GetSerializedCarColors() const {
    Client::ColorTextMap out;
    // Covers all cars held, including those still on their catalogue colour, so the text alone
    // does not tell chosen paint from defaults.
    for (const auto& [car, colour] : _defaultCarColors) out.Set(car, ColorUtils::ColorToString(colour));
    return out;
}

Client::CarPartTextMap PaintingSystem::GetSerializedCarPartColors() const {
    Client::CarPartTextMap out;
    for (const auto& [car, parts] : _carPartColors) {
        // Taking the entry before the inner loop keeps a car in the output even when it has no
        // parts.
        auto& texts = out[car];
        for (const auto& [type, colour] : parts) texts.Set(type, ColorUtils::ColorToString(colour));
    }
    return out;
}

Client::FullCarColors PaintingSystem::GetCatalogueColors() const {
    Client::FullCarColors out;
    // Reads the catalogue directly, so neither saved paint nor later changes show up here; without
    // a catalogue the result is empty.
    if (_carConfigurations)
        for (const CarItem& item : _carConfigurations->CarItems) out.Set(item.Index, item.DefaultColor);
    return out;
}

Client::CarPartTextMap PaintingSystem::GetSerializedCarPartMaterials() const {
    Client::CarPartTextMap out;
    for (const auto& [car, parts] : _carPartMaterials) {
        auto& texts = out[car];
        for (const auto& [type, material] : parts) texts.Set(type, material);
    }
    return out;
}

// --- saved values back ---

void PaintingSystem::ApplySerializedColors(const Client::FullCarColors& colorData) {
    // Cars not named in the data keep their colour. Saving once after the loop avoids rewriting
    // the record for each car.
    for (const auto& [car, colour] : colorData) _defaultCarColors.Set(car, colour);
    SaveColors();
}

void PaintingSystem::ApplySerializedColors(const Client::ColorTextMap& colorData) {
    for (const auto& [car, text] : colorData) _defaultCarColors.Set(car, ReadColorText(text));
    SaveColors();
}

void PaintingSystem::ApplySerializedPartColors(const Client::FullCarPartColors& colorData) {
    // Replaces a car's parts as a whole: if the data names only the roof, the other parts lose
    // their own colours and fall back to the car colour.
    for (const auto& [car, parts] : colorData) _carPartColors.Set(car, parts);
    SavePartColors();
}

void PaintingSystem::ApplySerializedPartColors(const Client::CarPartTextMap& colorData) {
    for (const auto& [car, texts] : colorData) {
        // A fresh map is built for each car, so parts left out of the texts do not survive from
        // before.
        OrderedMap<BodyPartsType, Engine::Color> parts;
        for (const auto& [type, text] : texts) parts.Set(type, ReadColorText(text));
        _carPartColors.Set(car, std::move(parts));
    }
    SavePartColors();
}

void PaintingSystem::ApplySerializedPartMaterials(const Client::FullCarPartMaterials& materialData) {
    // Names are taken as they come, without the checks in SetPartMaterial. One that matches no
    // catalogue entry surfaces later, when GetDefaultPartMaterial logs it and returns null.
    for (const auto& [car, parts] : materialData) _carPartMaterials.Set(car, parts);
    SavePartMaterials();
}
