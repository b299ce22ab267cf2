#include "app/lib/HeadlessPlayer.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"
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

} // namespace

bool HeadlessPlayer::ReadLongEnough(const Engine::Component* screen, double now) {
    auto [it, inserted] = firstSeen_.try_emplace(screen, now);
    if (now - it->second < kReadSeconds) return false;
    // A later screen may reuse the address: it starts its own pause.
    firstSeen_.erase(it);
    return true;
}

void HeadlessPlayer::Act(double now) {
    if (!answeredPrivacy_) {
        if (auto* popup = Engine::Object::FindInScene<PrivacyPolicyPopUp>(); popup && ReadLongEnough(popup, now)) {
            const bool accept = privacy_ == PrivacyAnswer::Accept;
            Engine::Button* button = accept ? popup->_agreeButton.Get() : popup->_declineButton.Get();
            Engine::Debug::Log(std::string("[Vantor] Privacy policy: ") + (accept ? "accepted" : "declined"));
            if (!button || !button->Press())
                Engine::Debug::LogError("[Vantor] The privacy popup has no button to answer with");
            answeredPrivacy_ = true;
        }
    }

    for (PopupDialog* dialog : Engine::Object::FindAllInScene<PopupDialog>()) {
        if (!ReadLongEnough(dialog, now)) continue;
        const Engine::Text* label = dialog->_label.Get();
        Engine::Debug::Log("[Vantor] Popup answered: " + (label ? label->GetText() : std::string()));
        if (Engine::Button* button = dialog->_button.Get()) button->Press();
    }

    // The pages after a race: each continue once it has been read.
    auto continuePages = [&](auto pages) {
        for (auto* page : pages) {
            if (!ReadLongEnough(page, now)) continue;
            if (PressContinue(*page)) ++postRacePages_;
        }
    };
    continuePages(Engine::Object::FindAllInScene<SecondPostRaceWindowView>());
    continuePages(Engine::Object::FindAllInScene<ThirdPostRaceWindowView>());
    continuePages(Engine::Object::FindAllInScene<RaceResultWindowView>());
}

} // namespace Vantor
