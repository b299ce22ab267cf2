#pragma once
// The side-navigation strip of the category and settings windows: re-raises its option row's
// choices while enabled.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "ui/ListenerBinding.h"

class SelectableGroup;

class SideNavigationPanel : public Engine::Component {
public:
    Engine::Ref<SelectableGroup> _selectableGroup;
    Engine::UiEvent<std::int32_t> SideNavigationChanged;

    // Marks the button at `index` as chosen; raises nothing.
    void ActiveButton(int index);

    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerBinding changed_;
};
