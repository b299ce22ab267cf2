#include <vector>

#include "engine/core/GameObject.h"
#include "meta/MonetizationSystem.h"

namespace GarageTesting {

MonetizationSystem* MakeRecordingShop(Engine::GameObject& go, std::vector<int>& categories) {
    auto& shop = go.AddComponent<MonetizationSystem>();
    shop.OnShopOpened.AddListener([&categories](ShopCategory c) { categories.push_back(static_cast<int>(c)); });
    return &shop;
}

} // namespace GarageTesting
