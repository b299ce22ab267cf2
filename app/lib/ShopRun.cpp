#include "app/lib/ShopRun.h"

#include <string>
#include <vector>

#include "app/lib/Options.h"
#include "core/GameSession.h"
#include "engine/core/Object.h"
#include "engine/format/CultureInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Clock.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "meta/AdwellService.h"
#include "meta/CorvuIAPService.h"
#include "meta/MonetizationSystem.h"
#include "meta/monetization/LocalizedPriceUtil.h"
#include "meta/monetization/RemoteConfigServiceController.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/MainSettingSystem.h"
#include "ui/PopupSystem.h"
#include "ui/ShopWindowView.h"

namespace Vantor {

namespace {

void Say(const std::string& line) { Engine::Debug::Log("[Shop] " + line); }

std::string Wallet(const GameSession& s) {
    return "coins " + std::to_string(s.Coins()) + ", gems " + std::to_string(s.Gems());
}

const char* Name(ShopCategory c) {
    switch (c) {
    case ShopCategory::Coins: return "Coins";
    case ShopCategory::Gems: return "Gems";
    case ShopCategory::Exclusive: return "Exclusive";
    case ShopCategory::RewardedAd: return "RewardedAd";
    case ShopCategory::SpecialOffer: return "SpecialOffer";
    }
    return "?";
}

// A tile's price: the store's text, else the catalogue's tenge price.
std::string PriceOf(const MonetizationSystem& shop, const ShopItemData& item) {
    std::string price = shop.GetLocalizedPrice(item.ProductId);
    if (price.empty() && item.Price >= 1)
        price = Utils::Price::LocalizedPriceUtil::FallbackPrice(item.Price, Engine::CultureInfo::Current());
    return price;
}

template <typename Done>
bool StepUntil(const ShopRunContext& context, double seconds, Done done) {
    for (double t = 0; t < seconds && !done(); t += 1.0 / 60.0) context.Step();
    return done();
}

} // namespace

int RunShop(const ShopRequest& request, const ShopRunContext& context) {
    MonetizationSystem* shop = Engine::Object::FindInScene<MonetizationSystem>(true);
    GameSession* session = GameSession::Instance();
    if (!shop || !session || !shop->PurchaseService()) {
        Engine::Debug::LogError("[Shop] The shop services are not running");
        return 1;
    }
    if (!StepUntil(context, 45.0, [&] { return shop->IsInitialized(); })) {
        Engine::Debug::LogError("[Shop] The shop did not start: " + shop->GetInitializationStatus());
        return 1;
    }
    Say(shop->GetInitializationStatus());

    // The sales of the remote configuration, applied to the catalogue's exclusive items.
    RemoteConfigServiceController sales(context.Remote, nullptr);
    bool salesArrived = false;
    sales.CarEventsUpdated.AddListener([&](std::vector<CarEvent> events) {
        ApplyCarEvents(shop->PurchaseService()->_purchaseData.ExclusiveItem, events);
        salesArrived = true;
    });
    if (context.Remote) {
        auto start = sales.InitializeAsync();
        StepUntil(context, 5.0, [&] { return salesArrived; });
    }

    if (MainSettingSystem* overlay = MainSettingSystem::Instance()) overlay->OpenWindow<ShopWindowView>();
    shop->OpenShop(ShopCategory::Coins);
    context.Step();

    const PurchaseData& data = shop->GetPurchaseData();
    const Engine::DateTime now = Engine::Clock::UtcNow();
    const std::pair<ShopCategory, const std::vector<ShopItemData>*> tabs[] = {
        {ShopCategory::Coins, &data.CoinsItem}, {ShopCategory::Gems, &data.GemsItem}, {ShopCategory::Exclusive, &data.ExclusiveItem}};
    for (const auto& [category, list] : tabs) {
        const std::vector<ShopItemData> shown =
            category == ShopCategory::Exclusive ? VisibleExclusiveItems(*list, now) : *list;
        for (const ShopItemData& item : shown) {
            std::string line = std::string(Name(category)) + " tile \"" + item.Title + "\": " + PriceOf(*shop, item);
            if (item.Amount > 0) line += ", " + std::to_string(item.Amount);
            if (item.DiscountPercent > 0 && item.IsExclusive)
                line += ", -" + std::to_string(item.DiscountPercent) + "% (was " +
                        Utils::Price::LocalizedPriceUtil::BuildExclusiveOriginalLocalizedPrice(PriceOf(*shop, item),
                                                                                               item.DiscountPercent, item.Price) +
                        ")";
            if (item.HasTimer) line += ", sale ends in " + CountdownText(item.EndTime - now);
            if (shop->IsOwned(item)) line += ", owned";
            Say(line);
        }
    }
    for (const ShopItemData& item : data.ExclusiveItem)
        if (item.HasTimer && item.EndTime <= now) Say("Exclusive \"" + item.Title + "\" is off the shelf: its sale has ended");

    // One reward popup per grant, with its own row list.
    int popups = 0;
    const auto rewardListener = shop->OnRewardApplied.AddListener([&](ShopItemData item) {
        ++popups;
        Say("Popup \"IAPReward\" row: " + std::string(Name(item.Category)) + " " + item.Title + " " +
            std::to_string(item.Amount));
        if (PopupSystem* popupSystem = PopupSystem::Instance()) popupSystem->Show("IAPReward");
    });

    int exitCode = 0;
    if (data.CoinsItem.empty()) {
        Engine::Debug::LogError("[Shop] The catalogue has no coin pack");
        exitCode = 1;
    } else {
        const ShopItemData& pack = data.CoinsItem.front();
        Say("Wallet before: " + Wallet(*session));
        Say("Buying \"" + pack.Title + "\" (" + pack.ProductId + ") with the store answering " + request.storeAnswer +
            (request.stopBeforeDelivery ? ", stopping after the payment" : ""));
        const int before = session->Coins();
        auto started = shop->PurchaseProductAsync(pack);
        StepUntil(context, 2.0, [&] { return started.IsCompleted(); });
        for (int i = 0; i < 30; ++i) context.Step();
        const bool delivered = session->Coins() == before + pack.Amount;
        Say(std::string("Purchase ") + (delivered ? "delivered" : "not delivered") + "; wallet after: " + Wallet(*session));
        if (request.stopBeforeDelivery) {
            Say("Stopped between payment and delivery: the next run delivers it");
            shop->OnRewardApplied.RemoveListener(rewardListener);
            Engine::Preferences::Save();
            return delivered ? 1 : 0;
        }
        if (request.storeAnswer == "success" && !delivered) exitCode = 1;
        if (request.storeAnswer != "success" && delivered) exitCode = 1;
    }

    // The daily chain: the day's resets first, then the open item.
    shop->TryAutoResetRewardItems(data.RewardItem);
    shop->ResetAllRewardItemsIfNeeded(data.RewardItem);
    const int active = shop->ActiveRewardItemIndex();
    if (active < 0 || active >= static_cast<int>(data.RewardItem.size())) {
        Say("Rewarded adverts: every item of today's chain was watched");
    } else {
        const ShopItemData& advert = data.RewardItem[active];
        Say("Watching the rewarded advert of \"" + advert.Title + "\" (" + std::to_string(advert.Amount) + ")");
        const int coins = session->Coins(), gems = session->Gems();
        auto watched = shop->ShowRewardedAdAsync(advert);
        StepUntil(context, 5.0, [&] { return watched.IsCompleted(); });
        const bool earned = watched.IsCompleted() && watched.Result();
        Say(std::string("Advert ") + (earned ? "rewarded" : "not rewarded") + ": coins " + std::to_string(coins) + " -> " +
            std::to_string(session->Coins()) + ", gems " + std::to_string(gems) + " -> " + std::to_string(session->Gems()));
        for (size_t i = 0; i < data.RewardItem.size(); ++i)
            Say("Chain item " + std::to_string(i) + " \"" + data.RewardItem[i].Title + "\": " +
                (shop->GetRewardItemLockState(data.RewardItem[i].AdsItem.Id) ? "locked" : "open"));
        if (!earned) exitCode = 1;
    }
    shop->OnRewardApplied.RemoveListener(rewardListener);
    Say("Reward popups shown: " + std::to_string(popups));
    Engine::Preferences::Save();
    Say("Saved");
    return exitCode;
}

} // namespace Vantor
