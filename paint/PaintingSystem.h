#pragma once
// The paint of every car: body colours, part colours and part materials. Least form: it keeps
// the maps the session hands it, writes them back into the session's record, and gives them out
// as text maps for saving; the paint studio's behaviour arrives with the paint screens.
// A component of the object template "PaintSystem".
#include "core/data/OptimizedPaintData.h"
#include "engine/core/Component.h"

class PaintingSystem : public Engine::Component {
public:
    // Default colours, materials and part colours of every car of the session's record (white,
    // "Gloss"), before saved paint is applied.
    void Initialize();

    void ApplySerializedColors(const Client::FullCarColors& colors);
    void ApplySerializedPartColors(const Client::FullCarPartColors& partColors);
    void ApplySerializedPartMaterials(const Client::FullCarPartMaterials& partMaterials);

    Client::ColorTextMap GetSerializedCarColors() const;
    Client::CarPartTextMap GetSerializedCarPartColors() const;
    Client::CarPartTextMap GetSerializedCarPartMaterials() const;

    // Copy the part colours / materials into the earlier-form maps of the session's record.
    void SavePartColors() const;
    void SavePartMaterials() const;

    const Client::FullCarColors& CarColors() const { return carColors_; }
    const Client::FullCarPartColors& CarPartColors() const { return carPartColors_; }
    const Client::FullCarPartMaterials& CarPartMaterials() const { return carPartMaterials_; }

private:
    Client::FullCarColors carColors_;
    Client::FullCarPartColors carPartColors_;
    Client::FullCarPartMaterials carPartMaterials_;
};
