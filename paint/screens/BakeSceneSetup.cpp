#include "paint/screens/BakeSceneSetup.h"

#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/catalog/CarShopData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderResources.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"
#include "garage/VinylStand.h"
#include "core/OnlineServices.h"
#include "online/skins/BakeSystemTextureShareIntegration.h"
#include "online/skins/SkinShareSetup.h"
#include "paint/PaintableCustomizator.h"
#include "paint/PaintableMeshTexture.h"

namespace {
// Keeps the bake's car source alive as long as the bake object.
class BakeStandHolder final : public Engine::Component {
public:
    explicit BakeStandHolder(std::shared_ptr<IBakeStand> stand) : source(std::move(stand)) {}
    std::shared_ptr<IBakeStand> source; // shared: components are copied when cloned
};

// The model name of a shown car: an instance of the car's template carries the template's name.
std::string ModelName(const PlayerBehaviour* car) {
    if (car == nullptr) return {};
    std::string name = car->Name();
    constexpr std::string_view clone = "(Clone)";
    while (name.size() >= clone.size() && name.compare(name.size() - clone.size(), clone.size(), clone) == 0)
        name.erase(name.size() - clone.size());
    return name;
}

std::optional<std::vector<Game::Core::Vinyls::VinylLayer*>> LayersOf(const PlayerBehaviour* car) {
    if (car == nullptr || !car->VinylStand) return std::nullopt;
    return car->VinylStand->Layers();
}

// The bake object under `parent` reading its car through `source`, and the hand-over of its results
// to the skin share beside it.
BakeSystem& AddBake(Engine::SceneObject& parent, std::shared_ptr<IBakeStand> source, Platform::MultiplayerClient* client) {
    BakeSystem::RegisterDevicePrograms();
    Engine::SceneObject& go = parent.GetWorld().CreateSceneObject("BakeSystem", &parent.GetScene());
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    auto& holder = go.AddComponent<BakeStandHolder>(std::move(source));
    auto& bake = go.AddComponent<BakeSystem>();
    bake.CarStand = holder.source.get();
    bake.DecalCombinerShader = BakeSystem::CombinerProgramName;
    bake.GraphicBlitShader = BakeSystem::BlitShaderName;
    go.AddComponent<SkinShare::BakeSystemTextureShareIntegration>().Attach(&bake, client ? client : &OnlineServices::Multiplayer());
    return bake;
}

// The built-in resources hold a saved material for every car model; here each is made the first
// time its car is shown.
void EnsureSavedMaterial(const std::string& name) {
    if (name.empty() || Engine::RenderResources::LoadMaterial("SavedMaterial/" + name)) return;
    Engine::RenderResources::AddMaterial("SavedMaterial/" + name, Engine::Material::Create("Baked", "SavedMaterial/" + name));
}

// A car outside the garage, as the getter gives it.
class CarBakeSource final : public IBakeStand {
public:
    explicit CarBakeSource(std::function<PlayerBehaviour*()> car) : car_(std::move(car)) {}
    bool HasCurrentCar() const override { return car_ && car_() != nullptr; }
    std::string CarName() const override { return ModelName(car_ ? car_() : nullptr); }
    bool IsExclusiveCar() const override { return false; }
    std::optional<std::vector<Game::Core::Vinyls::VinylLayer*>> VinylLayers() const override {
        return LayersOf(car_ ? car_() : nullptr);
    }
    bool Carries(const PaintableMeshTexture& paintable) const override {
        const PlayerBehaviour* car = car_ ? car_() : nullptr;
        if (car == nullptr) return false;
        for (const Engine::Transform* t = &paintable.GetTransform(); t != nullptr; t = t->Parent())
            if (t == &car->GetTransform()) return true;
        return false;
    }

private:
    std::function<PlayerBehaviour*()> car_;
};
} // namespace

bool CarStandBakeSource::HasCurrentCar() const { return stand_ != nullptr && stand_->CurrentCar() != nullptr; }

std::string CarStandBakeSource::CarName() const { return ModelName(stand_ != nullptr ? stand_->CurrentCar() : nullptr); }

bool CarStandBakeSource::IsExclusiveCar() const {
    if (stand_ == nullptr || stand_->GameSession() == nullptr || stand_->GameSystem() == nullptr) return false;
    const CarShopData* data = stand_->GameSystem()->CarData;
    const int index = stand_->GameSession()->SelectedCarIndex();
    if (data == nullptr || index < 0 || index >= static_cast<int>(data->CarItems.size())) return false;
    return data->CarItems[static_cast<std::size_t>(index)].IsExclusive;
}

std::optional<std::vector<Game::Core::Vinyls::VinylLayer*>> CarStandBakeSource::VinylLayers() const {
    return LayersOf(stand_ != nullptr ? stand_->CurrentCar() : nullptr);
}

BakeSystem& BakeSceneSetup::Build(Engine::SceneObject& parent, CarStand& stand) {
    auto source = std::make_shared<CarStandBakeSource>(&stand);
    BakeSystem& bake = AddBake(parent, source, nullptr);
    // A bake in a room goes to its players through the device's skin share, when it shares skins.
    if (const auto settings = SkinShare::DeviceSettings()) SkinShare::AddSkinShare(bake.GetSceneObject(), *settings);
    auto ensureSaved = [source](int) { EnsureSavedMaterial(source->CarName()); };
    stand.CarStandChanged.AddListener(ensureSaved);
    ensureSaved(0);
    return bake;
}

BakeSystem& BakeSceneSetup::BuildForCar(Engine::SceneObject& parent, std::function<PlayerBehaviour*()> car, int textureSize,
                                        Platform::MultiplayerClient* client) {
    auto source = std::make_shared<CarBakeSource>(std::move(car));
    BakeSystem& bake = AddBake(parent, source, client);
    bake.textureSize = textureSize;
    return bake;
}

void BakeSceneSetup::EnsureSavedMaterialOf(const PlayerBehaviour& car) { EnsureSavedMaterial(ModelName(&car)); }

std::shared_ptr<Engine::Mesh> CarBodyStandIn::BodyMesh(Engine::Vector3 size, Engine::Vector3 center, int cells) {
    cells = cells < 1 ? 1 : cells;
    auto mesh = Engine::Mesh::Create("Body");
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uv;
    std::vector<int> triangles;
    const int side = cells + 1;
    const Engine::Vector3 half = size * 0.5f;
    // Each face of the box: its outward axis and sign, the two axes across it, and its tile of the
    // skin (three columns, two rows, edge to edge, so the whole skin belongs to the body).
    struct Face {
        int normal;
        float sign;
        int across, up;
        int column, row;
    };
    constexpr Face faces[] = {
        {0, +1.0f, 2, 1, 0, 0}, // right flank
        {0, -1.0f, 2, 1, 1, 0}, // left flank
        {1, +1.0f, 2, 0, 2, 0}, // roof
        {2, +1.0f, 0, 1, 0, 1}, // front
        {2, -1.0f, 0, 1, 1, 1}, // back
        {1, -1.0f, 2, 0, 2, 1}, // underside
    };
    const auto axis = [](const Engine::Vector3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; };
    for (const Face& face : faces) {
        const int first = static_cast<int>(vertices.size());
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) {
                const float s = static_cast<float>(i) / static_cast<float>(cells);
                const float t = static_cast<float>(j) / static_cast<float>(cells);
                float p[3] = {0.0f, 0.0f, 0.0f};
                p[face.normal] = face.sign * axis(half, face.normal);
                p[face.across] = (s - 0.5f) * axis(size, face.across);
                p[face.up] = (t - 0.5f) * axis(size, face.up);
                vertices.push_back(Engine::Vector3{p[0], p[1], p[2]} + center);
                uv.push_back({(static_cast<float>(face.column) + s) / 3.0f, (static_cast<float>(face.row) + t) / 2.0f});
            }
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i) {
                const int a = first + j * side + i, b = a + 1, c = a + side, d = c + 1;
                triangles.insert(triangles.end(), {a, c, d, a, d, b});
            }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetUvSet(1, uv); // the skin layout the paintable texture paints in
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

Engine::SceneObject& CarBodyStandIn::Attach(PlayerBehaviour& car, int textureSize, int cells) {
    if (auto* existing = car.GetSceneObject().GetComponentInChildren<PaintableMeshTexture>())
        return existing->GetSceneObject();
    // The box the vinyl handle's ray meets is the car's collider: the body wraps it, a centimetre
    // inside, so a decal put anywhere on it has a surface under it to stamp.
    Engine::Vector3 size = DefaultBodySize, center{0.0f, 0.0f, 0.0f};
    if (const auto* collider = car.GetSceneObject().GetComponent<Engine::BoxCollider>()) {
        size = collider->Size();
        center = collider->Center();
    }
    const auto inset = [](float v) { return v > 0.04f ? v - 0.02f : v; };
    size = {inset(size.x), inset(size.y), inset(size.z)};
    Engine::SceneObject& body = car.GetSceneObject().GetWorld().CreateSceneObject("Body");
    // Set up while inactive: the paintable's customizator reads its size when it is created.
    body.SetActive(false);
    body.GetTransform().SetParent(&car.GetTransform(), false);
    body.AddComponent<Engine::MeshFilter>().SetSharedMesh(BodyMesh(size, center, cells));
    auto& renderer = body.AddComponent<Engine::MeshRenderer>();
    // The body's paint material (the one the roof colour and material go to): its colour, metallic,
    // gloss and tiling are what the bake draws.
    if (!car._bodyMaterials.empty()) renderer.SetSharedMaterial(car._bodyMaterials.front());
    else if (!car.CarMaterials().empty()) renderer.SetSharedMaterial(car.CarMaterials().front());
    body.AddComponent<PaintableMeshTexture>();
    auto& customizator = body.AddComponent<PaintableCustomizator>();
    customizator.WidthSize = textureSize;
    customizator.HeightSize = textureSize;
    body.SetActive(true);
    return body;
}
