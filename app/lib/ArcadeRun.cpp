/*
 * Drives the arcade menus from splash to quit page as a player would, in fixed steps without a
 * window of its own, and logs what the pages show. RunArcade registers a builder for each scene,
 * boots to the main menu, then presses buttons by name through Walk, which steps the loop until
 * the menus are idle again. Waits draw on one frame budget, and builders report failure through a
 * shared error string that the boot waits also test. The engine pieces must be set up before the
 * first load, since the builders and menus reach them through static state.
 */
#include "app/lib/ArcadeRun.h"
#include "app/lib/ArcadeRaceScene.h"

#include <functional>

#include "arcade/SceneDescription.h"
#include "arcade/vehicles/VehiclesSide.h"
#include "engine/physics/PhysicsScene.h"
#include "arcade/menus/core/Boot.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/core/SceneOpening.h"
#include "arcade/race/flow/LoadScene.h"
#include "arcade/menus/pages/Buttons.h"
#include <stdexcept>

#include "engine/content/ContentSystem.h"
#include "engine/content/SceneManager.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/Transform.h"
#include "engine/io/Application.h"
#include "engine/log/Debug.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Image.h"

namespace Vantor {
namespace {

// Simulated time per step, so the time limit counts game time and not wall-clock time: a limit of
// 60 seconds gives about 3600 frames however fast the machine runs them.
constexpr double kFrame = 1.0 / 60.0;

// Holds the frame budget for the whole run. It is not refilled between waits, so a slow boot
// leaves fewer frames for the clicks that follow.
class Walk {
public:
    Walk(Engine::MainLoop& loop, double limit) : loop_(loop), framesLeft_(static_cast<long>(limit / kFrame)) {}

    // Tests the condition before stepping, so one that already holds costs no frame and succeeds
    // even with the budget spent. Otherwise it returns false once the budget runs out. The hook
    // runs after each step and before the next test, so it also sees the frame that ends the wait.
    bool RunUntil(const std::function<bool()>& done) {
        while (!done()) {
            if (framesLeft_-- <= 0) return false;
            loop_.Step(kFrame);
            if (afterFrame) afterFrame();
        }
        return true;
    }

    // Optional observer for the frames stepped by RunUntil; the first step of Settle does not call
    // it. The callers' lambdas capture locals by reference, so it has to be reset to null before
    // those locals go out of scope.
    std::function<void()> afterFrame;

    // Idle: no page change, no custom part, available.
    bool Settle() {
        // One step is taken unconditionally, because right after a press the idle test could still
        // hold from before it. This step is not charged to the budget.
        loop_.Step(kFrame);
        return RunUntil([] {
            auto* pages = Arcade::CanvasMainMenuManager::instance.Get();
            if (!Arcade::MenuGateOpen() || (pages && pages->b_IsSwitchPageInProgress)) return false;
            // A switch back from a coin page runs without closing the gate.
            for (auto* page : Engine::Object::FindAllInScene<Arcade::PageSwitcher>(false))
                if (!page->isOperationFinished) return false;
            return true;
        });
    }

    // Fails when the object is missing, has no ButtonCustom or is inactive in the hierarchy, so
    // the walk can press only what the current page offers. Success means the press was made and
    // the menus then came to rest, or that it requested a quit.
    bool Click(const std::string& name) {
        Engine::SceneObject* obj = Engine::SceneObject::Find(name);
        auto* button = obj ? obj->GetComponent<Arcade::ButtonCustom>() : nullptr;
        if (!button || !obj->ActiveInHierarchy()) {
            Engine::Debug::LogError("[Arcade] There is no button " + name + " on the page");
            return false;
        }
        // The label is read before the press, since the press may change the text or the page.
        auto* label = obj->GetComponent<Arcade::CurrentText>();
        Engine::Debug::Log("[Arcade] Click " + (label ? label->Shown() : name));
        button->OnClickKQ();
        // After a quit request the menus need not become idle again, so no further frame is
        // stepped.
        if (Engine::Application::QuitRequested()) return true;
        return Settle();
    }

    void PrintPage() const {
        auto* pages = Arcade::CanvasMainMenuManager::instance.Get();
        if (!pages) return;
        Engine::SceneObject* content = pages->Page(pages->currentSelectedPage);
        std::string line = "[Arcade] Page " + std::to_string(pages->currentSelectedPage) + ":";
        if (content)
            for (auto* text : content->GetComponentsInChildren<Arcade::CurrentText>(false)) {
                const std::string shown = text->Shown();
                if (!shown.empty()) line += " [" + shown + "]";
            }
        Engine::Debug::Log(line);
    }

    static void PrintWallet() {
        const int coins = Arcade::InfoCoins::instance ? Arcade::InfoCoins::instance->currentPlayerCoins : 0;
        Engine::Debug::Log("[Arcade] Wallet: " + Arcade::FormatCoins(coins) + " coins");
    }

private:
    Engine::MainLoop& loop_;
    long framesLeft_;
};

} // namespace

// Returns 0 when the walk ends in a quit request, 2 when the splash or main menu does not come up,
// and 1 when the boot or a later step fails.
int RunArcade(const std::string& contentRoot, double timeLimitSeconds) {
    // The kernel asks the framework's own vehicles side for sound, buttons and vehicles.
    const Arcade::ScopedVehicleSide vehicleSide;
    Engine::MainLoop loop;
    Engine::PhysicsScene::Install(loop);
    Engine::World& world = loop.GetWorld();
    const ScopedArcadeLinks links;
    // The framework's scenes in build order, each built from its description by the scene manager;
    // the championship's first track is its race scene (the test car, the race ground and the track).
    Engine::ContentSystem content(world);
    content.SetDefaultDelayFrames(4);
    std::string buildError;
    const std::vector<std::pair<std::string, std::string>> scenes = {{"Splash", "Splash.json"}, {"MainMenu", "MainMenu.json"}};
    // The path is captured by value because the loop variables are gone when the builder runs. The
    // error string is captured by reference, so the waits below can stop on it at once instead of
    // using up their frames.
    for (const auto& [key, file] : scenes)
        content.Registry().RegisterScene(key, [&buildError, path = contentRoot + "/arcade/" + file](Engine::Scene& scene) {
            const Arcade::SceneBuildResult built = Arcade::BuildSceneFromFile(path, scene);
            if (!built.ok) {
                buildError = built.error;
                throw std::runtime_error(built.error);
            }
            Engine::Debug::Log("[Arcade] Scene " + scene.Name() + ": " + std::to_string(built.objects) + " objects");
        });
    const std::string firstTrack = "DesertLoop";
    content.Registry().RegisterScene(firstTrack, [&buildError, &world, contentRoot, firstTrack](Engine::Scene& scene) {
        if (!BuildArcadeRaceScene(contentRoot, firstTrack, scene, buildError)) throw std::runtime_error(buildError);
        WireArcadeRace(world);
        Engine::Debug::Log("[Arcade] Scene " + scene.Name() + ": the race scene of the track");
    });
    Engine::SceneManager sceneManager(world, content);
    Engine::SceneManager::SetCurrent(&sceneManager);
    // The list is static, so it is emptied before being filled. The resulting order is Splash 0,
    // MainMenu 1, DesertLoop 2.
    Arcade::ArcadeScenes::buildList.clear();
    for (const auto& scene : scenes) Arcade::ArcadeScenes::buildList.push_back(scene.first);
    Arcade::ArcadeScenes::buildList.push_back(firstTrack);
    // Undoes the static state on every return path. It is declared after the scene manager and so
    // destroyed before it, which keeps the current pointer from outliving the manager; a different
    // manager installed meanwhile is left alone.
    struct Restore {
        Engine::SceneManager& manager;
        ~Restore() {
            Arcade::ArcadeScenes::buildList.clear();
            if (Engine::SceneManager::Current() == &manager) Engine::SceneManager::SetCurrent(nullptr);
        }
    } restore{sceneManager};

    Walk walk(loop, timeLimitSeconds);
    sceneManager.LoadSceneAsync("Splash");
    // The wait also ends on a build error, so the error string is tested again to tell the two
    // outcomes apart.
    if (!walk.RunUntil([&] { return !buildError.empty() || Engine::SceneObject::Find("Splash"); }) || !buildError.empty()) {
        Engine::Debug::LogError("[Arcade] The splash screen could not be built: " + buildError);
        return 2;
    }
    Engine::Debug::Log("[Arcade] Splash screen");
    // What the splash shows while the main menu loads behind it.
    std::string splashProgress;
    // Held by Ref and tested each frame, because the splash object can disappear when the main
    // menu takes over while the hook is still running.
    Engine::Ref<Engine::SceneObject> splashText(Engine::SceneObject::Find("SplashProgress"));
    walk.afterFrame = [&] {
        auto* text = splashText ? splashText->GetComponent<Arcade::CurrentText>() : nullptr;
        const std::string shown = text ? text->Shown() : std::string();
        // Records a text only when it differs from the last one. The leading space makes the
        // comparison cover a whole entry: after " 10%", a text of "0%" is still added, although
        // "10%" ends with it.
        if (!shown.empty() && !splashProgress.ends_with(" " + shown)) splashProgress += " " + shown;
    };
    const bool loaded = walk.RunUntil([&] { return !buildError.empty() || Arcade::IntroInfo::instance; });
    walk.afterFrame = nullptr;
    if (!splashProgress.empty()) Engine::Debug::Log("[Arcade] Splash progress" + splashProgress);
    if (!loaded || !buildError.empty()) {
        Engine::Debug::LogError("[Arcade] The main menu could not be built: " + (buildError.empty() ? "the splash never ended" : buildError));
        return 2;
    }
    if (walk.RunUntil([] { return Arcade::CanvasLoadingManager::Displayed(); }))
        Engine::Debug::Log("[Arcade] Loading screen shown");
    if (!walk.RunUntil([] { return Arcade::IntroInfo::instance && Arcade::IntroInfo::instance->bootDone; }) ||
        !walk.Settle()) {
        Engine::Debug::LogError("[Arcade] The boot did not reach the main menu in time");
        return 1;
    }
    if (!Arcade::CanvasLoadingManager::Displayed()) Engine::Debug::Log("[Arcade] Loading screen closed");
    auto* texts = Arcade::LanguageManager::instance.Get();
    Engine::Debug::Log("[Arcade] Booted; language " + std::to_string(texts ? texts->currentLanguage : 0));
    walk.PrintPage();
    walk.PrintWallet();

    // Stops at the first click that fails, so the last page printed is the one the walk got stuck
    // on.
    const auto visit = [&](const std::vector<std::string>& clicks) {
        for (const std::string& name : clicks) {
            if (!walk.Click(name)) return false;
            walk.PrintPage();
        }
        return true;
    };
    const auto track = [] {
        const std::string name = Arcade::GameModeGlobal::instance ? Arcade::GameModeGlobal::instance->NameOfTheTrackDependingGameMode() : "";
        const auto& sel = Arcade::InfoRememberMainMenuSelection::Selection();
        Engine::Debug::Log("[Arcade] Players " + std::to_string(sel.HowManyPlayer) + ", mode " +
                           std::to_string(sel.currentGameMode) + ", track " + (name.empty() ? "-" : name));
    };
    // From here each step is guarded by ok: after one failure the remaining clicks are skipped and
    // control falls through to the check at the end, which returns 1. The back buttons retrace the
    // pages in reverse order before another branch is entered.
    bool ok = visit({"BtnSolo", "BtnArcade"});
    if (ok) track();
    ok = ok && visit({"BtnBackTrack", "BtnBackMode", "BtnVersus", "BtnTimeTrial"});
    if (ok) track();
    ok = ok && visit({"BtnBackTrack", "BtnChampionship"});
    if (ok) {
        track();
        Engine::SceneObject* picture = Engine::SceneObject::Find("NextTrackPicture");
        auto* image = picture ? picture->GetComponent<Engine::Image>() : nullptr;
        Engine::Debug::Log("[Arcade] Championship picture: " + (image && image->GetSprite() ? image->SpriteName() : std::string("-")));
    }
    ok = ok && visit({"BtnBackChampionship", "BtnBackMode", "BtnOptions", "BtnQualityNext"});
    if (ok) Engine::Debug::Log("[Arcade] Quality level " + std::to_string(Engine::QualitySettings::GetQualityLevel()));
    ok = ok && visit({"BtnLanguageNext", "BtnBackOptions", "BtnCoins"});
    // The reward saves the progression behind the auto-save indicator.
    if (ok) {
        Arcade::CanvasAutoSave* indicator = Arcade::CanvasAutoSave::instance.Get();
        Engine::SceneObject* icon = indicator && indicator->GetTransform().ChildCount() > 0
                                        ? &indicator->GetTransform().GetChild(0)->GetSceneObject()
                                        : nullptr;
        bool saving = false;
        // The icon may appear and vanish again before the click settles, so its state is sampled
        // each frame and latched; looking only afterwards could miss it.
        walk.afterFrame = [&] { saving = saving || (icon && icon->ActiveSelf()); };
        ok = visit({"BtnEarn"});
        walk.afterFrame = nullptr;
        auto* label = icon ? icon->GetComponent<Arcade::CurrentText>() : nullptr;
        if (ok && saving) Engine::Debug::Log("[Arcade] Auto-save shown: " + (label ? label->Shown() : std::string()));
    }
    if (ok) walk.PrintWallet();
    // The garage shows a car dearer than the wallet holds: the refusal page, then back.
    ok = ok && visit({"BtnBuyCar", "BtnBackRefused", "BtnBackCoins", "BtnQuit", "BtnQuitNo"});
    // The championship's first race: the loader covers the screen, loads the track by its name and
    // closes the canvas after the track's list; the track's way out loads the main menu again.
    const auto loadSceneBy = [&](const std::function<bool()>& press, const std::string& scene) {
        // Progress texts in order, with consecutive repeats dropped: 0%, 0%, 50% is kept as 0%,
        // 50%.
        std::vector<std::string> shown;
        auto* canvas = Arcade::CanvasLoadingManager::instance.Get();
        walk.afterFrame = [&] {
            Arcade::CurrentText* text = canvas ? canvas->ProgressText() : nullptr;
            if (text && !text->Shown().empty() && (shown.empty() || shown.back() != text->Shown())) shown.push_back(text->Shown());
        };
        const bool clicked = press();
        // The scene name alone is not enough: the loader must also have finished, the loading
        // canvas be gone and the menu gate be open. A failed press skips the wait, and a load that
        // completed during the press passes without another step.
        const bool arrived = clicked && walk.RunUntil([&] {
            auto* loader = Arcade::SceneLoaderBase::Live();
            return world.ActiveScene().Name() == scene && loader && loader->b_IsLoadingFinished &&
                   !Arcade::CanvasLoadingManager::Displayed() && Arcade::MenuGateOpen();
        }) && walk.Settle();
        // The hook refers to locals of this lambda, so it is cleared before returning, whether or
        // not the scene arrived.
        walk.afterFrame = nullptr;
        std::string line = "[Arcade] Scene " + scene + " loaded; progress";
        for (const std::string& p : shown) line += " " + p;
        if (arrived) Engine::Debug::Log(line);
        return arrived;
    };
    const auto loadScene = [&](const std::string& button, const std::string& scene) {
        return loadSceneBy([&] { return walk.Click(button); }, scene);
    };
    ok = ok && visit({"BtnSolo", "BtnChampionship"}) && loadScene("BtnRace", "DesertLoop");
    if (ok) track();
    // Left before the start: the race's own way back, the menu button of its result pages.
    ok = ok && loadSceneBy([] {
             // The page keeps it hidden until the race ends.
             Arcade::ButtonCustom* custom = nullptr;
             // Inactive objects are included in this search. The button is hidden at this point,
             // so Walk::Click would refuse it, and its load method is called directly instead.
             for (auto* b : Engine::Object::FindAllInScene<Arcade::ButtonCustom>(true))
                 if (b->GetSceneObject().Name() == "BtnChampMenu") custom = b;
             if (!custom) {
                 Engine::Debug::LogError("[Arcade] The race scene has no menu button");
                 return false;
             }
             Engine::Debug::Log("[Arcade] Back to the main menu by the race's menu button");
             custom->LoadMainMenuScene();
             return true;
         }, "MainMenu");
    if (ok) walk.PrintPage();
    ok = ok && visit({"BtnQuit"});
    // Pressed outside visit, so that no page is printed once the quit is requested.
    ok = ok && walk.Click("BtnQuitYes");
    // Click also succeeds when the page merely settles, so the quit request is checked separately.
    if (!ok || !Engine::Application::QuitRequested()) {
        Engine::Debug::LogError("[Arcade] The walk did not reach the end of the quit page");
        return 1;
    }
    Engine::Debug::Log("[Arcade] Quit from the quit page");
    return 0;
}

} // namespace Vantor
