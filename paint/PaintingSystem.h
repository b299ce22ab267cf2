#pragma once
// The garage's store of paint: for every car of the catalogue its car colour, one colour per body
// part and one paint material per body part. Values are kept as colours and material names here
// and mirrored at once, as text, into the garage part of the live save record; the save builder
// takes text copies, and a load applies saved values back. A component of the object template
// "PaintSystem", one for the whole run. Main thread only.
//
// White stands for "not painted": a lookup with nothing stored gives white (or the car colour for
// a part), and white is left out of the compact save.
#include <string>
#include <string_view>

#include "core/IPaintStore.h"
#include "core/catalog/PaintMaterialsData.h"
#include "core/data/OptimizedPaintData.h"
#include "engine/core/Component.h"

struct CarShopData;

class PaintingSystem : public Engine::Component, public IPaintStore {
public:
    // --- settings, set on the template; a missing catalogue is looked up in the content at Initialize ---
    const CarShopData* _carConfigurations = nullptr;  // not owned; a content asset that outlives the service
    const PaintMaterialsData* _allMaterials = nullptr; // not owned; as above
    MaterialSettings _materialSettings;                // the material the paint screen starts with

    // Rebuilds the three maps from the session's record and the catalogue: car colours, then
    // materials, then part colours. Every operation before it sees empty maps.
    void Initialize() override;

    // The car colour; white when the car has none.
    Engine::Color GetDefaultColor(int carId) const;
    // Only for a car that already has a colour (a catalogue car); `materialSettings` is not used.
    void SetDefaultColor(int carId, Engine::Color color, const MaterialSettings& materialSettings);
    // The part colour, else the car colour, else white.
    Engine::Color GetDefaultPartColor(int carId, Client::BodyPartsType type) const;
    // Stores the part colour; with a material also stores the part's material.
    void SetDefaultPartColor(int carId, Client::BodyPartsType type, Engine::Color color,
                             const MaterialSettings* materialSettings = nullptr);
    // The catalogue material of the part's stored name; null when none is stored or the name is
    // not in the catalogue. Points into `_allMaterials`.
    const MaterialSettings* GetDefaultPartMaterial(int carId, Client::BodyPartsType type) const;
    void SetPartMaterial(int carId, Client::BodyPartsType type, const MaterialSettings& material);
    // Whether the part's stored material is `current`'s type.
    bool IsMaterialOwned(int carId, Client::BodyPartsType part, const MaterialSettings& current) const;
    // The first catalogue material whose type name is `materialId` ("Gloss", "Chrome", ...); null otherwise.
    const MaterialSettings* FindMaterialByType(std::string_view materialId) const;
    const MaterialSettings& GetCurrentMaterialSettings() const { return _materialSettings; }

    // Mirrors into the live record's earlier-form text maps (memory only, never a file).
    void SaveColors() const;
    void SavePartColors() const override;
    void SavePartMaterials() const override;

    // New text maps for the save builder; the service's maps are not touched.
    Client::ColorTextMap GetSerializedCarColors() const override;
    Client::CarPartTextMap GetSerializedCarPartColors() const override;
    Client::CarPartTextMap GetSerializedCarPartMaterials() const override;
    Client::FullCarColors GetCatalogueColors() const override;

    // Saved values back: the cars given replace theirs (a car's part map is replaced whole); other
    // cars keep theirs. Each mirrors into the record afterwards.
    void ApplySerializedColors(const Client::FullCarColors& colorData) override;
    void ApplySerializedColors(const Client::ColorTextMap& colorData);
    void ApplySerializedPartColors(const Client::FullCarPartColors& colorData) override;
    void ApplySerializedPartColors(const Client::CarPartTextMap& colorData);
    void ApplySerializedPartMaterials(const Client::FullCarPartMaterials& materialData) override;

    // Read-only views of the maps, for the garage car.
    const Client::FullCarColors& CarColors() const { return _defaultCarColors; }
    const Client::FullCarPartColors& CarPartColors() const { return _carPartColors; }
    const Client::FullCarPartMaterials& CarPartMaterials() const { return _carPartMaterials; }

private:
    struct SavedPaint; // the record's paint in full form, read once per Initialize

    void ResolveCatalogues();
    void InitializeDefaultColors(const SavedPaint& saved);
    void InitializeDefaultMaterials(const SavedPaint& saved);
    void InitializeDefaultPartColors(const SavedPaint& saved);

    Client::FullCarColors _defaultCarColors;
    Client::FullCarPartColors _carPartColors;
    Client::FullCarPartMaterials _carPartMaterials;
};
