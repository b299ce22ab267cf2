// The vinyl screen as the garage scene builds it: opened from the hub, tiles by category, previews
// placed through the handles, the cart and its purchases through the payment service, layer rows,
// colours and materials, and what reaches the decal store when the screen closes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/BaseIconStates.h"
#include "core/GameSession.h"
#include "core/catalog/CatalogLoader.h"
#include "core/catalog/PaintMaterialsData.h"
#include "core/catalog/VinylsData.h"
#include "core/data/SavedCarContainer.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "garage/GarageCarTemplates.h"
#include "garage/PlayerBehaviour.h"
#include "garage/VinylStand.h"
#include "garage/cameras/ManualVircamControl.h"
#include "garage/screens/CarParkingWindowView.h"
#include "garage/screens/GarageSceneBuilder.h"
#include "garage/screens/GarageShop.h"
#include "paint/PaintDecal.h"
#include "paint/VinylLayer.h"
#include "paint/screens/PaintColorView.h"
#include "paint/screens/PaintMaterialView.h"
#include "paint/screens/VinylCategoryPanel.h"
#include "paint/screens/VinylManipulators.h"
#include "paint/screens/VinylScreenView.h"
#include "paint/screens/VinylSystem.h"
#include "paint/screens/VinylViews.h"
#include "tests/garage/screens/ScreenFixture.h"
#include "ui/ShopButtonView.h"
#include "ui/WindowsManager.h"

namespace {

using Client::VinylLayer;
// Points into the source tree through a compile-time definition, so the tree has to be present
// when the tests run.
const std::string kCatalog = std::string(VANTOR_SOURCE_DIR) + "/content/catalog/";

// Loads a real catalogue file. If that fails, the test is marked failed with the loader's message,
// and an empty T is returned so that the caller can go on without touching an empty optional.
template <typename T>
T Sample(const std::string& file) {
    std::string error;
    auto data = CatalogLoader::LoadFile<T>(kCatalog + file, &error);
    EXPECT_TRUE(data.has_value()) << error;
    return data.value_or(T{});
}

// Vinyl 0 "Category A" free and owned, 1 "Category A" 300 coins, 2 "Category B" 15 gems,
// 3 "Category B" 500 coins.
VinylsData TestVinyls() {
    VinylsData data;
    auto add = [&data](const char* category, ::WalletType wallet, int cost) {
        VinylItem item;
        // The size is read before the push, so an item's index equals its place in the list, and
        // the prefab and image names are built from it.
        item.Index = static_cast<int>(data.Vinyls.VinylItems.size());
        item.CategoryName = category;
        item.VinylPrefab = "TestVinyl" + std::to_string(item.Index);
        item.VinylImage = "test_vinyl_" + std::to_string(item.Index);
        item.CurrencyPrice = {wallet, cost};
        data.Vinyls.VinylItems.push_back(item);
    };
    add("Category A", ::WalletType::Coin, 0);
    add("Category A", ::WalletType::Coin, 300);
    add("Category B", ::WalletType::Gem, 15);
    add("Category B", ::WalletType::Coin, 500);
    return data;
}

// Runs the vinyl screen inside the complete garage scene and reaches it through the hub, as a
// player would. Each test starts with the screen open on car 0, vinyl 0 owned, 1000 coins and 10
// gems.
class VinylScreen : public GarageTesting::Screens {
protected:
    void SetUp() override {
        auto& registry = content.Registry();
        const VinylsData vinyls = TestVinyls();
        registry.RegisterDataAssetFactory<VinylsData>("TestVinyls", [vinyls] { return vinyls; });
        // Every vinyl gets a template under its prefab name, as placing a tile has to find one to
        // build the layer from.
        for (const VinylItem& item : vinyls.Vinyls.VinylItems)
            registry.RegisterTemplate(item.VinylPrefab, [](Engine::SceneObject& root) { GarageCarTemplates::BuildVinylLayer(root); });
        for (int i = 0; i < CarCount; ++i) {
            const std::string name = "TestCar" + std::to_string(i);
            // The base constructor has already registered this key without a vinyl catalogue. The
            // tests depend on this later registration being the one that is used.
            registry.RegisterDataAssetFactory<Game::Core::Data::VehicleStaticData>(name + "_Vehicle", [name, i] {
                Game::Core::Data::VehicleStaticData data;
                data.CarName = "Test Car " + std::to_string(i);
                data.CarBodyPartsItemData = name + "_Parts";
                data.CarRimsData = "TestScreenRims";
                data.CarPerformanceData = "TestTuning";
                data.VinylsData = "TestVinyls";
                return data;
            });
        }
        // The test keeps its own copy of the palette, so it can later compare the shared one with
        // what was loaded.
        palette = Sample<PaintIconViewData>("PaintIconViewData.json");
        registry.RegisterDataAssetFactory<PaintIconViewData>("PaintIconViewData", [p = palette] { return p; });
        registry.RegisterDataAssetFactory<PaintMaterialsData>("PaintMaterialsData",
                                                              [] { return Sample<PaintMaterialsData>("PaintMaterialsData.json"); });
        registry.RegisterDataAssetFactory<MainVinylData>("MainVinylData", [] { return Sample<MainVinylData>("vinyls/MainVinylData.json"); });
        // Preferences outlast a single test. Without this, decals saved by an earlier test would
        // appear as layers in the next.
        Engine::Preferences::DeleteAll();
        LoadRecord({0});
        session->SavedCarContainer()->AddVinyls(0);
        session->SetCoins(1000);
        session->SetGems(10);
        // Has to happen before the scene is built, so that the stand finds the decals when it
        // first puts the car together.
        if (savedDecals) session->SaveDecals(*savedDecals, 0);
        {
            // The braces end the batch before anything below uses the finished garage.
            Engine::World::CreationBatch batch(ctx.GetWorld());
            garage = GarageSceneBuilder::Build(ctx.GetWorld().ActiveScene());
        }
        closeOnTearDown.push_back(&garage.Windows->GetSceneObject());
        // A plain object in place of a driver character; the tests only look at whether the hub
        // switches it off.
        male = &ctx.CreateObject("Male");
        garage.Hub->_maleCharacter = male;
        Frames(5);
        // A fatal failure here keeps the screen from being opened on a garage with missing pieces.
        ASSERT_TRUE(garage.Complete());
        view = garage.Vinyl;
        Open();
    }
    void Open() {
        garage.Hub->VinylButtonClick();
        Frames(2);
        ctx.Loop().RunFor(0.6, 0.02); // the screen hooks its panel after half a second
    }
    void Close() {
        // Leaves by the window manager's way back, so the screen closes as it does in play.
        // Without a manager just the frames are stepped.
        if (WindowsManager* windows = WindowsManager::Instance()) windows->BackPreviewsWindow();
        Frames(2);
    }

    // Finds tiles of the category on display. A vinyl of another category gives null, so switch
    // the category first.
    Client::VinylViewItem* TileOf(int index) {
        for (const auto& ref : view->VinylViewItems())
            if (ref && ref->GetIndex() == index) return ref.Get();
        return nullptr;
    }
    void Tap(int index) {
        Client::VinylViewItem* tile = TileOf(index);
        // A fatal assertion in a helper returns from the helper alone. The test is marked failed
        // but runs on after the call.
        ASSERT_NE(tile, nullptr) << "no tile " << index;
        tile->OnVinylButtonClick();
        Frames(1);
    }
    // Presses the tab with this name. An unknown name presses nothing and shows up only in the
    // checks that follow.
    void Category(const std::string& name) {
        for (const auto& ref : Panel().SpawnedCategoryViews())
            if (ref && ref->VinylName == name) ref->_button->Press();
        Frames(1);
    }
    // Confirms the preview. Until this is called, the next Tap replaces the placed layer and does
    // not add another.
    void Apply() {
        view->ManipulatorComponent()->_applyButton->Press();
        Frames(1);
    }
    // Selects the layer row at `i`, as its click does.
    void LayerViewOf(std::size_t i) {
        view->LayerViewClicked(Panel().SpawnedLayerViews()[i].Get());
        Frames(1);
    }
    Client::VinylStand& Stand() { return *view->VinylStand(); }
    Client::VinylCategoryPanel& Panel() { return *view->GetVinylCategoryPanel(); }
    // Vinyl indices in layer order, with one entry per layer, so a vinyl placed twice appears
    // twice.
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (VinylLayer* layer : Stand().Layers()) ids.push_back(layer->Id);
        return ids;
    }
    // Needs exactly one open popup. The two frames afterwards give the purchase, or the closing of
    // the screen, time to finish.
    void Answer(bool yes) {
        BasePopUpItem& popup = OnlyPopup();
        (yes ? popup.YesButton.Button : popup.NoButton.Button)->Press();
        Frames(2);
    }

    // Left empty, nothing is saved in advance. A derived fixture fills it before it calls this
    // class's SetUp.
    std::optional<std::vector<Decal>> savedDecals;
    PaintIconViewData palette;
    GarageScene garage;
    Client::VinylScreenView* view = nullptr;
    Engine::SceneObject* male = nullptr;
};

TEST_F(VinylScreen, TheHubsButtonOpensTheScreenOnTheFirstCategoryWithOwnedTilesMarked) {
    ASSERT_TRUE(view->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(male->ActiveSelf()) << "the hub hides the driver characters";
    ASSERT_EQ(view->VinylViewItems().size(), 2u) << "only the \"Category A\" tiles";
    EXPECT_TRUE(TileOf(0)->IsOwned);
    EXPECT_FALSE(TileOf(1)->IsOwned);
    EXPECT_TRUE(view->VirtualCamera->GetSceneObject().ActiveSelf());
    // The other tab must replace the tiles, not add to them: vinyls 2 and 3 remain and 0 and 1 are
    // gone.
    Category("Category B");
    std::vector<int> shown;
    for (const auto& ref : view->VinylViewItems()) shown.push_back(ref->GetIndex());
    EXPECT_EQ(shown, (std::vector<int>{2, 3}));
    EXPECT_EQ(TileOf(2)->WalletType, ::WalletType::Gem);
    EXPECT_TRUE(TileOf(2)->_gemImage->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(TileOf(2)->_coinImage->GetSceneObject().ActiveSelf());
}

TEST_F(VinylScreen, TilesShowTheOwnedLookLaterFollowTheHighlightAndReportTheirClicks) {
    // Searches the whole recorded history, because other events may follow the one being looked
    // for.
    auto design = [this](const std::string& id) {
        for (const auto& e : analytics.Events())
            if (e.Id == id) return true;
        return false;
    };
    // Collects messages from here on, so it has to exist before the clicks whose messages are
    // checked.
    Engine::CapturingLogSink log;
    Category("Category B");
    EXPECT_TRUE(design("ui:vinyl_category:Category B"));
    Category("Category A");
    // The owned look arrives with a short delay after the tiles are shown; 0.2 seconds is enough
    // for it to pass.
    ctx.Loop().RunFor(0.2, 0.02);
    EXPECT_TRUE(log.Has("0 IS OWNED"));
    EXPECT_FALSE(log.Has("1 IS OWNED"));
    using State = BaseIconStates::StateType;
    EXPECT_EQ(TileOf(0)->_baseIconStates->CurrentState(), State::Owned);
    Tap(1);
    EXPECT_EQ(TileOf(1)->_baseIconStates->CurrentState(), State::Selected);
    EXPECT_TRUE(TileOf(1)->SelectedImage()->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(design("ui:vinyl_select:Category A_1"));
    Apply();
    // Choosing tile 0 takes the highlight from tile 1, which goes back to showing its price
    // because vinyl 1 was placed but never bought.
    Tap(0);
    EXPECT_EQ(TileOf(1)->_baseIconStates->CurrentState(), State::Cost) << "another tile's highlight";
    EXPECT_FALSE(TileOf(1)->SelectedImage()->GetSceneObject().ActiveSelf());
    // Without a stand the click still tells the screen.
    Apply();
    // Counts the calls to show that the click raises its event exactly once even with the stand
    // taken away.
    int told = 0;
    TileOf(1)->VinylSelected.AddListener([&told](const VinylItem&, std::string, Client::VinylViewItem*) { ++told; });
    TileOf(1)->VinylStand = nullptr;
    TileOf(1)->OnVinylButtonClick();
    EXPECT_EQ(told, 1);
}

TEST_F(VinylScreen, AnOwnedTileIsPlacedWithoutACartRowAndASecondPreviewReplacesAnUnconfirmedOne) {
    // Vinyl 0 is recorded as owned, so its layer counts as bought at once and there is nothing to
    // sell.
    Tap(0);
    EXPECT_TRUE(view->CartItems().empty());
    EXPECT_EQ(Ids(), std::vector<int>{0});
    EXPECT_TRUE(Stand().CurrentVinyl()->IsBought);
    Apply();
    Tap(1);
    ASSERT_EQ(view->CartItems().size(), 1u);
    EXPECT_EQ(view->CartItems()[0]->ItemName, "Декаль");
    // Another vinyl before apply: one layer, one row and one cart row stand for it.
    Category("Category B");
    Tap(3);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 3}));
    ASSERT_EQ(view->CartItems().size(), 1u);
    EXPECT_EQ(view->CartItems()[0]->Index, 3);
    // A cart row is tied to its layer by the layer's unique id. The vinyl's index would not do,
    // since one vinyl can be placed several times.
    EXPECT_EQ(view->CartItems()[0]->VinylLayerInstanceId, Stand().CurrentVinyl()->UniqueId);
    EXPECT_EQ(Panel().SpawnedLayerViews().size(), 2u);
    EXPECT_EQ(Panel().SpawnedLayerViews().back()->Index, 3);
}

// 1000 - 300 = 700 coins. The charge and the new vinyl have to go out in one save, so that neither
// can be stored without the other. The handle disappears with the purchase.
TEST_F(VinylScreen, BuyingOneDecalPaysItsWalletOnceRecordsItAndSavesOnce) {
    Tap(1);
    const int saves = controller.saves;
    view->_buyButton.Button->Press();
    Answer(true);
    EXPECT_EQ(session->Coins(), 700);
    EXPECT_EQ(controller.saves - saves, 1) << "the charge and the vinyl are saved together";
    EXPECT_TRUE(session->SavedCarContainer()->IsVinylsContains(1));
    EXPECT_TRUE(Stand().CurrentVinyl()->IsBought);
    EXPECT_TRUE(view->CartItems().empty());
    EXPECT_FALSE(view->ManipulatorComponent()->IsDecalSpawned());
}

// Vinyl 2 costs 15 gems and 3 are there. The 1000 coins must not be used in their place, and the
// question stays open beneath the NoMoney dialog so that the player can answer again.
TEST_F(VinylScreen, TooFewGemsOpenTheGemShopAndNoMoneyAndChargeNothing) {
    session->SetGems(3);
    Category("Category B");
    Tap(2);
    view->_buyButton.Button->Press();
    Answer(true);
    EXPECT_EQ(session->Gems(), 3);
    EXPECT_EQ(session->Coins(), 1000);
    EXPECT_EQ(InfoPopups(), 1) << "NoMoney";
    ASSERT_FALSE(shopCategories.empty());
    EXPECT_EQ(shopCategories.back(), GarageShop::Gems) << "the shop opens on the wallet that was short";
    EXPECT_EQ(OpenPopups().size(), 1u) << "the purchase popup waits for another answer";
    EXPECT_FALSE(session->SavedCarContainer()->IsVinylsContains(2));
}

// The cart mixes wallets: 300 coins and 15 gems. Paid correctly, 1000 and 20 become 700 and 5. If
// both amounts were taken in coins, 685 would be left.
TEST_F(VinylScreen, TheCartChargesEachWalletItsOwnRows) {
    session->SetGems(20);
    Tap(1);
    Apply();
    Category("Category B");
    // The tiles were reused for the other category; the cart row still sells what was placed.
    ASSERT_EQ(view->CartItems().size(), 1u);
    EXPECT_EQ(view->CartItems()[0]->Index, 1);
    EXPECT_EQ(view->CartItems()[0]->ItemCost, 300);
    Tap(2);
    Apply();
    ASSERT_EQ(view->CartItems().size(), 2u);
    view->GetShopButtonView()->Button->Press();
    BasePopUpItem& popup = OnlyPopup();
    EXPECT_EQ(popup.YesButton.Label->GetText(), "300 + 15");
    popup.YesButton.Button->Press();
    Frames(2);
    EXPECT_EQ(session->Coins(), 700);
    EXPECT_EQ(session->Gems(), 5) << "the gem row is paid in gems, not in coins";
    EXPECT_TRUE(session->SavedCarContainer()->IsVinylsContains(1));
    EXPECT_TRUE(session->SavedCarContainer()->IsVinylsContains(2));
}

TEST_F(VinylScreen, ARowOfAnUnknownWalletIsRefusedWithALogAndChargesNothing) {
    Engine::CapturingLogSink log;
    Tap(1);
    Apply();
    // Set on the finished cart row, so the check has to be made at the moment of payment. Unlike a
    // short balance, this refusal also closes the popup.
    view->CartItems()[0]->WalletType = static_cast<::WalletType>(7);
    view->GetShopButtonView()->Button->Press();
    Answer(true);
    EXPECT_EQ(session->Coins(), 1000);
    EXPECT_EQ(session->Gems(), 10);
    EXPECT_FALSE(session->SavedCarContainer()->IsVinylsContains(1));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[Vinyl] The cart could not be paid"));
    EXPECT_TRUE(OpenPopups().empty());
}

// The same vinyl is placed twice, so both cart rows have index 1 and only the layer's id can tell
// which one belongs to the deleted layer.
TEST_F(VinylScreen, DeletingARowRemovesItsLayerAndItsOwnCartRow) {
    Engine::CapturingLogSink log;
    Tap(1);
    Apply();
    Tap(1);
    Apply();
    ASSERT_EQ(view->CartItems().size(), 2u);
    VinylLayer* first = Stand().Layers()[0];
    // Noted before the deletion, as it is the second layer's row that must survive the first one's
    // removal.
    const auto keep = Stand().Layers()[1]->UniqueId;
    Panel()._layerButton->Press();
    Client::VinylLayersView* row = Panel().SpawnedLayerViews()[0].Get();
    ASSERT_EQ(row->Vinyl.Get(), first);
    row->Button()->Press(); // selecting a row shows its delete button
    ASSERT_TRUE(row->DeleteButton()->GetSceneObject().ActiveSelf());
    row->DeleteButton()->Press();
    Frames(1);
    EXPECT_EQ(Stand().Layers().size(), 1u);
    ASSERT_EQ(view->CartItems().size(), 1u);
    EXPECT_EQ(view->CartItems()[0]->VinylLayerInstanceId, keep) << "the row of the deleted layer went, not the other";
    // The log lists vinyl indices, which is why two copies of vinyl 1 read as [1, 1].
    EXPECT_TRUE(log.Has("[Vinyl] Cart before: [1, 1]"));
    EXPECT_TRUE(log.Has("[Vinyl] Removed item from cart by VinylLayerRef, index=1"));
    EXPECT_TRUE(log.Has("[Vinyl] Cart after: [1]"));
}

// Vinyl 0 is owned and stays; vinyl 1 was applied but not paid for, so closing removes its layer
// before the decals are saved. Applying a decal does not make it the player's.
TEST_F(VinylScreen, ClosingDropsUnpaidLayersAndSavesTheRestWhichTheNextOpeningShowsAsRows) {
    Engine::CapturingLogSink log;
    Tap(0);
    Apply();
    Tap(1);
    Apply();
    Close();
    EXPECT_TRUE(log.Has("Vinyl 1 isn't bought and deleted"));
    const auto saved = session->LoadDecals(0);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].id, 0);
    EXPECT_EQ(Stand().Layers().size(), 1u);
    Open();
    ASSERT_EQ(Panel().SpawnedLayerViews().size(), 1u);
    // The row must point at the very layer on the car, not merely at one with the same index.
    EXPECT_EQ(Panel().SpawnedLayerViews()[0]->Vinyl.Get(), Stand().Layers()[0]);
    EXPECT_EQ(Panel().SpawnedLayerViews()[0]->Name->GetText(), "Layer 0");
}

// Declining the cart's question still leaves the screen. Nothing is charged, and the unpaid decal
// does not reach the store.
TEST_F(VinylScreen, BackWithACartAsksFirstAndCancelLeaves) {
    Tap(1);
    view->BackButton()->Press();
    Answer(false);
    EXPECT_FALSE(view->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(session->Coins(), 1000);
    EXPECT_TRUE(session->LoadDecals(0).empty());
}

// The screen edits a list of its own that starts as a copy of the palette. Deleting a colour
// shortens that list by one and turns the decal white, while the shared resource keeps its size.
TEST_F(VinylScreen, ColoursComeFromTheScreensOwnListAndTheSharedPaletteStaysAsItWas) {
    Tap(0);
    Apply();
    LayerViewOf(0);
    const std::size_t paletteSize = palette.IconViews.size();
    ASSERT_EQ(Panel().SpawnedColorViews().size(), paletteSize);
    Panel().OnColorButtonClick();
    Client::PaintColorView* tile = Panel().SpawnedColorViews()[2].Get();
    tile->_button->Press();
    EXPECT_EQ(Stand().CurrentVinyl()->Color(), palette.IconViews[2].Color);
    tile->DeleteButton()->Press();
    EXPECT_EQ(Stand().CurrentVinyl()->Color(), Engine::Color::white);
    EXPECT_EQ(Panel().Colors().size(), paletteSize - 1);
    const auto* shared = content.LoadResource<PaintIconViewData>("PaintIconViewData");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->IconViews.size(), paletteSize) << "the paint screen's palette is not touched";
}

// Follows one decal through two visits to the picker. The first ends with back and restores white;
// the second ends with apply and keeps green, both on the decal and in the list.
TEST_F(VinylScreen, ThePickerRecoloursLiveAndBackRestoresWhileApplyKeepsAndAddsTheColour) {
    Tap(0);
    view->ManipulatorComponent()->_paintButton->Press();
    Frames(1);
    auto& picker = *view->paintingDecalPanel;
    ASSERT_TRUE(picker.GetSceneObject().ActiveInHierarchy());
    Frames(2);
    EXPECT_EQ(Stand().CurrentVinyl()->Color(), Engine::Color::white) << "opening the picker changes nothing";
    picker._hueSlider->SetValue(0.0f);
    // On this slider -80 is no saturation and -20 is full, so -50 lies halfway and reads 50.
    picker._saturationSlider->SetValue(-50.0f);
    EXPECT_EQ(picker._saturationLabel->GetText(), "50");
    picker._saturationSlider->SetValue(-80.0f);
    EXPECT_EQ(picker._saturationLabel->GetText(), "0");
    picker._brightnessSlider->SetValue(37.5f);
    EXPECT_EQ(picker._brightnessLabel->GetText(), "38");
    // Both halves are tried because rounding them up would also give 38 for 37.5, but 37 for 36.5.
    picker._brightnessSlider->SetValue(36.5f);
    EXPECT_EQ(picker._brightnessLabel->GetText(), "36") << "halves to the even neighbour";
    picker._saturationSlider->SetValue(-20.0f);
    picker._brightnessSlider->SetValue(100.0f);
    Frames(1);
    // Hue 0 at full saturation and brightness is pure red. The decal shows it before apply is
    // pressed, which is the live preview.
    const Engine::Color red = Stand().CurrentVinyl()->Color();
    EXPECT_NEAR(red.r, 1.0f, 1e-4f);
    EXPECT_NEAR(red.g, 0.0f, 1e-4f);
    picker._backButton->Press();
    Frames(1);
    EXPECT_EQ(Stand().CurrentVinyl()->Color(), Engine::Color::white);
    view->ManipulatorComponent()->_paintButton->Press();
    Frames(1);
    picker._hueSlider->SetValue(120.0f);
    picker._saturationSlider->SetValue(-20.0f);
    Frames(1);
    // Taken just before apply, since the expected size and place depend on how full the list was.
    const std::size_t before = Panel().Colors().size();
    picker._applyButton->Press();
    Frames(1);
    EXPECT_NEAR(Stand().CurrentVinyl()->Color().g, 1.0f, 1e-4f) << "the decal keeps the new colour";
    // The list takes a fifth colour at most; from there the new one takes the fifth place.
    EXPECT_EQ(Panel().Colors().size(), before < Client::VinylCategoryPanel::MaxColors ? before + 1 : before);
    // With three colours the new one lands at index 3. With five the list does not grow, and
    // min(5, 4) points at index 4, the last place.
    const Engine::Color kept = Panel().Colors()[std::min(before, Client::VinylCategoryPanel::MaxColors - 1)].Color;
    EXPECT_NEAR(kept.g, 1.0f, 1e-4f);
    EXPECT_NEAR(kept.r, 0.0f, 1e-4f);
}

TEST_F(VinylScreen, HandlesPlaceByRayTurnAndScaleWithinLimitsAndCycleTheScaleMode) {
    Tap(0);
    auto* handle = view->ManipulatorComponent();
    VinylLayer* layer = Stand().CurrentVinyl();
    ASSERT_TRUE(handle->GetSceneObject().ActiveSelf());
    ctx.Loop().RunFor(1.0, 0.02); // the camera's flight to the new decal ends; the physics world knows the car
    // Aim the ray camera at the car from the side.
    auto* camera = handle->MainCamera.Get();
    // The camera stands 4 units from the car along x and looks back at it, so a ray through the
    // middle of the picture runs along -x onto the car's side.
    camera->GetTransform().SetPosition(garage.Stand->CurrentCar()->GetTransform().Position() + Engine::Vector3{4.0f, 0.0f, 0.0f});
    camera->GetTransform().LookAt(garage.Stand->CurrentCar()->GetTransform().Position());
    const Engine::Vector3 before = layer->GetTransform().Position();
    handle->_rectTransform->SetAnchoredPosition({960.0f, 540.0f});
    Engine::PointerEvent away;
    away.Delta = {0.0f, 100000.0f}; // into the sky
    handle->OnDrag(away);
    EXPECT_EQ(layer->GetTransform().Position(), before) << "off the car only the handle moves";
    // Starts one pixel left of the middle, so that the drag of one pixel below ends at exactly
    // 960, where the ray meets the car.
    handle->_rectTransform->SetAnchoredPosition({960.0f - 1.0f, 540.0f});
    Engine::PointerEvent onto;
    onto.Delta = {1.0f, 0.0f};
    handle->OnDrag(onto);
    // On the car's side that faces the camera.
    const float carX = garage.Stand->CurrentCar()->GetTransform().Position().x;
    // Between the car's centre and the camera, so the decal sits on the near side and has not gone
    // through to the far one.
    EXPECT_GT(layer->GetTransform().Position().x, carX + 0.5f);
    EXPECT_LT(layer->GetTransform().Position().x, carX + 4.0f);
    EXPECT_NEAR(layer->GetTransform().Forward().x, -1.0f, 1e-3f) << "facing into the surface";
    Engine::CapturingLogSink log;
    Engine::PointerEvent up;
    // Letting go of the handle starts the camera's move to the decal; the message is expected
    // within the second that follows.
    handle->OnPointerUp(up);
    ctx.Loop().RunFor(1.0, 0.02);
    EXPECT_TRUE(log.Has("Camera synced with decal position"));

    auto* rotate = view->_rotateDecalManipulator.Get();
    // A vertical drag turns by a tenth of a degree per pixel: 100 pixels are 10 degrees, and 3600
    // more are a full 360, which the angle wraps away.
    rotate->Drag({0.0f, 100.0f});
    EXPECT_NEAR(layer->Angle(), 10.0f, 1e-4f);
    rotate->Drag({0.0f, 3600.0f});
    EXPECT_NEAR(layer->Angle(), 10.0f, 1e-3f) << "a whole number of turns more is the same angle";
    auto* mode = rotate->GetSceneObject().GetComponentInChildren<Game::MainMenu::Garage::ScaleModeManipulatorButton>();
    // The button steps from scaling both axes to y alone, then x alone, then back to both.
    mode->OnClick();
    EXPECT_EQ(rotate->ScaleAxis, Engine::Vector3(0, 1, 0));
    const Engine::Vector3 s = layer->Scale();
    // A horizontal drag scales by 0.1 per pixel, here 10 for 100 pixels, and with the axis at y
    // the width must not change.
    rotate->Drag({100.0f, 0.0f});
    EXPECT_NEAR(layer->Scale().y, s.y + 10.0f, 1e-4f);
    EXPECT_NEAR(layer->Scale().x, s.x, 1e-6f);
    mode->OnClick();
    EXPECT_EQ(rotate->ScaleAxis, Engine::Vector3(1, 0, 0));
    mode->OnClick();
    EXPECT_EQ(rotate->ScaleAxis, Engine::Vector3(1, 1, 1));
    // Unlimited, this would take 10000 off the scale and mirror the decal; it has to stop at the
    // minimum.
    rotate->Drag({-100000.0f, 0.0f});
    EXPECT_GE(layer->Scale().x, VinylLayer::MinScale) << "never through zero";
    EXPECT_GE(layer->Scale().y, VinylLayer::MinScale);
}

// The colour is changed on the layer directly, so the row is selected again each time to make the
// screen decide anew whether to offer the paint button.
TEST_F(VinylScreen, OnlyAWhiteDecalCanBePainted) {
    Tap(0);
    Apply();
    VinylLayer* layer = Stand().Layers()[0];
    layer->SetColor({1, 0, 0, 1});
    LayerViewOf(0);
    EXPECT_FALSE(view->ManipulatorComponent()->_paintButton->GetSceneObject().ActiveSelf());
    layer->SetColor(Engine::Color::white);
    LayerViewOf(0);
    EXPECT_TRUE(view->ManipulatorComponent()->_paintButton->GetSceneObject().ActiveSelf());
}

TEST_F(VinylScreen, TheHubsVinylButtonOpensTheScreenAndAnExclusiveCarGetsTheInformationPopupInstead) {
    Close();
    ASSERT_TRUE(garage.Hub->GetSceneObject().ActiveInHierarchy());
    // Opening the screen in SetUp has already hidden the character, so it is switched on again to
    // see it hidden a second time.
    male->SetActive(true);
    garage.Hub->_vinylButton->Press();
    Frames(2);
    EXPECT_TRUE(view->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(male->ActiveSelf());
    Close();

    // Car 2 of the fixture is exclusive: the body-kit, paint and vinyl buttons only inform.
    popups->_popUpItemDialogBuilder->_dialogTemplate = popups->_popUpDialogBuilder->_infoDialogTemplate;
    session->SetSelectedCarIndex(2);
    // Switching the hub off and on makes it take up the newly selected car before its button is
    // pressed.
    garage.Hub->GetSceneObject().SetActive(false);
    garage.Hub->GetSceneObject().SetActive(true);
    garage.Hub->_vinylButton->Press();
    Frames(2);
    EXPECT_FALSE(view->GetSceneObject().ActiveInHierarchy());
    ASSERT_EQ(InfoPopups(), 1);
    bool told = false;
    for (auto* dialog : ctx.GetWorld().FindAllInScene<PopupDialog>())
        if (dialog->_label && dialog->_label->GetText() == "This car can't upgraded") told = true;
    EXPECT_TRUE(told);
}

// Starts with decals already in the store. They are set before the base SetUp, which saves them
// ahead of building the garage.
class VinylScreenWithSavedLayers : public VinylScreen {
protected:
    void SetUp() override {
        std::vector<Decal> decals(4);
        decals[0].id = 1;
        decals[1].id = 99; // not in the catalogue
        decals[2].id = 0;
        decals[3].id = 3;
        decals[3].angle = 45.0f;
        savedDecals = decals;
        VinylScreen::SetUp();
    }
};

// Id 99 has no vinyl, so its entry is skipped and ids 1, 0 and 3 remain. The rows are named by
// position, Layer 0 to Layer 2, without a gap, and the saved angle of 45 ends up on the third
// layer.
TEST_F(VinylScreenWithSavedLayers, RowsStandForTheRebuiltLayersByIdentityAndAllCountAsApplied) {
    ASSERT_EQ(Ids(), (std::vector<int>{1, 0, 3}));
    ASSERT_EQ(Panel().SpawnedLayerViews().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Panel().SpawnedLayerViews()[i]->Vinyl.Get(), Stand().Layers()[i]);
        EXPECT_EQ(Panel().SpawnedLayerViews()[i]->Name->GetText(), "Layer " + std::to_string(i));
        EXPECT_FALSE(Panel().SpawnedLayerViews()[i]->IsSelected());
        EXPECT_TRUE(Stand().Layers()[i]->IsApplied);
    }
    EXPECT_NEAR(Stand().Layers()[2]->Angle(), 45.0f, 1e-5f);
}

// The layer service under the garage's car stand, over the same store.
class VinylLayerService : public VinylScreen {
protected:
    // The screen is closed first, so it has finished with the store before the service starts to
    // read and write it.
    void SetUp() override {
        VinylScreen::SetUp();
        Close();
    }
    // The object goes under the stand before it gets the component, so the service finds its car
    // stand when it starts. The two frames let it load the saved layers, and callers can count on
    // them being there.
    Client::VinylSystem& Make() {
        Engine::SceneObject& go = ctx.CreateObject("VinylSystem");
        go.GetTransform().SetParent(&garage.Stand->GetTransform(), false);
        auto& system = go.AddComponent<Client::VinylSystem>();
        system._spawnPosition = &go.GetTransform();
        Frames(2);
        return system;
    }
    // Steps frames because the service's tasks finish as the loop runs. The limit of ten keeps a
    // task that never completes from holding this loop forever.
    template <typename T>
    T Await(Engine::Task<T> task) {
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) Frames(1);
        return task.Result();
    }
};

TEST_F(VinylLayerService, SelectsAppliesAndDeletesWithTheRefusalsItLogs) {
    Engine::CapturingLogSink log;
    Client::VinylSystem& system = Make();
    EXPECT_TRUE(log.Has("VinylSystem initialized successfully"));
    EXPECT_TRUE(log.Has("Loaded 0 decals for car 0"));
    // The catalogue has four vinyls, indices 0 to 3, so -1 and 4 are the nearest values outside on
    // either side.
    EXPECT_FALSE(Await(system.SelectVinylAsync(-1)));
    EXPECT_TRUE(log.Has(Engine::LogType::Error, "Invalid vinyl index"));
    EXPECT_FALSE(Await(system.SelectVinylAsync(4)));
    EXPECT_TRUE(log.Has(Engine::LogType::Error, "Vinyl index 4 out of range. Total items: 4"));
    EXPECT_FALSE(Await(system.ApplyVinylAsync())) << "nothing previewed";
    ASSERT_TRUE(Await(system.SelectVinylAsync(1)));
    // The reference turns false when its layer is destroyed. That takes until the end of a frame,
    // hence the frame step before the check.
    Engine::Ref<VinylLayer> first(system.CurrentVinyl());
    ASSERT_TRUE(Await(system.SelectVinylAsync(1)));
    Frames(1);
    EXPECT_FALSE(first) << "a second preview replaces the first";
    EXPECT_TRUE(system.IsVinylSpawned());
    ASSERT_TRUE(Await(system.ApplyVinylAsync()));
    EXPECT_FALSE(Await(system.ApplyVinylAsync())) << "applied already";
    ASSERT_TRUE(Await(system.SelectVinylAsync(1)));
    ASSERT_TRUE(Await(system.ApplyVinylAsync()));
    // Two layers of one vinyl: both saved, the map holds the later.
    EXPECT_EQ(session->LoadDecals(0).size(), 2u);
    // Lookup by vinyl finds the layer applied last, while the list and the store keep both copies.
    EXPECT_EQ(system.GetVinylById(1), system.AppliedVinyls().back());
    EXPECT_FALSE(Await(system.DeleteVinylAsync(3)));
    // Deletes one of the two copies and saves at once: the list and the store both drop to one.
    ASSERT_TRUE(Await(system.DeleteVinylAsync(1)));
    EXPECT_EQ(system.AppliedVinyls().size(), 1u);
    EXPECT_EQ(session->LoadDecals(0).size(), 1u);
}

TEST_F(VinylLayerService, ReadsBothShapesWritesTheArrayAndNeverOverwritesWhatItCannotRead) {
    // Each case gives the stored text, the number of layers expected from it, and whether it may
    // be overwritten afterwards.
    struct Case {
        const char* what;
        std::string stored;
        std::size_t layers;
        bool readable;
    } cases[] = {
        {"nothing", "", 0, true},
        {"the array form", R"([{"name":null,"angle":5.0,"id":2,"color":{"r":1.0,"g":1.0,"b":1.0,"a":1.0},"position":{"x":0.0,"y":0.0,"z":0.0},"rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"scale":{"x":1.0,"y":1.0,"z":1.0}}])", 1, true},
        {"the object form", R"({"decals":[{"id":3},{"id":99},{"id":0}]})", 2, true},
        {"damaged", "{\"decals\": [", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Preferences::DeleteAll();
        // An empty text means that the key is not there at all, as for a player without decals.
        // The 0 in the key is the car.
        if (!c.stored.empty()) Engine::Preferences::SetString("0_Decals", c.stored);
        Engine::CapturingLogSink log;
        Client::VinylSystem& system = Make();
        EXPECT_EQ(system.AppliedVinyls().size(), c.layers);
        // Applying one more vinyl makes the service save, which is the moment at which damaged
        // data could be lost.
        ASSERT_TRUE(Await(system.SelectVinylAsync(0)));
        ASSERT_TRUE(Await(system.ApplyVinylAsync()));
        const std::string after = Engine::Preferences::GetString("0_Decals");
        if (c.readable) {
            EXPECT_EQ(after.front(), '[') << "the array form owns the key";
            // In the object form id 99 is unknown, so two of its three entries become layers; with
            // the new one the store then holds three.
            EXPECT_EQ(session->LoadDecals(0).size(), c.layers + 1) << "the vinyl screen's store reads what the service wrote";
        } else {
            EXPECT_EQ(after, c.stored) << "an unreadable value is kept";
            EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Error loading vinyl data: "));
        }
        // The service is removed before the next case makes its own, so two of them never work on
        // the same key.
        Engine::Object::Destroy(&system.GetSceneObject());
        Frames(1);
    }
}

TEST_F(VinylLayerService, MovesAndRecoloursWithoutSavingAndReloadsWhatWasSaved) {
    Client::VinylSystem& system = Make();
    ASSERT_TRUE(Await(system.SelectVinylAsync(2)));
    ASSERT_TRUE(Await(system.ApplyVinylAsync()));
    VinylLayer* layer = system.GetVinylById(2);
    // Changed on the layer itself. Applying vinyl 3 below writes every applied layer, so these
    // values are stored along with it.
    layer->SetAngle(20.0f);
    layer->GetTransform().SetLocalPosition({0.5f, 0.25f, 0.0f});
    ASSERT_TRUE(Await(system.SelectVinylAsync(3)));
    ASSERT_TRUE(Await(system.ApplyVinylAsync())); // saves both
    // These two updates succeed on the live layer but do not save, so the reload must bring back
    // white and the position from the last save, not (9, 9, 9).
    EXPECT_TRUE(Await(system.UpdateVinylColorAsync(2, {0, 1, 0, 1})));
    EXPECT_TRUE(Await(system.UpdateVinylTransformAsync(2, {9, 9, 9}, Engine::Quaternion::identity, {2, 2, 1})));
    // Vinyl 1 was never applied, so there is no layer to recolour and the call reports failure.
    EXPECT_FALSE(Await(system.UpdateVinylColorAsync(1, {0, 1, 0, 1})));
    Engine::Object::Destroy(&system.GetSceneObject());
    Frames(1);
    Client::VinylSystem& again = Make();
    ASSERT_EQ(again.AppliedVinyls().size(), 2u);
    VinylLayer* reloaded = again.GetVinylById(2);
    EXPECT_NEAR(reloaded->Angle(), 20.0f, 1e-5f);
    EXPECT_EQ(reloaded->GetTransform().LocalPosition(), Engine::Vector3(0.5f, 0.25f, 0.0f));
    EXPECT_EQ(reloaded->Color(), Engine::Color::white) << "the recolour was never saved";
    // What comes out of the store counts as confirmed and paid for, so it will not be offered for
    // sale or dropped as a preview.
    EXPECT_TRUE(reloaded->IsApplied && reloaded->IsBought);
}

} // namespace
