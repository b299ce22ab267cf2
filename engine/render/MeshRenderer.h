#pragma once
// Shows the mesh of the object's MeshFilter with the renderer's materials.
#include "engine/render/Renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {};

} // namespace Engine
