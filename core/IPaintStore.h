#pragma once
// What the session and the save builder need of the paint store: rebuilding it from the loaded
// record, applying saved paint back, and text copies of it for the record that is saved. The paint
// subsystem implements it; the composition root hands the session its store.
#include "core/data/OptimizedPaintData.h"

class IPaintStore {
public:
    virtual ~IPaintStore() = default;

    virtual void Initialize() = 0;

    // Mirrors into the live record's earlier-form text maps (memory only, never a file).
    virtual void SavePartColors() const = 0;
    virtual void SavePartMaterials() const = 0;

    // New text maps for the save builder; the store's maps are not touched.
    virtual Client::ColorTextMap GetSerializedCarColors() const = 0;
    virtual Client::CarPartTextMap GetSerializedCarPartColors() const = 0;
    virtual Client::CarPartTextMap GetSerializedCarPartMaterials() const = 0;
    // Each catalogue car's own colour: the save keeps a white that differs from it.
    virtual Client::FullCarColors GetCatalogueColors() const { return {}; }

    // Saved values back: the cars given replace theirs; other cars keep theirs.
    virtual void ApplySerializedColors(const Client::FullCarColors& colorData) = 0;
    virtual void ApplySerializedPartColors(const Client::FullCarPartColors& colorData) = 0;
    virtual void ApplySerializedPartMaterials(const Client::FullCarPartMaterials& materialData) = 0;
};
