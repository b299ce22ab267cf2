/*
 * Fills the embedded store from the shop catalogue and makes the store and the ad network the
 * defaults of the game's services. Install comes first, Script then sets the answers for the
 * products the store knows, and Uninstall clears the defaults again.
 */
#include "app/lib/ShopPlatform.h"

#include "core/catalog/CatalogLoader.h"
#include "core/catalog/PurchaseData.h"
#include "engine/format/CultureInfo.h"
#include "engine/format/NumberFormat.h"
#include "engine/io/Files.h"
#include "meta/AdwellService.h"
#include "meta/CorvuIAPService.h"
#include "meta/monetization/RemoteConfigServiceController.h"
#include "platform/EmbeddedAdNetwork.h"
#include "platform/EmbeddedStore.h"

namespace ShopPlatform {

void Install(Platform::EmbeddedStore& store, Platform::EmbeddedAdNetwork& ads, Platform::ServicesStartup& services,
             const std::string& contentRoot, const std::string& dataFolder) {
    // Without a readable catalogue the store gets no products here, but it is still installed
    // below.
    if (auto catalog = CatalogLoader::LoadFile<PurchaseData>(Engine::Files::Combine(contentRoot, "catalog/PurchaseData.json"))) {
        for (const auto* list : {&catalog->CoinsItem, &catalog->GemsItem, &catalog->ExclusiveItem}) {
            for (const ShopItemData& item : *list) {
                if (item.ProductId.empty()) continue;
                // The catalogue's price in whole tenge, as the store of a Kazakh account shows it.
                const int tenge = item.Price * 1000 - 10;
                // The text and the charged amount come from the same number: a Price of 2 gives 2
                // * 1000 - 10 = 1990 for both.
                const std::string text =
                    Engine::NumberFormat::Format(tenge, "N2", Engine::CultureInfo::Invariant()) + " \u20b8";
                store.AddCatalogueProduct(item.ProductId, Engine::Decimal(tenge), "KZT", text);
            }
        }
    }
    store.UseFolder(Engine::Files::Combine(dataFolder, "EmbeddedStore"));
    // The defaults are given as plain addresses. The caller keeps ownership, and the objects must
    // live until Uninstall has run.
    CorvuIAPService::SetDefaultPlatform(&store, &services);
    CorvuIAPService::SetDefaultReceiptKey(store.PublicKeyPem());
    AdwellService::SetDefaultNetwork(&ads);
}

// Text other than the three names tested here, an empty one included, ends as Success.
void Script(Platform::EmbeddedStore& store, const std::string& answer, bool stopBeforeDelivery) {
    store.SetStopBeforeDelivery(stopBeforeDelivery);
    const Platform::PurchaseOutcome outcome = answer == "cancel"    ? Platform::PurchaseOutcome::Cancelled
                                              : answer == "decline" ? Platform::PurchaseOutcome::Failed
                                              : answer == "defer"   ? Platform::PurchaseOutcome::Deferred
                                                                    : Platform::PurchaseOutcome::Success;
    // The outcome is set per product id, so a product added after this call gets no answer from
    // it.
    for (const std::string& id : store.ProductIds()) store.ScriptPurchase(id, outcome);
}

void Uninstall() {
    RemoteConfigServiceController::SetDefaultServices(nullptr, nullptr);
    CorvuIAPService::SetDefaultPlatform(nullptr, nullptr);
    CorvuIAPService::SetDefaultReceiptKey({});
    AdwellService::SetDefaultNetwork(nullptr);
}

} // namespace ShopPlatform
