/*
 * Feeds sections straight into the tyre mark ring, without a car, and checks indexes, vertices,
 * triangles and the mesh upload. AddMark returns the index of the section to continue from, and a
 * caller passes it back in to extend the trail. It changes the arrays at once, while the mesh
 * receives them at the next frame.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "race/vehicle/SurfaceTyremarks.h"
#include "tests/support/TestWorld.h"

using Engine::Vector3;
using Client::SurfaceTyremarks;

namespace {

struct Marks {
    Engine::Testing::TestWorld world;
    SurfaceTyremarks* marks;
    explicit Marks(int maxMarks = 1024) {
        marks = &world.CreateObject("Marks").AddComponent<SurfaceTyremarks>();
        // Set before the first frame, because the ring arrays are sized when the component starts.
        marks->maxMarks = maxMarks;
        world.StepFrame();
    }
};

} // namespace

TEST(SurfaceTyremarks, TrailStartsWithAZeroAreaQuadAndGrowsFromItsSecondSection) {
    Marks m;
    // A last index of -1 starts a new trail. The direction is still unknown then, so the section
    // has no edges until the second one supplies them.
    const int first = m.marks->AddMark({0, 0, 0}, Vector3::up, 1.0f, 0.25f, -1);
    EXPECT_EQ(first, 0);
    const int second = m.marks->AddMark({0, 0, 1}, Vector3::up, 1.0f, 0.25f, first);
    EXPECT_EQ(second, 1);
    const auto& s0 = m.marks->tyremarks[0];
    const auto& s1 = m.marks->tyremarks[1];
    // The trail's first section takes the edge points of the second.
    EXPECT_EQ(s0.Posl, s1.Posl);
    EXPECT_EQ(s0.Posr, s1.Posr);
    EXPECT_NEAR((s1.Posl - s1.Posr).Magnitude(), 0.25f, 1e-5f);
    // The mark is lifted 0.02 along the surface normal, which keeps it from flickering against the
    // road.
    EXPECT_NEAR(s1.Pos.y, 0.02f, 1e-6f);
    // Section 1 owns the quad from section 0; the first quad is degenerate.
    EXPECT_EQ(m.marks->vertices[4], s0.Posl);
    EXPECT_EQ(m.marks->vertices[6], s1.Posl);
    const int third = m.marks->AddMark({0, 0, 2}, Vector3::up, 1.0f, 0.25f, second);
    // Section 2 joins two different edges, at z = 1 and z = 2, so this is the first quad with an
    // area.
    EXPECT_NE(m.marks->vertices[8], m.marks->vertices[10]);
    // For section 2 the triangle entries 12 to 14 hold vertices 8, 10 and 9.
    EXPECT_EQ(m.marks->triangles[6 * third + 0], 4 * third);
    EXPECT_EQ(m.marks->triangles[6 * third + 1], 4 * third + 2);
    EXPECT_EQ(m.marks->triangles[6 * third + 2], 4 * third + 1);
    EXPECT_TRUE(m.marks->updated);
    m.world.StepFrame();
    EXPECT_FALSE(m.marks->updated);
    EXPECT_EQ(m.marks->uploadCount, 1); // one upload for the frame's changes
    const auto& mesh = m.marks->GetComponent<Engine::MeshFilter>()->SharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Vertices()[10], m.marks->vertices[10]);
    EXPECT_EQ(mesh->Triangles()[6 * third + 1], 4 * third + 2);
    m.world.StepFrame();
    EXPECT_EQ(m.marks->uploadCount, 1) << "nothing changed, nothing uploaded";
}

TEST(SurfaceTyremarks, MarksCloserThanTheMinimumDistanceAreNotAdded) {
    Marks m;
    const int first = m.marks->AddMark({0, 0, 0}, Vector3::up, 1.0f, 0.25f, -1);
    // Five centimetres is too close: the old index comes back and no slot is used, so the caller's
    // trail stays intact.
    EXPECT_EQ(m.marks->AddMark({0, 0, 0.05f}, Vector3::up, 1.0f, 0.25f, first), first);
    EXPECT_EQ(m.marks->markIndex, 1);
}

TEST(SurfaceTyremarks, IntensityIsClampedAboveAndRefusedBelow) {
    Marks m;
    struct Case { float in; int index; int alpha; };
    // Alpha is intensity × 255, cut to a whole number: 0.5 gives 127.5, stored as 127. Zero is
    // accepted and takes a slot; a negative value returns -1 and takes none.
    const Case cases[] = {{0.5f, 0, 127}, {2.0f, 1, 255}, {0.0f, 2, 0}, {-0.1f, -1, -1}};
    for (const Case& c : cases) {
        const int index = m.marks->AddMark({0, 0, static_cast<float>(c.index) * 10}, Vector3::up, c.in, 0.25f, -1);
        EXPECT_EQ(index, c.index) << c.in;
        if (index >= 0) {
            EXPECT_EQ(m.marks->tyremarks[static_cast<std::size_t>(index)].Intensity, c.alpha) << c.in;
        }
    }
}

TEST(SurfaceTyremarks, TheRingWrapsAndStrayIndexesStartANewTrail) {
    Marks m(4);
    int last = -1;
    for (int i = 0; i < 4; ++i) last = m.marks->AddMark({0, 0, static_cast<float>(i)}, Vector3::up, 1, 0.2f, last);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(m.marks->AddMark({0, 0, 4}, Vector3::up, 1, 0.2f, last), 0); // the fifth overwrites the first
    // Index 99 lies outside a ring of 4, so it is treated like -1 and not used to read a section.
    EXPECT_EQ(m.marks->AddMark({0, 0, 9}, Vector3::up, 1, 0.2f, 99), 1);
    EXPECT_EQ(m.marks->tyremarks[1].LastIndex, -1);
}

TEST(SurfaceTyremarks, BackwardsPlaybackClearsAndStopsDrawingButKeepsTheRing) {
    Marks m;
    int last = m.marks->AddMark({0, 0, 0}, Vector3::up, 1, 0.2f, -1);
    last = m.marks->AddMark({0, 0, 1}, Vector3::up, 1, 0.2f, last);
    m.world.StepFrame();
    const auto& mesh = m.marks->GetComponent<Engine::MeshFilter>()->SharedMesh();
    EXPECT_NE(mesh->Vertices()[6], Vector3::zero);
    m.marks->ReplayPlaybackSpeed(-1);
    EXPECT_FALSE(m.marks->RendererEnabled());
    EXPECT_EQ(m.marks->vertices[4], Vector3::zero);
    EXPECT_EQ(mesh->Vertices()[6], Vector3::zero) << "the cleared arrays are uploaded at once";
    // While playback runs backwards the section still gets its index, so the ring advances, but
    // its vertices stay zero.
    last = m.marks->AddMark({0, 0, 2}, Vector3::up, 1, 0.2f, last);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(m.marks->vertices[8], Vector3::zero);
    // Forward playback switches the renderer on again.
    m.marks->ReplayPlaybackSpeed(1);
    EXPECT_TRUE(m.marks->RendererEnabled());
}
