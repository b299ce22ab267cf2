/*
 * Divides a sprite's longer side by its shorter one, taking the sides from its texture or, failing
 * that, from its own rectangle.
 */
#include "core/utils/SpriteExtensions.h"

#include <algorithm>

#include "core/utils/TextureExtensions.h"
#include "engine/log/Debug.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace HelvarExtensions {

float SpriteExtensions::AspectRatio(const Engine::Sprite& sprite) {
    // A null lookup and an object that is not a texture both fail the cast and lead to the
    // rectangle.
    if (const auto* texture = dynamic_cast<const Engine::Texture*>(Engine::Object::FindById(sprite.Texture)))
        return TextureExtensions::AspectRatio(*texture);
    Engine::Debug::LogWarning("Sprite '" + sprite.Name + "' has no texture; its rectangle gives the aspect ratio");
    const float longer = std::max(sprite.TextureRect.width, sprite.TextureRect.height);
    const float shorter = std::min(sprite.TextureRect.width, sprite.TextureRect.height);
    return shorter > 0.0f ? longer / shorter : 1.0f;
}

} // namespace HelvarExtensions
