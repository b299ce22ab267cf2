#pragma once
// The plain records the race panel is set up with in the scene.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class SceneObject;
class Image;
class Text;
struct Sprite;
} // namespace Engine

// A panel that is shown and hidden as a whole, with its label.
struct MessagePanel {
    Engine::Ref<Engine::SceneObject> panel;
    Engine::Ref<Engine::Image> panelImage; // not written by the panel
    Engine::Ref<Engine::Text> text;
};

// Finish and disqualification wordings.
struct CompetitorMessages {
    std::string finishedMessage;
    std::string lapKnockoutMessage;
    std::string checkpointMessage;
    std::string eliminationMessage;
    std::string defaultMessage;
    // The finished wording is followed by a blank and the ordinal place.
    bool addPositionToFinishMessage = true;
};

// Gold, silver and bronze targets with their stars.
struct TargetScorePanel {
    Engine::Ref<Engine::SceneObject> panel;
    std::shared_ptr<const Engine::Sprite> defaultStar, fullStar;
    Engine::Color fullStarColor = Engine::Color::white;
    Engine::Ref<Engine::Image> goldStar, silverStar, bronzeStar;
    Engine::Ref<Engine::Text> gold, silver, bronze;
};
