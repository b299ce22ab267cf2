#include "ui/BaseSidePanelView.h"

#include "core/AnalyticsService.h"
#include "ui/BaseWindowView.h"

void BaseSidePanelView::Open() {
    AnalyticsService::LogDesign(WindowOpenEventName(*this));
    GetGameObject().SetActive(true);
    WindowOpened.Invoke(this);
}

void BaseSidePanelView::OpenImmediately() {
    GetGameObject().SetActive(true);
    WindowOpened.Invoke(this);
}

void BaseSidePanelView::Close() {
    WindowClosed.Invoke(this);
    GetGameObject().SetActive(false);
}

void BaseSidePanelView::CloseImmediately() { Close(); }
