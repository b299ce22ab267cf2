/*
 * Finds the button on creation and passes its clicks on through `Clicked`, but only while the
 * segment is enabled.
 */
#include "ui/PanelSegmentView.h"

#include "engine/ui/Button.h"

void PanelSegmentView::OnCreate() { _button = GetComponent<Engine::Button>(); }

void PanelSegmentView::OnEnable() {
    click_.BindClick(_button.Get(), [this] { Clicked.Invoke(); });
}

void PanelSegmentView::OnDisable() { click_.Unbind(); }
