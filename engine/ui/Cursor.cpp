/*
 * Keeps the requested pointer picture, hot spot and visibility in one state shared by the whole
 * program.
 */
#include "engine/ui/Cursor.h"

#include <utility>

namespace Engine {

namespace {
struct CursorState {
    std::shared_ptr<Texture> texture;
    Vector2 hotSpot;
    bool visible = true;
    int sets = 0;
};
// Built on first use, so it is ready whenever the first call comes.
CursorState& State() {
    static CursorState state;
    return state;
}
} // namespace

void Cursor::SetCursor(std::shared_ptr<Texture> texture, Vector2 hotSpot) {
    CursorState& s = State();
    s.texture = std::move(texture);
    s.hotSpot = hotSpot;
    ++s.sets;
}

const std::shared_ptr<Texture>& Cursor::CurrentTexture() { return State().texture; }
Vector2 Cursor::HotSpot() { return State().hotSpot; }
bool Cursor::Visible() { return State().visible; }
void Cursor::SetVisible(bool visible) { State().visible = visible; }
int Cursor::SetCount() { return State().sets; }
// Replaces the whole state, so the set count also returns to 0.
void Cursor::Reset() { State() = CursorState(); }

} // namespace Engine
