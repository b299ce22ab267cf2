#pragma once
// Steps the arcade menus frame by frame for the scripted `vantor arcade` walks: waits with a frame
// budget, settles after a page switch, and presses a named button as a player would.
#include <functional>
#include <string>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/garage/CarSelection.h"
#include "arcade/menus/pages/Buttons.h"
#include "arcade/menus/select/SlideShow.h"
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

    // From the track page to the car page, as a player goes: the way on, the category show stepped
    // to `category`, and the category page's way on, whose page enters the car selection.
    bool ToCarPage(int category) {
        if (!Click("BtnTrackNext")) return false;
        // A locked track (or one without an owned car of its categories) keeps the track page.
        if (auto* menu = Arcade::CanvasMainMenuManager::instance.Get(); menu && menu->currentSelectedPage == 2) {
            Engine::Debug::LogError("[Arcade] The track page stays: the track is locked");
            return false;
        }
        Arcade::SlideShow* categories = nullptr;
        for (auto* s : Engine::Object::FindAllInScene<Arcade::SlideShow>(true))
            if (s->GetSceneObject().Name() == "CategorySlideShow") categories = s;
        const auto* global = Arcade::GameModeGlobal::instance.Get();
        // Left to the first card, then right, until the category is the one asked for.
        for (const char* arrow : {"CategorySlideShowLeft", "CategorySlideShowRight"})
            for (int k = 0; categories && global && k < categories->howManyEntries && global->CurrentVehicleCategory != category; ++k) {
                const int before = categories->currentSelection;
                if (!Click(arrow)) return false;
                RunUntil([categories] { return categories->bMoveAvailable; });
                if (categories->currentSelection == before) break;
            }
        if (!Click("BtnCategoryNext")) return false;
        // Without an owned car of the category the page stays and its warning blinks.
        auto* pages = Arcade::CanvasMainMenuManager::instance.Get();
        if (!pages || pages->currentSelectedPage != 15) {
            // The category the page stands on, which a track of other categories does not let the walk leave.
            const int shown = global ? global->CurrentVehicleCategory : category;
            Engine::Debug::LogError("[Arcade] The car page did not open: no owned car of category " + std::to_string(shown));
            return false;
        }
        auto* manager = Engine::Object::FindInScene<Arcade::CarSelectionManager>(true);
        return manager && RunUntil([manager] {
                   return manager->carSelectionAssistantP1->bActionAvailable && manager->carSelectionAssistantP2->bActionAvailable;
               });
    }

private:
    Engine::MainLoop& loop_;
    long framesLeft_;
};

} // namespace Vantor
