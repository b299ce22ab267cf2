/*
 * Stores shader properties in a separate table per kind, each keyed by name, with setters that
 * create the entry when it is absent. Getters for colours, floats, vectors and textures log an
 * error and return a zero value for a missing name, while texture offset and scale quietly return
 * their defaults. The main colour and texture are ordinary entries whose name is chosen at each
 * call from what the tables hold.
 */
#include "engine/render/Material.h"

#include "engine/log/Debug.h"
#include "engine/render/Texture.h"

namespace Engine {

Material::Material(std::string shader, std::string name) : Object(std::move(name)), shader_(std::move(shader)) {}

bool Material::HasProperty(std::string_view name) const {
    // True if any kind has the name, so a getter of another kind can still report it missing.
    return colors_.count(name) || floats_.count(name) || vectors_.count(name) || textures_.count(name);
}

void Material::Missing(std::string_view kind, std::string_view name) const {
    Debug::LogError("[Material] Material '" + Name() + "' doesn't have a " + std::string(kind) + " property '" +
                        std::string(name) + "'",
                    this);
}

// The tables are independent: a colour and a float may share one name, and setting one leaves the
// other alone.
void Material::SetColor(std::string_view name, Color value) { colors_.insert_or_assign(std::string(name), value); }
Color Material::GetColor(std::string_view name) const {
    if (auto it = colors_.find(name); it != colors_.end()) return it->second;
    Missing("color", name);
    return {};
}

void Material::SetFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }
float Material::GetFloat(std::string_view name) const {
    if (auto it = floats_.find(name); it != floats_.end()) return it->second;
    Missing("float", name);
    return 0.0f;
}

void Material::SetVector(std::string_view name, Vector4 value) { vectors_.insert_or_assign(std::string(name), value); }
Vector4 Material::GetVector(std::string_view name) const {
    if (auto it = vectors_.find(name); it != vectors_.end()) return it->second;
    Missing("vector", name);
    return {};
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    auto it = textures_.find(name);
    // Creates the slot with offset zero and scale 1; an existing slot keeps both when its texture
    // changes.
    if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
    it->second.texture = std::move(texture);
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    // A slot made by setting only an offset or scale counts as present, so this returns null
    // without an error.
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.texture;
    Missing("texture", name);
    return nullptr;
}
void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    auto it = textures_.find(name);
    // The offset may be set before any texture; SetTexture later fills the same slot.
    if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
    it->second.offset = offset;
}
Vector2 Material::GetTextureOffset(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? Vector2{} : it->second.offset;
}
void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
    it->second.scale = scale;
}
Vector2 Material::GetTextureScale(std::string_view name) const {
    auto it = textures_.find(name);
    // The default scale is 1, not 0, so a texture without a slot is sampled at its normal size.
    return it == textures_.end() ? Vector2{1.0f, 1.0f} : it->second.scale;
}

// With neither name present this gives "_Color", so SetMainColor creates that entry and
// GetMainColor logs it as missing.
std::string_view Material::MainColorName() const { return colors_.count("_BaseColor") ? "_BaseColor" : "_Color"; }
// Any "_BaseMap" slot decides this, even one that holds only an offset or scale and no texture.
std::string_view Material::MainTextureName() const { return textures_.count("_BaseMap") ? "_BaseMap" : "_MainTex"; }
Color Material::GetMainColor() const { return GetColor(MainColorName()); }
void Material::SetMainColor(Color color) { SetColor(MainColorName(), color); }
std::shared_ptr<Texture> Material::MainTexture() const { return GetTexture(MainTextureName()); }
void Material::SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MainTextureName(), std::move(texture)); }

void Material::DisableKeyword(std::string_view keyword) {
    // Disabling a keyword that is not set does nothing. The search by string_view avoids building
    // a string, and the erase then goes by iterator.
    if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}
bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.count(keyword) != 0; }

void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    // Replaces the tables whole, so properties that only this material had are gone afterwards.
    // Textures are shared with the other material, not duplicated, and this object's own name is
    // left as it was.
    shader_ = other.shader_;
    colors_ = other.colors_;
    floats_ = other.floats_;
    vectors_ = other.vectors_;
    textures_ = other.textures_;
    keywords_ = other.keywords_;
    renderQueue_ = other.renderQueue_;
}

} // namespace Engine
