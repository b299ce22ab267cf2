#pragma once
// The mouse pointer's picture: a texture with its hot spot (the pixel that points), or the system
// arrow when no texture is set, and whether the pointer shows at all. Nothing is drawn; screens and
// tests read what was asked for. Main thread only.
#include <memory>

#include "engine/math/Vector2.h"

namespace Engine {

class Texture;

class Cursor {
public:
    // A null texture gives back the system arrow (the hot spot is kept as given).
    static void SetCursor(std::shared_ptr<Texture> texture, Vector2 hotSpot);
    static const std::shared_ptr<Texture>& CurrentTexture();
    static Vector2 HotSpot();
    static bool Visible();
    static void SetVisible(bool visible);
    // How many times the picture was set, so a test can see a repeated set.
    static int SetCount();
    // The system arrow, shown; for tests.
    static void Reset();
};

} // namespace Engine
