#pragma once
// Base of the components that show something: whether it shows, and its materials.
//
// Shared versus own materials: SharedMaterial() is the asset, used by every renderer that names it;
// changing it changes them all. Material() gives this renderer its own copy of the slot's material
// on first use (named "<name> (Instance)") and the same copy afterwards, so only this renderer
// changes. A copy of the renderer (an instantiated object) shares its original's materials until it
// asks for its own.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

namespace Engine {

class Material;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Component {
public:
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own copy of the first material (made on first use); null without materials.
    std::shared_ptr<Material> GetMaterial();
    // Uses `material` as this renderer's own (it is not copied again).
    void SetMaterial(std::shared_ptr<Material> material);
    std::vector<std::shared_ptr<Material>> GetMaterials();
    // Whether slot `index` holds this renderer's own copy.
    bool HasOwnMaterial(std::size_t index = 0) const { return index < own_.size() && own_[index]; }

    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    ShadowCastingMode GetShadowCastingMode() const { return shadowCasting_; }
    void SetShadowCastingMode(ShadowCastingMode mode) { shadowCasting_ = mode; }
    bool ReceiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool value) { receiveShadows_ = value; }
    // Whether the scene's baked light samples light this renderer.
    bool UsesLightProbes() const { return lightProbes_; }
    void SetUsesLightProbes(bool value) { lightProbes_ = value; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    const Bounds& GetBounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }

protected:
    Renderer() = default;
    Renderer(const Renderer& other);

private:
    std::shared_ptr<Material> OwnCopy(std::size_t index);

    std::vector<std::shared_ptr<Material>> materials_; // shared assets, or this renderer's own copies
    std::vector<bool> own_;                            // per slot: made by or given to this renderer
    Bounds bounds_;
    ShadowCastingMode shadowCasting_ = ShadowCastingMode::On;
    int sortingOrder_ = 0;
    bool receiveShadows_ = true;
    bool lightProbes_ = true;
    bool visible_ = true;
};

} // namespace Engine
