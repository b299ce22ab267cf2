#pragma once
// One decal layer on the car: the object made from a vinyl's template, carrying this component
// beside the decal, its hit and a DecalFollower. It is the rest of the game's one handle on that
// object: which vinyl it shows, whether it is placed and paid for, the decal's values (read and
// written on the decal itself), the stamp, and its saved record.
//
// Angle, colour and scale are kept within what a stamp can draw: the angle is taken modulo 360
// and each scale axis is held at MinScale or above, so a drag cannot turn a decal inside out or
// shrink it to nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/data/Decal.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "paint/PaintDecal.h"

namespace Engine {
class PixelTexture;
class Transform;
} // namespace Engine

namespace Game::Core::Vinyls {

class VinylLayer : public Engine::Component {
public:
    using Guid = std::array<std::uint8_t, 16>;
    static constexpr float MinScale = 0.01f;

    bool IsApplied = false;
    bool IsBought = false;
    Guid UniqueId{};
    int Id = 0; // the vinyl's index in the car's vinyl catalogue
    bool Active = true;

    VinylLayer();
    // A copy (a layer object instantiated from a template) is a new layer with its own identity.
    VinylLayer(const VinylLayer& other);

    float Angle() const;
    void SetAngle(float degrees);
    Engine::Color Color() const;
    void SetColor(Engine::Color color);
    Engine::Vector3 Scale() const;
    void SetScale(Engine::Vector3 scale);
    std::shared_ptr<const Engine::PixelTexture> Texture() const;
    // The layer object's transform; null once the decal is gone.
    Engine::Transform* Transform() const;
    PaintDecal* Decal() const { return _decal.Get(); }

    // Stamps the decal once into the paintable textures its hit's ray meets, after 10 frames.
    // Fails (throws from the task) when the layer has no decal or no hit.
    Engine::Task<void> ApplyDecal();
    ::Decal GetDecalData() const;
    // The decal's picture: the named texture, none for an empty name.
    void ChangeMaterial(const std::string& texture);
    void EditMode(bool enabled);
    void Dispose();

    static Guid NewGuid();
    static std::string GuidText(const Guid& id);

    void OnCreate() override;

private:
    PaintDecal& RequireDecal() const;

    Engine::Ref<PaintDecal> _decal;
    Engine::Ref<DecalHit> _hitBetween;
};

// The vinyl pictures as decal textures, by sprite name: a small deterministic pattern per name, made
// once and shared. Stands in for the textures the content delivers with the vinyl sprites.
std::shared_ptr<const Engine::PixelTexture> VinylTexture(const std::string& name);

} // namespace Game::Core::Vinyls
