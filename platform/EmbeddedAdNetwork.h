#pragma once
// The embedded ad network with scripted outcomes: initialisation answers (or never does), loads
// succeed or fail, and shows end as completed (paid, impression, reward, closed), skipped
// (impression, closed, no reward), failed (failed-to-show) or not ready. Queued outcomes are used
// in order, per kind; the defaults are a successful load and a completed show. Callbacks are
// posted to the current scheduler (inline without one).
#include <deque>
#include <map>
#include <memory>

#include "platform/AdNetwork.h"

namespace Platform {

enum class AdLoadOutcome { Loads, Fails, NeverAnswers };
enum class AdShowOutcome { Completed, Skipped, Failed, NotReady };

class EmbeddedAdNetwork final : public AdNetwork {
public:
    EmbeddedAdNetwork();
    ~EmbeddedAdNetwork() override;

    void SetInitializeAnswers(bool answers) { initAnswers_ = answers; }
    // Runs an initialisation held back by SetInitializeAnswers(false).
    void CompleteInitialization();
    void ScriptLoad(AdKind kind, AdLoadOutcome outcome, std::string error = "No fill");
    void ScriptShow(AdKind kind, AdShowOutcome outcome);
    void SetReward(AdReward reward) { reward_ = std::move(reward); }

    bool IsInitialized() const { return initialized_; }
    const std::optional<AdConsent>& Consent() const { return consent_; }
    int LoadCount(AdKind kind) const;
    int ShowCount(AdKind kind) const;

    void Initialize(AdConsent consent, std::function<void()> onInitialized) override;
    void Load(AdKind kind, const std::string& unitId, LoadCallback callback) override;
    bool CanShow(AdHandle ad) const override;
    void SetEvents(AdHandle ad, AdEvents events) override;
    void Show(AdHandle ad, std::function<void(const AdReward&)> onReward = {}) override;
    void Destroy(AdHandle ad) override;

private:
    struct Advert {
        AdKind Kind;
        AdShowOutcome Outcome;
        bool Used = false;
        AdEvents Events;
    };
    void Later(std::function<void()> action);

    bool initAnswers_ = true;
    bool initialized_ = false;
    std::function<void()> pendingInit_;
    std::optional<AdConsent> consent_;
    std::map<AdKind, std::deque<std::pair<AdLoadOutcome, std::string>>> loadScripts_;
    std::map<AdKind, std::deque<AdShowOutcome>> showScripts_;
    std::map<AdHandle, Advert> adverts_;
    std::map<AdKind, int> loads_, shows_;
    AdHandle lastHandle_ = 0;
    AdReward reward_;
    std::shared_ptr<int> alive_;
};

} // namespace Platform
