#pragma once
// The first-launch privacy policy screen. The scene loader shows it while the first-launch flag
// is set and, on Applied, hides it, clears the flag and loads the garage. Declining quits, so
// the popup comes back at the next launch; the policy button only opens the document.
#include <string>

#include "core/SceneLoaderSeams.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Button;
}

class PrivacyPolicyPopUp : public Engine::Component, public IPrivacyPolicyPopUp {
public:
    static constexpr const char* DefaultPolicyUrl = "https://vantor.game/privacy-policy";

    PrivacyPolicyPopUp() = default;
    // Copies the settings only; listeners are added again by the copy when it is enabled.
    PrivacyPolicyPopUp(const PrivacyPolicyPopUp& other);

    // --- set on the template ---
    Engine::Ref<Engine::Button> _agreeButton;
    Engine::Ref<Engine::Button> _declineButton;
    Engine::Ref<Engine::Button> _urlPolicyButton;
    std::string PolicyUrl = DefaultPolicyUrl;

    // Raised when the player agrees.
    Engine::UiEvent<> AppliedEvent;

    void Show() override;
    void Hide() override;
    Engine::UiEvent<>& Applied() override { return AppliedEvent; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAgree();
    void OnDecline();
    void OnPolicy();

    Engine::ListenerId agreeListener_ = 0;
    Engine::ListenerId declineListener_ = 0;
    Engine::ListenerId policyListener_ = 0;
};
