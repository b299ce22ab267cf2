/*
 * Lists a starting grid's slots by walking the hierarchy under the grid object, and renames them
 * from that same list so that the numbers follow slot order.
 */
#include "race/GridPositions.h"

#include <string>

namespace {
void Collect(Engine::Transform& t, std::vector<Engine::Transform*>& out) {
    for (Engine::Transform* child : t.Children()) {
        // Skipping here leaves out the whole subtree, not just the child.
        if (!child->GetSceneObject().ActiveInHierarchy()) continue;
        out.push_back(child);
        Collect(*child, out);
    }
}
} // namespace

std::vector<Engine::Transform*> GridPositions::GetGridPositions() const {
    std::vector<Engine::Transform*> slots;
    Collect(GetTransform(), slots);
    return slots;
}

void GridPositions::UpdateGridPositionNames() {
    const auto slots = GetGridPositions();
    for (std::size_t k = 0; k < slots.size(); ++k) slots[k]->GetSceneObject().SetName("Position - " + std::to_string(k + 1));
}
