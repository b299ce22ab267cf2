/*
 * Plays through the shop by pressing its real buttons and reports what the labels and the wallet
 * then show. RunShop waits for the services, opens the window from the menu, goes through the
 * tabs, buys the first coin pack, watches an advert and ends with the side widget. Nothing moves
 * unless context.Step runs, so each press is followed by frames before its effect is read. Success
 * is judged by the change in GameSession's coins and gems, not by what the store says.
 */
#include "app/lib/ShopRun.h"

#include <string>
#include <vector>

#include "app/lib/Options.h"
#include "core/GameSession.h"
#include "core/catalog/SubscribeData.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/MonetizationSystem.h"
#include "meta/monetization/MonetizationABTesting.h"
#include "meta/shop/ShopItemView.h"
#include "meta/shop/ui/SideWidgetView.h"
#include "meta/shop/ui/SubscribePanelView.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/BasePopUpItem.h"
#include "ui/MainMenuWindowController.h"
#include "ui/MainSettingSystem.h"
#include "ui/ShopWindowView.h"
#include "ui/TimerView.h"
#include "core/ITimeService.h"
#include "engine/io/Clock.h"

namespace Vantor {

namespace {

void Say(const std::string& line) { Engine::Debug::Log("[Shop] " + line); }

std::string Wallet(const GameSession& s) {
    return "coins " + std::to_string(s.Coins()) + ", gems " + std::to_string(s.Gems());
}

std::string TextOf(const Engine::Ref<Engine::Text>& text) { return text ? text->GetText() : std::string(); }
// Looks at the object's own switch, not at its parents, so a part of a hidden window can still
// count as shown.
bool Shown(const Engine::Ref<Engine::SceneObject>& object) { return object && object->ActiveSelf(); }

// Waits in steps of 1/60 second by count, whatever time a frame really took: 5 seconds are about
// 300 frames. The condition is tested before each frame, so one that already holds costs none. It
// is asked once more for the result and must therefore be free of side effects.
template <typename Done>
bool StepUntil(const ShopRunContext& context, double seconds, Done done) {
    for (double t = 0; t < seconds && !done(); t += 1.0 / 60.0) context.Step();
    return done();
}

void Frames(const ShopRunContext& context, int frames) {
    for (int i = 0; i < frames; ++i) context.Step();
}

// What a player reads on a tile.
std::string TileLine(const std::string& tab, ShopItemView& tile, const MonetizationSystem& shop) {
    // The texts are read from the tile's labels instead of being worked out from the item, so the
    // line shows what the screen shows. The item only decides which labels matter.
    const ShopItemData& item = tile.ItemData();
    std::string line = tab + " tile \"" + item.Title + "\": " + TextOf(tile._priceText);
    if (!item.IsAds && !TextOf(tile._amountWithDiscountText).empty() && !item.IsExclusive)
        line += ", " + TextOf(tile._amountWithDiscountText);
    if (!item.IsAds && Shown(tile._discountObject))
        line += ", " + TextOf(tile._discountText) + " (was " + TextOf(tile._amountWithoutDiscountText) + ")";
    if (Shown(tile._timerObject)) line += ", sale ends in " + TextOf(tile._timerText);
    if (shop.IsOwned(item)) line += ", owned";
    // An advert tile has no owned state to show; whether its button can be pressed tells if its
    // turn in the chain has come.
    if (item.IsAds) line += tile._mainButton && tile._mainButton->IsInteractable() ? ", open" : ", locked";
    return line;
}

// The pointers are not owned. Callers collect them again after pressing a tab, since the tiles
// belong to the tab on show.
std::vector<ShopItemView*> Tiles(const ShopWindowView& window) {
    std::vector<ShopItemView*> tiles;
    for (const auto& ref : window.SpawnedItems())
        if (ShopItemView* t = ref.Get()) tiles.push_back(t);
    return tiles;
}

// The item popups on screen now.
std::vector<BasePopUpItem*> OpenPopups() {
    std::vector<BasePopUpItem*> open;
    if (Engine::World* world = Engine::World::Current())
        for (BasePopUpItem* p : world->FindAllInScene<BasePopUpItem>(false))
            if (!p->GetSceneObject().IsDestroyed()) open.push_back(p);
    return open;
}

// Reads each open popup's rows and confirms it; the number confirmed.
int ConfirmPopups(const ShopRunContext& context, const std::string& key) {
    // The result of the wait is ignored: when no popup comes within a second, the loop below has
    // nothing to do and the count is 0.
    StepUntil(context, 1.0, [] { return !OpenPopups().empty(); });
    int confirmed = 0;
    // Goes over a list taken before the first press, so closing one popup does not disturb the
    // loop.
    for (BasePopUpItem* popup : OpenPopups()) {
        for (const auto& row : popup->Items)
            if (row) {
                std::string line = "Popup \"" + key + "\" row: " + row->ItemName;
                if (!row->ShopItem.Title.empty()) line += " " + row->ShopItem.Title;
                Say(line + " " + std::to_string(row->ItemCost));
            }
        // A popup without a button, or whose button refuses the press, is printed but not counted.
        if (popup->YesButton.Button && popup->YesButton.Button->Press()) ++confirmed;
    }
    Frames(context, 2);
    return confirmed;
}

// False means that the button is missing or refused the press. After a press one frame runs, so
// that callers read the new tab.
bool PressTab(const ShopRunContext& context, const Engine::Ref<Engine::Button>& tab) {
    if (!tab || !tab->Press()) return false;
    Frames(context, 1);
    return true;
}

} // namespace

int RunShop(const ShopRequest& request, const ShopRunContext& context) {
    MonetizationSystem* shop = Engine::Object::FindInScene<MonetizationSystem>(true);
    GameSession* session = GameSession::Instance();
    if (!shop || !session || !shop->PurchaseService()) {
        Engine::Debug::LogError("[Shop] The shop services are not running");
        return 1;
    }
    // The first start gets the longest wait of the run, 45 seconds or about 2700 frames. Later
    // steps rely on the catalogue and the purchase service being ready.
    if (!StepUntil(context, 45.0, [&] { return shop->IsInitialized(); })) {
        Engine::Debug::LogError("[Shop] The shop did not start: " + shop->GetInitializationStatus());
        return 1;
    }
    Say(shop->GetInitializationStatus());
    if (auto* experiments = shop->Experiments()) {
        // Experiments that are not ready after a second do not stop the run; the variants are
        // printed as they stand.
        StepUntil(context, 1.0, [&] { return experiments->IsInitialized(); });
        Say("Experiments: price_test " + experiments->GetVariant("price_test") + ", ad_frequency " +
            experiments->GetVariant("ad_frequency"));
    }

    // From the garage menu, as the player does: the shop button opens the overlay's one window.
    auto* menu = Engine::Object::FindInScene<MainMenuWindowController>(true);
    MainSettingSystem* overlay = MainSettingSystem::Instance();
    // A missing overlay leaves the window null, so the one test below covers both.
    ShopWindowView* window = overlay ? overlay->GetWindow<ShopWindowView>() : nullptr;
    if (!menu || !menu->_shopButton || !window) {
        Engine::Debug::LogError("[Shop] The garage menu has no way into the shop");
        return 1;
    }
    menu->_shopButton->Press();
    // The press itself proves nothing; the window counts as open once it and its parents are
    // active.
    if (!StepUntil(context, 1.0, [&] { return window->GetSceneObject().ActiveInHierarchy(); })) {
        Engine::Debug::LogError("[Shop] The shop window did not open");
        return 1;
    }
    Say("Opened the shop from the menu on \"" + TextOf(window->_titleText) + "\"");
    // The window's own reader brings the sales of the remote configuration.
    if (context.Remote) {
        // One exclusive item with a timer is enough to go on. If none arrives in 5 seconds, the
        // tour continues with the catalogue as it is.
        StepUntil(context, 5.0, [&] {
            for (const ShopItemData& item : shop->GetPurchaseData().ExclusiveItem)
                if (item.HasTimer) return true;
            return false;
        });
    }

    // Holds the addresses of the window's button fields, so each button is read at the time its
    // tab is pressed. The order here is the order of the report.
    const std::pair<const char*, Engine::Ref<Engine::Button>*> tabs[] = {{"Coins", &window->_coinsTabButton},
                                                                         {"Gems", &window->_gemsTabButton},
                                                                         {"Exclusive", &window->_exclusiveTabButton},
                                                                         {"RewardedAd", &window->_rewardTabButton}};
    for (const auto& [name, button] : tabs) {
        if (!PressTab(context, *button)) {
            Engine::Debug::LogError(std::string("[Shop] No tab ") + name);
            return 1;
        }
        // The title is read after the press, so it names the tab the window really shows. The
        // countdown is added only while the timer view is switched on.
        Say(std::string("Tab \"") + TextOf(window->_titleText) + "\"" +
            (window->_timerView && window->_timerView->GetSceneObject().ActiveSelf()
                 ? ", next chain in " + TextOf(window->_timerView->_timerText)
                 : std::string()));
        for (ShopItemView* tile : Tiles(*window)) Say(TileLine(name, *tile, *shop));
        // Ended sales are looked up in the purchase data, because the tiles alone would not tell
        // why an item is absent. An end time equal to the present moment counts as ended.
        if (std::string(name) == "Exclusive")
            for (const ShopItemData& item : shop->GetPurchaseData().ExclusiveItem)
                if (item.HasTimer && item.EndTime <= Engine::Clock::UtcNow())
                    Say("Exclusive \"" + item.Title + "\" is off the shelf: its sale has ended");
    }

    int popups = 0;
    int exitCode = 0;
    // The tour above ended on the advert tab, so the coin tab has to be shown again before its
    // tiles are collected.
    PressTab(context, window->_coinsTabButton);
    std::vector<ShopItemView*> packs = Tiles(*window);
    if (packs.empty()) {
        Engine::Debug::LogError("[Shop] The catalogue has no coin pack");
        exitCode = 1;
    } else {
        // A copy, because the amount and the title are still needed after the press, when the
        // purchase may have changed the tiles.
        const ShopItemData pack = packs.front()->ItemData();
        Say("Wallet before: " + Wallet(*session));
        Say("Buying \"" + pack.Title + "\" (" + pack.ProductId + ") through its tile with the store answering " +
            request.storeAnswer + (request.stopBeforeDelivery ? ", stopping after the payment" : ""));
        const int before = session->Coins();
        packs.front()->_mainButton->Press();
        // The purchase gets a fixed 30 frames, not a wait for a change, because a cancelled or
        // declined one changes nothing that could be waited for.
        Frames(context, 30);
        // The amount must match exactly: with 500 coins and a pack of 100, only 600 counts as
        // delivered.
        const bool delivered = session->Coins() == before + pack.Amount;
        Say(std::string("Purchase ") + (delivered ? "delivered" : "not delivered") + "; wallet after: " + Wallet(*session));
        // In this mode the result is turned round: coins that did arrive mean the stop did not
        // work, so the exit code is 1. The early return leaves out the popups, the adverts and the
        // side widget, and it needs its own save because the one at the end is not reached.
        if (request.stopBeforeDelivery) {
            Say("Stopped between payment and delivery: the next run delivers it");
            Engine::Preferences::Save();
            return delivered ? 1 : 0;
        }
        popups += ConfirmPopups(context, "IAPReward");
        // Together the two tests demand that coins arrive exactly when the answer is "success". A
        // deferred purchase therefore has to leave the wallet as it was.
        if (request.storeAnswer == "success" && !delivered) exitCode = 1;
        if (request.storeAnswer != "success" && delivered) exitCode = 1;
    }

    // The day's advert chain on its tab: the open tile is watched, the next one opens.
    PressTab(context, window->_rewardTabButton);
    // Collected before the advert is watched and used again afterwards to show how the chain moved
    // on.
    std::vector<ShopItemView*> chain = Tiles(*window);
    ShopItemView* open = nullptr;
    for (ShopItemView* tile : chain)
        if (tile->_mainButton && tile->_mainButton->IsInteractable()) {
            open = tile;
            break;
        }
    // A chain that is already used up is a normal state and leaves the exit code alone.
    if (open == nullptr) {
        Say("Rewarded adverts: every item of today's chain was watched");
    } else {
        const ShopItemData advert = open->ItemData();
        Say("Watching the rewarded advert of \"" + advert.Title + "\" (" + std::to_string(advert.Amount) + ")");
        // Both currencies are noted, because the item may pay in either; a change in one of them
        // ends the wait early.
        const int coins = session->Coins(), gems = session->Gems();
        open->_mainButton->Press();
        StepUntil(context, 5.0, [&] { return session->Coins() != coins || session->Gems() != gems; });
        const bool earned = session->Coins() != coins || session->Gems() != gems;
        Say(std::string("Advert ") + (earned ? "rewarded" : "not rewarded") + ": coins " + std::to_string(coins) + " -> " +
            std::to_string(session->Coins()) + ", gems " + std::to_string(gems) + " -> " + std::to_string(session->Gems()));
        popups += ConfirmPopups(context, "IAPReward");
        for (size_t i = 0; i < chain.size(); ++i) {
            // The buttons are asked again after the reward, so the lines show the chain's new
            // state, not the one the open tile was chosen from.
            const bool pressable = chain[i]->_mainButton && chain[i]->_mainButton->IsInteractable();
            Say("Chain item " + std::to_string(i) + " \"" + chain[i]->ItemData().Title + "\": " + (pressable ? "open" : "locked"));
            if (pressable) Say("Next in the chain: \"" + chain[i]->ItemData().Title + "\"");
        }
        // An advert that paid nothing within the 5 seconds fails the run, but the remaining steps
        // still run.
        if (!earned) exitCode = 1;
    }
    Say("Reward popups shown: " + std::to_string(popups));

    // The garage's side widget beside the menu.
    if (SideWidgetView* widget = Engine::Object::FindInScene<SideWidgetView>(true)) {
        // Closes the shop window, so that what the widget's advert button opens below is its own
        // doing.
        if (overlay) overlay->CloseAlLWindows();
        for (const auto& ref : widget->_swipeExclusiveItems)
            if (SwipeExclusiveItemView* card = ref.Get()) {
                std::string line = "Side widget card \"" + card->ItemData().Title + "\": " + TextOf(card->_priceLabel);
                if (card->_discountPanel && card->_discountPanel->ActiveSelf())
                    line += ", " + TextOf(card->_discountLabel) + " off (was " + TextOf(card->_oldPriceLabel) + ")";
                Say(line + ", " + TextOf(card->_timerLabel));
            }
        for (const auto& ref : widget->_swipeTaskItems)
            if (SwipeTaskItemView* card = ref.Get())
                Say("Side widget task \"" + TextOf(card->_title) + "\": " + TextOf(card->_progressLabel));
        if (widget->_adsButton && widget->_adsButton->Press()) {
            Frames(context, 1);
            Say("Side widget advert button: the shop shows \"" + TextOf(window->_titleText) + "\"");
        }
        if (widget->_subscribeButton && widget->_subscribeButton->Press()) {
            Frames(context, 1);
            // The panel may be gone; the loop below then gets an empty list and nothing is
            // pressed.
            SubscribePanelView* panel = widget->_subscribePanel.Get();
            SubscribeItemView* toPress = nullptr;
            for (const auto& ref : panel ? panel->Rows() : std::vector<Engine::Ref<SubscribeItemView>>{})
                if (SubscribeItemView* row = ref.Get()) {
                    const bool done = row->Item().IsCompleted();
                    Say("Follow-link offer " + row->Item().MessageURL + ": " + (done ? "done" : "open") + ", reward " +
                        TextOf(row->_rewardLabel));
                    // Remembers the first offer that is still open. The press waits until all rows
                    // have been printed, so the list shows the state before it.
                    if (!done && toPress == nullptr) toPress = row;
                }
            if (toPress != nullptr) {
                const SubscribeItem offer = toPress->Item();
                const std::string before = Wallet(*session);
                toPress->_button->Press();
                // ConfirmPopups waits up to a second of its own, so the reward popup has up to 3
                // seconds in all.
                StepUntil(context, 2.0, [] { return !OpenPopups().empty(); });
                ConfirmPopups(context, "Reward");
                Say("Followed " + offer.MessageURL + ": " + (offer.IsCompleted() ? "paid and done" : "not paid") +
                    "; wallet " + before + " -> " + Wallet(*session));
            }
            if (panel) panel->Hide();
        }
    }
    Engine::Preferences::Save();
    Say("Saved");
    // The side widget adds nothing to the exit code; it reflects the coin pack and the advert.
    return exitCode;
}

} // namespace Vantor
