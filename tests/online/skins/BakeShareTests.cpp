/*
 * Runs a real GPU bake in a test world and follows its textures into the object storage and the
 * player's room properties. The BakeShare fixture builds the scene: a session, a bake system with
 * a stand, and one paintable quad. A test then joins a client, attaches the integration or a test
 * panel to it, bakes, and steps frames until the asynchronous uploads have settled. The automatic
 * path depends on the session's online mode, so a test that expects it switches that on before
 * baking.
 */
#include <gtest/gtest.h>

#include "core/GameSession.h"
#include "core/OnlineServices.h"
#include "engine/ui/Text.h"
#include "online/skins/TextureShareTestUI.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderResources.h"
#include "online/skins/BakeSystemTextureShareIntegration.h"
#include "paint/BakeSystem.h"
#include "paint/PaintableMeshTexture.h"
#include "tests/online/skins/SkinShareTestWorld.h"

using namespace SkinShare;
using namespace SkinTesting;
using Engine::LogType;

namespace {

// Smallest stand the bake accepts here: a car that is present, not exclusive and without vinyl
// layers. The name matters, because the fixture registers its saved material under
// "SavedMaterial/" plus this same "Car".
class Stand : public IBakeStand {
public:
    bool HasCurrentCar() const override { return true; }
    std::string CarName() const override { return "Car"; }
    bool IsExclusiveCar() const override { return false; }
    std::optional<std::vector<Game::Core::Vinyls::VinylLayer*>> VinylLayers() const override { return std::nullopt; }
};

// A 16² body with one painted texel, the bake beside it, and the integration attached to both.
class BakeShare : public ::testing::Test {
protected:
    // Device programs and the saved material are registered before any bake can start. The session
    // is left with its default mode, so each test decides about going online. CarStand receives
    // the address of a fixture member, which means the stand has to exist for as long as a bake
    // may run.
    BakeShare() {
        BakeSystem::RegisterDevicePrograms();
        Engine::RenderResources::AddMaterial("SavedMaterial/Car", saved);
        session = &w.world.CreateObject("Session").AddComponent<GameSession>();
        bake = &w.world.CreateObject("BakeSystem").AddComponent<BakeSystem>();
        bake->textureSize = 16;
        bake->CarStand = &stand;
        auto& body = w.world.CreateObject("Body");
        auto mesh = Engine::Mesh::Create("Quad");
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        mesh->SetTriangles({0, 2, 1, 0, 3, 2});
        body.AddComponent<Engine::MeshFilter>().SetSharedMesh(mesh);
        auto material = Engine::Material::Create("Standard", "Body");
        material->SetColor("_Color", {0.2f, 0.4f, 0.6f, 1});
        body.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
        auto& paintable = body.AddComponent<PaintableMeshTexture>();
        paintable.SetWidth(16);
        paintable.SetHeight(16);
        // Full-strength red on one texel of an otherwise unpainted body. The first test reads the
        // same position (5, 5) back from the stored file.
        paintable.BlendPixel(5, 5, {1, 0, 0, 1}, 1.0f);
    }
    // The material registry is reached through static calls and outlives the fixture, so the entry
    // is taken out again before the next test registers its own.
    ~BakeShare() override { Engine::RenderResources::Remove("SavedMaterial/Car"); }

    // The ASSERT leaves only this helper, not the calling test; a bake that never ends marks the
    // test failed and the test body still goes on.
    void RunBake() {
        auto task = bake->StartGPUBake();
        ASSERT_TRUE(w.Step([&] { return task.IsCompleted(); }));
    }

    // The world's scene objects own the components behind session and bake; the two raw pointers
    // below only borrow them.
    SkinShareWorld w;
    Stand stand;
    std::shared_ptr<Engine::Material> saved = Engine::Material::Create("Baked", "SavedMaterial/Car");
    GameSession* session = nullptr;
    BakeSystem* bake = nullptr;
};

} // namespace

TEST_F(BakeShare, ABakeInARoomStoresTheSkinAndPublishesItsId) {
    session->IsOnlineMode = true;
    // The skin id comes from the signed-in backend account, not from the room user id "user-a"
    // passed to Join.
    const std::string id = SkinIdForUser(w.SignIn());
    auto& a = w.Join("Ann", "user-a", true);
    auto& integration = w.world.CreateObject("Integration").AddComponent<BakeSystemTextureShareIntegration>();
    integration.Attach(bake, a.net.get());
    RunBake();
    // The bake's task ending says nothing about the uploads it triggered, so these are waited for
    // separately before storage and properties are read.
    ASSERT_TRUE(w.Step([&] { return integration.PendingUploads() == 0; }));
    w.world.StepFrames(3);
    EXPECT_EQ(Platform::PropertyOr<std::string>(a.net->LocalPlayer().CustomProperties, "skinId", {}), id);
    // This bake makes no normal map: "Final" and "Metallic" go.
    EXPECT_TRUE(w.storage.HeadObject("skins", "Content/Skins/" + FileName(id, "Final")).Ok());
    EXPECT_TRUE(w.storage.HeadObject("skins", "Content/Skins/" + FileName(id, "Metallic")).Ok());
    EXPECT_FALSE(w.storage.HeadObject("skins", "Content/Skins/" + FileName(id, "Normal")).Ok());
    EXPECT_TRUE(w.world.Log().Has("[BakeSystemIntegration] Successfully uploaded textures after bake: " + id));
    // The stored colour map is the bake's, texel for texel.
    auto body = w.storage.GetObject("skins", "Content/Skins/" + FileName(id, "Final"));
    auto stored = TextureDownloader::CreateTextureFromBytes(*body);
    ASSERT_TRUE(stored);
    // Compared at the painted texel, where a swapped channel or a shifted row would show; the
    // plain body colour around it could hide the shift.
    EXPECT_EQ(stored->GetPixel32(5, 5), bake->FinalBakedTexture()->GetPixel32(5, 5));
    EXPECT_EQ(integration.FinalBakedTexture, bake->FinalBakedTexture());
}

// Walks through the conditions one at a time, going from the automatic path to the manual one. The
// manual upload still works while enableAutoUpload is false; it looks only at the three per-map
// switches and at what the bake holds.
TEST_F(BakeShare, SwitchesAndOfflineModeKeepTheAutomaticUploadsBack) {
    w.SignIn();
    auto& a = w.Join("Ann", "user-a", true);
    auto& integration = w.world.CreateObject("Integration").AddComponent<BakeSystemTextureShareIntegration>();
    integration.Attach(bake, a.net.get());
    RunBake(); // offline: ends silently
    w.world.StepFrames(3);
    EXPECT_TRUE(w.storage.ListObjects("skins", "").Value->empty());
    EXPECT_FALSE(w.world.Log().Has("[BakeSystemIntegration] Auto upload disabled or not in room"));

    session->IsOnlineMode = true;
    integration.enableAutoUpload = false;
    // No frame is stepped between the call and the log check, so the refusal has to be logged
    // within the call itself.
    auto automatic = integration.UploadAfterBake();
    EXPECT_TRUE(w.world.Log().Has("[BakeSystemIntegration] Auto upload disabled or not in room"));
    integration.uploadFinalTexture = integration.uploadMetallicTexture = integration.uploadNormalTexture = false;
    // The bake still has its results at this point; with the three switches off none of them
    // counts as a texture to upload.
    EXPECT_FALSE(integration.HasBakedTextures());
    auto manual = integration.UploadTexturesManually();
    EXPECT_TRUE(w.world.Log().Has(LogType::Warning, "[BakeSystemIntegration] No textures to upload"));
    integration.uploadFinalTexture = true;
    auto onlyFinal = integration.UploadTexturesManually();
    ASSERT_TRUE(w.Step([&] { return onlyFinal.IsCompleted(); }));
    // The storage was empty until now, so exactly one object proves that the Metallic and Normal
    // switches held their maps back.
    EXPECT_EQ(w.storage.ListObjects("skins", "").Value->size(), 1u);
    // Cleared results are not collected.
    bake->ClearAllBakedTextures();
    EXPECT_EQ(integration.GetTextureCount(), 0);
}

TEST_F(BakeShare, TheTestPanelUploadsTheBakedTexturesAndShowsTheCache) {
    const std::string id = SkinIdForUser(w.SignIn());
    auto& go = w.world.CreateObject("Panel");
    auto& status = go.AddComponent<Engine::Text>();
    auto& cacheLine = go.AddComponent<Engine::Text>();
    auto& panel = go.AddComponent<TextureShareTestUI>();
    // Both text fields are linked before the first frame, so the panel's start-up messages land in
    // them. No manager exists yet, hence the "unavailable" cache line.
    panel._statusText = &status;
    panel._cacheStatsText = &cacheLine;
    w.world.StepFrames(2);
    EXPECT_EQ(status.GetText(), "Готов к тестированию Texture Share System");
    EXPECT_EQ(cacheLine.GetText(), "Кэш: недоступен");

    // This client never connects or joins, which gives the panel a multiplayer client that is
    // present but not in a room.
    Platform::MultiplayerClient outside(w.service);
    OnlineServices::SetMultiplayer(&outside);
    auto refused = panel.OnUploadClick();
    EXPECT_EQ(status.GetText(), "❌ Не в комнате!");

    auto& a = w.Join("Ann", "user-a", true);
    OnlineServices::SetMultiplayer(a.net.get());
    auto empty = panel.OnUploadClick();
    EXPECT_EQ(status.GetText(), "❌ Нет запеченных текстур! Сначала выполните бейкинг.");
    RunBake();
    // Emptied so that the two upload lines looked for below can only come from this click.
    w.world.Log().Clear();
    auto upload = panel.OnUploadClick();
    ASSERT_TRUE(w.Step([&] { return upload.IsCompleted(); }));
    EXPECT_EQ(status.GetText(), "✅ Текстуры загружены! ID: " + id);
    EXPECT_TRUE(w.world.Log().Has("[TextureShareTestUI] 📤 Загружено: " + FileName(id, "Final")));
    EXPECT_TRUE(w.world.Log().Has("[TextureShareTestUI] 📤 Загружено: " + FileName(id, "Metallic")));
    panel.OnClearCacheClick();
    EXPECT_EQ(status.GetText(), "✅ Кэш очищен");
    EXPECT_EQ(cacheLine.GetText(), "Кэш: 0/100");
    // The service pointer is global while the client belongs to this fixture's world; it is
    // cleared before that world is torn down.
    OnlineServices::SetMultiplayer(nullptr);
}
