/*
 * Opens and closes a window by switching its scene object, and builds the analytics id that
 * settings pages and side panels send as well.
 */
#include "ui/BaseWindowView.h"

#include <algorithm>
#include <cctype>
#include <typeinfo>

#include "core/AnalyticsService.h"
#include "core/utils/TypeName.h"
#include "engine/ui/Button.h"
#include "ui/WindowsManager.h"

std::string WindowOpenEventName(const Engine::Component& window) {
    // typeid on a reference to a polymorphic object gives the concrete class, so a class named
    // ShopView yields "ui:window:shopview:open".
    std::string name = HelvarExtensions::ShortTypeName(typeid(window));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "ui:window:" + name + ":open";
}

void BaseWindowView::Open() {
    AnalyticsService::LogDesign(WindowOpenEventName(*this));
    GetSceneObject().SetActive(true);
    WindowOpened.Invoke(this);
}

void BaseWindowView::OpenImmediately() {
    GetSceneObject().SetActive(true);
    WindowOpened.Invoke(this);
}

void BaseWindowView::Close() {
    WindowClosed.Invoke(this);
    GetSceneObject().SetActive(false);
}

void BaseWindowView::CloseImmediately() { Close(); }

void BaseWindowView::Back() {
    // Without a manager the step is skipped, but BackButtonPressed is still raised.
    if (WindowsManager* garage = WindowsManager::Instance()) garage->BackWindow();
    BackButtonPressed.Invoke();
}

void BaseWindowView::OnEnable() {
    backBinding_.BindClick(_backButton.Get(), [this] { Back(); });
}

void BaseWindowView::OnDisable() { backBinding_.Unbind(); }
