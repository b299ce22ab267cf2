#pragma once
// Development aids of the result pages, built only with VANTOR_DEV_AIDS (left out of release
// configurations): a key that shows a reward line, and a table filled with sample entries.
#ifdef VANTOR_DEV_AIDS
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Arcade {

class RewardAssistant;
class Leaderboard;

class TestReward : public Engine::Component {
public:
    Engine::Ref<RewardAssistant> RewardAssist;
    void Update() override;
};

// Fills table style 0 of its leaderboard with sample names and times when it starts.
class SampleLeaderboard : public Engine::Component {
public:
    Engine::Ref<Leaderboard> leaderboard;
    int entries = 5;
    void Start() override;
};

} // namespace Arcade
#endif
