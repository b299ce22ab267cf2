/*
 * Plays through the vinyl screen using its own buttons, sliders and pointer events, and collects
 * what went wrong in a VinylScriptResult. Run picks a vinyl, places, turns, recolours and buys it,
 * leaves the screen, then shows the car again and compares its layers with the stored ones. A
 * missing scene, stand, tile or preview ends the run at once, while other failures are recorded
 * and the run goes on. The Session helper advances the main loop between steps, because the script
 * and the screen share that loop. The purchase is made in the current game session, so it changes
 * that session's wallet.
 */
#include "garage/screens/VinylScript.h"

#include <algorithm>
#include <string>

#include "core/GameSession.h"
#include "core/data/ColorUtils.h"
#include "core/data/Decal.h"
#include "core/data/SavedCarContainer.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"
#include "garage/VinylStand.h"
#include "garage/screens/CarParkingWindowView.h"
#include "garage/screens/GarageSceneBuilder.h"
#include "paint/VinylLayer.h"
#include "paint/screens/VinylCategoryPanel.h"
#include "paint/screens/VinylManipulators.h"
#include "paint/screens/VinylScreenView.h"
#include "paint/screens/VinylViews.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/BasePopUpItem.h"
#include "ui/ShopButtonView.h"
#include "ui/WindowsManager.h"

namespace {

using Utils::ColorUtils::ColorUtils;
using Game::Core::Vinyls::VinylLayer;

// Holds references to the loop and the result, so it must not outlive either. Fail only records
// and logs; stopping is left to the caller, which has to return by itself.
class Session {
public:
    Session(Engine::MainLoop& loop, double frame, VinylScriptResult& result) : loop_(loop), frame_(frame), result_(result) {}

    void Frames(int n) { loop_.RunFrames(n, frame_); }
    void Seconds(double s) { loop_.RunFor(s, frame_); }
    void Fail(const std::string& what) {
        result_.Failures.push_back(what);
        Engine::Debug::LogError("[VinylScript] " + what);
    }
    void Log(const std::string& what) { Engine::Debug::Log("[VinylScript] " + what); }

    // Answers the purchase popup now open; false when none opened within a second.
    bool Answer(bool yes) {
        // The wait is counted in frames: 60 of them make one second at a step of 1/60, but two
        // seconds at 1/30. A frame runs before each search, so a popup requested by the preceding
        // press has a chance to appear.
        for (int f = 0; f < 60; ++f) {
            Frames(1);
            for (BasePopUpItem* popup : loop_.GetWorld().FindAllInScene<BasePopUpItem>())
                if (!popup->GetSceneObject().IsDestroyed() && popup->GetSceneObject().ActiveInHierarchy()) {
                    Engine::Button* button = yes ? popup->YesButton.Button.Get() : popup->NoButton.Button.Get();
                    // An open popup without the wanted button also gives false, with no further
                    // waiting.
                    if (button == nullptr) return false;
                    button->Press();
                    Frames(2);
                    return true;
                }
        }
        return false;
    }

private:
    Engine::MainLoop& loop_;
    double frame_;
    VinylScriptResult& result_;
};

std::string Wallet(const GameSession& s) { return "coins " + std::to_string(s.Coins()) + ", gems " + std::to_string(s.Gems()); }

std::string Vec(Engine::Vector3 v) {
    char text[96];
    // The output is cut to the buffer, so extremely large coordinates lose their tail instead of
    // running past the end.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

// Reads the session's stored decals, not the layers on the stand. Run calls it before the edits
// and after leaving the screen, so the two listings in the log show what was saved.
void PrintStored(Session& run, const GameSession& session, int car) {
    const auto decals = session.LoadDecals(car);
    run.Log("Stored layers of car " + std::to_string(car) + ": " + std::to_string(decals.size()));
    for (std::size_t i = 0; i < decals.size(); ++i) {
        const Decal& d = decals[i];
        char angle[32];
        std::snprintf(angle, sizeof angle, "%.1f", d.angle);
        run.Log("  " + std::to_string(i) + ": vinyl " + std::to_string(d.id) + ", angle " + angle + ", scale " + Vec(d.scale) +
                ", colour " + ColorUtils::ColorToString(d.color));
    }
}

// Every wallet type other than Gem is counted as coins.
int Balance(const GameSession& s, ::WalletType wallet) { return wallet == ::WalletType::Gem ? s.Gems() : s.Coins(); }

} // namespace

VinylScriptResult VinylScript::Run(Engine::MainLoop& loop, double frameSeconds) {
    VinylScriptResult result;
    Session run(loop, frameSeconds, result);
    GarageScene g = GarageSceneBuilder::Find(loop.GetWorld());
    GameSession* session = GameSession::Instance();
    if (!g.Complete() || session == nullptr || g.Vinyl == nullptr) {
        run.Fail("No garage scene with a vinyl screen loaded");
        return result;
    }
    Client::VinylScreenView& view = *g.Vinyl;
    // Read once, so both listings and the final check of the store refer to the same car.
    const int car = session->SelectedCarIndex();
    // Goes through the hub window each time, which lets the same steps serve the first opening and
    // the reopening in step 7. Returns whether the screen is really active.
    auto open = [&] {
        g.Windows->OpenWindow<::CarParkingWindowView>();
        run.Frames(2);
        if (g.Hub->_vinylButton) g.Hub->_vinylButton->Press();
        run.Seconds(0.6); // the screen hooks its side panel after half a second
        return view.GetSceneObject().ActiveInHierarchy();
    };
    run.Log("Start | " + Wallet(*session));
    PrintStored(run, *session, car);
    if (!open()) {
        run.Fail("The hub's vinyl button opened no vinyl screen");
        return result;
    }
    Client::VinylStand* stand = view.VinylStand();
    // The fallback to the first catalogue entry below needs a list that is not empty.
    if (stand == nullptr || stand->VinylItems().empty()) {
        run.Fail("The car on the stand has no vinyls");
        return result;
    }
    run.Log("Vinyl screen open: " + std::to_string(view.VinylViewItems().size()) + " tiles of \"" +
            Client::VinylScreenView::OpeningCategory + "\", " + std::to_string(stand->Layers().size()) + " layers on the car");

    // 1. The vinyl: one not owned yet that the wallet covers, the dearest first; else an owned one.
    const auto& catalogue = stand->VinylItems();
    // Points into the catalogue instead of copying the entry; its last use is in step 6, before
    // the car is shown again.
    const ::VinylItem* pick = nullptr;
    for (const ::VinylItem& item : catalogue) {
        // Each price is checked against its own wallet, but the dearest is chosen by the bare
        // number. With 500 coins and 10 gems, unowned vinyls at 300 coins, 450 coins and 20 gems
        // give the one at 450: the gem vinyl is not covered, and 450 beats 300. On equal prices
        // the earlier entry stays.
        if (view.IsOwned(item.Index) || Balance(*session, item.CurrencyPrice.WalletType) < item.CurrencyPrice.Cost) continue;
        if (pick == nullptr || item.CurrencyPrice.Cost > pick->CurrencyPrice.Cost) pick = &item;
    }
    if (pick == nullptr) pick = &catalogue.front();
    // Taken before the purchase, because step 5 decides by it whether a payment is expected.
    const bool owned = view.IsOwned(pick->Index);
    // The screen opens on one category, so the vinyl's own category is pressed before its tile is
    // looked up.
    for (const auto& ref : view.GetVinylCategoryPanel()->SpawnedCategoryViews())
        if (ref && ref->VinylName == pick->CategoryName && ref->_button) ref->_button->Press();
    run.Frames(1);
    Client::VinylViewItem* tile = nullptr;
    for (const auto& ref : view.VinylViewItems())
        if (ref && ref->GetIndex() == pick->Index) tile = ref.Get();
    if (tile == nullptr || tile->VinylButton() == nullptr) {
        run.Fail("No tile for vinyl " + std::to_string(pick->Index));
        return result;
    }
    tile->VinylButton()->Press();
    run.Frames(2);
    // The previewed layer is the one that the placing, turning and recolouring steps act on and
    // measure.
    VinylLayer* layer = stand->CurrentVinyl();
    if (layer == nullptr) {
        run.Fail("Tapping the tile previewed nothing");
        return result;
    }
    run.Log("Picked vinyl " + std::to_string(pick->Index) + " (" + pick->CategoryName + ", " + std::to_string(pick->CurrencyPrice.Cost) +
            (pick->CurrencyPrice.WalletType == ::WalletType::Gem ? " gems" : " coins") + (owned ? ", owned" : "") + "); cart rows " +
            std::to_string(view.CartItems().size()));

    // 2. Place: the handle dragged to the middle of the screen while the view looks at the car's side.
    auto* handle = view.ManipulatorComponent();
    run.Seconds(1.0); // the camera's flight to the preview
    if (handle != nullptr && handle->MainCamera && g.Stand->CurrentCar() != nullptr) {
        const Engine::Vector3 carAt = g.Stand->CurrentCar()->GetTransform().Position();
        Engine::Transform& eye = handle->MainCamera->GetTransform();
        // Eye and target share the same height and depth offsets, so the camera looks straight
        // along the x axis at the car from 5 units away.
        eye.SetPosition(carAt + Engine::Vector3{5.0f, 0.1f, 0.3f});
        eye.LookAt(carAt + Engine::Vector3{0.0f, 0.1f, 0.3f});
        const Engine::Vector2 centre{Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.5f};
        // The handle starts 4 units left of the centre and the drag brings it back. On a 1920 by
        // 1080 screen it goes from (956, 540) to (960, 540).
        handle->_rectTransform->SetAnchoredPosition(centre - Engine::Vector2{4.0f, 0.0f});
        const Engine::Vector3 before = layer->GetTransform().Position();
        Engine::PointerEvents::DragBy(handle->GetSceneObject(), centre - Engine::Vector2{4.0f, 0.0f}, {4.0f, 0.0f});
        Engine::PointerEvent release;
        Engine::PointerEvents::Up(handle->GetSceneObject(), release);
        run.Seconds(1.0);
        // An unchanged position means that the drag did not move the layer. The earlier position
        // is therefore read after the camera flight and just before the drag.
        if (layer->GetTransform().Position() == before) run.Fail("The handle's ray did not reach the car");
        run.Log("Placed at " + Vec(layer->GetTransform().Position()) + ", facing " + Vec(layer->GetTransform().Forward()));
    } else {
        run.Fail("The vinyl screen has no placement handle");
    }

    // 3. Turn and scale: a vertical drag turns, a horizontal one resizes; then height only.
    if (auto* rotate = view._rotateDecalManipulator.Get()) {
        Engine::PointerEvents::DragBy(rotate->GetSceneObject(), {0, 0}, {0.0f, 150.0f});
        Engine::PointerEvents::DragBy(rotate->GetSceneObject(), {0, 0}, {4.0f, 0.0f});
        // The mode has to be switched between the two horizontal drags; without the press the
        // second would resize in the same way as the first.
        if (auto* mode = rotate->GetSceneObject().GetComponentInChildren<Game::MainMenu::Garage::ScaleModeManipulatorButton>())
            if (mode->_button) mode->_button->Press();
        Engine::PointerEvents::DragBy(rotate->GetSceneObject(), {0, 0}, {3.0f, 0.0f});
        char angle[32];
        std::snprintf(angle, sizeof angle, "%.1f", layer->Angle());
        run.Log(std::string("Turned to ") + angle + " degrees, scaled to " + Vec(layer->Scale()));
    }

    // 4. Recolour in the picker (white decals only), keeping the colour.
    if (handle != nullptr && handle->_paintButton && handle->_paintButton->GetSceneObject().ActiveInHierarchy()) {
        handle->_paintButton->Press();
        run.Frames(1);
        // The picker is fetched only after the paint button was pressed and a frame has run.
        if (Client::HSLPaintingDecalPanel* picker = view.paintingDecalPanel.Get()) {
            if (picker->_hueSlider) picker->_hueSlider->SetValue(200.0f);
            if (picker->_saturationSlider) picker->_saturationSlider->SetValue(-32.0f);
            if (picker->_brightnessSlider) picker->_brightnessSlider->SetValue(90.0f);
            // The slider values get two frames to take effect before they are applied.
            run.Frames(2);
            if (picker->_applyButton) picker->_applyButton->Press();
            run.Frames(1);
        }
        run.Log("Recoloured to " + ColorUtils::ColorToString(layer->Color()));
    } else {
        run.Fail("The paint button of a white decal is not shown");
    }

    // 5. Confirm the placement and buy it.
    if (handle != nullptr && handle->_applyButton) handle->_applyButton->Press();
    run.Frames(1);
    if (!owned) {
        // Both balances are read before the cart is pressed, since the payment is measured as a
        // difference. A vinyl at 450 coins that takes the wallet from 1000 to 550 gives 450, which
        // matches its price.
        const int coins = session->Coins(), gems = session->Gems();
        const int rows = static_cast<int>(view.CartItems().size());
        if (ShopButtonView* cart = view.GetShopButtonView(); cart != nullptr && cart->Button) cart->Button->Press();
        if (!run.Answer(true)) run.Fail("No purchase popup for the cart of " + std::to_string(rows));
        run.Frames(2);
        const int paid = pick->CurrencyPrice.WalletType == ::WalletType::Gem ? gems - session->Gems() : coins - session->Coins();
        // The whole drop in the wallet is compared with this one vinyl's price, so another paid
        // row in the cart would show up as a mismatch.
        if (paid != pick->CurrencyPrice.Cost) run.Fail("The vinyl took " + std::to_string(paid) + " instead of " + std::to_string(pick->CurrencyPrice.Cost));
        if (!view.IsOwned(pick->Index)) run.Fail("The bought vinyl is not owned");
        run.Log("Bought vinyl " + std::to_string(pick->Index) + " | " + Wallet(*session));
    } else {
        run.Log("Vinyl " + std::to_string(pick->Index) + " is owned: placed without payment | " + Wallet(*session));
    }

    // 6. Leave; the layers are saved.
    if (view.BackButton()) view.BackButton()->Press();
    // Rows left in the cart can bring up the popup on the way out, which is answered with no. The
    // answer's result is ignored because the check below decides whether the screen was left.
    if (!view.CartItems().empty()) run.Answer(false);
    run.Frames(2);
    if (view.GetSceneObject().ActiveInHierarchy()) run.Fail("Back did not leave the vinyl screen");
    run.Log("Left the vinyl screen | " + Wallet(*session));
    PrintStored(run, *session, car);
    const auto stored = session->LoadDecals(car);
    // The new vinyl is expected as the last stored layer. Only its id is compared; angle, scale
    // and colour appear in the listing alone.
    if (stored.empty() || stored.back().id != pick->Index) run.Fail("The vinyl was not saved with the car");

    // 7. The car shown again (its layers rebuilt from the store) and the screen reopened.
    g.Stand->SelectCar();
    run.Seconds(1.0);
    if (!open()) run.Fail("The vinyl screen did not open again");
    // The stand is asked for again, since the car was shown anew after the first lookup.
    stand = view.VinylStand();
    const auto rows = view.GetVinylCategoryPanel()->SpawnedLayerViews().size();
    // A missing stand counts as zero layers, so it is reported below whenever something was
    // stored.
    result.KeptLayers = stand != nullptr ? static_cast<int>(stand->Layers().size()) : 0;
    run.Log("After the reload: " + std::to_string(result.KeptLayers) + " layers on the car, " + std::to_string(rows) + " rows in the layer list");
    // The stand and the layer list must each match the store: 3 stored layers with 3 on the car
    // but 2 rows in the list is a failure.
    if (result.KeptLayers != static_cast<int>(stored.size()) || rows != stored.size()) run.Fail("The reload did not rebuild every saved layer");
    if (view.BackButton()) view.BackButton()->Press();
    run.Frames(2);

    result.Coins = session->Coins();
    result.Gems = session->Gems();
    // Computed after the last check, so that every recorded failure counts. The early returns
    // above leave without setting the balances or this flag.
    result.Ok = result.Failures.empty();
    run.Log(std::string(result.Ok ? "Done" : "Failed") + " | " + Wallet(*session));
    return result;
}
