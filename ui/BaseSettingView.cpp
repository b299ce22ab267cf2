#include "ui/BaseSettingView.h"

#include "core/AnalyticsService.h"
#include "ui/BaseWindowView.h"

void BaseSettingView::Open() {
    AnalyticsService::LogDesign(WindowOpenEventName(*this));
    GetGameObject().SetActive(true);
    WindowOpened.Invoke(this);
}

void BaseSettingView::OpenImmediately() {
    GetGameObject().SetActive(true);
    WindowOpened.Invoke(this);
}

void BaseSettingView::Close() {
    WindowClosed.Invoke(this);
    GetGameObject().SetActive(false);
}

void BaseSettingView::CloseImmediately() { Close(); }
