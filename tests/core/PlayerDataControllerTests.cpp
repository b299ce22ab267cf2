// Where the save comes from at start-up and how it reaches the local file and the backend copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ICharacterCustomizationService.h"
#include "core/GameSession.h"
#include "core/IDevDebugConsole.h"
#include "core/PlayerDataController.h"
#include "core/RemoteSaveService.h"
#include "core/SaveDataProvider.h"
#include "core/data/SaveRecordsJson.h"
#include "core/save/LocalSaveService.h"
#include "core/save/SaveSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Files.h"
#include "paint/PaintingSystem.h"
#include "platform/backend/Auth.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/Database.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::LogType;

// Hands out a fixed character JSON for uploads and keeps the last backend copy it was given in
// Taken. An empty Taken means that no load passed a copy on.
class FakeCharacter : public ICharacterCustomizationService {
public:
    std::string Json = R"({"Preset":2})";
    std::string GetCharacterJson() override { return Json; }
    void KeepBackendPurchases(const std::string& backendJson) override { Taken = backendJson; }
    std::string Taken;
};

// Registers itself as the current console for as long as it lives, so a test has to create it
// before Start for the load to find it.
class FakeConsole : public IDevDebugConsole {
public:
    FakeConsole() { SetCurrent(this); }
    ~FakeConsole() override { SetCurrent(nullptr); }
    void ShowTool() override { shown = true; }
    void HideTool() override { shown = false; }
    // Unset until either call arrives, which tells "never asked" from "asked to hide".
    std::optional<bool> shown;
};

class PlayerData : public ::testing::Test {
protected:
    PlayerData() {
        Platform::CloudBackend::SetDefaultInstance(&backend);
        session = &world.CreateObject("Session").AddComponent<GameSession>();
        paint = &world.CreateObject("Paint").AddComponent<PaintingSystem>();
        session->PaintingSystem = paint;
        // Container writes go to the real local file here, so the tests can read back through
        // SaveSystem what a session change left on disk.
        session->SetContainerSaveWriter([](const Server::SaveUserData& data) { SaveSystem::Save(data); });
    }
    ~PlayerData() override { Platform::CloudBackend::SetDefaultInstance(nullptr); }

    // Builds a new provider and controller over the same session and files, so a second call acts
    // as a restart. The single frame lets a load with a prompt answer finish; one held up by a
    // delay is still waiting when this returns.
    PlayerDataController& Start() {
        provider = std::make_unique<SaveDataProvider>(*session);
        controller = std::make_unique<PlayerDataController>(*provider, local, remote, character, *session);
        controller->Initialize();
        world.StepFrame();
        return *controller;
    }
    // Creating the account also signs it in, so calling this before Start is what puts a test on
    // the backend path. The returned id is the key under "users/" and "profiles/".
    std::string SignIn() {
        auto task = backend.GetAuth().CreateUserWithEmailAndPasswordAsync("racer@vantor.test", "secret-1");
        return task.Result().UserId;
    }
    Platform::Snapshot Read(const std::string& path) {
        return backend.GetDatabase().GetReference(path).GetValueAsync().Result();
    }
    // Goes straight to the database, past the controller and the session, so a test can set up or
    // change the cloud copy without touching the changed mark.
    void Write(const std::string& path, const std::string& json) {
        backend.GetDatabase().GetReference(path).SetRawJsonValueAsync(json).Result();
    }
    bool LocalFileExists() const { return Engine::Files::Exists(SaveSystem::FilePath()); }

    // The backend outlives the world: the session reads its sign-in when it is destroyed.
    Engine::Testing::TempFolder folder;
    // Few password iterations keep the accounts these tests make quick.
    Platform::BackendStore store{Platform::BackendStoreOptions{.Folder = folder.File("backend"), .PasswordIterations = 8}};
    Platform::CloudBackend backend{store};
    Engine::Testing::TestWorld world;
    GameSession* session = nullptr;
    PaintingSystem* paint = nullptr;
    LocalSaveService local;
    RemoteSaveService remote{backend};
    FakeCharacter character;
    std::unique_ptr<SaveDataProvider> provider;
    // Declared after the provider, the services and the world it refers to, so it is destroyed
    // before them.
    std::unique_ptr<PlayerDataController> controller;
};

TEST_F(PlayerData, FreshStartCreatesSavesAndAnnouncesTheDefaults) {
    std::vector<std::string> events;
    // The listeners are added before Start because the values are announced during the load
    // itself.
    session->CarSelected.AddListener([&](int v) { events.push_back("car " + std::to_string(v)); });
    session->CoinsChanged.AddListener([&](int v) { events.push_back("coins " + std::to_string(v)); });
    session->GemsChanged.AddListener([&](int v) { events.push_back("gems " + std::to_string(v)); });
    session->ReputationChanged.AddListener([&](int v) { events.push_back("rep " + std::to_string(v)); });

    Start();

    EXPECT_TRUE(world.Log().Has(LogType::Info, "[PlayerDataController] Созданы дефолтные данные"));
    EXPECT_EQ(events, (std::vector<std::string>{"car 0", "coins 1000", "gems 10", "rep 50"}));
    ASSERT_TRUE(LocalFileExists());
    auto saved = SaveSystem::Load();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->Garage.Cars.size(), 1u);
    // A start without a sign-in fills the rims of the first car. The defaults of a signed-in
    // player without a record leave this list empty.
    EXPECT_EQ(saved->Garage.Cars[0].RimIndexes, (std::vector<int>{0, 136, 272, 408}));
    EXPECT_EQ(saved->Currency.Fuels, 0);
    EXPECT_TRUE(saved->Garage.CarPartMaterials.Contains(0));
    EXPECT_FALSE(controller->IsDirty()) << "the defaults are written without the changed mark";

    // A second start loads them back.
    session->SetCoins(1500);
    Start();
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[PlayerDataController] Загружены локальные данные"));
    EXPECT_EQ(session->Coins(), 1500);
}

TEST_F(PlayerData, SignedInWithoutBackendRecordPlaysDefaultsAndWritesNothing) {
    const std::string uid = SignIn();
    Start();
    EXPECT_TRUE(world.Log().Has(LogType::Warning,
                                "[PlayerDataController] Данные на сервере не найдены, использованы дефолтные"));
    ASSERT_NE(session->GameSessionData(), nullptr);
    ASSERT_EQ(session->GameSessionData()->Garage.Cars.size(), 1u);
    EXPECT_TRUE(session->GameSessionData()->Garage.Cars[0].RimIndexes.empty());
    EXPECT_FALSE(LocalFileExists());
    EXPECT_FALSE(Read("users/" + uid).Exists());

    // Not changed yet: an ordinary sync uploads nothing; a forced one does.
    controller->TrySyncWithServer(false);
    EXPECT_FALSE(Read("users/" + uid).Exists());
    controller->TrySyncWithServer(true);
    world.StepFrame();
    EXPECT_TRUE(Read("users/" + uid + "/SaveData").Exists());
}

TEST_F(PlayerData, SignedInPlayerNeverReadsTheLocalFile) {
    Server::SaveUserData localCopy;
    // The two sources hold different coins, 9999 in the file and 321 in the backend, so the value
    // in the session shows which one was read.
    localCopy.Currency.Coins = 9999;
    SaveSystem::Save(localCopy);
    const std::string uid = SignIn();
    Server::User user;
    user.UserId = uid;
    user.SaveData.Currency.Coins = 321;
    user.SaveData.DevMode = true;
    Write("users/" + uid, SaveRecordsJson::Write(user));
    FakeConsole console;

    Start();
    EXPECT_EQ(session->Coins(), 321);
    EXPECT_EQ(console.shown, std::optional<bool>(true));
    EXPECT_FALSE(world.Log().Contains("Загружены локальные данные"));
}

// The character file is the only other home of what was bought with coins: a signed-in load hands
// it the backend copy, so a file that was started over gets them back.
TEST_F(PlayerData, ASignedInLoadHandsTheBackendCharacterCopyToTheCharacterFile) {
    const std::string uid = SignIn();
    Server::User user;
    user.UserId = uid;
    Write("users/" + uid, SaveRecordsJson::Write(user));
    // Written after the whole user record, since a write to the parent node would replace this
    // child.
    Write("users/" + uid + "/CharacterCustomization", R"({"SavedCharacters":[{"CharacterName":"Female","PurchasedItems":["CapRed"]}]})");
    Start();
    // Stops here when nothing was handed over, because parsing an empty string would throw.
    ASSERT_FALSE(character.Taken.empty());
    EXPECT_EQ(nlohmann::json::parse(character.Taken)["SavedCharacters"][0]["PurchasedItems"][0], "CapRed");
}

TEST_F(PlayerData, SaveAllWritesLocalThenUserThenCharacter) {
    const std::string uid = SignIn();
    Start();
    session->SetGems(42); // a local save: the mark is set
    ASSERT_TRUE(controller->IsDirty());

    // Not forced: the upload goes ahead because SetGems set the mark, and its success clears the
    // mark again.
    controller->TrySyncWithServer(false);
    world.StepFrame();

    EXPECT_FALSE(controller->IsDirty());
    EXPECT_EQ(SaveSystem::Load()->Currency.Gems, 42);
    const auto node = Read("users/" + uid);
    ASSERT_TRUE(node.Exists());
    EXPECT_EQ(node.Value()["SaveData"]["Currency"]["Gems"], 42);
    EXPECT_EQ(node.Value()["UserId"], uid);
    EXPECT_EQ(node.Value()["ShortUserId"], PlayerDataController::GenerateShortId(uid));
    // The character is stored as a JSON object beside the save data, not as a quoted string. It is
    // not among the keys of the logged user record checked below.
    EXPECT_EQ(node.Value()["CharacterCustomization"], nlohmann::json::parse(character.Json));

    // The whole user record is logged indented, in field order, but only at the debug level.
    const auto lines = world.Log().Entries();
    std::string saveJson;
    // Searching backwards from position 0 matches only at the start, so this is a prefix test. The
    // prefix is 12 characters long with its trailing space, which is where the JSON begins; if
    // several entries match, the last one is kept.
    for (const auto& entry : lines)
        if (entry.message.rfind("[SAVE JSON] ", 0) == 0) {
            EXPECT_EQ(entry.type, LogType::Debug);
            saveJson = entry.message.substr(12);
        }
    ASSERT_FALSE(saveJson.empty());
    // The ordered type keeps the keys as they stand in the text. The plain json type sorts them by
    // name, which would hide a change in field order.
    const auto parsed = nlohmann::ordered_json::parse(saveJson);
    std::vector<std::string> keys;
    for (const auto& [key, value] : parsed.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"UserId", "ShortUserId", "PlayerName", "Gender", "SaveData", "Friends"}));
    EXPECT_NE(saveJson.find("\n  \"ShortUserId\""), std::string::npos);

    const auto messages = world.Log().Messages(LogType::Info);
    // Gives the position of a line among the info messages, or the message count when the line is
    // absent.
    const auto at = [&](const std::string& line) {
        return std::find(messages.begin(), messages.end(), line) - messages.begin();
    };
    EXPECT_LT(at("[PlayerDataController] Локальное сохранение завершено"),
              at("[PlayerDataController] Удалённое сохранение завершено"));
    // The comparison above also holds when the remote line is absent, since its position is then
    // the message count. This check rules that out.
    EXPECT_LT(at("[PlayerDataController] Удалённое сохранение завершено"), static_cast<long>(messages.size()));
}

TEST_F(PlayerData, SavingKeepsTheFriendsTheSessionHasNotLoaded) {
    const std::string uid = SignIn();
    Write("users/" + uid + "/Friends", R"({"Friends":["friend-a","friend-b"]})");
    Start();
    // The session was given no friends by a setter, and the upload still leaves both stored ids in
    // place. Once SetFriendIds has run, the session's list replaces the stored one: the result is
    // friend-c alone, not a merge of three.
    controller->TrySyncWithServer(true);
    world.StepFrame();
    EXPECT_EQ(Read("users/" + uid + "/Friends/Friends").Value(), nlohmann::json::parse(R"(["friend-a","friend-b"])"));

    session->SetFriendIds({"friend-c"});
    controller->TrySyncWithServer(true);
    world.StepFrame();
    EXPECT_EQ(Read("users/" + uid + "/Friends/Friends").Value(), nlohmann::json::parse(R"(["friend-c"])"));
}

TEST_F(PlayerData, StoredFriendsReachTheSessionAtLoadAndTheSaveWritesThePublicProfile) {
    const std::string uid = SignIn();
    // The stored list opens with an empty id. Loading drops it, so the session holds friend-a
    // alone, and the next save writes the shortened list back.
    Write("users/" + uid, R"({"UserId":")" + uid + R"(","PlayerName":"Racer","SaveData":{"DevMode":false,"Currency":{"Reputations":321}},"Friends":{"Friends":["","friend-a"]}})");
    Start();
    ASSERT_TRUE(controller->LoadedData() != nullptr);
    EXPECT_EQ(session->GetFriendIds(), std::vector<std::string>{"friend-a"});
    controller->TrySyncWithServer(true);
    world.StepFrame();
    EXPECT_EQ(Read("users/" + uid + "/Friends/Friends").Value(), nlohmann::json::parse(R"(["friend-a"])"));
    // The same save also fills a separate node under "profiles/", with the reputation of 321 taken
    // from the loaded record.
    const Platform::Snapshot profile = Read("profiles/" + uid);
    ASSERT_TRUE(profile.Exists());
    EXPECT_EQ(profile.Child("UserId").Value(), uid);
    EXPECT_EQ(profile.Child("ShortUserId").Value(), PlayerDataController::GenerateShortId(uid));
    EXPECT_EQ(profile.Child("Reputations").Value(), 321);
}

TEST_F(PlayerData, FriendIdsSurviveRoundTripsWithoutGrowing) {
    const std::string uid = SignIn();
    Write("users/" + uid, R"({"UserId":")" + uid + R"(","SaveData":{"DevMode":false},"Friends":{"Friends":["a","b"]}})");
    // Uses the remote service directly, without the controller. Each round saves what it has just
    // loaded, so a load that added to a list instead of replacing it would show more than two ids
    // by the second round.
    for (int round = 0; round < 3; ++round) {
        auto loaded = remote.LoadUser(uid).Result();
        ASSERT_EQ(loaded.Status, RemoteLoadStatus::Found);
        ASSERT_EQ(loaded.Value->Friends.Friends.size(), 2u) << "round " << round;
        EXPECT_TRUE(remote.SaveUser(*loaded.Value).Result());
    }
}

TEST_F(PlayerData, FailedBackendLoadPlaysLocallyAndNeverUploadsOverTheCloudCopy) {
    Server::SaveUserData localCopy;
    localCopy.Currency.Coins = 777;
    SaveSystem::Save(localCopy);
    const std::string uid = SignIn();
    Write("users/" + uid + "/SaveData/Currency", R"({"Coins":123456})"); // the player's real cloud save
    // Fails one database call on this path, which is the load made by Start. Later calls go
    // through, so the unchanged cloud value below is due to the hold and not to another network
    // error.
    backend.Faults().FailDatabase("users/" + uid, Platform::DatabaseError::NetworkError, {}, 1);

    Start();
    EXPECT_TRUE(controller->IsBackendCopyUnknown());
    EXPECT_EQ(session->Coins(), 777);
    // A failed load must not pass for an absent record: that case would play the defaults and let
    // a forced sync upload them over the 123456 coins.
    EXPECT_FALSE(world.Log().Contains("Данные на сервере не найдены"));

    session->SetCoins(800);
    // Neither the forced sync nor quitting gets past the hold. Both changes stay in the local
    // file, and the mark stays set.
    controller->TrySyncWithServer(true);
    session->OnQuit();
    world.StepFrame();
    EXPECT_EQ(Read("users/" + uid + "/SaveData/Currency/Coins").Value(), 123456);
    EXPECT_TRUE(controller->IsDirty());
    EXPECT_EQ(SaveSystem::Load()->Currency.Coins, 800) << "the local copy is still saved";

    // A later successful load (after a sign-in, say) lifts the hold.
    controller->Initialize();
    world.StepFrame();
    EXPECT_FALSE(controller->IsBackendCopyUnknown());
    // The cloud value replaces the 800 coins earned locally while the hold was on.
    EXPECT_EQ(session->Coins(), 123456);
}

TEST_F(PlayerData, FailedUploadKeepsTheMarkForTheNextSync) {
    const std::string uid = SignIn();
    Start();
    session->SetCoins(5);
    // Armed after Start, so the load succeeds and the one failure hits the upload.
    backend.Faults().FailDatabase("users/" + uid, Platform::DatabaseError::NetworkError, {}, 1);
    controller->TrySyncWithServer(false);
    world.StepFrame();
    EXPECT_TRUE(controller->IsDirty());
    EXPECT_TRUE(world.Log().Contains(LogType::Error, "[RemoteSaveService] Failed to save user: "));

    // Pausing the session is another trigger for a sync. The mark left by the failed upload is
    // what makes it send the 5 coins.
    session->OnPause(true);
    world.StepFrame();
    EXPECT_FALSE(controller->IsDirty());
    EXPECT_EQ(Read("users/" + uid + "/SaveData/Currency/Coins").Value(), 5);
}

TEST_F(PlayerData, BuiltRecordKeepsTheStyleAndSelections) {
    Start();
    session->SetSelectedCarStyleIndex(3);
    // The two setters cross over in the record: SetCarIndex feeds SelectedCarIndex, and
    // SetSelectedCarIndex feeds LastActiveCar. The values 2 and 0 differ, so a swap would be
    // noticed.
    session->SetCarIndex(2);
    session->SetSelectedCarIndex(0);
    const Server::SaveUserData built = provider->BuildSaveUserData();
    EXPECT_EQ(built.Garage.SelectedCarStyleIndex, 3);
    EXPECT_EQ(built.Garage.SelectedCarIndex, 2);
    EXPECT_EQ(built.Garage.LastActiveCar, 0);
    // The provider leaves the materials empty, although the default record saved by a fresh start
    // contains an entry for 0.
    EXPECT_TRUE(built.Garage.CarPartMaterials.Empty());
}

TEST_F(PlayerData, ANewerLoadSupersedesOneStillWaiting) {
    const std::string uid = SignIn();
    Write("users/" + uid + "/SaveData/Currency", R"({"Coins":55})");
    int loads = 0;
    // A load that takes effect announces the coins once, so this counts the loads that reached the
    // session.
    session->CoinsChanged.AddListener([&](int) { ++loads; });
    backend.Faults().DelayDatabase("users/" + uid, 500, 1);
    Start(); // the first load waits for the slow answer
    EXPECT_EQ(loads, 0);
    // The delay covers one call and the first load has used it, so this second load is answered at
    // once and overtakes it.
    controller->Initialize();
    world.StepFrame();
    EXPECT_EQ(loads, 1);
    world.StepSeconds(1.0);
    EXPECT_EQ(loads, 1) << "the late answer of the first load is dropped";
    EXPECT_EQ(session->Coins(), 55);
}

TEST_F(PlayerData, ALocalSaveDuringAnUploadKeepsTheMark) {
    const std::string uid = SignIn();
    Start();
    backend.Faults().DelayDatabase("users/" + uid, 500, 1);
    controller->TrySyncWithServer(true);
    // The mark must survive the end of the upload: clearing it then would leave the 77 coins in
    // the local file only, and the ordinary sync below would send nothing.
    session->SetCoins(77); // lands after the record the upload carries was built
    world.StepSeconds(1.0);
    EXPECT_TRUE(controller->IsDirty());
    controller->TrySyncWithServer(false);
    world.StepFrame();
    EXPECT_FALSE(controller->IsDirty());
    EXPECT_EQ(Read("users/" + uid + "/SaveData/Currency/Coins").Value(), 77);
}

TEST(PlayerDataShortId, IsEightLowerHexDigitsOfTheDigest) {
    // The SHA-256 digest of "abc" starts with the bytes ba 78 16 bf, and the short id is those
    // first four bytes in hex.
    EXPECT_EQ(PlayerDataController::GenerateShortId("abc"), "ba7816bf");
    const std::string id = PlayerDataController::GenerateShortId("Xy7pQ2mN9sTu");
    EXPECT_EQ(id.size(), 8u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(id, PlayerDataController::GenerateShortId("Xy7pQ2mN9sTu"));
}

} // namespace

namespace {

// The caller of a full save can tell what it achieved; the mark stays until a save went through.
TEST_F(PlayerData, SaveAllReportsItsOutcome) {
    using Outcome = PlayerDataController::SaveOutcome;
    const std::string uid = SignIn();
    Start();
    session->SetCoins(42);
    backend.Faults().FailDatabase("users/" + uid, Platform::DatabaseError::NetworkError, {}, 1);
    auto failed = controller->SaveAll(uid, "Ace");
    world.StepFrame();
    // Checked before Result is read, so a save that never finishes fails here instead of being
    // asked for a value it does not have.
    ASSERT_TRUE(failed.IsCompletedSuccessfully());
    EXPECT_EQ(failed.Result(), Outcome::Failed);
    EXPECT_TRUE(controller->IsDirty());

    auto saved = controller->SaveAll(uid, "Ace");
    world.StepFrame();
    ASSERT_TRUE(saved.IsCompletedSuccessfully());
    EXPECT_EQ(saved.Result(), Outcome::Saved);
    EXPECT_FALSE(controller->IsDirty());

    // A backend copy that could not be loaded is never written over.
    backend.Faults().FailDatabase("users/" + uid, Platform::DatabaseError::NetworkError, {}, 1);
    controller->Initialize();
    world.StepFrame();
    ASSERT_TRUE(controller->IsBackendCopyUnknown());
    auto held = controller->SaveAll(uid, "Ace");
    world.StepFrame();
    EXPECT_EQ(held.Result(), Outcome::HeldBack);
    // The mark was clear after the successful save and is set again after the held one, so the
    // record still counts as not uploaded.
    EXPECT_TRUE(controller->IsDirty());
}

} // namespace

namespace {

// The backend's database file damaged between two runs: the signed-in player's start-up cannot
// tell the record is missing, so it plays on the local copy and uploads nothing over the backend.
TEST_F(PlayerData, ADamagedBackendDatabaseIsAFailedLoadNotAMissingRecord) {
    const std::string uid = SignIn();
    Start();
    session->SetCoins(2000);
    ASSERT_EQ(controller->SaveAll(uid, "Ann").Result(), PlayerDataController::SaveOutcome::Saved);
    controller.reset();
    // The first text breaks off in the middle of a key and cannot be parsed; the second is valid
    // JSON but has an array at the root instead of an object.
    for (const char* damage : {"{\"users\": {\"", "[1, 2]"}) {
        SCOPED_TRACE(damage);
        // Removes a file of this name left by the round before, so both rounds start alike.
        Engine::Files::Delete(folder.File("backend/database.json.damaged"));
        ASSERT_TRUE(Engine::Files::WriteAllText(folder.File("backend/database.json"), damage));

        // Opens the same folder again as the next run would. The account made by SignIn is still
        // there, so the same address and password sign in.
        Platform::BackendStore reopened{Platform::BackendStoreOptions{.Folder = folder.File("backend"), .PasswordIterations = 8}};
        Platform::CloudBackend next{reopened};
        Platform::CloudBackend::SetDefaultInstance(&next);
        next.GetAuth().SignInWithEmailAndPasswordAsync("racer@vantor.test", "secret-1").Result();
        RemoteSaveService nextRemote{next};
        world.Log().Clear();
        controller = std::make_unique<PlayerDataController>(*provider, local, nextRemote, character, *session);
        controller->Initialize();
        world.StepFrame();
        EXPECT_TRUE(controller->IsBackendCopyUnknown());
        EXPECT_EQ(session->Coins(), 2000);
        EXPECT_FALSE(world.Log().Contains("Данные на сервере не найдены"));
        EXPECT_EQ(SaveSystem::Load()->Currency.Coins, 2000);
        EXPECT_EQ(controller->SaveAll(uid, "Ann").Result(), PlayerDataController::SaveOutcome::HeldBack);
        // The controller refers to nextRemote, which ends with this round, so it has to go first.
        // The default instance is then pointed back at the fixture's backend, because next is
        // about to be destroyed too.
        controller.reset();
        Platform::CloudBackend::SetDefaultInstance(&backend);
    }
}

} // namespace
