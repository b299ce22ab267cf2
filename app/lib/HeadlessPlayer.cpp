/*
 * Finds the popups and pages of the current world and presses their buttons, so that a run without
 * a person at the screen moves on. Act goes through the kinds of screen in a fixed order: the
 * privacy popup, the dialogs, then the three kinds of page. Look supplies them from a cache keyed
 * by world and hierarchy version, Shown keeps the active ones, and ReadLongEnough holds each one
 * back for its pause.
 */
#include "app/lib/HeadlessPlayer.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "race/windows/RaceResultWindowView.h"
#include "race/windows/SecondPostRaceWindowView.h"
#include "race/windows/ThirdPostRaceWindowView.h"
#include "ui/PopupDialog.h"
#include "ui/PrivacyPolicyPopUp.h"

namespace Vantor {

namespace {

template <typename Page>
bool PressContinue(Page& page) {
    Engine::Button* button = page._continueButton.Get();
    return button && button->Press();
}

// The shown ones among `screens`, as a search of the active objects finds them.
template <typename T>
std::vector<T*> Shown(const std::vector<Engine::Ref<T>>& screens) {
    // The cache holds hidden screens too, so activity is tested here on each call.
    std::vector<T*> shown;
    for (const auto& ref : screens)
        if (T* screen = ref.Get(); screen && screen->GetSceneObject().ActiveInHierarchy()) shown.push_back(screen);
    return shown;
}

template <typename T>
void Keep(Engine::Component* c, std::vector<Engine::Ref<T>>& into) {
    if (auto* t = dynamic_cast<T*>(c)) into.emplace_back(t);
}

} // namespace

const HeadlessPlayer::Screens& HeadlessPlayer::Look() {
    const Engine::World* world = Engine::World::Current();
    // A null world is never a hit: the cache is emptied below, so screens of an earlier world
    // aren't handed out.
    if (world && world == screens_.world && world->HierarchyVersion() == screens_.version) return screens_;
    screens_ = Screens{};
    screens_.world = world;
    if (!world) return screens_;
    screens_.version = world->HierarchyVersion();
    for (Engine::Component* c : world->AllComponents(true)) {
        // Rebuilds after the answer skip the privacy popups, as Act has stopped asking for them by
        // then.
        if (!answeredPrivacy_) Keep(c, screens_.privacy);
        Keep(c, screens_.dialogs);
        Keep(c, screens_.second);
        Keep(c, screens_.third);
        Keep(c, screens_.results);
    }
    return screens_;
}

bool HeadlessPlayer::ReadLongEnough(const Engine::Component* screen, double now) {
    // try_emplace keeps the time of an earlier look. A screen first seen at 10.0 s is refused at
    // 10.4 and let through at 10.5, then forgotten, so one that stays up waits another half
    // second.
    auto [it, inserted] = firstSeen_.try_emplace(screen, now);
    if (now - it->second < kReadSeconds) return false;
    // A later screen may reuse the address: it starts its own pause.
    firstSeen_.erase(it);
    return true;
}

void HeadlessPlayer::Act(double now) {
    // Each look after the answers before it, which may have opened or closed screens.
    if (!answeredPrivacy_) {
        const std::vector<PrivacyPolicyPopUp*> popups = Shown(Look().privacy);
        if (PrivacyPolicyPopUp* popup = popups.empty() ? nullptr : popups.front(); popup && ReadLongEnough(popup, now)) {
            const bool accept = privacy_ == PrivacyAnswer::Accept;
            Engine::Button* button = accept ? popup->_agreeButton.Get() : popup->_declineButton.Get();
            Engine::Debug::Log(std::string("[Vantor] Privacy policy: ") + (accept ? "accepted" : "declined"));
            if (!button || !button->Press())
                Engine::Debug::LogError("[Vantor] The privacy popup has no button to answer with");
            // Set even when the button was missing, so the error is logged once and the popup
            // isn't tried again.
            answeredPrivacy_ = true;
        }
    }

    for (PopupDialog* dialog : Shown(Look().dialogs)) {
        if (!ReadLongEnough(dialog, now)) continue;
        const Engine::Text* label = dialog->_label.Get();
        Engine::Debug::Log("[Vantor] Popup answered: " + (label ? label->GetText() : std::string()));
        if (Engine::Button* button = dialog->_button.Get()) button->Press();
    }

    // The pages after a race: each continue once it has been read.
    auto continuePages = [&](auto pages) {
        for (auto* page : pages) {
            if (!ReadLongEnough(page, now)) continue;
            // Counted only if the button exists and Press returns true; a page still up is tried
            // again after another pause.
            if (PressContinue(*page)) ++postRacePages_;
        }
    };
    continuePages(Shown(Look().second));
    continuePages(Shown(Look().third));
    continuePages(Shown(Look().results));
}

} // namespace Vantor
