/*
 * Drives the character screen from a test as a player would, by pressing its buttons and stepping
 * frames, then reads the outcome from the basket, the popups or the file on disk. Construction
 * prepares the session and services but loads no scene; Open does that, and a hook run by the
 * scene load fills the scene handles the other helpers use. Open therefore comes first in a test,
 * and SignIn after it when a save controller is needed. Tile lookups work on the list that the
 * last chosen category opened.
 */
#pragma once
// The garage scene loaded with its interface and the character scene on it, the way the game
// builds them, on a session with a loaded save, the payment service and the real popup catalogue
// and texts. A signed-in player gets a real save controller on the embedded backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "character/CharacterCustomizationService.h"
#include "character/model/CharacterCustomization.h"
#include "character/record/CharacterFile.h"
#include "character/screens/Apparel_Menu.h"
#include "character/screens/CharacterCategoryItem.h"
#include "character/screens/CharacterCategoryPanel.h"
#include "character/screens/CharacterPartsPanel.h"
#include "character/screens/CharacterSceneBuilder.h"
#include "character/screens/CharacterViewItem.h"
#include "character/screens/CharacterWindowView.h"
#include "character/system/CharacterSystem.h"
#include "core/PaymentService.h"
#include "core/PlayerDataController.h"
#include "core/RemoteSaveService.h"
#include "core/SaveDataProvider.h"
#include "core/catalog/CatalogLoader.h"
#include "core/data/SaveUserData.h"
#include "core/save/LocalSaveService.h"
#include "engine/core/SceneObject.h"
#include "engine/loc/Localization.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "platform/backend/Auth.h"
#include "tests/core/LoadingTestWorld.h"
#include "ui/BasePopUpItem.h"
#include "ui/MainMenuWindowController.h"
#include "ui/MainSettingSystem.h"
#include "ui/ShopButtonView.h"
#include "ui/ShopWindowView.h"
#include "ui/WindowsManager.h"
#include "ui/shell/ShellBuilder.h"

namespace CharacterTesting {

class Screen : public ::testing::Test {
protected:
    // Hooks() runs while the members declared after t do not exist yet. That works because the
    // hook only captures this and touches g and builds later, when the menu scene loads.
    Screen() : t(Hooks()) {
        const std::string root = std::string(VANTOR_SOURCE_DIR) + "/content";
        t.content.SetContentRoot(root);
        CatalogLoader::Register(t.content.Registry(), root);
        Engine::Localization::LoadFromFolder(root + "/localization");
        Engine::Localization::SetSelectedLocale("en");
        session = &t.CreateSession();
        session->SetGameSessionData(&record);
        session->SetIsFirstLaunch(0);
        session->SetCoins(1000);
        payments = std::make_unique<PaymentService>(*session);
    }
    ~Screen() override {
        // This runs before any member is destroyed, so whatever the window does on being switched
        // off still finds the world, payments and controller alive. The check covers a test that
        // never opened the scene.
        if (g.Window) g.Window->GetSceneObject().SetActive(false);
    }

    GameScenes::Hooks Hooks() {
        GameScenes::Hooks hooks;
        hooks.Menu = [this](Engine::Scene& scene) {
            ShellBuilder::Build(scene);
            // The character scene goes onto the shell, so the shell is built first. The count lets
            // Open confirm that the hook ran exactly once.
            g = Client::CharacterSceneBuilder::Build(scene);
            ++builds;
        };
        return hooks;
    }

    // The garage, then the character screen through the menu's character button.
    void Open() {
        t.scenes.LoadSceneAsync(GameScenes::MenuScene);
        // A failed ASSERT leaves only Open, not the test that called it, so the test body carries
        // on unless it checks for a fatal failure itself.
        ASSERT_TRUE(t.StepUntil([&] { return builds == 1 && t.IsLoaded(GameScenes::MenuScene); }));
        t.world.StepFrames(2);
        ASSERT_TRUE(g.Complete());
        auto* menu = t.world.GetWorld().FindInScene<MainMenuWindowController>(true);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->_selectCharacterButton->Press());
        t.world.StepFrames(2);
        ASSERT_TRUE(g.Window->GetSceneObject().ActiveInHierarchy());
    }

    // IsMan is read on every call, so the helpers follow a switch of character; a reference kept
    // from before the switch would still name the other panel.
    Client::CharacterPartsPanel& Parts() { return g.System->IsMan ? *g.MaleParts : *g.FemaleParts; }
    void Category(::PartsType type) {
        for (const auto& tile : Parts()._spawnedItems)
            if (tile && tile->PartsType() == type) {
                tile->OnButtonClick();
                // The frame lets the screen react to the click before a tile is looked up.
                t.world.StepFrame();
                return;
            }
        ADD_FAILURE() << "no category " << static_cast<int>(type);
    }
    // A tile of the open apparel or hair list, by the name it buys under.
    Client::CharacterViewItem& Tile(const std::string& name) {
        // Inactive tiles are passed over, so a name that exists only in a hidden list counts as
        // missing. The function returns a reference and has no null to give, hence the exception,
        // which fails the test.
        for (const auto& tile : Parts()._apparelMenu->SpawnedItems)
            if (tile && tile->Name == name && tile->GetSceneObject().ActiveInHierarchy()) return *tile;
        throw std::runtime_error("no tile " + name);
    }
    void Tap(::PartsType type, const std::string& name) {
        Category(type);
        Tile(name).OnButtonClick();
        t.world.StepFrame();
    }
    std::vector<std::string> BasketTypes() const {
        std::vector<std::string> types;
        for (const auto& entry : g.Basket->CollectableItems)
            if (entry) types.push_back(entry->ItemName);
        return types;
    }
    BasePopUpItem* Popup() {
        for (int i = 0; i < 30; ++i) {
            // The search comes before the step, so a popup already open is returned without
            // advancing time. After 30 frames without one the result is null.
            for (BasePopUpItem* popup : t.world.GetWorld().FindAllInScene<BasePopUpItem>())
                if (!popup->GetSceneObject().IsDestroyed() && popup->GetSceneObject().ActiveInHierarchy()) return popup;
            t.world.StepFrame();
        }
        return nullptr;
    }
    bool Answer(bool yes) {
        BasePopUpItem* popup = Popup();
        if (popup == nullptr) return false;
        (yes ? popup->YesButton : popup->NoButton).Button->Press();
        t.world.StepFrames(2);
        return true;
    }
    CC::CC_CharacterData FileRecord(const std::string& name) {
        // A new CharacterFile reads the disk, so this shows what was really saved and not what the
        // screen holds. An absent file and an unknown name both give an empty record, which a test
        // can tell by its empty CharacterName.
        auto document = CC::CharacterFile(CC::CharacterFile::DefaultPath()).Read();
        if (!document || document->IndexOf(name) < 0) return {};
        return document->SavedCharacters[static_cast<std::size_t>(document->IndexOf(name))];
    }
    void Finish(Engine::Task<void>* task) {
        // Gives up quietly after 300 frames, and a null task returns at once, so the caller has to
        // check completion itself.
        for (int i = 0; task && i < 300 && !task->IsCompleted(); ++i) t.world.StepFrame();
    }

    // A signed-in player with the save controller the game builds.
    std::string SignIn() {
        auto user = t.backend->GetAuth().CreateUserWithEmailAndPasswordAsync("driver@vantor.test", "secret-1").Result();
        remote = std::make_unique<RemoteSaveService>(*t.backend);
        provider = std::make_unique<SaveDataProvider>(*session);
        characterFile = std::make_unique<CharacterCustomizationService>();
        // The controller is built from the session and the services above, so it comes last. It is
        // then handed to g.Category, which exists only once Open has built the scene.
        controller = std::make_unique<PlayerDataController>(*provider, local, *remote, *characterFile, *session);
        g.Category->Constructor(*controller);
        return user.UserId;
    }

    Server::SaveUserData record; // outlives the session in the world
    LoadingTesting::LoadingTestWorld t;
    GameSession* session = nullptr;
    std::unique_ptr<PaymentService> payments;
    Client::CharacterScene g;
    int builds = 0;
    LocalSaveService local;
    // Members are destroyed in reverse order, so the controller goes before the services it was
    // built on, and all of them go before the world in t.
    std::unique_ptr<RemoteSaveService> remote;
    std::unique_ptr<SaveDataProvider> provider;
    std::unique_ptr<CharacterCustomizationService> characterFile;
    std::unique_ptr<PlayerDataController> controller;
};

} // namespace CharacterTesting
