/*
 * Manages a renderer's material slots and decides when a slot gets a private copy. materials_ and
 * own_ run in parallel, so code that changes the length of one must change the other. Shared
 * setters clear the own flag, and OwnCopy sets it once it has cloned the slot's material.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"

namespace Engine {

Renderer::Renderer(const Renderer& other)
    : Component(other),
      materials_(other.materials_),
      own_(other.materials_.size(), false), // the copy does not own its original's materials
      bounds_(other.bounds_),
      shadowCasting_(other.shadowCasting_),
      sortingOrder_(other.sortingOrder_),
      receiveShadows_(other.receiveShadows_),
      lightProbes_(other.lightProbes_),
      visible_(other.visible_) {}

std::shared_ptr<Material> Renderer::SharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        own_.push_back(false);
    } else {
        materials_.front() = std::move(material);
        own_.front() = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    own_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::OwnCopy(std::size_t index) {
    if (index >= materials_.size() || !materials_[index]) return nullptr;
    if (!own_[index]) {
        // The clone is named from the slot's current material, so the slot is overwritten only
        // afterwards. The flag then makes later calls return this same clone.
        auto copy = std::make_shared<Material>(*materials_[index]);
        copy->SetName(materials_[index]->Name() + " (Instance)");
        materials_[index] = std::move(copy);
        own_[index] = true;
    }
    return materials_[index];
}

std::shared_ptr<Material> Renderer::GetMaterial() { return OwnCopy(0); }

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // SetSharedMaterial has just ensured a first slot, so front() is valid. A null material is not
    // marked as owned.
    own_.front() = materials_.front() != nullptr;
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    // Null slots stay null in the returned list.
    for (std::size_t i = 0; i < materials_.size(); ++i) OwnCopy(i);
    return materials_;
}

} // namespace Engine
