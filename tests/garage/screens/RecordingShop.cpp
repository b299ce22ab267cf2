/*
 * Adds a shop component to an object and appends each category it opens, as an int, to the
 * caller's vector, captured by reference.
 */
#include <vector>

#include "engine/core/SceneObject.h"
#include "meta/MonetizationSystem.h"

namespace GarageTesting {

MonetizationSystem* MakeRecordingShop(Engine::SceneObject& go, std::vector<int>& categories) {
    auto& shop = go.AddComponent<MonetizationSystem>();
    shop.OnShopOpened.AddListener([&categories](ShopCategory c) { categories.push_back(static_cast<int>(c)); });
    return &shop;
}

} // namespace GarageTesting
