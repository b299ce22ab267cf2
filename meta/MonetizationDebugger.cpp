/*
 * Shows the facade's readiness on an on-screen panel and lets a button run its initialization
 * again. Start hides the panel and registers the button handlers, the per-frame Update rewrites
 * the status text, and OnDestroy removes the handlers, which capture this.
 */
#include "meta/MonetizationDebugger.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/MonetizationSystem.h"

void MonetizationDebugger::Start() {
    if (auto* panel = _debugPanel.Get()) panel->SetActive(false);
    if (auto* b = _reinitializeButton.Get()) reinitialize_ = b->OnClick().AddListener([this] { OnReinitializeClicked(); });
    if (auto* b = _testPurchaseButton.Get()) testPurchase_ = b->OnClick().AddListener([this] { OnTestPurchaseClicked(); });
}

void MonetizationDebugger::OnDestroy() {
    // An id of 0 means Start registered nothing for that button, so there is nothing to remove.
    // The button reference is read again because the button may have gone before this component.
    if (auto* b = _reinitializeButton.Get(); b && reinitialize_) b->OnClick().RemoveListener(reinitialize_);
    if (auto* b = _testPurchaseButton.Get(); b && testPurchase_) b->OnClick().RemoveListener(testPurchase_);
}

void MonetizationDebugger::UpdateStatusText() {
    if (auto* text = _statusText.Get(); text && _monetizationSystem)
        text->SetText("Monetization Status:\n" + _monetizationSystem->GetInitializationStatus());
}

Engine::Task<void> MonetizationDebugger::Reinitialize() {
    Engine::Debug::Log("[MonetizationDebugger] Manual reinitialization requested");
    if (!_monetizationSystem) co_return;
    Engine::Task<bool> again = _monetizationSystem->ReinitializeAsync();
    // The wait can span many frames. What follows uses only the local result and the log, so it
    // reads no member of a debugger destroyed meanwhile.
    const bool ok = co_await again;
    if (ok) Engine::Debug::Log("[MonetizationDebugger] Reinitialization successful");
    else Engine::Debug::LogError("[MonetizationDebugger] Reinitialization failed");
}

void MonetizationDebugger::OnTestPurchaseClicked() { Engine::Debug::Log("[MonetizationDebugger] Test purchase requested"); }

void MonetizationDebugger::ToggleDebugPanel() {
    if (auto* panel = _debugPanel.Get()) panel->SetActive(!panel->ActiveSelf());
}

void MonetizationDebugger::LogStatus() {
    if (_monetizationSystem) Engine::Debug::Log("[MonetizationDebugger] " + _monetizationSystem->GetInitializationStatus());
}
