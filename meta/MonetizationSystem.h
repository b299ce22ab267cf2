#pragma once
// The shop facade. Least form: it opens the shop by raising OnShopOpened; the store, ad chain,
// offers and cache arrive with the shop screens. A component of the template "MonetizationSystem".
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

enum class ShopCategory : int {
    Coins = 0,
    Gems = 1,
    Exclusive = 2,
    RewardedAd = 3,
    SpecialOffer = 4,
};

class MonetizationSystem : public Engine::Component {
public:
    Engine::UiEvent<ShopCategory> OnShopOpened;

    void OpenShop(ShopCategory category) { OnShopOpened.Invoke(category); }
};
