#pragma once
// Holds a car's paint material, which the colour picker recolours.
#include <memory>

#include "engine/core/Component.h"

namespace Engine {
class Material;
}

class ColorLoader : public Engine::Component {
public:
    ColorLoader() = default;
    ColorLoader(const ColorLoader&) = default;

    std::shared_ptr<Engine::Material> material;
};
