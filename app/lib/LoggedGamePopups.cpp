/*
 * Records and logs each popup before forwarding it to the real popup system; update popups are all
 * recorded under one fixed key, with their description going to the log only.
 */
#include "app/lib/LoggedGamePopups.h"

#include <utility>

#include "engine/log/Debug.h"

namespace Vantor {

void LoggedGamePopups::Show(const std::string& key, std::function<void()> onAccept) {
    shown_.push_back(key);
    Engine::Debug::Log("[Vantor] Popup \"" + key + "\"");
    forward_.Show(key, std::move(onAccept));
}

void LoggedGamePopups::ShowGameUpdatePopup(const std::string& description) {
    shown_.push_back("GameUpdateInformation");
    Engine::Debug::Log("[Vantor] Update information: " + description);
    forward_.ShowGameUpdatePopup(description);
}

} // namespace Vantor
