#include "app/lib/ArcadeRun.h"

#include <functional>

#include "arcade/SceneDescription.h"
#include "arcade/menus/core/Boot.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/menus/core/SceneOpening.h"
#include "arcade/menus/pages/Buttons.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/Transform.h"
#include "engine/io/Application.h"
#include "engine/log/Debug.h"
#include "engine/render/QualitySettings.h"

namespace Vantor {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class Walk {
public:
    Walk(Engine::MainLoop& loop, double limit) : loop_(loop), framesLeft_(static_cast<long>(limit / kFrame)) {}

    bool RunUntil(const std::function<bool()>& done) {
        while (!done()) {
            if (framesLeft_-- <= 0) return false;
            loop_.Step(kFrame);
            if (afterFrame) afterFrame();
        }
        return true;
    }

    std::function<void()> afterFrame;

    // Idle: no page change, no custom part, available.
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
        auto* label = obj->GetComponent<Arcade::CurrentText>();
        Engine::Debug::Log("[Arcade] Click " + (label ? label->Shown() : name));
        button->OnClickKQ();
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

// The main menu's load: done once the walk has put the new scene in place between two frames.
struct MenuLoad : Arcade::SceneLoadProgress {
    bool done = false;
    float Progress() const override { return done ? 1.0f : 0.5f; }
    bool Done() const override { return done; }
};

} // namespace

int RunArcade(const std::string& contentRoot, double timeLimitSeconds) {
    Engine::MainLoop loop;
    Engine::World& world = loop.GetWorld();
    const Arcade::SceneBuildResult splash = Arcade::BuildSceneFromFile(contentRoot + "/arcade/Splash.json", world);
    if (!splash.ok) {
        Engine::Debug::LogError("[Arcade] The splash screen could not be built: " + splash.error);
        return 2;
    }
    Engine::Debug::Log("[Arcade] Splash screen");
    MenuLoad* pending = nullptr;
    Arcade::ArcadeScenes::open = [&pending](int index, const std::string& name) -> std::unique_ptr<Arcade::SceneLoadProgress> {
        if (index != 1 && name != "MainMenu") return nullptr;
        auto load = std::make_unique<MenuLoad>();
        pending = load.get();
        return load;
    };
    Walk walk(loop, timeLimitSeconds);
    std::string buildError;
    walk.afterFrame = [&] {
        if (!pending) return;
        // Between two frames: the main menu replaces the splash scene.
        Engine::Scene& old = world.ActiveScene();
        Engine::Scene& menu = world.CreateScene("MainMenu", 1);
        world.SetActiveScene(menu);
        const Arcade::SceneBuildResult built = Arcade::BuildSceneFromFile(contentRoot + "/arcade/MainMenu.json", world);
        if (!built.ok) buildError = built.error;
        else Engine::Debug::Log("[Arcade] Main menu scene: " + std::to_string(built.objects) + " objects");
        pending->done = true;
        pending = nullptr;
        world.UnloadScene(old);
    };
    const bool loaded = walk.RunUntil([&] { return !buildError.empty() || Arcade::IntroInfo::instance; });
    Arcade::ArcadeScenes::open = nullptr;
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
    bool ok = visit({"BtnSolo", "BtnArcade"});
    if (ok) track();
    ok = ok && visit({"BtnBackTrack", "BtnBackMode", "BtnVersus", "BtnTimeTrial"});
    if (ok) track();
    ok = ok && visit({"BtnBackTrack", "BtnBackMode", "BtnOptions", "BtnQualityNext"});
    if (ok) Engine::Debug::Log("[Arcade] Quality level " + std::to_string(Engine::QualitySettings::GetQualityLevel()));
    ok = ok && visit({"BtnLanguageNext", "BtnBackOptions", "BtnCoins", "BtnEarn"});
    if (ok) walk.PrintWallet();
    ok = ok && visit({"BtnBackCoins", "BtnQuit", "BtnQuitNo", "BtnQuit"});
    ok = ok && walk.Click("BtnQuitYes");
    if (!ok || !Engine::Application::QuitRequested()) {
        Engine::Debug::LogError("[Arcade] The walk did not reach the end of the quit page");
        return 1;
    }
    Engine::Debug::Log("[Arcade] Quit from the quit page");
    return 0;
}

} // namespace Vantor
