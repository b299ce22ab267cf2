#pragma once
// The on-screen list of the player's statistics: one row per loaded statistic, made once when the
// list is created (the first three at child positions 1 to 3, later rows two further on), the owned
// cars (statistic 1) and reputation (statistic 4) set from the session whenever it is shown, and a
// row refreshed whenever a time-span statistic ticks, until the list goes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class SceneObject;
}

namespace Tallyon {

struct Stat;
class StatElementUI;

class StatUI : public Engine::Component {
public:
    StatUI() = default;
    StatUI(const StatUI& other) : Engine::Component(other), parentListObject(other.parentListObject) {}

    Engine::Ref<Engine::SceneObject> parentListObject;
    std::vector<Engine::Ref<StatElementUI>> rows;

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void UpdateStats();
    void RefreshUIValues(const Stat& stat);

private:
    void BuildStatUIList();
    ListenerBinding changed_;
};

} // namespace Tallyon
