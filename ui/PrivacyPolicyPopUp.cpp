/*
 * Shows and hides the policy screen and turns its three buttons into actions: agreeing raises
 * AppliedEvent and leaves the rest to its listeners, declining quits, and the policy button opens
 * PolicyUrl. Listeners live from OnEnable to OnDisable.
 */
#include "ui/PrivacyPolicyPopUp.h"

#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/ui/Button.h"

// The listener ids are not copied and start at 0, since the source's ids name subscriptions the
// copy never made.
PrivacyPolicyPopUp::PrivacyPolicyPopUp(const PrivacyPolicyPopUp& other)
    : Engine::Component(other), IPrivacyPolicyPopUp(other), _agreeButton(other._agreeButton),
      _declineButton(other._declineButton), _urlPolicyButton(other._urlPolicyButton), PolicyUrl(other.PolicyUrl),
      AppliedEvent(other.AppliedEvent) {}

void PrivacyPolicyPopUp::Show() { GetSceneObject().SetActive(true); }

void PrivacyPolicyPopUp::Hide() { GetSceneObject().SetActive(false); }

void PrivacyPolicyPopUp::OnEnable() {
    if (auto* b = _agreeButton.Get()) agreeListener_ = b->OnClick().AddListener([this] { OnAgree(); });
    if (auto* b = _declineButton.Get()) declineListener_ = b->OnClick().AddListener([this] { OnDecline(); });
    if (auto* b = _urlPolicyButton.Get()) policyListener_ = b->OnClick().AddListener([this] { OnPolicy(); });
}

void PrivacyPolicyPopUp::OnDisable() {
    if (auto* b = _agreeButton.Get()) b->OnClick().RemoveListener(agreeListener_);
    if (auto* b = _declineButton.Get()) b->OnClick().RemoveListener(declineListener_);
    if (auto* b = _urlPolicyButton.Get()) b->OnClick().RemoveListener(policyListener_);
    // Zeroed so that no id outlasts its subscription into the next enable.
    agreeListener_ = declineListener_ = policyListener_ = 0;
}

void PrivacyPolicyPopUp::OnAgree() { AppliedEvent.Invoke(); }

void PrivacyPolicyPopUp::OnDecline() { Engine::Application::Quit(); }

void PrivacyPolicyPopUp::OnPolicy() { Engine::Application::OpenURL(PolicyUrl); }
