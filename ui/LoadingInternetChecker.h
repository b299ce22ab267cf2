#pragma once
// The garage's one-shot connectivity check: behind the loading panel (except for a component's
// first check), it reads the device's network reachability, puts the "WiFiDisconnect" popup in
// front of the player when there is none, and announces the result to its listeners.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Routine;
}
class LoadingScreen;

class LoadingInternetChecker : public Engine::Component {
public:
    Engine::Ref<LoadingScreen> _loadingScreen;
    Engine::UiEvent<bool> OnInternetChecked; // true = some network is reachable
    // True until this component's first check; not the session's first-launch flag.
    bool _isFirstLaunch = true;

    // Runs one check; returns at its first wait (a first check runs to its end inside the call).
    void Checker();
    // The analytics event and the popup whose "Repeat" checks again and whose "Exit" returns the
    // garage to its home window.
    void DisconnectPopup();

    // Checks at once unless the privacy policy still waits to be accepted.
    void OnCreate() override;

private:
    Engine::Routine CheckRoutine();
};
