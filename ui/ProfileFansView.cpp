/*
 * Replays the reputation bar from empty whenever the view is enabled; without a session the
 * reputation counts as 0.
 */
#include "ui/ProfileFansView.h"

#include <algorithm>

#include "core/GameSession.h"
#include "engine/render/TweenShortcuts.h"
#include "engine/ui/Image.h"

float ProfileFansView::TargetFill(int reputation) {
    // Divided as floats, since integers would give 0 below the maximum: 250000 fills 0.25, 2000000
    // is capped at 1.
    return std::clamp(static_cast<float>(reputation) / static_cast<float>(MaxReputation), 0.0f, 1.0f);
}

void ProfileFansView::ShowReputationProgress() {
    if (!_progressImage) return;
    GameSession* session = GameSession::Instance();
    const int reputation = session ? session->Reputations() : 0;
    _progressImage->SetFillAmount(0.0f);
    Engine::DOFillAmount(*_progressImage, TargetFill(reputation), static_cast<float>(FillSeconds));
}

void ProfileFansView::OnEnable() { ShowReputationProgress(); }
