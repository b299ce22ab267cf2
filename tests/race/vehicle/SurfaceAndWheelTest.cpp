/*
 * Checks how a surface profile becomes lookup tables and how wheels on the road use them for grip,
 * sound and tyre marks. The manager is tested alone first, by material, texture name and terrain
 * position; the wheel tests then use a rig that joins manager, road and car. A wheel finds its
 * surface by the material under it, takes grip and slip limit from the entry, and sends skid
 * sections to that surface's marks, which end up in a mesh. The profile has to be in place before
 * the manager starts, and the rig and the lookup test each arrange that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "race/vehicle/SurfaceManager.h"
#include "race/vehicle/SurfaceTyremarks.h"
#include "race/vehicle/TestCar.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/VehicleWheel.h"
#include "tests/support/PhysicsTestContext.h"

using namespace Client;
using Engine::Vector3;

namespace {

// Surfaces are matched by the address of the material, so these objects must outlive the profiles
// that point at them. They are shared between tests and should not be modified.
Engine::PhysicsMaterial gAsphalt("Asphalt"), gGravel("Gravel"), gWall("Wall");

// Three surfaces and one collision entry. Gravel and the third entry start as copies of asphalt,
// so a field they do not override, such as grip or slip sound, has asphalt's value.
std::shared_ptr<SurfaceManagerProfile> MakeProfile(Engine::SceneObject* marksTemplate) {
    auto p = std::make_shared<SurfaceManagerProfile>();
    Surface asphalt;
    asphalt.surfaceName = "Asphalt";
    asphalt.physicMaterial = &gAsphalt;
    asphalt.forwardGrip = 1.2f;
    asphalt.sidewaysGrip = 1.1f;
    asphalt.minSlip = 0.2f;
    asphalt.wheelSlipSound = "squeal";
    if (marksTemplate) asphalt.tyreMarks = marksTemplate->GetComponent<SurfaceTyremarks>();
    Surface gravel = asphalt;
    gravel.surfaceName = "Gravel";
    gravel.physicMaterial = &gGravel;
    gravel.terrainTexture = "gravel";
    // Cleared because the copy brought asphalt's marks pointer along. Just the first surface has
    // marks.
    gravel.tyreMarks = nullptr;
    Surface second = asphalt; // same material as the first: never picked
    second.surfaceName = "Asphalt copy";
    second.tyreMarks = nullptr;
    p->surfaces = {asphalt, gravel, second};
    p->collisions = {{"Wall", &gWall, "hit", "scrape", {}}};
    // Differs from the default of 0.5, so a wind block taken from the profile can be told from the
    // default one.
    p->wind->maxVolume = 0.7f;
    return p;
}

} // namespace

TEST(SurfaceManager, WithoutAProfileTheTablesAreEmptyAndTheWindIsDefault) {
    Engine::Testing::PhysicsTestContext ctx;
    auto& manager = ctx.CreateObject("Surfaces").AddComponent<SurfaceManager>();
    EXPECT_TRUE(manager.surfaces().empty());
    EXPECT_TRUE(manager.collisions().empty());
    EXPECT_FLOAT_EQ(manager.wind().maxVolume, 0.5f);
    EXPECT_FLOAT_EQ(manager.wind().minSpeed, 100.0f);
    // With empty tables a lookup returns null, for a known material as for a null one; callers
    // have to check the result.
    EXPECT_EQ(manager.GetSurfaceData(&gAsphalt), nullptr);
    EXPECT_EQ(manager.GetCollisionData(nullptr), nullptr);
}

TEST(SurfaceManager, LookupsTakeTheFirstMatchAndMarksAreInstantiatedOncePerSurface) {
    Engine::Testing::PhysicsTestContext ctx;
    // The template lives in the template scene and serves as a source to copy; the manager works
    // with its own instance.
    Engine::SceneObject& marks = ctx.GetWorld().CreateSceneObject("Marks template", &ctx.GetWorld().TemplateScene());
    marks.AddComponent<SurfaceTyremarks>();
    Engine::SceneObject& go = ctx.CreateObject("Surfaces");
    // Kept inactive until the profile is assigned. If the object were active, the component would
    // start without a profile and build empty tables.
    go.SetActive(false);
    auto& manager = go.AddComponent<SurfaceManager>();
    auto profile = MakeProfile(&marks);
    manager.profile = profile;
    go.SetActive(true);
    ASSERT_EQ(manager.surfaces().size(), 3u);
    // Entries 0 and 2 share this material; the name shows that the search stops at the first
    // match.
    EXPECT_EQ(manager.GetSurfaceData(&gAsphalt)->surfaceName, "Asphalt");
    EXPECT_EQ(manager.GetSurfaceData(std::string("gravel"))->surfaceName, "Gravel");
    EXPECT_EQ(manager.GetSurfaceData(std::string()), nullptr);
    EXPECT_EQ(manager.GetCollisionData(&gWall)->collisionSound, "hit");
    SurfaceTyremarks* instance = manager.surfaces()[0].tyreMarks.Get();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(&instance->GetSceneObject(), &marks);
    // The instance is a child of the manager's object, so its lifetime and active state follow the
    // manager.
    EXPECT_EQ(instance->GetTransform().Parent(), &go.GetTransform());
    EXPECT_EQ(&manager.wind(), profile->wind.get()); // shared, not copied
}

TEST(SurfaceManager, TerrainLookupsClampToTheMapAndAllZeroWeightsGiveLayerZero) {
    Engine::Testing::PhysicsTestContext ctx;
    Engine::TerrainData data;
    data.SetSize(Vector3(100, 10, 100));
    // 2 × 2 cells, 2 layers: [z][x][layer].
    data.SetAlphamaps(2, 2, 2, {0, 0, 0, 1, 1, 0, 0.2f, 0.8f});
    Engine::SceneObject& terrainObject = ctx.CreateObject("Terrain");
    terrainObject.GetTransform().SetPosition(Vector3(-50, -20, -50));
    auto& terrain = terrainObject.AddComponent<Engine::TerrainCollider>();
    terrain.SetTerrainData(&data);
    // Added after the terrain because the manager looks for it by itself; the test never assigns
    // it.
    auto& manager = ctx.CreateObject("Surfaces").AddComponent<SurfaceManager>();
    EXPECT_EQ(manager.terrain.Get(), &terrain);
    // Texture names are listed in the order of the alphamap layers: index 0 is "asphalt", index 1
    // "gravel".
    manager.terrainLayerTextures = {"asphalt", "gravel"};
    struct Case { Vector3 p; std::string texture; };
    // The terrain starts at (-50, -50) and is 100 wide, so a cell covers 50 units. (10, -40) is 60
    // along x and 10 along z, cell x 1, z 0, with weights 0 and 1: gravel. The far positive corner
    // clamps to cell 1, 1, where 0.8 beats 0.2.
    const Case cases[] = {
        {{-40, 0, -40}, "asphalt"},   // all weights 0
        {{10, 0, -40}, "gravel"},
        {{-40, 0, 10}, "asphalt"},
        {{1e6f, 0, 1e6f}, "gravel"},  // off the map: the edge cell
        {{-1e6f, 0, -1e6f}, "asphalt"},
    };
    for (const Case& c : cases) EXPECT_EQ(manager.GetTerrainTexture(c.p), c.texture) << c.p.x << "," << c.p.z;
    // Off the map on both axes in opposite directions, the mix still has one weight per layer.
    EXPECT_EQ(manager.GetTextureMix({1e6f, 0, -1e6f}).size(), 2u);
}

namespace {

struct WheelRig {
    Engine::Testing::PhysicsTestContext ctx;
    SurfaceManager* manager = nullptr;
    VehicleController* car = nullptr;
    Engine::SceneObject* ground = nullptr;
    std::shared_ptr<SurfaceManagerProfile> profile;
    // Created by the member initialiser, so it exists when the constructor body hands it to the
    // marks template.
    std::shared_ptr<Engine::Material> marksMaterial = Engine::Material::Create("Marks", "Tyre marks");
    WheelRig() {
        Engine::SceneObject& marks = ctx.GetWorld().CreateSceneObject("Marks", &ctx.GetWorld().TemplateScene());
        marks.AddComponent<SurfaceTyremarks>().material = marksMaterial;
        profile = MakeProfile(&marks);
        // The top is at y = 0.01 and the road runs from z = -200 to 800, room for the cars to
        // gather speed for several seconds.
        ground = &ctx.CreateBox("Asphalt ground", Vector3(0, -0.49f, 300), Vector3(100, 1, 1000));
        ground->GetComponent<Engine::BoxCollider>()->SetSharedMaterial(&gAsphalt);
        Engine::SceneObject& go = ctx.CreateObject("Surfaces");
        {
            // The batch holds back start-up until the block ends, by which time the profile is
            // set. It does the same job as the inactive object in the lookup test.
            Engine::World::CreationBatch batch(ctx.GetWorld());
            manager = &go.AddComponent<SurfaceManager>();
            manager->profile = profile;
        }
        car = &TestCar::Build(ctx.GetWorld(), Vector3(0, 0.6f, 0));
        // Half a second lets the car drop onto its wheels, so surface contact is established when
        // a test begins.
        ctx.Simulate(0.5f);
    }
    VehicleWheel& Wheel(int i) { return *car->vehicleWheels[static_cast<std::size_t>(i)].wheel; }
    // The inputs are written again before each step so that they hold for the whole time. Rounding
    // keeps a quotient slightly under 15, as 0.3 / 0.02 may give, from being cut to 14 steps.
    void Hold(float throttle, float steer, float brake, float handbrake, float seconds) {
        for (long i = 0, n = std::lround(seconds / 0.02f); i < n; ++i) {
            car->SetInputValues(throttle, steer, brake, handbrake);
            ctx.SimulateSingleStep();
        }
    }
};

} // namespace

TEST(VehicleWheel, TakesTheSurfaceUnderItAndKeepsItOnAnUnknownMaterial) {
    WheelRig rig;
    VehicleWheel& w = rig.Wheel(0);
    EXPECT_EQ(w.currentSurfaceIndex, "Asphalt");
    EXPECT_FLOAT_EQ(w.slipLimit, 0.2f);
    EXPECT_EQ(w.wheelSlipAudioSource->ClipName(), "squeal");
    EXPECT_TRUE(w.wheelSlipAudioSource->IsPlaying());
    // Stiffness on the collider is the surface's forward grip, while x of the grip values holds
    // the sideways grip.
    EXPECT_FLOAT_EQ(w.WheelCollider()->ForwardFriction().stiffness, 1.2f);
    EXPECT_FLOAT_EQ(w.currentSurfaceGripValues.x, 1.1f);
    EXPECT_FLOAT_EQ(w.WheelCollider()->Mass(), 60.0f);
    ASSERT_EQ(w.tyremarksDictionary.count("Asphalt"), 1u);

    rig.ground->GetComponent<Engine::BoxCollider>()->SetSharedMaterial(&gWall); // matches no surface
    // A second floor 1 cm lower is made before the road is switched off, so the car keeps standing
    // on something, now with a material that no surface lists.
    auto& other = rig.ctx.CreateBox("Other", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    other.GetComponent<Engine::BoxCollider>()->SetSharedMaterial(&gWall);
    rig.ground->SetActive(false);
    rig.ctx.Simulate(0.2f);
    // A failed lookup leaves the previous surface and its slip limit in force instead of resetting
    // them.
    EXPECT_EQ(w.currentSurfaceIndex, "Asphalt");
    EXPECT_FLOAT_EQ(w.slipLimit, 0.2f);
}

TEST(VehicleWheel, DriftSlipBlendsInBetweenFiveAndTwentyKmh) {
    WheelRig rig;
    rig.car->handlingMode = HandlingMode::Drift;
    rig.ctx.SimulateSingleStep();
    EXPECT_FLOAT_EQ(rig.Wheel(2).WheelCollider()->SidewaysFriction().extremumSlip, 0.2f); // standing
    rig.Hold(1, 0, 0, 0, 5.0f);
    // Above 20 km/h the blend is complete, so the exact values below can be expected. Wheels 2 and
    // 0 have different full-drift slips, 0.6 and 0.3.
    ASSERT_GT(rig.car->CurrentSpeed(), 20.0f);
    EXPECT_FLOAT_EQ(rig.Wheel(2).WheelCollider()->SidewaysFriction().extremumSlip, 0.6f);
    EXPECT_FLOAT_EQ(rig.Wheel(0).WheelCollider()->SidewaysFriction().extremumSlip, 0.3f);
}

TEST(VehicleWheel, LockedWheelsLoseGripSkidMarksAndSqueal) {
    WheelRig rig;
    // ABS would release the brakes and keep the wheels turning; without it the raised torque can
    // lock them.
    rig.car->ABS = false;
    rig.Hold(1, 0, 0, 0, 4.0f);
    // Raised after the run-up so that the car is already moving fast when the wheels lock.
    rig.car->brakeTorque = 20000.0f;
    rig.Hold(0, 0, 1, 0, 0.3f);
    VehicleWheel& w = rig.Wheel(0);
    ASSERT_LT(w.ForwardSlip(), -0.5f);
    // The slip is greater than 0.5 in size, yet exactly 0.5 is taken off both directions: 1.2
    // becomes 0.7 and 1.1 becomes 0.6.
    EXPECT_FLOAT_EQ(w.WheelCollider()->ForwardFriction().stiffness, 1.2f - 0.5f);
    EXPECT_FLOAT_EQ(w.WheelCollider()->SidewaysFriction().stiffness, 1.1f - 0.5f);
    EXPECT_FLOAT_EQ(w.wheelSlipAudioSource->Volume(), 1.0f); // above 1 asked, the source holds its full volume
    // The wheel remembers the index of its latest section to join the next one to it; -1 means it
    // has no open trail.
    EXPECT_NE(w.lastIndex, -1);
    EXPECT_GT(rig.manager->surfaces()[0].tyreMarks->markIndex, 4);
}

// The skid of a car on the surface reaches the mesh of the surface's marks: quads on the road under
// the wheels, drawn with the template's material, without shadows or light samples.
TEST(VehicleWheel, SkidMarksReachTheSurfaceMesh) {
    WheelRig rig;
    SurfaceTyremarks* marks = rig.manager->surfaces()[0].tyreMarks.Get();
    ASSERT_NE(marks, nullptr);
    rig.car->ABS = false;
    rig.Hold(1, 0, 0, 0, 4.0f);
    rig.car->brakeTorque = 20000.0f;
    rig.Hold(0, 0, 1, 0, 0.3f);
    ASSERT_GT(marks->markIndex, 4);

    auto* filter = marks->GetComponent<Engine::MeshFilter>();
    auto* renderer = marks->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(renderer, nullptr);
    const std::shared_ptr<Engine::Mesh>& mesh = filter->SharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->IsDynamic());
    EXPECT_EQ(renderer->GetShadowCastingMode(), Engine::ShadowCastingMode::Off);
    EXPECT_FALSE(renderer->ReceiveShadows());
    EXPECT_FALSE(renderer->UsesLightProbes());
    EXPECT_EQ(renderer->SharedMaterial(), rig.marksMaterial);
    // Fixed, very large bounds keep the renderer from being culled while marks are spread along
    // the road. They save recomputing bounds as sections are added.
    EXPECT_EQ(mesh->GetBounds().Size(), Vector3(10000, 10000, 10000));
    // Vertices are stored in world coordinates, so the object has to stay at the origin or the
    // marks would be drawn shifted.
    EXPECT_EQ(marks->GetTransform().Position(), Vector3::zero);

    // The mesh holds the ring's arrays: four vertices and six indices per section.
    const std::size_t n = static_cast<std::size_t>(marks->maxMarks);
    ASSERT_EQ(mesh->Vertices().size(), 4 * n);
    ASSERT_EQ(mesh->Triangles().size(), 6 * n);
    EXPECT_EQ(mesh->Tangents().size(), 4 * n);
    EXPECT_EQ(mesh->Uv().size(), 4 * n);
    int quads = 0;
    // Uses the write counter as an upper bound, which presumes that the skid is too short to wrap
    // the ring.
    for (int m = 0; m < marks->markIndex; ++m) {
        // The first section of a trail has no predecessor and so no real quad.
        if (marks->tyremarks[static_cast<std::size_t>(m)].LastIndex == -1) continue;
        const auto v = static_cast<std::size_t>(4 * m);
        EXPECT_EQ(mesh->Triangles()[6 * static_cast<std::size_t>(m)], 4 * m);
        // Of a section's four vertices the first two repeat the previous edge and the last two are
        // its own. Section 3 owns vertices 12 to 15 and indices from 18; the midpoint of 14 and 15
        // is its centre.
        const Vector3 centre = (mesh->Vertices()[v + 2] + mesh->Vertices()[v + 3]) * 0.5f;
        EXPECT_LT((centre - marks->tyremarks[static_cast<std::size_t>(m)].Pos).Magnitude(), 1e-4f);
        EXPECT_LT(std::fabs(centre.y), 0.3f) << "on the road under the wheels";
        EXPECT_GT(mesh->Colors()[v + 2].a, 0.0f);
        // A trail's second quad has no length, because the first section takes over the second's
        // edge, so just quads longer than 5 cm are counted.
        if ((mesh->Vertices()[v + 2] - mesh->Vertices()[v]).Magnitude() > 0.05f) ++quads;
    }
    EXPECT_GT(quads, 2) << "the trails have length";
}

TEST(VehicleWheel, InTheAirTheSquealFadesAndTheTrailBreaks) {
    WheelRig rig;
    VehicleWheel& w = rig.Wheel(0);
    w.wheelSlipAudioSource->SetVolume(1.0f);
    w.lastIndex = 5;
    // High enough that two steps of falling bring no wheel near the ground.
    rig.car->rigid->SetPosition(Vector3(0, 20, 0));
    rig.ctx.SimulateSingleStep();
    rig.ctx.SimulateSingleStep();
    EXPECT_EQ(w.lastIndex, -1);
    EXPECT_LT(w.wheelSlipAudioSource->Volume(), 1.0f);
    EXPECT_NEAR(w.wheelSlipAudioSource->Volume(), 0.8f * 0.8f, 1e-5f); // clamp(10 × 0.02) per step
}
