/*
 * Stores an area number only after checking it against NavigationMesh::AreaCount; a refused value
 * is logged with this component passed to the log call.
 */
#include "engine/nav/NavigationArea.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/nav/NavigationMesh.h"

namespace Engine {

void NavigationArea::SetArea(int area) {
    if (area < 0 || area >= NavigationMesh::AreaCount) {
        Debug::LogError("[NavigationArea] Area " + std::to_string(area) + " is not one of 0.." +
                            std::to_string(NavigationMesh::AreaCount - 1),
                        this);
        return;
    }
    area_ = area;
}

} // namespace Engine
