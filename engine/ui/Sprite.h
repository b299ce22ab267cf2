#pragma once
// A named picture of the UI: a rectangle of a texture. Shared, immutable once made.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"

namespace Engine {

struct Sprite {
    std::string Name;
    Rect TextureRect;
    float PixelsPerUnit = 100.0f;
    ObjectId Texture = 0; // the texture's instance id; 0 when the sprite stands alone

    static std::shared_ptr<const Sprite> Create(std::string name, Rect rect = {}, ObjectId texture = 0) {
        auto s = std::make_shared<Sprite>();
        s->Name = std::move(name);
        s->TextureRect = rect;
        s->Texture = texture;
        return s;
    }
};

} // namespace Engine
