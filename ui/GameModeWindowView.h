#pragma once
// The garage's game-mode window as the interface shell knows it: the start screen's Play opens it
// on the garage stack. The window itself lives with the race screens.
#include "ui/BaseWindowView.h"

class GameModeWindowView : public BaseWindowView {
public:
    GameModeWindowView() = default;
    GameModeWindowView(const GameModeWindowView&) = default;
};
