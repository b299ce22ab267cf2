/*
 * Plays a garage session through the screens' own button handlers: buys and selects a car, then
 * fits a front bumper, a rim and an engine level on the selected car. A small helper class
 * advances the main loop between clicks, since popups, car switches and tile lists take frames to
 * appear. Run finds the built scene and calls the steps in order; the car step comes first, and
 * when it returns false the others do not run. Each step checks the saved state or the screen
 * after its purchase and writes to one shared result, where failures count against the outcome and
 * skips do not.
 */
#include "garage/screens/GarageScript.h"

#include "ui/BasePopupDialog.h"

#include <functional>
#include <string>

#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/catalog/CarPerformanceData.h"
#include "core/catalog/CarShopData.h"
#include "core/data/SavedBodyPartContainer.h"
#include "core/data/SavedCarContainer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/CarStand.h"
#include "garage/BodyPartDetailView.h"
#include "garage/screens/BodyPartStyleItemView.h"
#include "garage/screens/BodyPartsView.h"
#include "garage/screens/CarParkingView.h"
#include "garage/screens/CarParkingWindowView.h"
#include "garage/screens/CategoryPanelView.h"
#include "garage/screens/GarageSceneBuilder.h"
#include "garage/screens/PerformanceView.h"
#include "garage/screens/PerformanceViewItem.h"
#include "garage/screens/RimsCategoryPanel.h"
#include "garage/screens/RimsStyleView.h"
#include "garage/screens/RimsView.h"
#include "garage/screens/RimsViewItem.h"
#include "ui/BasePopUpItem.h"
#include "ui/WindowsManager.h"

namespace {

using Hub = Game::MainMenu::Garage::CarParkingWindowView;

// Drives the loop and keeps the record for one run. It holds references only, so the loop, the
// options and the result must outlive it, and whatever Fail and Skip add shows up directly in the
// result that Run returns.
class Session {
public:
    Session(Engine::MainLoop& loop, const GarageScriptOptions& options, GarageScriptResult& result)
        : loop_(loop), options_(options), result_(result) {}

    void Frames(int n) { loop_.RunFrames(n, options_.FrameSeconds); }
    void Seconds(double s) { loop_.RunFor(s, options_.FrameSeconds); }

    // Tests before running each frame, so a condition that already holds costs no frames. With
    // MaxFramesPerWait at 3 it runs at most 3 frames and tests 4 times. Callers that ignore the
    // returned value carry on after a timeout, so they need a check of their own later.
    bool WaitUntil(const std::function<bool()>& done) {
        for (int i = 0; i < options_.MaxFramesPerWait; ++i) {
            if (done()) return true;
            Frames(1);
        }
        // Catches a condition that became true during the very last frame.
        return done();
    }

    // Records the failure and returns; it does not stop the run. The caller decides whether to
    // leave the step, and any entry here makes the final Ok false.
    void Fail(const std::string& what) {
        result_.Failures.push_back(what);
        Engine::Debug::LogError("[GarageScript] " + what);
    }

    // A step that cannot happen on this save (owned already, beyond the wallet): said, not failed.
    void Skip(const std::string& what) {
        result_.Skipped.push_back(what);
        Engine::Debug::Log("[GarageScript] Skipped " + what);
    }

    void Wallet(const std::string& step, const GameSession& session) {
        Engine::Debug::Log("[GarageScript] " + step + " | coins " + std::to_string(session.Coins()) + ", gems " +
                           std::to_string(session.Gems()));
    }

    // The purchase popup now open, answered yes; false when none opened.
    bool AnswerYes() {
        // A popup opens once its localized title has loaded, which can take a few frames.
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            // The two popup types are separate lists. The second is searched only when nothing was
            // pressed in the first, so one call answers at most one popup.
            if (Press(loop_.GetWorld().FindAllInScene<BasePopUpItem>()) ||
                Press(loop_.GetWorld().FindAllInScene<BasePopupDialog>()))
                return true;
        }
        return false;
    }

private:
    // Presses the yes button of the first open popup of the list.
    template <typename Popup>
    bool Press(const std::vector<Popup*>& popups) {
        // Destroyed objects are ruled out before the hierarchy is asked, and a popup without a yes
        // button is passed over rather than ending the search.
        for (Popup* popup : popups)
            if (!popup->GetSceneObject().IsDestroyed() && popup->GetSceneObject().ActiveInHierarchy() &&
                popup->YesButton.Button) {
                popup->YesButton.Button->Press();
                // Gives the answer's effects two frames to run. The popup may be gone after that,
                // so the function returns at once instead of walking on through the list.
                Frames(2);
                return true;
            }
        return false;
    }

    Engine::MainLoop& loop_;
    const GarageScriptOptions& options_;
    GarageScriptResult& result_;
};

int Price(const CarItem& car) { return car.CurrencyPrice.Cost; }

// The first car not owned whose price its wallet covers; -1 when none.
int AffordableCar(const GameSession& session, const CarShopData& shop) {
    for (std::size_t i = 0; i < shop.CarItems.size(); ++i) {
        const CarItem& car = shop.CarItems[i];
        const int index = static_cast<int>(i);
        if (car.IsExclusive || session.SavedCarContainer() == nullptr || session.SavedCarContainer()->ContainsCar(index))
            continue;
        // The balance is taken in the car's own currency, so a car priced at 50 gems is compared
        // with the gems and never with the coins.
        const int balance = car.CurrencyPrice.WalletType == ::WalletType::Gem ? session.Gems() : session.Coins();
        if (balance >= Price(car)) return index;
    }
    return -1;
}

// Returns true when a car was bought and also when there was nothing to buy, since the later steps
// can work on the car already selected. False means the run should stop here.
bool BuyCar(Session& s, GarageScene& g, GameSession& session, const GarageScriptOptions& options,
            GarageScriptResult& result) {
    const CarShopData* shop = g.Stand->GameSystem() != nullptr ? g.Stand->GameSystem()->CarData : nullptr;
    if (shop == nullptr) {
        s.Fail("No car catalogue");
        return false;
    }
    g.Hub->CarParkingButtonClick();
    s.Frames(3);
    // A switch is over only when none is pending and a car is actually present; either test alone
    // could pass while the stand is still between cars.
    auto settled = [&g] { return g.Stand->PendingSwitches() == 0 && g.Stand->CurrentCar() != nullptr; };
    // Browse: one step forward and back, logging the car on the stand.
    g.Stand->NextCar();
    s.WaitUntil(settled);
    Engine::Debug::Log("[GarageScript] Browsed to " + g.Stand->GetCarName(g.Stand->Index()));
    g.Stand->PreviousCar();
    s.WaitUntil(settled);
    Engine::Debug::Log("[GarageScript] Browsed back to " + g.Stand->GetCarName(g.Stand->Index()));

    // A car index of 0 or more in the options is taken as given, without looking at ownership or
    // price first. A negative one asks for the first affordable car.
    const int target = options.CarIndex >= 0 ? options.CarIndex : AffordableCar(session, *shop);
    // Only the automatic search may end in a skip. An explicit index beyond the catalogue, such as
    // 7 with 5 cars, goes on to the range check and fails.
    if (options.CarIndex < 0 && target < 0) {
        // The rest of the session works on the selected car instead.
        result.NothingToBuy = true;
        s.Skip("the car: no car on sale that is not owned costs " + std::to_string(session.Coins()) + " coins or less");
        g.Cars->OnBackButtonClick();
        s.WaitUntil(settled);
        return true;
    }
    if (target < 0 || target >= static_cast<int>(shop->CarItems.size())) {
        s.Fail("No car " + std::to_string(target) + " on sale");
        return false;
    }
    // Steps forward one car at a time and waits for each switch. The guard allows at most as many
    // steps as there are cars, so a stand that never shows the target still ends the loop.
    for (int guard = 0; g.Stand->Index() != target && guard < static_cast<int>(shop->CarItems.size()); ++guard) {
        g.Stand->NextCar();
        s.WaitUntil(settled);
    }
    // The stand and the car screen each keep an index. Both must name the target before the select
    // button is pressed, otherwise the purchase could be for another car.
    if (!s.WaitUntil(settled) || g.Stand->Index() != target || g.Cars->CurrentIndex() != target) {
        s.Fail("The stand did not reach car " + std::to_string(target));
        return false;
    }
    // The car is not owned at this point, so selecting it is expected to bring up the purchase
    // popup rather than choose it.
    g.Cars->OnSelectButton();
    if (!s.AnswerYes()) {
        s.Fail("No purchase popup for car " + std::to_string(target));
        return false;
    }
    s.WaitUntil(settled);
    // The saved container decides whether the purchase worked; an answered popup alone does not
    // prove it.
    if (!session.SavedCarContainer()->ContainsCar(target)) {
        s.Fail("Car " + std::to_string(target) + " was not bought: it costs " + std::to_string(Price(shop->CarItems[static_cast<std::size_t>(target)])) +
               ", the wallet holds " + std::to_string(session.Coins()) + " coins, " + std::to_string(session.Gems()) + " gems");
        return false;
    }
    result.BoughtCar = target;
    s.Wallet("Bought " + g.Stand->GetCarName(target), session);
    // Taking the owned car on the stand makes it the selected one; closing puts the selected car back.
    g.Cars->OnSelectButton();
    g.Cars->OnBackButtonClick();
    s.WaitUntil(settled);
    Engine::Debug::Log("[GarageScript] Selected car " + std::to_string(session.SelectedCarIndex()) + " (" +
                       g.Stand->GetCarName(session.SelectedCarIndex()) + ")");
    if (session.SelectedCarIndex() != target) s.Fail("The bought car is not the selected one");
    return true;
}

// Goes from the hub to the body-kit screen, picks the front bumper tab, then buys one fixed
// variant. An owned or too expensive variant is a skip, and the screen is closed again before
// returning.
void FitBodyKit(Session& s, GarageScene& g, GameSession& session, GarageScriptResult& result) {
    constexpr auto type = Client::BodyPartsType::FrontBumper;
    constexpr int variant = 1;
    g.Windows->OpenWindow<::CarParkingWindowView>();
    g.Hub->BodyKitsButtonClick();
    s.Seconds(0.7); // past the screen's delayed tile subscription
    BodyPartDetailView* tab = nullptr;
    if (CategoryPanelView* panel = g.BodyKits->_categoryPanelView.Get())
        for (const auto& ref : panel->SpawnedDetailViews())
            if (ref && ref->BodyPartsType == type) tab = ref.Get();
    if (tab == nullptr) {
        s.Fail("No front bumper tab on the body-kit screen");
        return;
    }
    tab->OnButtonClick();
    s.Frames(2);
    // Read only after the tab click and two frames, so that the tiles belong to the front bumper
    // and not to the tab shown before.
    const auto& tiles = g.BodyKits->StyleViewItems();
    if (tiles.size() <= static_cast<std::size_t>(variant) || !tiles[variant]) {
        s.Fail("No front bumper variant " + std::to_string(variant));
        return;
    }
    if (tiles[variant]->IsOwned) {
        s.Skip("the front bumper: variant " + std::to_string(variant) + " is owned already");
        g.BodyKits->OnBackButtonClick();
        s.Frames(3);
        return;
    }
    if (tiles[variant]->Cost > session.Coins()) {
        s.Skip("the front bumper: variant " + std::to_string(variant) + " costs " + std::to_string(tiles[variant]->Cost) +
               ", the wallet holds " + std::to_string(session.Coins()) + " coins");
        g.BodyKits->OnBackButtonClick();
        s.Frames(3);
        return;
    }
    // The tile click chooses the variant and the buy button then opens the checkout for it, so the
    // order matters.
    tiles[variant]->OnBodyPartButtonClick();
    g.BodyKits->OnBuyButtonClick();
    if (!s.AnswerYes()) s.Fail("No body-kit checkout popup");
    const bool owned = session.SavedBodyPartContainer() != nullptr &&
                       session.SavedBodyPartContainer()->ContainsBodyPart(type, variant);
    if (!owned) s.Fail("Front bumper " + std::to_string(variant) + " was not delivered");
    // Taken from the session rather than from the variant asked for, so after a failed purchase it
    // reports the bumper that is really selected.
    result.FittedFrontBumper = session.SelectedFrontBumperIndex();
    s.Wallet("Body kit: front bumper " + std::to_string(result.FittedFrontBumper) + " fitted", session);
    g.BodyKits->OnBackButtonClick();
    s.Frames(3);
}

void FitRim(Session& s, GarageScene& g, GameSession& session, GarageScriptResult& result) {
    g.Windows->OpenWindow<::CarParkingWindowView>();
    g.Hub->RimsButtonClick();
    // The screen's tabs answer a second after it opened.
    s.Seconds(1.2);
    // The screen opens on the style of the fitted rim; the other style tabs show the rest.
    auto buyable = [&]() -> RimsViewItem* {
        // Accepts only visible, unlocked, unowned tiles. The active coin image limits the choice
        // to coin prices, because Cost is compared with the coins alone.
        for (const auto& ref : g.Rims->SpawnedRimsViewItems())
            if (ref && ref->GetSceneObject().ActiveSelf() && !ref->IsOwned && !ref->IsLock &&
                ref->_coinImage && ref->_coinImage->GetSceneObject().ActiveSelf() && ref->Cost <= session.Coins())
                return ref.Get();
        return nullptr;
    };
    RimsViewItem* pick = buyable();
    if (pick == nullptr)
        if (RimsCategoryPanel* panel = g.Rims->_rimsCategoryPanel.Get())
            for (const auto& style : panel->SpawnedStyleViews()) {
                if (!style) continue;
                style->OnButtonClick();
                s.Frames(2);
                // Stops at the first style with a suitable rim, which leaves that style's tiles on
                // screen for the click below. If no style has one, pick stays null.
                if ((pick = buyable()) != nullptr) break;
            }
    if (pick == nullptr) {
        s.Skip("the rim: no rim that is not owned costs " + std::to_string(session.Coins()) + " coins or less");
        g.Rims->OnBackButtonClick();
        s.Frames(3);
        return;
    }
    // Kept as a number before buying, so the ownership check after the popup need not touch the
    // tile again.
    const int rim = pick->GetIndex();
    pick->OnRimsButtonClick();
    g.Rims->OnBuyButtonClick();
    if (!s.AnswerYes()) s.Fail("No rims checkout popup");
    s.Frames(3);
    if (session.SavedCarContainer() == nullptr || !session.SavedCarContainer()->IsRimsContains(rim))
        s.Fail("Rim " + std::to_string(rim) + " was not bought: the wallet holds " + std::to_string(session.Coins()) + " coins");
    result.FittedRim = session.SelectedRimsIndex();
    s.Wallet("Rims: rim " + std::to_string(result.FittedRim) + " fitted", session);
    g.Rims->OnBackButtonClick();
    s.Frames(3);
}

void BuyTuning(Session& s, GarageScene& g, GameSession& session, GarageScriptResult& result) {
    g.Windows->OpenWindow<::CarParkingWindowView>();
    g.Hub->TuningButtonClick();
    s.Frames(3);
    const auto kind = PerformanceName::Engine;
    // Remembered for the check after the purchase, which wants exactly one level more: from 2 the
    // engine must read 3.
    const int before = g.Tuning->GetLevelForPerformance(kind);
    const auto& rows = g.Tuning->PerformanceViewItems();
    // The enum value doubles as the row's position in the list, so both the size and the entry
    // itself are checked before it is dereferenced.
    if (rows.size() <= static_cast<std::size_t>(kind) || !rows[static_cast<std::size_t>(kind)]) {
        s.Fail("No engine row on the tuning screen");
        return;
    }
    PerformanceViewItem& row = *rows[static_cast<std::size_t>(kind)];
    if (row.Level() >= row.MaxLevel() || row.Cost > session.Coins()) {
        s.Skip(row.Level() >= row.MaxLevel() ? "the engine level: the engine is at its top level " + std::to_string(row.Level())
                                             : "the engine level: it costs " + std::to_string(row.Cost) +
                                                   ", the wallet holds " + std::to_string(session.Coins()) + " coins");
        g.Tuning->OnBackButtonClick();
        s.Frames(3);
        return;
    }
    row.OnItemButtonClick();
    g.Tuning->OnBuyButtonClick();
    if (!s.AnswerYes()) s.Fail("No tuning popup");
    result.EngineLevel = g.Tuning->GetLevelForPerformance(kind);
    if (result.EngineLevel != before + 1) s.Fail("The engine level did not rise");
    s.Wallet("Tuning: engine level " + std::to_string(result.EngineLevel), session);
    g.Tuning->OnBackButtonClick();
    s.Frames(3);
}

} // namespace

GarageScriptResult GarageScript::Run(Engine::MainLoop& loop, const GarageScriptOptions& options) {
    GarageScriptResult result;
    Session s(loop, options, result);
    GarageScene g = GarageSceneBuilder::Find(loop.GetWorld());
    // Complete covers the windows, stand, screens and panel but not the cameras or the bake
    // system, which this run does not use. The session is tested separately because every step
    // dereferences it.
    if (!g.Complete() || g.Stand->GameSession() == nullptr) {
        s.Fail("No garage scene loaded");
        return result;
    }
    GameSession& session = *g.Stand->GameSession();
    s.Wallet("Start", session);
    if (BuyCar(s, g, session, options, result)) {
        FitBodyKit(s, g, session, result);
        FitRim(s, g, session, result);
        BuyTuning(s, g, session, result);
    }
    result.Coins = session.Coins();
    result.Gems = session.Gems();
    // Worked out after the last step, since any of them may have added a failure. A run in which
    // everything was skipped still counts as Ok.
    result.Ok = result.Failures.empty();
    s.Wallet(result.Ok ? "Done" : "Done with failures", session);
    return result;
}
