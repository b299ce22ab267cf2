/*
 * Forwards to the shop facade or raises the overlay with the shop window; the wallet variant shows
 * the window first, then picks the category.
 */
#include "garage/screens/GarageShop.h"

#include "meta/MonetizationSystem.h"
#include "ui/MainSettingSystem.h"
#include "ui/MainWindowController.h"
#include "ui/ShopWindowView.h"

void GarageShop::Open(MonetizationSystem* shop, int category) {
    if (shop != nullptr) shop->OpenShop(static_cast<ShopCategory>(category));
}

void GarageShop::OpenOverlay() {
    // Either singleton may be absent; its half is then skipped.
    if (MainWindowController* controller = MainWindowController::Instance()) controller->ShowGameWindowsManager();
    if (MainSettingSystem* overlay = MainSettingSystem::Instance()) overlay->OpenWindow<ShopWindowView>();
}

void GarageShop::OpenOverlayFor(MonetizationSystem* shop, ::WalletType wallet) {
    OpenOverlay();
    Open(shop, CategoryOf(wallet));
}
