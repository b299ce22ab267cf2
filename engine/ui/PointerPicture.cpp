/*
 * Holds the requested pointer texture and hot spot in one process-wide record, created on first
 * use and shared by the functions here.
 */
#include "engine/ui/PointerPicture.h"

#include <utility>

namespace Engine {

namespace {
struct PictureState {
    std::shared_ptr<Texture> texture;
    Vector2 hotSpot;
};
PictureState& State() {
    static PictureState state;
    return state;
}
} // namespace

void PointerPicture::Show(std::shared_ptr<Texture> texture, Vector2 hotSpot) {
    PictureState& s = State();
    s.texture = std::move(texture);
    s.hotSpot = hotSpot;
}

const std::shared_ptr<Texture>& PointerPicture::Picture() { return State().texture; }
Vector2 PointerPicture::HotSpot() { return State().hotSpot; }
// Replaces the whole record, so the hot spot goes back to its default too.
void PointerPicture::Reset() { State() = PictureState(); }

} // namespace Engine
