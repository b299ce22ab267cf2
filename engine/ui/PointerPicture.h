#pragma once
// The mouse pointer's picture: a texture with its hot spot (the pixel that points), or the system
// arrow when no texture is set. Nothing is drawn; screens and tests read what was asked for. Main
// thread only.
#include <memory>

#include "engine/math/Vector2.h"

namespace Engine {

class Texture;

class PointerPicture {
public:
    // A null texture gives back the system arrow (the hot spot is kept as given).
    static void Show(std::shared_ptr<Texture> texture, Vector2 hotSpot);
    static const std::shared_ptr<Texture>& Picture();
    static Vector2 HotSpot();
    // The system arrow; for tests.
    static void Reset();
};

} // namespace Engine
