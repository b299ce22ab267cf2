/*
 * Acts out adverts from scripted outcomes. Load takes the next outcomes of its kind and stores the
 * advert under a fresh handle, and Show plays the stored outcome once. Loads succeed only after
 * the initialisation answer has run. Posted callbacks work on their own copies, so destroying an
 * advert does not silence a show already started.
 */
#include "platform/EmbeddedAdNetwork.h"

#include "engine/tasks/Scheduler.h"

namespace Platform {

EmbeddedAdNetwork::EmbeddedAdNetwork() : alive_(std::make_shared<int>(0)) {}
EmbeddedAdNetwork::~EmbeddedAdNetwork() = default;

void EmbeddedAdNetwork::Later(std::function<void()> action) {
    Engine::Scheduler* scheduler = Engine::Scheduler::Current();
    if (!scheduler) {
        action();
        return;
    }
    // The weak pointer expires with this object, so a posted action that captured `this` is
    // dropped after destruction. Without a scheduler the action runs before Later returns, so
    // callers finish their own state changes first.
    std::weak_ptr<int> alive = alive_;
    scheduler->Post([alive, action = std::move(action)] {
        if (alive.lock()) action();
    });
}

void EmbeddedAdNetwork::Initialize(AdConsent consent, std::function<void()> onInitialized) {
    consent_ = consent;
    // The answer is stored, not run: initialized_ stays false, and loads keep failing, until
    // CompleteInitialization lets it go.
    pendingInit_ = [this, onInitialized = std::move(onInitialized)] {
        initialized_ = true;
        if (onInitialized) onInitialized();
    };
    if (initAnswers_) CompleteInitialization();
}

void EmbeddedAdNetwork::CompleteInitialization() {
    if (!pendingInit_) return;
    // Emptied before the answer runs, so a second call does nothing and the callback may itself
    // call Initialize again.
    Later(std::exchange(pendingInit_, nullptr));
}

void EmbeddedAdNetwork::ScriptLoad(AdKind kind, AdLoadOutcome outcome, std::string error) {
    loadScripts_[kind].emplace_back(outcome, std::move(error));
}

void EmbeddedAdNetwork::ScriptShow(AdKind kind, AdShowOutcome outcome) { showScripts_[kind].push_back(outcome); }

int EmbeddedAdNetwork::LoadCount(AdKind kind) const {
    auto it = loads_.find(kind);
    return it == loads_.end() ? 0 : it->second;
}

int EmbeddedAdNetwork::ShowCount(AdKind kind) const {
    auto it = shows_.find(kind);
    return it == shows_.end() ? 0 : it->second;
}

void EmbeddedAdNetwork::Load(AdKind kind, const std::string& /*unitId*/, LoadCallback callback) {
    // Counts attempts, including loads that fail or never answer. The queued outcome is likewise
    // used up in each case.
    ++loads_[kind];
    auto outcome = std::make_pair(AdLoadOutcome::Loads, std::string());
    if (auto& script = loadScripts_[kind]; !script.empty()) {
        outcome = script.front();
        script.pop_front();
    }
    if (outcome.first == AdLoadOutcome::NeverAnswers) return;
    // Before initialisation even a load scripted to succeed fails, with its own message; handle 0
    // goes with the error.
    if (outcome.first == AdLoadOutcome::Fails || !initialized_) {
        std::string message = initialized_ ? outcome.second : "The ad network is not initialized.";
        Later([callback, message] {
            if (callback) callback(0, AdError{message});
        });
        return;
    }
    // Drawn at load time because CanShow already depends on it, so ScriptShow must come before the
    // Load it is meant for. With only Skipped queued, the first advert loaded is skipped and the
    // second completes.
    AdShowOutcome show = AdShowOutcome::Completed;
    if (auto& script = showScripts_[kind]; !script.empty()) {
        show = script.front();
        script.pop_front();
    }
    AdHandle handle = ++lastHandle_;
    adverts_[handle] = Advert{kind, show, false, {}};
    Later([callback, handle] {
        if (callback) callback(handle, std::nullopt);
    });
}

bool EmbeddedAdNetwork::CanShow(AdHandle ad) const {
    auto it = adverts_.find(ad);
    return it != adverts_.end() && !it->second.Used && it->second.Outcome != AdShowOutcome::NotReady;
}

void EmbeddedAdNetwork::SetEvents(AdHandle ad, AdEvents events) {
    if (auto it = adverts_.find(ad); it != adverts_.end()) it->second.Events = std::move(events);
}

void EmbeddedAdNetwork::Show(AdHandle ad, std::function<void(const AdReward&)> onReward) {
    auto it = adverts_.find(ad);
    if (it == adverts_.end()) return;
    Advert& advert = it->second;
    AdEvents events = advert.Events;
    // A refused show is not counted. An unknown handle, handled above, gets no callback, since it
    // has no events to report to.
    if (!CanShow(ad)) {
        Later([events] {
            if (events.FailedToShow) events.FailedToShow(AdError{"The ad is not ready."});
        });
        return;
    }
    // Marked before the show is posted, so a second Show of the same advert is refused even if the
    // first has not played yet.
    advert.Used = true;
    ++shows_[advert.Kind];
    AdShowOutcome outcome = advert.Outcome;
    bool rewarded = advert.Kind == AdKind::Rewarded;
    AdReward reward = reward_;
    Later([events, outcome, rewarded, reward, onReward] {
        if (outcome == AdShowOutcome::Failed) {
            if (events.FailedToShow) events.FailedToShow(AdError{"The ad failed to show."});
            return;
        }
        if (events.ImpressionRecorded) events.ImpressionRecorded();
        if (outcome == AdShowOutcome::Completed) {
            if (events.Paid) events.Paid(1000, "USD");
            if (rewarded && onReward) onReward(reward);
        }
        // Comes last, so a Closed handler already knows whether a reward was given. A failed show
        // never gets here.
        if (events.Closed) events.Closed();
    });
}

void EmbeddedAdNetwork::Destroy(AdHandle ad) { adverts_.erase(ad); }

} // namespace Platform
