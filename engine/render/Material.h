#pragma once
// A shader name and its properties by name: colours, floats (ints are kept as floats, as shaders
// see them), vectors, textures with their offset and scale, and keywords. Materials are assets
// shared through std::shared_ptr; copying one makes an independent instance.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace Engine {

class Texture;

class Material : public Object {
public:
    explicit Material(std::string shader = "Standard", std::string name = {});
    Material(const Material& other) = default;

    static std::shared_ptr<Material> Create(std::string shader = "Standard", std::string name = {}) {
        return std::make_shared<Material>(std::move(shader), std::move(name));
    }

    const std::string& Shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }
    int RenderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    bool HasProperty(std::string_view name) const;
    // Reading a property the material does not have logs an error and gives 0 (clear black,
    // null texture), as shaders read a missing property.
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    Vector2 GetTextureScale(std::string_view name) const;

    // The main colour and texture: "_BaseColor" / "_BaseMap" when the material has them, else
    // "_Color" / "_MainTex".
    Color GetMainColor() const;
    void SetMainColor(Color color);
    std::shared_ptr<Texture> MainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> texture);

    void EnableKeyword(std::string_view keyword) { keywords_.insert(std::string(keyword)); }
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    std::vector<std::string> ShaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

    // Every property and keyword of `other` (the shader too).
    void CopyPropertiesFromMaterial(const Material& other);

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture; // shared with every material that uses it
        Vector2 offset;
        Vector2 scale{1.0f, 1.0f};
    };
    void Missing(std::string_view kind, std::string_view name) const;
    std::string_view MainColorName() const;
    std::string_view MainTextureName() const;

    std::string shader_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    std::set<std::string, std::less<>> keywords_;
    int renderQueue_ = 2000;
};

} // namespace Engine
