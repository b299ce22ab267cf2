#pragma once
// The shop's screens as the game builds them, over the shop services of ShopWorld: the overlay
// with its shop window, the popup system with the reward popups, and a garage basket.
#include <string>
#include <vector>

#include "core/catalog/PopupData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "tests/meta/ShopFixture.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/BasePopUpItem.h"
#include "ui/MainSettingSystem.h"
#include "ui/PopupSystem.h"
#include "ui/ShopButtonView.h"
#include "ui/ShopWindowView.h"
#include "ui/shell/OverlayShellBuilder.h"
#include "ui/shell/PopupShellBuilder.h"

namespace ShopTesting {

class ShopScreens : public ShopWorld {
protected:
    ShopScreens() {
        Engine::Preferences::DeleteAll();
        for (const char* key : {"IAPReward", "Reward"}) popupData.PopupDefinitions.push_back({key, PopupType::Reward, {"PopupTexts", key}});
    }

    // Services started, popups and overlay built, as the garage's first load leaves them.
    void BuildScreens() {
        if (!facade) Start();
        popups = &PopupShellBuilder::Build(world.GetWorld().ActiveScene(), &popupData);
        popups->_titleLoader = [](const LocalizedTextReference& ref) {
            return Engine::Task<std::string>::FromResult(ref.TableEntryReference);
        };
        overlay = &OverlayShellBuilder::Fill(world.CreateObject(OverlayShellBuilder::RootName));
        overlay->GetSceneObject().SetActive(true);
        shop = overlay->GetWindow<ShopWindowView>();
        ASSERT_NE(shop, nullptr);
        world.StepFrame();
    }
    // As a screen opens the shop: the window on the overlay, then the category.
    void OpenShop(std::optional<ShopCategory> category) {
        overlay->OpenWindow<ShopWindowView>();
        if (category) facade->OpenShop(*category);
        world.StepFrame();
    }

    // The tiles on screen, in grid order.
    std::vector<ShopItemView*> Tiles() const {
        std::vector<ShopItemView*> tiles;
        for (const auto& ref : shop->SpawnedItems())
            if (ShopItemView* t = ref.Get()) tiles.push_back(t);
        return tiles;
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (ShopItemView* t : Tiles()) titles.push_back(t->ItemData().Title);
        return titles;
    }
    std::vector<bool> Pressable() const {
        std::vector<bool> open;
        for (ShopItemView* t : Tiles()) open.push_back(t->_mainButton->IsInteractable());
        return open;
    }
    // The item popups on screen.
    std::vector<BasePopUpItem*> OpenPopups() {
        std::vector<BasePopUpItem*> found;
        for (BasePopUpItem* p : world.GetWorld().FindAllInScene<BasePopUpItem>(false))
            if (!p->GetSceneObject().IsDestroyed() && p->GetSceneObject().ActiveInHierarchy()) found.push_back(p);
        return found;
    }
    // A garage basket holding one row, as a body-part purchase leaves it.
    ShopButtonView& GarageBasket() {
        auto& go = world.CreateObject("GarageBasket");
        go.AddComponent<Engine::Button>();
        auto& basket = go.AddComponent<ShopButtonView>();
        auto& row = world.CreateObject("Spoiler").AddComponent<BasePopUpCollectableItem>();
        row.ItemName = "Spoiler";
        basket.CollectableItems.emplace_back(&row);
        return basket;
    }

    PopupData popupData;
    PopupSystem* popups = nullptr;
    MainSettingSystem* overlay = nullptr;
    ShopWindowView* shop = nullptr;
};

} // namespace ShopTesting
