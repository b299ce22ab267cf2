/*
 * Links one SelectableGroup with outside code in both directions: ActiveButton passes an index in,
 * and changed_ carries the group's values out.
 */
#include "ui/SideNavigationPanel.h"

#include "ui/SelectableGroup.h"

void SideNavigationPanel::ActiveButton(int index) {
    if (SelectableGroup* group = _selectableGroup.Get()) group->ActiveCurrentButton(index);
}

void SideNavigationPanel::OnEnable() {
    if (SelectableGroup* group = _selectableGroup.Get())
        changed_.Bind(group, group->OnValueChanged, [this](std::int32_t value) { SideNavigationChanged.Invoke(value); });
}

void SideNavigationPanel::OnDisable() { changed_.Unbind(); }
