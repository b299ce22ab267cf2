#pragma once
// One statistic on the statistics screen: title, optional description and the value text.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Text;
}

namespace Tallyon {

struct Stat;

class StatElementUI : public Engine::Component {
public:
    StatElementUI() = default;
    StatElementUI(const StatElementUI&) = default;

    Engine::Ref<Engine::Text> statTitle, statDescription, valueText;

    void SetStatValues(const Stat& stat);
};

} // namespace Tallyon
