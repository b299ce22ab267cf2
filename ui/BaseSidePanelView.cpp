/*
 * Shows and hides a side panel; opening raises its event after activation, closing raises it
 * before deactivation.
 */
#include "ui/BaseSidePanelView.h"

#include "core/AnalyticsService.h"
#include "ui/BaseWindowView.h"

void BaseSidePanelView::Open() {
    AnalyticsService::LogDesign(WindowOpenEventName(*this));
    GetSceneObject().SetActive(true);
    WindowOpened.Invoke(this);
}

void BaseSidePanelView::OpenImmediately() {
    GetSceneObject().SetActive(true);
    WindowOpened.Invoke(this);
}

void BaseSidePanelView::Close() {
    // Listeners still find the panel active at this point.
    WindowClosed.Invoke(this);
    GetSceneObject().SetActive(false);
}

void BaseSidePanelView::CloseImmediately() { Close(); }
