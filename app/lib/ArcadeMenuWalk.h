#pragma once
// Steps the arcade menus frame by frame for the scripted `vantor arcade` walks: waits with a frame
// budget, settles after a page switch, and presses a named button as a player would.
#include <functional>
#include <string>

#include "arcade/menus/pages/Buttons.h"
#include "arcade/menus/pages/Pages.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"

namespace Vantor {

class ArcadeMenuWalk {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    ArcadeMenuWalk(Engine::MainLoop& loop, double limit) : loop_(loop), framesLeft_(static_cast<long>(limit / kFrame)) {}

    // False once the frame budget is spent.
    bool RunUntil(const std::function<bool()>& done) {
        while (!done()) {
            if (framesLeft_-- <= 0) return false;
            loop_.Step(kFrame);
        }
        return true;
    }
    // Idle: the menu gate open and no page switch under way.
    bool Settle() {
        loop_.Step(kFrame);
        return RunUntil([] {
            auto* pages = Arcade::CanvasMainMenuManager::instance.Get();
            return Arcade::MenuGateOpen() && (!pages || !pages->b_IsSwitchPageInProgress);
        });
    }
    bool Click(const std::string& name) {
        Engine::SceneObject* obj = Engine::SceneObject::Find(name);
        auto* button = obj ? obj->GetComponent<Arcade::ButtonCustom>() : nullptr;
        if (!button || !obj->ActiveInHierarchy()) {
            Engine::Debug::LogError("[Arcade] There is no button " + name + " on the page");
            return false;
        }
        button->OnClickKQ();
        return Settle();
    }

private:
    Engine::MainLoop& loop_;
    long framesLeft_;
};

} // namespace Vantor
