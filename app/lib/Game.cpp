#include "app/lib/Game.h"

#include "app/lib/ArcadeDrive.h"
#include "app/lib/ArcadeRaceRun.h"
#include "app/lib/ArcadeRoadRun.h"
#include "app/lib/ArcadeRun.h"
#include "app/lib/ArcadeGarageRun.h"
#include "app/lib/ArcadeSelectRun.h"
#include "app/lib/ArcadeResultsRun.h"
#include "app/lib/ArcadeTrackRun.h"
#include "app/lib/LobbyRun.h"
#include "app/lib/NetRaceRun.h"

#include <filesystem>
#include <memory>
#include <tuple>
#include <string>
#include <system_error>

#include "app/lib/ContentLocation.h"
#include "app/lib/HeadlessPlayer.h"
#include "app/lib/LoggedGamePopups.h"
#include "app/lib/OnlineBackend.h"
#include "app/lib/RaceRun.h"
#include "app/lib/TasksRun.h"
#include "app/lib/TestDriveRun.h"
#include "app/lib/AccountRun.h"
#include "app/lib/OnlineLevel.h"
#include "app/lib/OnlineWorld.h"
#include "app/lib/OnlineRun.h"
#include "app/lib/SkinShareRun.h"
#include "app/lib/SocialRun.h"
#include "core/OnlineServices.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "core/ConnectionFyrlo.h"
#include "core/GameScenes.h"
#include "core/GameStartup.h"
#include "core/SceneLoader.h"
#include "core/installers/ProjectContent.h"
#include "core/installers/ProjectInstaller.h"
#include "core/installers/FreeRideScene.h"
#include "core/installers/MenuSceneInstaller.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/InjectionContainer.h"
#include "engine/content/ProjectContainer.h"
#include "engine/content/SceneManager.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/io/Clock.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/DeviceInfo.h"
#include "engine/loc/Localization.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/ui/Button.h"
#include "garage/CarStand.h"
#include "garage/GarageCarTemplates.h"
#include "app/lib/ShopPlatform.h"
#include "app/lib/ShopRun.h"
#include "platform/EmbeddedAdNetwork.h"
#include "platform/EmbeddedStore.h"
#include "platform/EmbeddedServicesStartup.h"
#include "platform/LocalRemoteConfig.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/DatabaseReference.h"
#include "race/installers/LevelScenes.h"
#include "race/vehicle/TestTracks.h"
#include "ui/LoadingScreen.h"
#include "ui/PopupSystem.h"
#include "ui/PrivacyPolicyPopUp.h"
#include "ui/shell/PopupShellBuilder.h"
#include "meta/monetization/RemoteConfigServiceController.h"
#include "core/TestScenes.h"
#include "ui/GraphicsSettingsManager.h"
#include "ui/shell/SettingsScript.h"
#include "ui/shell/ShellBuilder.h"
#include "garage/screens/GarageSceneBuilder.h"
#include "garage/screens/GarageScript.h"
#include "garage/screens/BakeScript.h"
#include "garage/screens/PaintScript.h"
#include "garage/screens/VinylScript.h"
#include "character/screens/CharacterSceneBuilder.h"
#include "character/screens/CharacterScript.h"

namespace Vantor {

namespace {

constexpr double kFrameDelta = 1.0 / 60.0;

Engine::SceneObject& Child(Engine::SceneObject& parent, const std::string& name) {
    Engine::SceneObject& go = parent.GetWorld().CreateSceneObject(name, &parent.GetScene());
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    return go;
}

// The first-launch popup under the loader, with the buttons the headless player presses.
void AddPrivacyPopup(Engine::SceneObject& root, SceneLoader& loader) {
    Engine::SceneObject& popupObject = Child(root, "PrivacyPolicyPopUp");
    popupObject.SetActive(false);
    auto& popup = popupObject.AddComponent<PrivacyPolicyPopUp>();
    popup._agreeButton = &Child(popupObject, "Agree").AddComponent<Engine::Button>();
    popup._declineButton = &Child(popupObject, "Decline").AddComponent<Engine::Button>();
    popup._urlPolicyButton = &Child(popupObject, "Policy").AddComponent<Engine::Button>();
    loader._privacyPolicy = &popup;
}

// The garage's interface, then its car stand, cameras and screens on top of it.
void BuildGarage(Engine::Scene& scene) {
    // The garage's scene installer binds nothing: its scene uses the project's services.
    scene.GetWorld().CreateSceneObject("MenuSceneInstaller", &scene).AddComponent<MenuSceneInstaller>();
    ShellBuilder::Build(scene);
    GarageSceneBuilder::Build(scene);
    Client::CharacterSceneBuilder::Build(scene);
}

const std::string& contentRoot(const ContentLocation& location) { return location.root; }

bool InGarage(Engine::SceneManager& scenes) {
    Engine::Scene* menu = scenes.GetSceneByName(GameScenes::MenuScene);
    SceneLoader* loader = SceneLoader::Instance();
    return menu && menu->IsLoaded() && loader && !loader->IsChangingScene();
}

// Frames until `done` or a quit; the game seconds they took.
template <typename Done>
double RunUntil(Engine::MainLoop& loop, double limit, Done done);

bool SceneLoaded(Engine::SceneManager& scenes, const std::string& name) {
    Engine::Scene* scene = scenes.GetSceneByName(name);
    SceneLoader* loader = SceneLoader::Instance();
    return scene && scene->IsLoaded() && loader && !loader->IsChangingScene();
}

// The scene's buttons, each pressed as a developer would: the props spawned and released, the road
// and the terrain hidden and shown again, the car shown. One line says what the scene did.
bool ExerciseTestScene(Engine::MainLoop& loop, SceneController& controller) {
    Engine::Ref<SceneController> scene(&controller);
    auto press = [&loop](const Engine::Ref<Engine::Button>& button) {
        if (Engine::Button* b = button.Get()) b->OnClick().Invoke();
        for (int frame = 0; frame < 3; ++frame) loop.Step(kFrameDelta);
    };
    std::string done;
    auto add = [&done](const std::string& what) { done += (done.empty() ? "" : ", ") + what; };
    press(controller._showPropsButton);
    if (!scene || !scene->_spawnHandle || !scene->_spawnHandle->Result()) {
        Engine::Debug::LogError("[Vantor] The test scene's props did not appear");
        return false;
    }
    Engine::Ref<Engine::SceneObject> props(scene->_spawnHandle->Result());
    const std::size_t pieces = props->GetTransform().ChildCount();
    press(scene->_hidePropsButton);
    add("props spawned (" + std::to_string(pieces) + " pieces) and " + (props ? "NOT released" : "released"));
    for (const auto& [name, hide, show] :
         {std::tuple{"Roads", &SceneController::_hideRoadButton, &SceneController::_showRoadButton},
          std::tuple{"Terrain", &SceneController::_hideTerrainButton, &SceneController::_showTerrainButton}}) {
        Engine::SceneObject* part = Engine::SceneObject::Find(name);
        if (part == nullptr) continue;
        Engine::Ref<Engine::SceneObject> ref(part);
        press((*scene).*hide);
        const bool hidden = ref && !ref->ActiveSelf();
        press((*scene).*show);
        const bool shown = ref && ref->ActiveSelf();
        add(std::string(name) + (hidden && shown ? " hidden and shown" : " NOT hidden and shown"));
    }
    Engine::Ref<Engine::SceneObject> car(Engine::SceneObject::Find("Car"));
    if (!car) {
        for (Engine::Transform* t : Engine::Object::FindAllInScene<Engine::Transform>(true))
            if (t->GetSceneObject().Name() == "Car") car = &t->GetSceneObject();
    }
    press(scene->_showCarButton);
    add(car && car->ActiveSelf() ? "car shown" : "car NOT shown");
    Engine::Debug::Log("[Vantor]   " + done);
    return done.find("NOT") == std::string::npos;
}

// The test menu, then each of its scenes by its button, the memory report in each, back to the
// menu in between through each scene's back button.
int RunTestScenes(Engine::MainLoop& loop, Engine::SceneManager& scenes, double limit) {
    auto load = [&](const std::string& key, auto start) {
        start();
        RunUntil(loop, limit, [&] { return SceneLoaded(scenes, key); });
        if (SceneLoaded(scenes, key)) return true;
        Engine::Debug::LogError("[Vantor] The test scene " + key + " did not load");
        return false;
    };
    auto openMenu = [&] {
        return load(TestScenes::MenuScene,
                    [] { SceneLoader::Instance()->LoadAddressableScene(TestScenes::MenuScene).Forget(); });
    };
    if (!openMenu()) return 1;
    for (std::size_t i = 0; i < TestScenes::SceneKeys().size(); ++i) {
        auto* menu = Engine::Object::FindInScene<TestMenuController>();
        if (menu == nullptr) return 1;
        const std::string key = menu->SceneKeys()[i];
        Engine::Button* button = menu->SceneButton(i);
        if (button == nullptr) return 1;
        if (!load(key, [button] { button->OnClick().Invoke(); })) return 1;
        Engine::Debug::Log("[Vantor] Test scene " + key + " loaded");
        TestMenuController::ReportMemory();
        auto* controller = Engine::Object::FindInScene<SceneController>();
        if (controller == nullptr || !ExerciseTestScene(loop, *controller)) return 1;
        Engine::Button* back = controller ? controller->_backButton.Get() : nullptr;
        if (back == nullptr) return 1;
        if (!load(TestScenes::MenuScene, [back] { back->OnClick().Invoke(); })) return 1;
    }
    Engine::Debug::Log("[Vantor] Test scenes done");
    return 0;
}

template <typename Done>
double RunUntil(Engine::MainLoop& loop, double limit, Done done) {
    double elapsed = 0.0;
    while (elapsed < limit && !done() && !Engine::Application::QuitRequested()) {
        loop.Step(kFrameDelta);
        elapsed += kFrameDelta;
    }
    return elapsed;
}

// The data folder the run saves into, made when missing; false with the reason when nothing could
// be saved there (a file in its place, no right to write), so the run stops before it plays.
bool UsableDataFolder(const std::string& folder, std::string& why) {
    if (Engine::Files::Exists(folder)) {
        why = "the data path " + folder + " is a file, not a folder";
        return false;
    }
    if (const Engine::IoStatus made = Engine::Files::CreateDirectory(folder); !made) {
        why = "the data folder cannot be made: " + made.Error;
        return false;
    }
    const std::string probe = Engine::Files::Combine(folder, ".vantor-write-check");
    if (const Engine::IoStatus written = Engine::Files::WriteAllText(probe, ""); !written) {
        why = "nothing can be saved in the data folder " + folder + ": " + written.Error;
        return false;
    }
    Engine::Files::Delete(probe);
    return true;
}

} // namespace

int RunGame(const Options& options) {
    Engine::Debug::SetConsoleVerbose(options.verbose);
    const ContentLocation location = FindContent(CurrentContentSearch());
    if (!location) {
        Engine::Debug::LogError("[Vantor] " + location.error);
        return 2;
    }
    if (std::string why; !UsableDataFolder(options.dataFolder, why)) {
        Engine::Debug::LogError("[Vantor] The run cannot save: " + why);
        return 2;
    }
    Engine::Application::ClearQuitRequest();
    Engine::Application::SetPersistentDataPath(options.dataFolder);
    // A run killed in the middle of a save leaves its temporary file behind.
    for (const std::string& path : Engine::Files::RemoveStaleTemporaryFiles(options.dataFolder))
        Engine::Debug::Log("[Vantor] Removed the unfinished write " + path);
    Engine::Preferences::UseFolder(options.dataFolder);
    Engine::DeviceInfo::SetDeviceUniqueIdentifier(options.deviceId);
    Engine::Random::InitState(options.seed);
    // Layer names are the project's settings: a run starts from them, not from what the last scene named.
    Engine::LayerMask::ResetLayerNames();
    if (options.clock) {
        Engine::DateTime now;
        Engine::DateTime::TryParseRoundTrip(*options.clock, now);
        Engine::Clock::Install(std::make_unique<Engine::ManualClock>(now));
        Engine::Clock::SetLocalOffset(Engine::TimeSpan());
    }
    // The arcade framework runs on its own scenes, without the game's services.
    if (options.arcadeDrive && options.arcadeAi > 0)
        return RunArcadeRace(location.root, options.arcadeRaceTrack, options.arcadeAi, options.arcadeLaps, options.timeLimit,
                             options.arcadePlayers);
    if (options.arcadeDrive) return RunArcadeDrive(location.root, options.arcadePlayers);
    if (options.arcadeRoad)
        return RunArcadeRoad(location.root, {options.arcadePlayers, options.arcadeMode, options.arcadeRaceTrack, options.arcadeCar, options.arcadeRoadLaps, options.verbose},
                             options.timeLimit);
    if (options.arcade) return RunArcade(location.root, options.timeLimit);
    if (options.arcadeSelect) return RunArcadeSelect(location.root, options.timeLimit);
    if (options.arcadeGarage) return RunArcadeGarage(location.root, options.arcadePlayers, options.timeLimit);
    if (options.arcadeTrack) return RunArcadeTrack(location.root, *options.arcadeTrack, options.timeLimit);
    if (options.arcadeResults) return RunArcadeResults(location.root, options.timeLimit);
    if (options.netrace) return RunNetRace({options.netraceClients, options.netracePlayers, options.backend, location.root});
    if (options.lobby) return RunLobby();
    // The built-in backend keeps its store in the data folder: start over the one of this run.
    Platform::CloudBackend::ResetDefaultInstance();
    // Before the first use of the backend, which takes the chosen database; outlives its reset below.
    const OnlineBackend online(options.backend);
    if (!online.Ok()) {
        Engine::Debug::LogError("[Vantor] The online services cannot be used: " + online.Error());
        return 2;
    }

    int exitCode = 0;
    {
        // A private room's players share their baked skins through the run's store: the garage and
        // the room's level carry the skin share. The data folder's store serves the players of this
        // process only: a room on a server shares skins through an S3 store (--storage).
        std::optional<DeviceSkinShare> deviceSkins;
        if (options.online && options.online->privateRoom && (options.backend.empty() || !options.online->storage.empty()))
            deviceSkins.emplace(options.dataFolder, options.online->storage);
        // Outlive the loop: the start-up and the scenes hold them to the end.
        Platform::LocalRemoteConfig remote;
        Platform::EmbeddedServicesStartup servicesCore;
        Platform::EmbeddedAdNetwork ads;
        // The device's store, with its transactions kept beside the save.
        Platform::EmbeddedStore store;
        ShopPlatform::Install(store, ads, servicesCore, contentRoot(location), options.dataFolder);
        if (options.shop) ShopPlatform::Script(store, options.shop->storeAnswer, options.shop->stopBeforeDelivery);
        // The shop's own readers of the sales (the shop window, the side widget).
        RemoteConfigServiceController::SetDefaultServices(&remote, &servicesCore);
        LoggedGamePopups popups;
        IGamePopups::SetCurrent(&popups);
        HeadlessPlayer player(options.privacy);

        Engine::MainLoop loop;
        // The device's multiplayer connection hears the service once per frame.
        OnlineServices::Multiplayer().AttachTo(loop);
        // The cars of the garage and the races are bodies of the loop's physics.
        Engine::PhysicsScene::Install(loop);
        Engine::Debug::Log("[Vantor] headless run, data folder " + options.dataFolder);
        // The shop plays the shipped sale sample unless another configuration is named.
        std::string remoteConfigFile = options.remoteConfigFile;
        if (remoteConfigFile.empty() && options.shop) remoteConfigFile = contentRoot(location) + "/remote/ShopSales.json";
        if (!remoteConfigFile.empty()) {
            // A device or a folder under that name is not read at all (the zero device never ends).
            std::error_code ec;
            const auto kind = std::filesystem::status(remoteConfigFile, ec).type();
            if (kind != std::filesystem::file_type::regular) {
                Engine::Debug::LogError("[Vantor] The remote configuration " + remoteConfigFile +
                                        (kind == std::filesystem::file_type::not_found || ec ? " does not exist"
                                         : kind == std::filesystem::file_type::directory ? " is a folder, not a JSON file"
                                                                                          : " is not a regular file"));
                exitCode = 2;
            } else if (!remote.LoadRemoteValuesFromFile(remoteConfigFile)) {
                Engine::Debug::LogError("[Vantor] The remote configuration could not be read from " + remoteConfigFile);
                exitCode = 2;
            }
        }

        Engine::ContentSystem content(loop.GetWorld());
        const std::string& contentRoot = location.root;
        Client::TestTracks::SetContentRoot(contentRoot);
        content.SetContentRoot(contentRoot);
        if (!ProjectContent::Register(content.Registry(), contentRoot))
            Engine::Debug::LogWarning("[Vantor] No catalogue under " + contentRoot);
        GarageCarTemplates::Register(content.Registry(), contentRoot);
        // The popup titles and other texts; the start-up picks the locale.
        Engine::Localization::LoadFromFolder(contentRoot + "/localization");
        GraphicsSettingsManager::InstallQualityLevels();
        // Online, a level also carries the room's pieces.
        const int onlineLaps = options.online ? options.online->laps : 0;
        if (LevelScenes::Register(content.Registry(), contentRoot, OnlineLevel::Extras(onlineLaps)) == 0)
            Engine::Debug::LogWarning("[Vantor] race scenes are not available in this build");

        // The start-up sequence starts the backend client through this.
        ConnectionFyrlo fyrlo;
        IBackendStartupCheck::SetCurrent(&fyrlo);

        Engine::ProjectContainer project(loop.GetWorld(), content);
        project.AddInstaller<ProjectInstaller>();
        // The scenes' own templates (the loader with its loading screen) replace the bare ones.
        GameScenes::Hooks hooks;
        hooks.Boot = [](Engine::Scene& scene) {
            // The forced-update popup can show before the garage builds the rest of the interface.
            if (!PopupSystem::Instance()) PopupShellBuilder::Build(scene, PopupShellBuilder::LoadDatabase());
        };
        hooks.Menu = BuildGarage;
        hooks.SceneLoader = AddPrivacyPopup;
        GameScenes::Register(content.Registry(), hooks);
        TestScenes::Register(content.Registry());
        FreeRideScene::Register(content.Registry());
        // The public rooms' open world: the free ride with the room's cars when online.
        FreeRideScene::Register(content.Registry(), OnlineWorld::SceneKey, OnlineWorld::Extras());

        Engine::SceneManager scenes(loop.GetWorld(), content, &project);
        if (exitCode == 0) {
            try {
                // Makes the eager services and loads the save into the session.
                project.EnsureInstalled();
            } catch (const std::exception& e) {
                Engine::Debug::LogError(std::string("[Vantor] The project container could not start: ") + e.what());
                exitCode = 1;
            }
        }
        // Hooks run from copies, so the player's clock and hold live out here.
        double playerClock = 0.0;
        bool playerHeld = false; // watching only: the race road holds the player on the post-race pages
        const auto playerHook = loop.AddHook(Engine::LoopPhase::FrameEnd, [&player, &playerClock, &playerHeld] {
            playerClock += kFrameDelta;
            if (!playerHeld) player.Act(playerClock);
        });

        if (exitCode == 0 && !GameStartup::Begin({&remote, &servicesCore, &ads})) exitCode = 1;
        if (exitCode == 0) {
            RunUntil(loop, options.timeLimit, [&] { return InGarage(scenes); });
            if (Engine::Application::QuitRequested()) {
                Engine::Debug::Log("[Vantor] The game quit before the garage");
            } else if (!InGarage(scenes)) {
                Engine::Debug::LogError("[Vantor] The garage was not reached within " +
                                        std::to_string(static_cast<int>(options.timeLimit)) + " s of game time");
                exitCode = 1;
            } else {
                Engine::Debug::Log("[Vantor] In the garage");
                RaceRunContext race;
                race.Registry = &content.Registry();
                race.Services = &project.EnsureInstalled();
                race.ContentRoot = contentRoot;
                race.Step = [&loop] {
                    loop.Step(kFrameDelta);
                    return kFrameDelta;
                };
                race.InGarage = [&scenes] { return InGarage(scenes); };
                race.HoldPlayer = [&playerHeld](bool held) { playerHeld = held; };
                race.TimeLimit = options.timeLimit;
                auto garageSession = [&loop] {
                    const GarageScriptResult garage = GarageScript::Run(loop);
                    Engine::Debug::Log("[Vantor] Garage session " + std::string(garage.Ok ? "done" : "failed") +
                                       ": coins " + std::to_string(garage.Coins) + ", gems " +
                                       std::to_string(garage.Gems));
                    return garage;
                };
                if (options.race) {
                    exitCode = RunRace(*options.race, race);
                } else if (options.garage) {
                    if (!garageSession().Ok) exitCode = 1;
                } else if (options.character) {
                    const CharacterScriptResult character = CharacterScript::Run(loop);
                    Engine::Debug::Log("[Vantor] Character session " + std::string(character.Ok ? "done" : "failed") +
                                       ": " + character.Character + ", coins " + std::to_string(character.Coins));
                    if (!character.Ok) exitCode = 1;
                } else if (options.paint) {
                    if (!PaintScript::Run(loop).Ok || !BakeScript::Run(loop).Ok) exitCode = 1;
                } else if (options.vinyl) {
                    if (!VinylScript::Run(loop).Ok) exitCode = 1;
                } else if (options.tasks) {
                    exitCode = RunTasks(options.tasksRace, race);
                } else if (options.account || options.online || options.social) {
                    AccountRunContext account;
                    account.Step = [&loop] { loop.Step(kFrameDelta); };
                    account.FrameSeconds = kFrameDelta;
                    account.HoldPlayer = [&playerHeld](bool held) { playerHeld = held; };
                    account.DataFolder = options.dataFolder;
                    account.TimeLimit = options.timeLimit;
                    account.Services = &project.EnsureInstalled();
                    exitCode = options.account ? RunAccount(*options.account, account)
                               : options.social ? RunSocial(*options.social, account, loop)
                                                : RunOnline(*options.online, account, loop);
                } else if (options.shop) {
                    ShopRunContext shop;
                    shop.Step = [&loop] { loop.Step(kFrameDelta); };
                    shop.Remote = &remote;
                    shop.TimeLimit = options.timeLimit;
                    exitCode = RunShop(*options.shop, shop);
                } else if (options.settings) {
                    if (!SettingsScript::Run(loop).Ok) exitCode = 1;
                } else if (options.stats) {
                    if (!SettingsScript::RunStatistics(loop)) exitCode = 1;
                } else if (options.testDrive) {
                    exitCode = RunTestDrive(race);
                } else if (options.testScenes) {
                    exitCode = RunTestScenes(loop, scenes, options.timeLimit);
                } else if (options.tour) {
                    exitCode = RunRace(RaceRequest{"Circuit", 0}, race);
                    if (exitCode == 0) {
                        const GarageScriptResult garage = garageSession();
                        // A save that already owns what is on sale goes on to race with its car.
                        if (garage.NothingToBuy) Engine::Debug::Log("[Vantor] Nothing left to buy in the garage");
                        if (!garage.Ok) exitCode = 1;
                    }
                    if (exitCode == 0) exitCode = RunRace(RaceRequest{"Circuit", 1}, race);
                    if (exitCode == 0) Engine::Debug::Log("[Vantor] Tour done");
                } else if (options.seconds) {
                    loop.RunFor(*options.seconds, kFrameDelta);
                } else {
                    loop.RunFrames(options.frames, kFrameDelta);
                }
            }
        }
        if (!Engine::Application::QuitRequested()) {
            // The device leaves the game through the background: pause, then quit.
            loop.SendApplicationPause(true);
            loop.Step(kFrameDelta);
        }
        loop.RemoveHook(playerHook);
        loop.Quit();
        // Let the uploads started at quit finish.
        loop.Step(kFrameDelta);
        // The scenes end before the project's services, which their screens still read as they close.
        Engine::World& world = loop.GetWorld();
        for (Engine::Scene* scene : world.LoadedScenes())
            if (scene != &world.PersistentScene()) world.UnloadScene(*scene);
        IBackendStartupCheck::SetCurrent(nullptr);
        // The connection ends with the run (a later run in this process starts from scratch).
        Platform::MultiplayerClient& connection = OnlineServices::Multiplayer();
        connection.Disconnect();
        connection.SetMessageQueueRunning(true); // a level load may have held it
        for (int i = 0; i < 3 && connection.State() != Platform::ClientState::Disconnected &&
                        connection.State() != Platform::ClientState::PeerCreated;
             ++i)
            connection.Service();
        connection.Detach();
        ShopPlatform::Uninstall();
        // The handles name the built-in client, which goes below.
        ConnectionFyrlo::AuthorizationPlayer = nullptr;
        ConnectionFyrlo::DatabaseReference.reset();
        if (IGamePopups::Current() == &popups) IGamePopups::SetCurrent(nullptr);
    }
    if (!Engine::Preferences::Save() && exitCode == 0) {
        Engine::Debug::LogError("[Vantor] The preferences could not be saved in " + options.dataFolder);
        exitCode = 1;
    }
    Platform::CloudBackend::ResetDefaultInstance();
    if (options.clock) Engine::Clock::Reset();
    Engine::Application::ClearQuitRequest();
    return exitCode;
}

} // namespace Vantor
