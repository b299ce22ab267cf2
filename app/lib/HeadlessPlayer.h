#pragma once
// The player of a headless run: looks at what is on screen once a frame and answers it as a
// player would, after a short pause: the first-launch privacy popup (as the command was told),
// notice popups (their one button), and the pages after a race (their continue buttons).
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Ref.h"

#include "app/lib/Options.h"

namespace Engine {
class Component;
class World;
} // namespace Engine
class PrivacyPolicyPopUp;
class PopupDialog;
class SecondPostRaceWindowView;
class ThirdPostRaceWindowView;
class RaceResultWindowView;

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

    // The screens of the world, shown or not, in the hierarchy's order; searched again only when the
    // hierarchy changed, as a search of every component each frame costs more than the race.
    struct Screens {
        const Engine::World* world = nullptr;
        std::uint64_t version = 0;
        std::vector<Engine::Ref<PrivacyPolicyPopUp>> privacy;
        std::vector<Engine::Ref<PopupDialog>> dialogs;
        std::vector<Engine::Ref<SecondPostRaceWindowView>> second;
        std::vector<Engine::Ref<ThirdPostRaceWindowView>> third;
        std::vector<Engine::Ref<RaceResultWindowView>> results;
    };
    const Screens& Look();

    PrivacyAnswer privacy_;
    Screens screens_;
    bool answeredPrivacy_ = false;
    int postRacePages_ = 0;
    std::map<const Engine::Component*, double> firstSeen_; // keys are compared, never followed
};

} // namespace Vantor
