/*
 * Declares what the container can supply, using four kinds of source: a template found by key, a
 * shared class, an object in a scene and a named data asset. ProjectContent::Register must have
 * run first, because the template and asset names used here are the ones it registers. Where Bind
 * names two types, callers ask for the first and receive the second, so an implementation can be
 * swapped in this file alone.
 */
#include "core/installers/ProjectInstaller.h"

#include "character/CharacterCustomizationService.h"
#include "garage/CarInstaller.h"
#include "core/CarInstallerConfig.h"
#include "core/CorvuTimeService.h"
#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/GlobalTimeSystem.h"
#include "core/PaymentService.h"
#include "core/PlayerDataController.h"
#include "core/PostProcessEffect.h"
#include "core/RemoteSaveService.h"
#include "core/SaveDataProvider.h"
#include "core/SceneLoader.h"
#include "core/save/LocalSaveService.h"
#include "engine/content/InjectionContainer.h"
#include "meta/AdwellService.h"
#include "meta/CorvuIAPService.h"
#include "meta/MonetizationSystem.h"
#include "meta/tasks/TaskSystem.h"
#include "online/LobbySystem.h"
#include "paint/PaintingSystem.h"
#include "race/installers/GameInstaller.h"
#include "race/career/LevelSystem.h"
#include "ui/MainSettingSystem.h"
#include "ui/stats/StatMaster.h"

// The session comes before the payment service that works over it. Creation need not follow this
// list strictly: GameSessionPaintLink asks for the paint system while the session is injected,
// although its binding stands near the end.
void ProjectInstaller::InstallBindings() {
    BindGameSystem();
    BindGameSession();
    BindPaymentService();
    BindSaveSystem();
    BindSettingSystem();
    BindIAPSystem();
    BindAdwellSystem();
    BindMonetizationSystem();
    BindLobbySystem();
    BindLevelSystem();
    BindPostProcess();
    BindAchievementSystem();
    BindStatSystem();
    BindTimeSystem();
    BindSceneLoader();
    BindPaintSystem();
    BindGameInstaller();
    BindCarInstaller();
    BindCarInstallerConfig();
}

void ProjectInstaller::BindGameSystem() { Container().BindFromTemplate<GameSystem>(GameSystem::TemplateKey); }

// Only GameSession is bound, but the template also brings the paint link and the developer console
// on the same object.
void ProjectInstaller::BindGameSession() { Container().BindFromTemplate<GameSession>("GameSession"); }

// Made at start, so that every screen that charges finds it.
void ProjectInstaller::BindPaymentService() { Container().Bind<PaymentService>().Shared().Eager(); }

void ProjectInstaller::BindSaveSystem() {
    auto& c = Container();
    c.Bind<ISaveDataProvider, SaveDataProvider>().Shared();
    c.Bind<ILocalStorageService, LocalSaveService>().Shared();
    c.Bind<IRemoteSaveService, RemoteSaveService>().Shared();
    c.Bind<ICharacterCustomizationService, CharacterCustomizationService>().Shared();
    // Bound as itself and under its interfaces, so both kinds of request reach the same shared
    // object.
    c.BindWithInterfaces<PlayerDataController>().Shared();
}

void ProjectInstaller::BindSettingSystem() { Container().BindFromTemplate<MainSettingSystem>("MainSettingSystem"); }

// The key is not the class name, and a mismatch would show only at run time. Change it together
// with its entry in ProjectContent; the same goes for "AdwellSystem", "TimeSystem" and
// "PaintSystem".
void ProjectInstaller::BindIAPSystem() { Container().BindFromTemplate<CorvuIAPService>("IAPCore"); }

void ProjectInstaller::BindAdwellSystem() { Container().BindFromTemplate<AdwellService>("AdwellSystem"); }

void ProjectInstaller::BindMonetizationSystem() {
    Container().BindFromTemplate<MonetizationSystem>("MonetizationSystem");
}

void ProjectInstaller::BindLobbySystem() { Container().BindFromTemplate<LobbySystem>("LobbySystem"); }

void ProjectInstaller::BindLevelSystem() { Container().BindFromTemplate<LevelSystem>("LevelSystem"); }

void ProjectInstaller::BindPostProcess() { Container().BindFromTemplate<PostProcessEffect>("PostProcessEffect"); }

// ProjectContent does not register this key itself; it leaves the task template to
// TaskService::RegisterTemplate.
void ProjectInstaller::BindAchievementSystem() { Container().BindFromTemplate<TaskSystem>("TaskSystem"); }

void ProjectInstaller::BindStatSystem() { Container().BindFromTemplate<Tallyon::StatMaster>("StatMaster"); }

// Two separate services: GlobalTimeSystem is a component on a template object, while ITimeService
// is a plain shared class.
void ProjectInstaller::BindTimeSystem() {
    auto& c = Container();
    c.BindFromTemplate<GlobalTimeSystem>("TimeSystem");
    c.Bind<ITimeService, CorvuTimeService>().Shared();
}

void ProjectInstaller::BindSceneLoader() { Container().BindFromTemplate<SceneLoader>("SceneLoader"); }

void ProjectInstaller::BindPaintSystem() { Container().BindFromTemplate<PaintingSystem>("PaintSystem"); }

// The one binding here that depends on a scene holding the object; no template stands behind it.
void ProjectInstaller::BindGameInstaller() { Container().BindFromScene<GameInstaller>(); }

// TestSceneInstaller binds the same interface again for its own scene, next to that scene's
// options.
void ProjectInstaller::BindCarInstaller() { Container().Bind<ICarInstaller, CarInstaller>().Shared(); }

void ProjectInstaller::BindCarInstallerConfig() {
    Container().BindFromResources<CarInstallerConfig>("CarInstallerConfig");
}
