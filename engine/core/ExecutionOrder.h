#pragma once
// Per-type order of the lifecycle callbacks: lower runs first, 0 by default, ties in creation order.
// Set before the components of the type are created; a component keeps the order it was created with.
#include <typeindex>
#include <typeinfo>

namespace Engine {

class ExecutionOrder {
public:
    template <typename T>
    static void Set(int order) { Set(std::type_index(typeid(T)), order); }
    static void Set(std::type_index type, int order);
    static int Get(std::type_index type);
    // Back to all zero (tests).
    static void Clear();
};

} // namespace Engine
