#pragma once
// The popups scene loading and the start-up show, over the game's popup system. Holds nothing: each
// call goes to the popup system current at that moment, so the adapter never outlives what it uses.
#include "core/SceneLoaderSeams.h"

class PopupSystemGamePopups final : public IGamePopups {
public:
    // A popup of a question type gets the accept action on yes and closes on either answer.
    void Show(const std::string& key, std::function<void()> onAccept) override;
    void ShowGameUpdatePopup(const std::string& description) override;

    // The popup system makes the shared adapter current while it runs (unless another one is).
    static void Install();
    static void Uninstall();
};
