#pragma once
// A UI picture that shows a texture as it is (an avatar), rather than a sprite.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/PixelTexture.h"

class TextureImage : public Engine::Component {
public:
    std::shared_ptr<Engine::PixelTexture> Texture;
};
