#pragma once
// The ad network service: one rewarded and one interstitial placement. It starts the network with
// the player's consent (non-personalised adverts without one), keeps one loaded advert of each
// kind, retrying failed loads with a growing pause, and reports a rewarded show's start, its
// earned reward, a close without reward (AdCompleted false) and a failed show (AdFailed). A
// component of the object template "AdwellSystem".
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/catalog/PurchaseData.h"
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/UiEvent.h"
#include "meta/monetization/MonetizationRecords.h"
#include "platform/AdNetwork.h"

class AdwellService : public Engine::Component {
public:
    static constexpr double InitializationTimeoutSeconds = 10.0;
    static constexpr const char* RewardedAdUnitId = "vantor-rewarded-main";
    static constexpr const char* InterstitialAdUnitId = "vantor-interstitial-main";
    // The pause before the first retry of a failed load; it doubles up to the maximum.
    static constexpr int FirstRetryMs = 2000;
    static constexpr int MaxRetryMs = 64000;

    AdwellService();
    AdwellService(const AdwellService& other);
    ~AdwellService() override;

    // The network the templates made from now on use (not owned).
    static void SetDefaultNetwork(Platform::AdNetwork* network);
    void Constructor(Platform::AdNetwork* network) { _network = network; }

    // The player's answer; without one, only non-personalised adverts are asked for.
    std::optional<Platform::AdConsent> _consent;

    Engine::UiEvent<AdResult> AdCompleted;
    Engine::UiEvent<AdResult> AdFailed;
    Engine::UiEvent<AdResult> AdStarted;

    Engine::Task<bool> InitializeAsync();
    bool IsInitialized() const { return _isInitialized; }
    Engine::Task<bool> ShowRewardedAdAsync(ShopItemData rewardItem);
    Engine::Task<bool> ShowInterstitialAdAsync();
    bool IsAdReady(AdType adType) const;
    void LoadRewardedAd() { Load(Platform::AdKind::Rewarded); }
    void LoadInterstitialAd() { Load(Platform::AdKind::Interstitial); }

    void OnDestroy() override;

private:
    struct Placement {
        Platform::AdHandle Ad = 0;
        bool Loading = false;
        int NextRetryMs = FirstRetryMs;
    };
    struct RewardedShow {
        Engine::TaskCompletionSource<bool> Done;
        ShopItemData Item;
        bool Rewarded = false;
    };

    void Load(Platform::AdKind kind);
    void Register(Platform::AdKind kind, Platform::AdHandle ad);
    Engine::Task<void> RetryLater(Platform::AdKind kind, int delayMs);
    void EndRewardedShow(bool failed, const std::string& error);
    Placement& Of(Platform::AdKind kind) { return _placements[kind]; }

    Platform::AdNetwork* _network = nullptr; // not owned
    bool _isInitialized = false;
    bool _waitEnded = false; // the start-up wait gave up; a late answer loads on its own
    std::map<Platform::AdKind, Placement> _placements;
    std::optional<RewardedShow> _show;
    std::shared_ptr<int> _alive;
};
