/*
 * Feeds the result page's reward line and table view with made-up content. TestReward reacts only
 * in the frame K goes down, and both components do nothing while their reference is unset.
 */
#include "arcade/menus/results/DevAids.h"

#ifdef VANTOR_DEV_AIDS
#include <string>
#include <vector>

#include "arcade/menus/results/Leaderboard.h"
#include "arcade/menus/results/ResultRows.h"
#include "arcade/menus/results/RewardAssistant.h"
#include "engine/input/Input.h"

namespace Arcade {

void TestReward::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::K)) return;
    RewardAssistant* rewards = RewardAssist.Get();
    if (!rewards) return;
    ShowTextId(rewards->NewGiftLine(rewards->GiftTemplate(2)), 154, 0);
    rewards->PlayRewardSound();
}

void SampleLeaderboard::Start() {
    Leaderboard* board = leaderboard.Get();
    if (!board) return;
    std::vector<std::string> scores;
    for (int i = 0; i < entries; ++i) {
        scores.push_back(std::string("AAA") + std::to_string(i));
        // Milliseconds, paired with the name before it: entry 2 gives "AAA2" and "63000".
        scores.push_back(std::to_string(60000 + 1500 * i));
    }
    board->NewLeaderboard(0, scores, "Sample", true);
}

} // namespace Arcade
#endif
