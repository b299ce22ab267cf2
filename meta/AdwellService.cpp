/*
 * Keeps a loaded ad ready for each kind and turns the network's callbacks into tasks and events.
 * Loads go through Load, whose callback either stores the ad and hooks up its events or schedules
 * a retry; an ad that closes or fails to show empties its slot and starts the next load. _show
 * holds the one rewarded show in progress, from the request until close, failure or destruction.
 * Callbacks that touch the component hold a weak reference to _alive and do nothing once that
 * token is gone. Nothing loads or shows before the network has reported that it is initialised.
 */
#include "meta/AdwellService.h"

#include <algorithm>
#include <exception>

#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"

namespace {

Platform::AdNetwork* defaultNetwork = nullptr;

const char* Word(Platform::AdKind kind) { return kind == Platform::AdKind::Rewarded ? "Rewarded" : "Interstitial"; }

} // namespace

AdwellService::AdwellService() : _network(defaultNetwork), _alive(std::make_shared<int>(0)) {}

// A copy shares the consent and the network but gets its own token and empty placements, so it
// must be initialised itself and callbacks of the original stay tied to the original.
AdwellService::AdwellService(const AdwellService& other)
    : Engine::Component(other), _consent(other._consent), _network(other._network), _alive(std::make_shared<int>(0)) {}

AdwellService::~AdwellService() = default;

void AdwellService::SetDefaultNetwork(Platform::AdNetwork* network) { defaultNetwork = network; }

Engine::Task<bool> AdwellService::InitializeAsync() {
    if (_isInitialized) co_return true;
    try {
        if (!_network) throw std::runtime_error("no ad network on this device");
        _waitEnded = false;
        Platform::AdConsent consent = _consent.value_or(Platform::AdConsent{false, false});
        std::weak_ptr<int> alive = _alive;
        // The answer may come during the wait below or after it. During the wait it only sets the
        // flag and the waiting coroutine does the loading; after it, _waitEnded tells this
        // callback to load.
        _network->Initialize(consent, [this, alive] {
            if (!alive.lock()) return;
            _isInitialized = true;
            Engine::Debug::Log("[AdwellService] Initialized successfully");
            // Nobody waits any more: load here, or the placements would stay empty for the run.
            if (_waitEnded) {
                LoadRewardedAd();
                LoadInterstitialAd();
            }
        });
        double elapsed = 0.0;
        // Time is counted in delays of 100 ms, so the limit of 10 seconds is about 100 rounds. The
        // token is checked after each pause, before any member is read again.
        while (!_isInitialized && elapsed < InitializationTimeoutSeconds) {
            co_await Engine::Delay(100);
            if (!alive.lock()) co_return false;
            elapsed += 0.1;
        }
        if (!_isInitialized) {
            _waitEnded = true;
            co_return false;
        }
        LoadRewardedAd();
        LoadInterstitialAd();
        co_return true;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[AdwellService] Initialization failed: ") + e.what());
    }
    co_return false;
}

void AdwellService::Load(Platform::AdKind kind) {
    if (!_network || !_isInitialized) return;
    Placement& placement = Of(kind);
    // One load per kind at a time: a retry that comes due while a reload after a close is still
    // running ends here.
    if (placement.Loading) return;
    placement.Loading = true;
    std::weak_ptr<int> alive = _alive;
    const char* unit = kind == Platform::AdKind::Rewarded ? RewardedAdUnitId : InterstitialAdUnitId;
    _network->Load(kind, unit, [this, alive, kind](Platform::AdHandle ad, const std::optional<Platform::AdError>& error) {
        if (!alive.lock()) return;
        Placement& p = Of(kind);
        p.Loading = false;
        // A zero handle counts as a failure even when the network gives no error.
        if (error || ad == 0) {
            if (error) Engine::Debug::LogError(std::string("[AdwellService] ") + Word(kind) + " ad failed to load: " + error->Message);
            else Engine::Debug::LogError(std::string("[AdwellService] ") + Word(kind) + " ad failed to load");
            // This failure waits the current pause and the next one twice as long: 2000, 4000,
            // 8000 and so on, with 64000 from the sixth failure in a row. A successful load goes
            // back to 2000.
            const int delay = p.NextRetryMs;
            p.NextRetryMs = std::min(p.NextRetryMs * 2, MaxRetryMs);
            RetryLater(kind, delay).Forget();
            return;
        }
        // An ad still in the slot is released before it is replaced, unless the network handed
        // back the same handle.
        if (p.Ad != 0 && p.Ad != ad) _network->Destroy(p.Ad);
        p.Ad = ad;
        p.NextRetryMs = FirstRetryMs;
        Register(kind, ad);
        Engine::Debug::Log(std::string("[AdwellService] ") + Word(kind) + " ad loaded successfully");
    });
}

Engine::Task<void> AdwellService::RetryLater(Platform::AdKind kind, int delayMs) {
    std::weak_ptr<int> alive = _alive;
    co_await Engine::Delay(delayMs);
    // The component may have been destroyed during the pause, so the token is checked before Load
    // touches it.
    if (!alive.lock()) co_return;
    Load(kind);
}

void AdwellService::Register(Platform::AdKind kind, Platform::AdHandle ad) {
    const std::string word = Word(kind);
    std::weak_ptr<int> alive = _alive;
    Platform::AdEvents events;
    // The handlers that only log capture the word by value and need no token; those that change
    // the slot or the show check it first.
    events.Paid = [word](std::int64_t value, const std::string& currency) {
        Engine::Debug::Log("[AdwellService] " + word + " ad paid: " + std::to_string(value) + " " + currency);
    };
    events.ImpressionRecorded = [word] { Engine::Debug::Log("[AdwellService] " + word + " ad impression recorded"); };
    events.Clicked = [word] { Engine::Debug::Log("[AdwellService] " + word + " ad clicked"); };
    events.Closed = [this, alive, kind, word] {
        if (!alive.lock()) return;
        Engine::Debug::Log("[AdwellService] " + word + " ad closed");
        // The slot is emptied before the reload, so IsAdReady says no in between and the next load
        // does not destroy the handle that has just closed.
        Of(kind).Ad = 0;
        // After an earned reward this only clears _show; without one it reports the early close.
        if (kind == Platform::AdKind::Rewarded) EndRewardedShow(false, {});
        Load(kind);
    };
    events.FailedToShow = [this, alive, kind, word](const Platform::AdError& error) {
        if (!alive.lock()) return;
        Engine::Debug::LogError("[AdwellService] " + word + " ad failed to show: " + error.Message);
        Of(kind).Ad = 0;
        if (kind == Platform::AdKind::Rewarded) EndRewardedShow(true, error.Message);
        Load(kind);
    };
    _network->SetEvents(ad, std::move(events));
}

// A show that ends without its reward: the caller hears false and the facade hears why.
void AdwellService::EndRewardedShow(bool failed, const std::string& error) {
    if (!_show || _show->Rewarded) {
        _show.reset();
        return;
    }
    // The show is moved out and _show cleared before the events go out, so listeners already find
    // no show in progress. The waiting caller is answered last.
    RewardedShow show = std::move(*_show);
    _show.reset();
    AdResult result{false, AdType::Rewarded, show.Item, failed ? error : std::string("Closed before the reward")};
    if (failed) AdFailed.Invoke(result);
    else AdCompleted.Invoke(result);
    show.Done.TrySetResult(false);
}

Engine::Task<bool> AdwellService::ShowRewardedAdAsync(ShopItemData rewardItem) {
    if (!_isInitialized) {
        Engine::Debug::LogWarning("[AdwellService] Not initialized");
        co_return false;
    }
    Placement& placement = Of(Platform::AdKind::Rewarded);
    // A second rewarded request is refused while _show is set, which lasts until the ad closes,
    // even after the reward. A new load is asked for only when the slot is empty.
    if (placement.Ad == 0 || !_network->CanShow(placement.Ad) || _show) {
        Engine::Debug::LogWarning("[AdwellService] Rewarded ad not ready");
        if (placement.Ad == 0) LoadRewardedAd();
        co_return false;
    }
    _show.emplace();
    _show->Item = rewardItem;
    // The task is taken before Show, because a callback may already clear _show by the time Show
    // returns.
    Engine::Task<bool> done = _show->Done.Task();
    AdStarted.Invoke(AdResult{true, AdType::Rewarded, rewardItem, {}});
    std::weak_ptr<int> alive = _alive;
    _network->Show(placement.Ad, [this, alive](const Platform::AdReward&) {
        // A reward counts once per show; repeats and rewards that arrive after the show has ended
        // are ignored.
        if (!alive.lock() || !_show || _show->Rewarded) return;
        _show->Rewarded = true;
        // Item and completion source are copied first, since an AdCompleted listener may end up
        // clearing _show. The caller's task completes at the reward, not at the close.
        const ShopItemData item = _show->Item;
        Engine::TaskCompletionSource<bool> doneSource = _show->Done;
        AdCompleted.Invoke(AdResult{true, AdType::Rewarded, item, {}});
        doneSource.TrySetResult(true);
        Engine::Debug::Log("[AdwellService] Rewarded ad completed, reward: " + std::to_string(item.Amount));
    });
    co_return co_await done;
}

Engine::Task<bool> AdwellService::ShowInterstitialAdAsync() {
    if (!_isInitialized) {
        Engine::Debug::LogWarning("[AdwellService] Not initialized");
        co_return false;
    }
    Placement& placement = Of(Platform::AdKind::Interstitial);
    if (placement.Ad == 0 || !_network->CanShow(placement.Ad)) {
        Engine::Debug::LogWarning("[AdwellService] Interstitial ad not ready");
        if (placement.Ad == 0) LoadInterstitialAd();
        co_return false;
    }
    AdStarted.Invoke(AdResult{true, AdType::Interstitial, std::nullopt, {}});
    _network->Show(placement.Ad);
    // True means the show was requested, not that it was seen to the end. A later failure is
    // logged and followed by a reload, without AdFailed.
    co_return true;
}

bool AdwellService::IsAdReady(AdType adType) const {
    if (!_isInitialized || !_network || adType == AdType::Banner) return false;
    // Looked up with find, because Of would insert a missing placement and cannot be called from a
    // const method.
    auto it = _placements.find(adType == AdType::Rewarded ? Platform::AdKind::Rewarded : Platform::AdKind::Interstitial);
    return it != _placements.end() && it->second.Ad != 0 && _network->CanShow(it->second.Ad);
}

void AdwellService::OnDestroy() {
    // Replacing the token first makes earlier callbacks and waiting coroutines give up, including
    // events the network may raise while the ads are destroyed below. A caller still waiting for a
    // reward then gets false instead of waiting on.
    _alive = std::make_shared<int>(0);
    if (_show) _show->Done.TrySetResult(false);
    _show.reset();
    if (!_network) return;
    for (auto& [kind, p] : _placements)
        if (p.Ad != 0) _network->Destroy(p.Ad);
    _placements.clear();
}
