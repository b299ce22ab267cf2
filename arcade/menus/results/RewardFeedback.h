#pragma once
// The short feedbacks played when a race ends (place, race time, a new best time, the coins won,
// a pause on the podium), each a gift made from a template that animates itself and says when it
// is done; and the scene's tags for reminders and podiums.
#include <functional>
#include <string>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class AudioSource;
}

namespace Arcade {

class CurrentText;

class IRewardFeedback {
public:
    virtual ~IRewardFeedback() = default;
    virtual void AnimProcess() = 0;
    virtual bool ISGiftAnimDone() = 0;
    virtual void UpdateCoin(int value) = 0;
};

// The gift behaviour on `obj` or below it, null when there is none.
IRewardFeedback* FeedbackOf(Engine::SceneObject& obj);

class GiftPositonTag : public Engine::Component {
public:
    int id = 0; // 0 time, 1 best time, 2 coins
};

class GrpPodiumTag : public Engine::Component {
public:
    int id = 0;
    Engine::Ref<Engine::SceneObject> playerOne, playerTwo;
    Engine::Ref<Engine::SceneObject> grp3DModels, grp_Camera;
    bool disableOnStart = true;
    void Start() override;
};

// What every gift shares: the scale animation, the wait for its sound and the reminders it leaves.
class GiftBase : public Engine::Component, public IRewardFeedback {
public:
    bool IsProcessDone = false;
    Engine::Vector3 ScaleStart{1.0f, 1.0f, 1.0f};
    Engine::Vector3 ScaleEnd{1.0f, 1.0f, 1.0f};
    float ScaleDuration = 1.0f;
    Engine::Ref<Engine::AudioSource> aSource;
    Engine::Ref<Engine::SceneObject> objReminderReward;

    void Start() override { AnimProcess(); }
    void AnimProcess() override;
    bool ISGiftAnimDone() override { return IsProcessDone; }
    void UpdateCoin(int) override {}

protected:
    virtual Engine::Routine Anim() = 0;
    Engine::Routine ScaleAnimation(std::vector<Engine::Ref<Engine::Transform>> targets);
    // Until the gift's sound has played; at once without a sound.
    Engine::Routine WaitForSound();
    // A copy of the reminder under every reminder place `tagId`; coin reminders are told `coins`.
    void LeaveReminders(int tagId, int coins = -1);
};

class GiftBestScoreTT : public GiftBase {
protected:
    Engine::Routine Anim() override;
};

class GiftTimeTT : public GiftBase {
protected:
    Engine::Routine Anim() override;
};

class GiftCoinsTT : public GiftBase {
public:
    Engine::Ref<CurrentText> txtCoin;
    int howManyCoins = -1;
    Engine::Ref<Engine::SceneObject> grp_UI;
    void UpdateCoin(int value) override;

protected:
    Engine::Routine Anim() override;
};

class GiftPlayerPosition : public GiftBase {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> playersList;
    std::vector<Engine::Ref<CurrentText>> textPosList;

protected:
    Engine::Routine Anim() override;
};

class RewardFeedback : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> objBestScoreBig, objCoinBig, objTimeBig, objPlayerPosition;
    Engine::Ref<Engine::SceneObject> objBestScore;
    Engine::Ref<Engine::SceneObject> objPivotInstantiatePos;
    // Raised when a feedback has played (a gift list waits on it).
    MethodList onFeedbackDone;
    // The minimap's object, given by the race scene that has one.
    static std::function<Engine::SceneObject*()> minimapObject;

    void OnCreate() override;
    void BestScoreFeedback();
    void TimeTrialAddCoinToTheWallet();
    void ArcadeAddCoinToTheWallet();
    void RaceTime();
    void ArcadePlayersRacePosition();
    void Podium();
    void WaitBeforDoingSomething(float duration);
    void PodiumGroupState(bool isEnabled);
    void PodiumGroupCameraState(bool isEnabled);
    void CanvasInGameState(bool isEnabled);
    void CanvasMinimapState(bool isEnabled);

    static int ReturnPlayerPositionInTheLeaderboard(int timeScore);
    static int Coins(int playerPosInRace);
    static int ReturnCurrentTrackID();
    static std::string FormatTimer(int newTime);
    static void RegisterOperations();

private:
    // Busy on; the gift from `templ` told `coins` when above 0; until it is done; busy off.
    Engine::Routine PlayGift(Engine::Ref<Engine::SceneObject> templ, int coins);
    Engine::Routine Feedback(Engine::Ref<Engine::SceneObject> templ, int coins);
    Engine::Routine BestScore();
    Engine::Routine TimeTrialCoins();
    Engine::Routine Hold(float seconds);
    Engine::SceneObject* Spawn(const Engine::SceneObject* templ);
    void Done();
};

} // namespace Arcade
