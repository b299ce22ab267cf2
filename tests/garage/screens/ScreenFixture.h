/*
 * Sets up a garage world in which purchases have prices and balances small enough to check by
 * hand. The constructor registers the catalogues under string keys that the vehicle data repeats,
 * then assembles popup templates and the system that shows them. A test opens a stand or a whole
 * scene, presses buttons, and looks for the resulting popups among the children of one canvas. The
 * service that receives analytics is global, so its backend is set on construction and cleared on
 * destruction. Screens left open have to be listed for closing, because they use catalogues that
 * go away before the world does.
 */
#pragma once
// The garage of the stand tests plus what the purchase screens talk to: the popup system with the
// garage's popups, a shop facade that records the categories it opens, recorded analytics, and
// priced catalogues (part variants free / 1000 coins / 25 gems, a tuning catalogue).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/AnalyticsService.h"
#include "core/catalog/CarPerformanceData.h"
#include "core/catalog/PopupData.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/RecordingAnalytics.h"
#include "tests/garage/GarageFixture.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/BasePopUpItem.h"
#include "ui/PopUpDialogBuilder.h"
#include "ui/PopUpItemDialogBuilder.h"
#include "ui/PopupDialog.h"
#include "ui/PopupSystem.h"
#include "ui/ShopButtonView.h"

class MonetizationSystem;

namespace GarageTesting {

// A shop facade on `go` that appends every category it opens to `categories` (kept apart: the
// facade's header clashes with the catalogue's).
MonetizationSystem* MakeRecordingShop(Engine::SceneObject& go, std::vector<int>& categories);

// Derived fixtures build their screen on this one. By the time their SetUp runs, the constructor
// has already registered the catalogues and built the popups.
class Screens : public Garage {
protected:
    Screens() {
        // The service keeps the address of a member of this fixture, which is why the destructor
        // has to clear it again.
        AnalyticsService::SetBackend(&analytics);
        auto& registry = content.Registry();
        const std::vector<Client::BodyPartsType> types{Client::BodyPartsType::RearBumper, Client::BodyPartsType::Exhaust,
                                                       Client::BodyPartsType::FrontBumper, Client::BodyPartsType::Spoiler};
        for (int i = 0; i < CarCount; ++i) {
            const std::string name = "TestCar" + std::to_string(i);
            CarBodyPartsData parts = MakeParts(name, types);
            // Each container needs at least three items. Item 0 keeps the price MakeParts gave it,
            // item 1 becomes the coin purchase and item 2 the gem purchase.
            for (auto& container : parts.BodyParts) {
                container.BodyPartItems[1].CurrencyPrice = {::WalletType::Coin, 1000};
                container.BodyPartItems[2].CurrencyPrice = {::WalletType::Gem, 25};
            }
            // The factory captures the parts by value because it runs after this loop iteration
            // has ended. Requests therefore get a fresh copy of the same data.
            registry.RegisterDataAssetFactory<CarBodyPartsData>(name + "_Parts", [parts] { return parts; });
            registry.RegisterDataAssetFactory<Game::Core::Data::VehicleStaticData>(name + "_Vehicle", [name, i] {
                Game::Core::Data::VehicleStaticData data;
                data.CarName = "Test Car " + std::to_string(i);
                data.CarSubName = "SUB" + std::to_string(i);
                data.CarMaxSpeed = 250;
                data.CarBoost = 75;
                data.CarControl = 60;
                // These names are lookup keys. For car 0 this gives TestCar0_Parts, which must
                // match the key registered just above; a rename on one side breaks the lookup.
                data.CarBodyPartsItemData = name + "_Parts";
                data.CarBodyPartsViewData = "TestPartsView";
                data.CarRimsData = "TestScreenRims";
                data.CarPerformanceData = "TestTuning";
                return data;
            });
        }
        registry.RegisterDataAssetFactory<CarBodyPartsViewData>("TestPartsView", [types] {
            CarBodyPartsViewData view;
            // One icon row for each part type the cars were given, from the same list, so the view
            // and the parts cannot drift apart.
            for (auto type : types) view.CarBodyPartsItems.push_back({"icon", Client::BodyPartsTypeName(type), ::BodyStyleType::Stock, type});
            return view;
        });
        registry.RegisterDataAssetFactory<CarRimsData>("TestScreenRims", [] { return ScreenRims(); });
        registry.RegisterDataAssetFactory<CarPerformanceData>("TestTuning", [] { return Tuning(); });
        BuildPopups();
    }
    ~Screens() override {
        // Screens closing with the world may still offer their carts; the popup data goes first.
        if (popups != nullptr) popups->_popupDatabase = nullptr;
        AnalyticsService::SetBackend(nullptr);
    }

    // Rims 0 (default), 1 (300 coins), 2 (40 gems), 3 (locked), all "Sport" Small; 4 "Sport" Middle.
    static CarRimsData ScreenRims() {
        CarRimsData rims;
        // The prefab and image names follow from the index: rim 2 uses TestRims_2 and rim2.
        auto add = [&rims](int index, RimsType type, CurrencyPrice price, bool locked) {
            CarRimsItem item;
            item.RimsIndex = index;
            item.RimsType = type;
            item.RimsPrefab = "TestRims_" + std::to_string(index);
            item.RimsImage = "rim" + std::to_string(index);
            item.Price = price;
            item.IsLock = locked;
            item.StyleData.StyleItem.Name = "Sport";
            rims.Rims.RimsItems.push_back(item);
        };
        add(0, RimsType::Small, {::WalletType::Coin, 0}, false);
        add(1, RimsType::Small, {::WalletType::Coin, 300}, false);
        add(2, RimsType::Small, {::WalletType::Gem, 40}, false);
        // Priced at zero like rim 0, so the lock flag alone tells the two apart.
        add(3, RimsType::Small, {::WalletType::Coin, 0}, true);
        // The only Middle rim, which lets a test see that switching the class changes the tiles.
        add(4, RimsType::Middle, {::WalletType::Coin, 500}, false);
        return rims;
    }

    // Engine: 3 levels at 100, 200, 300 coins (Speed, step 0.2); Turbo: none; Tires: 1 level at 50
    // (Boost, step 0.3); Transmission: 2 at 10, 20 (Control); Suspension: 1 at 5 (Boost); Nitro: 2 at 7, 8.
    static CarPerformanceData Tuning() {
        CarPerformanceData data;
        auto add = [&data](PerformanceName name, PerformanceType type, std::vector<int> costs, float step) {
            CarPerformanceItem item;
            item.PerformanceTypeName = name;
            item.PerformanceName = "Kind" + std::to_string(static_cast<int>(name));
            item.performanceType = type;
            item.UpgradeValue = step;
            // One level is added per cost, so {100, 200, 300} gives three levels and an empty list
            // gives a part without upgrades.
            for (int c : costs) item.LevelInfos.push_back({c, 0, 0});
            data.CarPerformanceItems.push_back(item);
        };
        add(PerformanceName::Engine, PerformanceType::Speed, {100, 200, 300}, 0.2f);
        add(PerformanceName::Turbo, PerformanceType::Speed, {}, 0.1f);
        add(PerformanceName::Tires, PerformanceType::Boost, {50}, 0.3f);
        add(PerformanceName::Transmission, PerformanceType::Control, {10, 20}, 0.4f);
        add(PerformanceName::Suspension, PerformanceType::Boost, {5}, 0.5f);
        add(PerformanceName::Nitro, PerformanceType::Nitro, {7, 8}, 1.0f);
        // Runs after the last add, when the list of items is complete.
        data.CorrectLevels();
        return data;
    }

    // Screens are closed while the catalogues and the content system still exist (the world goes
    // last, after the fixture's other members).
    void TearDown() override {
        for (Engine::SceneObject* go : closeOnTearDown) go->SetActive(false);
    }

    // A stand with the shop facade; the record owns `owned`.
    CarStand& OpenGarage(std::vector<int> owned = {0}, int coins = 5000, int gems = 100) {
        // The balances are set after the record is loaded, so the amounts asked for are the ones
        // in force when the stand is made.
        LoadRecord(std::move(owned));
        session->SetCoins(coins);
        session->SetGems(gems);
        CarStand& s = MakeStand();
        // An ordinary method, not a C++ constructor: it hands the stand its services after the
        // component exists.
        s.Constructor(*session, *gameSystem, shop_, nullptr);
        return s;
    }

    // The object gets its parent before its component, here and in the two helpers below. Under a
    // template or a closed screen it is then already inactive when the component arrives.
    Engine::Text& AddText(Engine::SceneObject& parent, const std::string& name) {
        auto& go = ctx.CreateObject(name);
        go.GetTransform().SetParent(&parent.GetTransform());
        return go.AddComponent<Engine::Text>();
    }
    Engine::Image& AddImage(Engine::SceneObject& parent, const std::string& name) {
        auto& go = ctx.CreateObject(name);
        go.GetTransform().SetParent(&parent.GetTransform());
        return go.AddComponent<Engine::Image>();
    }
    Engine::Button& AddButton(Engine::SceneObject& parent, const std::string& name) {
        auto& go = ctx.CreateObject(name);
        go.GetTransform().SetParent(&parent.GetTransform());
        return go.AddComponent<Engine::Button>();
    }
    // Under an inactive root, so templates never wake.
    Engine::SceneObject& Template(const std::string& name) {
        // The root is made on first use and shared by the templates. Only the root is switched
        // off; a template keeps its own active flag, so a copy placed under an active parent can
        // be active.
        if (templates == nullptr) {
            templates = &ctx.CreateObject("Templates");
            templates->SetActive(false);
        }
        auto& go = ctx.CreateObject(name);
        go.GetTransform().SetParent(&templates->GetTransform());
        return go;
    }

    // The open item popups (purchase confirmations), oldest first.
    std::vector<BasePopUpItem*> OpenPopups() const {
        std::vector<BasePopUpItem*> found;
        // A destroyed popup stays a child of the canvas until the frame ends, so it is filtered
        // out by its flag.
        for (int i = 0; i < canvas->GetTransform().ChildCount(); ++i)
            if (auto* p = canvas->GetTransform().GetChild(i)->GetSceneObject().GetComponent<BasePopUpItem>();
                p != nullptr && !p->GetSceneObject().IsDestroyed())
                found.push_back(p);
        return found;
    }
    // Counts the plain text dialogs, such as NoMoney, by the same walk over the canvas. Purchase
    // confirmations carry another component and are not included.
    int InfoPopups() const {
        int count = 0;
        for (int i = 0; i < canvas->GetTransform().ChildCount(); ++i)
            if (auto* p = canvas->GetTransform().GetChild(i)->GetSceneObject().GetComponent<PopupDialog>();
                p != nullptr && !p->GetSceneObject().IsDestroyed())
                ++count;
        return count;
    }
    // Steps a frame first, so that answered popups (destroyed at the end of the frame) are gone.
    BasePopUpItem& OnlyPopup() {
        Frames(1);
        auto popups = OpenPopups();
        EXPECT_EQ(popups.size(), 1u);
        // EXPECT_EQ records the failure but carries on, so the throw is what stops a test before
        // back() is called on an empty list. With two popups open the newest is returned and the
        // test still fails.
        if (popups.empty()) throw std::runtime_error("no popup");
        return *popups.back();
    }

    Platform::RecordingAnalytics analytics;
    std::vector<int> shopCategories;
    // Screens a test wants switched off by TearDown; add one as soon as it is created, so that an
    // early failure still closes it.
    std::vector<Engine::SceneObject*> closeOnTearDown;
    Engine::SceneObject* templates = nullptr;
    Engine::SceneObject* canvas = nullptr;
    PopupSystem* popups = nullptr;

private:
    void BuildPopups() {
        // The key serves twice: as the name a screen asks for and as the text entry, so BuyRims
        // ends up with the title "title:BuyRims".
        for (auto [key, type] : std::map<std::string, PopupType>{{"BuyBodyParts", PopupType::Shop},
                                                                  {"BuyRims", PopupType::Shop},
                                                                  {"BuyCar", PopupType::Shop},
                                                                  {"BuyTuning", PopupType::ShopPerformance},
                                                                  {"BuyCarPaint", PopupType::ShopPaint},
                                                                  {"BuyFlexibleColor", PopupType::ShopPaint},
                                                                  {"BuyDecals", PopupType::Shop},
                                                                  {"NoMoney", PopupType::Info}})
            database.PopupDefinitions.push_back({key, type, {"PopupTexts", key}});
        // Created before the popup builders, which are given its transform as the parent for what
        // they open.
        canvas = &ctx.CreateObject("Canvas");
        auto& info = Template("InfoDialog");
        auto& infoDialog = info.AddComponent<PopupDialog>();
        infoDialog._button = &AddButton(info, "Ok");
        infoDialog._label = &AddText(info, "Label");
        auto& item = Template("ItemQuestion");
        auto& itemPopup = item.AddComponent<BasePopUpItem>();
        itemPopup._label = &AddText(item, "Label");
        itemPopup.YesButton.Button = &AddButton(item, "Yes");
        itemPopup.YesButton.Label = &AddText(itemPopup.YesButton.Button->GetSceneObject(), "YesLabel");
        itemPopup.NoButton.Button = &AddButton(item, "No");
        itemPopup.NoButton.Label = &AddText(itemPopup.NoButton.Button->GetSceneObject(), "NoLabel");
        auto& rows = ctx.CreateObject("Content");
        rows.GetTransform().SetParent(&item.GetTransform());
        itemPopup.Content = &rows.GetTransform();
        auto& row = Template("Row");
        auto& rowItem = row.AddComponent<BasePopUpCollectableItem>();
        rowItem.CostLabel = &AddText(row, "Cost");
        // One row template fills all three slots, so item, tuning and paint popups list their
        // goods with the same simple row.
        itemPopup._itemTemplate = &rowItem;
        itemPopup._performanceItemTemplate = &rowItem;
        itemPopup._paintItemTemplate = &rowItem;

        auto& systemGo = ctx.CreateObject("PopupSystem");
        popups = &systemGo.AddComponent<PopupSystem>();
        auto& textBuilder = systemGo.AddComponent<PopUpDialogBuilder>();
        textBuilder._canvas = &canvas->GetTransform();
        textBuilder._infoDialogTemplate = &infoDialog;
        // Both dialog slots share the info template, which has one button and one label.
        textBuilder._dialogTemplate = &infoDialog;
        auto& itemBuilder = systemGo.AddComponent<PopUpItemDialogBuilder>();
        itemBuilder._canvas = &canvas->GetTransform();
        itemBuilder._itemQuestionTemplate = &itemPopup;
        // The system is given the address of a member here, so the database has to stay valid for
        // as long as popups can be asked for.
        popups->_popupDatabase = &database;
        popups->_popUpDialogBuilder = &textBuilder;
        popups->_popUpItemDialogBuilder = &itemBuilder;
        // Returns an already completed task, so titles need no text tables and no waiting.
        popups->_titleLoader = [](const LocalizedTextReference& ref) {
            return Engine::Task<std::string>::FromResult("title:" + ref.TableEntryReference);
        };
    }

    PopupData database;

protected:
    // Members are initialised in order of declaration, so shopCategories must stay above this
    // line: the shop's listener keeps a reference to it. This runs before the constructor's body.
    MonetizationSystem* shop_ = MakeRecordingShop(ctx.CreateObject("Shop"), shopCategories);
};

} // namespace GarageTesting
