#pragma once
// The player of a headless run: looks at what is on screen once a frame and answers it as a
// player would, after a short pause: the first-launch privacy popup (as the command was told),
// notice popups (their one button), and the pages after a race (their continue buttons).
#include <map>

#include "app/lib/Options.h"

namespace Engine {
class Component;
}

namespace Vantor {

class HeadlessPlayer {
public:
    // Game seconds a screen stays up before it is answered.
    static constexpr double kReadSeconds = 0.5;

    explicit HeadlessPlayer(PrivacyAnswer privacy) : privacy_(privacy) {}

    // One look at the screen at game time `now`.
    void Act(double now);

    bool AnsweredPrivacy() const { return answeredPrivacy_; }
    int PostRacePagesContinued() const { return postRacePages_; }

private:
    // True once `screen` has been up for kReadSeconds; remembers when it was first seen.
    bool ReadLongEnough(const Engine::Component* screen, double now);

    PrivacyAnswer privacy_;
    bool answeredPrivacy_ = false;
    int postRacePages_ = 0;
    std::map<const Engine::Component*, double> firstSeen_; // keys are compared, never followed
};

} // namespace Vantor
