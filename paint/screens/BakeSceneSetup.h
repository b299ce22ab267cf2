#pragma once
// The bake in the garage scene: a BakeSystem beside the car stand, reading the car through the
// stand, with the device programs of its two combinations registered and assigned, and a saved
// material "SavedMaterial/" + car name for every car of the catalogue that the results go on.
//
// The headless cars have no body model; CarBodyStandIn gives the car on the stand one (a UV-mapped
// body panel with the car's body material and a paintable texture in its skin layout) so there is
// something for the decals and the bake to paint.
#include <optional>
#include <string>
#include <vector>

#include "paint/BakeSystem.h"

class CarStand;
class PlayerBehaviour;
namespace Engine {
class Mesh;
class SceneObject;
} // namespace Engine

class CarStandBakeSource final : public IBakeStand {
public:
    explicit CarStandBakeSource(const CarStand* stand) : stand_(stand) {}
    bool HasCurrentCar() const override;
    std::string CarName() const override;
    // The catalogue entry of the session's selected car.
    bool IsExclusiveCar() const override;
    std::optional<std::vector<Game::Core::Vinyls::VinylLayer*>> VinylLayers() const override;

private:
    const CarStand* stand_;
};

class BakeSceneSetup {
public:
    // Adds the bake object under `parent`; the source it reads the car through lives on it.
    static BakeSystem& Build(Engine::SceneObject& parent, CarStand& stand);
};

class CarBodyStandIn {
public:
    // A grid of `cells` × `cells` quads (two triangles each) over the whole UV square.
    static std::shared_ptr<Engine::Mesh> BodyMesh(int cells);
    // Gives `car` a body panel when it has no paintable texture yet; returns it (or the one it has).
    static Engine::SceneObject& Attach(PlayerBehaviour& car, int textureSize, int cells = 8);
};
