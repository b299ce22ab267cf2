#pragma once
// The popups the scene loader and the start-up show, written to the run's log by key before they
// go to the game's popup system; what a headless run has instead of a screen.
#include <string>
#include <vector>

#include "core/SceneLoaderSeams.h"
#include "ui/PopupSystemGamePopups.h"

namespace Vantor {

class LoggedGamePopups final : public IGamePopups {
public:
    void Show(const std::string& key, std::function<void()> onAccept) override;
    void ShowGameUpdatePopup(const std::string& description) override;

    const std::vector<std::string>& Shown() const { return shown_; }

private:
    PopupSystemGamePopups forward_;
    std::vector<std::string> shown_;
};

} // namespace Vantor
