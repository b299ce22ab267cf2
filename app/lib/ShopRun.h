#pragma once
// The "shop" command in the garage: opens the shop on the overlay, prints its tiles and prices,
// buys a coin pack, watches a rewarded advert, prints the sales' countdowns. Exit code 0 or 1.
#include <functional>

namespace Platform {
class RemoteConfig;
}

namespace Vantor {

struct ShopRequest;

struct ShopRunContext {
    std::function<void()> Step;           // one frame
    Platform::RemoteConfig* Remote = nullptr;
    double TimeLimit = 600.0;
};

int RunShop(const ShopRequest& request, const ShopRunContext& context);

} // namespace Vantor
