#pragma once
// One star of the stars page: lit or dark, with the points it stands for.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class Image;
class Text;
struct Sprite;
}

class StarItemPrefab : public Engine::Component {
public:
    StarItemPrefab() = default;
    StarItemPrefab(const StarItemPrefab&) = default;

    Engine::Ref<Engine::Text> _totalPointsLabel;
    Engine::Ref<Engine::Image> _starIcon;
    Engine::Color _activeStarColor = Engine::Color::white, _nonActiveStarColor = Engine::Color::gray;
    std::shared_ptr<const Engine::Sprite> _nonActiveStarImage, _activeStarImage;

    // "Total points: {0}".
    void UpdateValues(int point);
    void ActiveStar(bool flag);
    bool IsActive() const { return active_; }

private:
    bool active_ = false;
};
