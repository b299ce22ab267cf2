/*
 * Wraps the decal on the layer's own scene object, so angle, colour, scale and texture are read
 * from and written to that decal, with no second copy here. OnCreate finds the decal, and the
 * accessors go through RequireDecal, which throws once it is gone, while Transform, EditMode and
 * Dispose tolerate its absence. Stamping runs as a task over several frames and rechecks its
 * objects after the wait. Pictures come from a process-wide cache keyed by name.
 */
#include "paint/VinylLayer.h"

#include <cmath>
#include <map>
#include <random>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/PixelTexture.h"
#include "engine/tasks/Waits.h"
#include "paint/PaintDecal.h"

namespace Game::Core::Vinyls {

VinylLayer::VinylLayer() : UniqueId(NewGuid()) {}

// The decal reference is left out of the copy, so the new layer has none until its own OnCreate
// looks it up. Active is set to true whatever the source held.
VinylLayer::VinylLayer(const VinylLayer& other)
    : Engine::Component(other),
      IsApplied(other.IsApplied),
      IsBought(other.IsBought),
      UniqueId(NewGuid()),
      Id(other.Id),
      Active(true) {}

VinylLayer::Guid VinylLayer::NewGuid() {
    static std::mt19937_64 random{std::random_device{}()};
    Guid id{};
    for (std::size_t i = 0; i < id.size(); i += 8) {
        const std::uint64_t word = random();
        for (std::size_t b = 0; b < 8; ++b) id[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
    }
    // Bits are overwritten after the random fill: a byte 6 of 0xAB becomes 0x4B, and a byte 8 of
    // 0xFF becomes 0xBF.
    id[6] = static_cast<std::uint8_t>((id[6] & 0x0F) | 0x40); // version 4
    id[8] = static_cast<std::uint8_t>((id[8] & 0x3F) | 0x80);
    return id;
}

std::string VinylLayer::GuidText(const Guid& id) {
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < id.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += hex[id[i] >> 4];
        text += hex[id[i] & 0x0F];
    }
    return text;
}

void VinylLayer::OnCreate() {
    _decal = GetComponent<PaintDecal>();
    // A texture already set is kept; the shape only fills an empty slot.
    if (PaintDecal* decal = _decal.Get(); decal != nullptr && !decal->Texture) decal->Texture = decal->Shape;
}

PaintDecal& VinylLayer::RequireDecal() const {
    PaintDecal* decal = _decal.Get();
    if (decal == nullptr) throw std::runtime_error("[Decal] The layer's decal is gone");
    return *decal;
}

float VinylLayer::Angle() const { return RequireDecal().Angle; }
void VinylLayer::SetAngle(float degrees) {
    // fmod keeps the sign of its input, hence the correction below: 725 gives 5, while -30 stays
    // -30 and then becomes 330.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    RequireDecal().Angle = a;
}
Engine::Color VinylLayer::Color() const { return RequireDecal().Color; }
void VinylLayer::SetColor(Engine::Color color) { RequireDecal().Color = color; }
Engine::Vector3 VinylLayer::Scale() const { return RequireDecal().Scale; }
void VinylLayer::SetScale(Engine::Vector3 scale) {
    // NaN and infinities fail isfinite and become MinScale, as do negatives: -2 is stored as 0.01.
    auto floor = [](float v) { return std::isfinite(v) && v >= MinScale ? v : MinScale; };
    RequireDecal().Scale = {floor(scale.x), floor(scale.y), floor(scale.z)};
}
std::shared_ptr<const Engine::PixelTexture> VinylLayer::Texture() const { return RequireDecal().Texture; }

Engine::Transform* VinylLayer::Transform() const {
    PaintDecal* decal = _decal.Get();
    return decal != nullptr ? &decal->GetTransform() : nullptr;
}

Engine::Task<void> VinylLayer::ApplyDecal() {
    // The layer can be destroyed during the wait, so the coroutine holds references it can test
    // afterwards instead of relying on this.
    Engine::Ref<VinylLayer> self(this);
    _decal = GetComponent<PaintDecal>();
    Engine::Ref<DecalHit> hit(_decal ? _decal->GetComponent<DecalHit>() : nullptr);
    Engine::Debug::Log("Hit between: " + std::string(hit ? hit->GetSceneObject().Name() : ""));
    co_await Engine::Wait::Frames(10);
    if (!self) throw std::runtime_error("[Decal] The layer went before its stamp");
    DecalHit* h = hit.Get();
    if (h == nullptr) throw std::runtime_error("[Decal] The layer has no hit to stamp with");
    h->HitOnce();
}

::Decal VinylLayer::GetDecalData() const {
    const PaintDecal& decal = RequireDecal();
    ::Decal record;
    record.id = Id;
    record.position = decal.GetTransform().LocalPosition();
    // Position and rotation are relative to the parent transform, but the scale below is the
    // decal's own field, not the transform's.
    record.rotation = decal.GetTransform().LocalRotation();
    record.scale = decal.Scale;
    record.color = decal.Color;
    record.angle = decal.Angle;
    return record;
}

void VinylLayer::ChangeMaterial(const std::string& texture) {
    RequireDecal().Texture = texture.empty() ? nullptr : VinylTexture(texture);
}

void VinylLayer::EditMode(bool enabled) {
    if (PaintDecal* decal = _decal.Get())
        if (DecalHit* hit = decal->GetComponent<DecalHit>()) hit->Up = enabled ? DecalHit::UpMode::Camera : DecalHit::UpMode::World;
}

void VinylLayer::Dispose() {
    // The decal shares this layer's scene object, so the layer goes with it.
    if (PaintDecal* decal = _decal.Get()) Engine::Object::Destroy(&decal->GetSceneObject());
}

std::shared_ptr<const Engine::PixelTexture> VinylTexture(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const Engine::PixelTexture>> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    constexpr int size = 8;
    auto texture = Engine::PixelTexture::Create(size, size, name);
    // The hash depends only on the name's bytes and wraps in unsigned arithmetic, so a name gives
    // the same pattern in every run.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Every third diagonal is transparent: with h % 3 equal to 1, pixel (2, 0) sums to 3
            // and is off, while (0, 0) is on.
            const bool on = ((x + y + static_cast<int>(h % 3)) % 3) != 0;
            const float v = on ? 1.0f : 0.25f + static_cast<float>(h % 5) * 0.1f;
            texture->SetPixel(x, y, {v, v, v, on ? 1.0f : 0.0f});
        }
    made.emplace(name, texture);
    return texture;
}

} // namespace Game::Core::Vinyls
