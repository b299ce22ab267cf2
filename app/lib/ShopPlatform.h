#pragma once
// The device's store and ad network as the headless game has them: the embedded store offers the
// shop catalogue's products at tenge prices, keeps its transactions in the data folder and hands
// its receipt key to the store service as that service's setting.
#include <string>

namespace Platform {
class EmbeddedStore;
class EmbeddedAdNetwork;
class ServicesStartup;
} // namespace Platform

namespace ShopPlatform {

void Install(Platform::EmbeddedStore& store, Platform::EmbeddedAdNetwork& ads, Platform::ServicesStartup& services,
             const std::string& contentRoot, const std::string& dataFolder);
// What the store answers every coin-pack purchase of this run ("success", "cancel", "decline",
// "defer"), and whether it stops after the payment without telling the game.
void Script(Platform::EmbeddedStore& store, const std::string& answer, bool stopBeforeDelivery);
// The services made after this find no store and no network.
void Uninstall();

} // namespace ShopPlatform
