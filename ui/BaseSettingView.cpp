/*
 * Shows and hides a settings page by switching its scene object and raising the matching event.
 */
#include "ui/BaseSettingView.h"

#include "core/AnalyticsService.h"
#include "ui/BaseWindowView.h"

void BaseSettingView::Open() {
    AnalyticsService::LogDesign(WindowOpenEventName(*this));
    GetSceneObject().SetActive(true);
    WindowOpened.Invoke(this);
}

void BaseSettingView::OpenImmediately() {
    GetSceneObject().SetActive(true);
    WindowOpened.Invoke(this);
}

void BaseSettingView::Close() {
    // Raised first, so listeners run while the page is still active.
    WindowClosed.Invoke(this);
    GetSceneObject().SetActive(false);
}

void BaseSettingView::CloseImmediately() { Close(); }
