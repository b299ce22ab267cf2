#pragma once
// The shop facade. Least form: it opens the shop by raising OnShopOpened; the store, ad chain,
// offers and cache arrive with the shop screens. A component of the template "MonetizationSystem".
#include "core/catalog/PurchaseData.h" // ShopCategory
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

class MonetizationSystem : public Engine::Component {
public:
    Engine::UiEvent<ShopCategory> OnShopOpened;

    void OpenShop(ShopCategory category) { OnShopOpened.Invoke(category); }
};
