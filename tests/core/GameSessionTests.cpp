// The session hub: what each setter stores, saves and raises, and what it refuses before a record
// is loaded; the load step; the flags kept in preferences; pause and quit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameSession.h"
#include "core/IPlayerDataController.h"
#include "core/data/SaveUserData.h"
#include "core/data/SavedCarContainer.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "core/data/CarCustomizationData.h"
#include "core/data/Decal.h"
#include "paint/PaintingSystem.h"
#include "platform/backend/Auth.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Client::BodyPartsType;

// Records the calls in order, with the coin total the record held at each local save.
class RecordingController final : public IPlayerDataController {
public:
    // Writes into the same journal as the fixture's event listeners, so one list shows whether a
    // save came before or after an event. The journal must outlive the controller, which only
    // refers to it.
    explicit RecordingController(std::vector<std::string>& journal) : journal_(journal) {}
    void SaveLocally() override { journal_.push_back("save"); }
    // A forced sync gets its own label, so a test that expects "sync" also proves that the sync
    // was not forced.
    void TrySyncWithServer(bool force) override { journal_.push_back(force ? "sync(force)" : "sync"); }

private:
    std::vector<std::string>& journal_;
};

class Session : public ::testing::Test {
protected:
    // The backend becomes the default before the session is created, because the session takes its
    // handles from the default instance as it starts. The listeners are attached here, ahead of
    // Load(), so no event is missed.
    Session() : backend(store) {
        Platform::CloudBackend::SetDefaultInstance(&backend);
        auto& go = world.CreateObject("GameSession");
        session = &go.AddComponent<GameSession>();
        paint = &world.CreateObject("PaintSystem").AddComponent<PaintingSystem>();
        session->PaintingSystem = paint;
        // Stands in for the write that the car container makes by itself. Its own label keeps it
        // apart from "save", which comes from the controller.
        session->SetContainerSaveWriter([this](const Server::SaveUserData&) { journal.push_back("container write"); });
        session->CoinsChanged.AddListener([this](int v) { journal.push_back("coins " + std::to_string(v)); });
        session->GemsChanged.AddListener([this](int v) { journal.push_back("gems " + std::to_string(v)); });
        session->ReputationChanged.AddListener([this](int v) { journal.push_back("reputation " + std::to_string(v)); });
        session->CarSelected.AddListener([this](int v) { journal.push_back("car " + std::to_string(v)); });
    }
    // The default instance is global and would otherwise still point at this backend after the
    // test has ended.
    ~Session() override { Platform::CloudBackend::SetDefaultInstance(nullptr); }

    // A record with cars 0 and 3 owned, car 3 the last active one.
    void Load() {
        record.Garage.Cars.resize(2);
        record.Garage.Cars[0].CarIndex = 0;
        record.Garage.Cars[1].CarIndex = 3;
        // A value other than zero, so that reading the current car's spoiler can be told from the
        // 0 that a missing car gives.
        record.Garage.Cars[1].LastActiveSpoiler = 2;
        record.Garage.LastActiveCar = 3;
        record.Garage.SelectedCarIndex = 3;
        // Init() hands over the record and the controller, and ApplySaveData() raises the events.
        // What both leave in the journal and the log is then cleared, so a test sees only its own
        // effects.
        session->Init(record, controller);
        session->ApplySaveData(record);
        journal.clear();
        world.Log().Clear();
    }

    Engine::Testing::TempFolder folder;
    // The backend outlives the world: sessions read it while the world shuts down. Few password
    // iterations keep the accounts these tests make quick.
    Platform::BackendStore store{Platform::BackendStoreOptions{.Folder = folder.File("backend"), .PasswordIterations = 8}};
    Platform::CloudBackend backend;
    Engine::Testing::TestWorld world;
    std::vector<std::string> journal;
    // Declared after the journal, since it takes a reference to it when it is built.
    RecordingController controller{journal};
    // The session works on this very object and not on a copy, so tests can read what a setter
    // stored straight from the record.
    Server::SaveUserData record;
    GameSession* session = nullptr;
    PaintingSystem* paint = nullptr;
};

TEST_F(Session, FirstSessionIsTheInstanceAndTakesTheBackendHandles) {
    EXPECT_EQ(GameSession::Instance(), session);
    EXPECT_EQ(session->Auth(), &backend.GetAuth());
    ASSERT_NE(session->DatabaseReference(), nullptr);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "No user is currently logged in"));
    EXPECT_FALSE(session->IsAuthenticated());
    EXPECT_EQ(session->GetPlayerNickname(), "Guest");

    // A later session does not take over: Instance() keeps returning the first one for as long as
    // it lives.
    auto& second = world.CreateObject("Second").AddComponent<GameSession>();
    EXPECT_EQ(GameSession::Instance(), session);
    (void)second;
}

// Until Init() has supplied a record there is nowhere to store a value. The setters drop it
// without an event or a save, and the getters answer 0 instead of the 5 or 500 that was passed in.
TEST_F(Session, BeforeLoadingEverySetterIsASilentNoOp) {
    session->SetCoins(500);
    session->SetGems(5);
    session->SetFuels(5);
    session->SetReputations(5);
    session->SetSelectedRimsIndex(5);
    session->SetCarIndex(5);
    session->SetSelectedCarIndex(5);
    session->SetSelectedCarStyleIndex(5);
    session->SetSelectedPartIndex(BodyPartsType::Hood, 5);
    session->SetEngine(5);
    session->RequestSave();
    EXPECT_TRUE(journal.empty());
    for (int v : {session->Coins(), session->Gems(), session->Fuels(), session->Reputations(), session->CarIndex(),
                  session->SelectedCarIndex(), session->SelectedRimsIndex(), session->SelectedCarStyleIndex(),
                  session->GetSelectedPartIndex(BodyPartsType::Hood), session->Engine()})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(session->GetCurrentCar(), nullptr);
    world.Log().Clear();
    // Pausing and quitting must also leave the journal empty, as nothing has been loaded that
    // could be saved or synced.
    session->OnPause(true);
    session->OnQuit();
    EXPECT_TRUE(journal.empty());
}

TEST_F(Session, LoadBuildsContainersAtTheLastActiveCarAndRaisesInOrder) {
    // Four different numbers, so the events show where each one went: 1234 arrives as coins, 7 as
    // gems and 88 as reputation. The 3 raises nothing.
    record.Currency = {7, 1234, 3, 88};
    record.Garage.Cars.resize(1);
    record.Garage.Cars[0].CarIndex = 4;
    record.Garage.LastActiveCar = 4;
    session->Init(record, controller);
    EXPECT_TRUE(journal.empty()); // Init raises nothing
    session->ApplySaveData(record);
    // Listeners may depend on this order: the car is announced before the currencies.
    EXPECT_EQ(journal, (std::vector<std::string>{"car 4", "coins 1234", "gems 7", "reputation 88"}));
    EXPECT_EQ(session->GameSessionData(), &record);
    ASSERT_NE(session->SavedCarContainer(), nullptr);
    EXPECT_EQ(session->SavedCarContainer()->CurrentCarIndex, 4);
    // The current car is a pointer into the record's own list. Growing that list can move its
    // elements, so the pointer should be fetched again afterwards and not kept.
    EXPECT_EQ(session->GetCurrentCar(), &record.Garage.Cars[0]);
    EXPECT_NE(session->ReputationRewardService(), nullptr);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info,
                                "[GameSession] No optimized data found, using default colors from CarItem"));
}

// The local save is made before the event is raised, so whatever a listener does comes after the
// new value has been handed to the controller. Fuels and rims save too but raise none of the
// recorded events.
TEST_F(Session, CurrencySettersStoreSaveOnceThenRaise) {
    Load();
    struct Case {
        std::function<void(GameSession&, int)> set;
        std::function<int(const GameSession&)> get;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {[](GameSession& s, int v) { s.SetCoins(v); }, [](const GameSession& s) { return s.Coins(); },
         {"save", "coins 500"}},
        {[](GameSession& s, int v) { s.SetGems(v); }, [](const GameSession& s) { return s.Gems(); },
         {"save", "gems 500"}},
        {[](GameSession& s, int v) { s.SetFuels(v); }, [](const GameSession& s) { return s.Fuels(); }, {"save"}},
        {[](GameSession& s, int v) { s.SetReputations(v); }, [](const GameSession& s) { return s.Reputations(); },
         {"save", "reputation 500"}},
        {[](GameSession& s, int v) { s.SetSelectedRimsIndex(v); },
         [](const GameSession& s) { return s.SelectedRimsIndex(); }, {"save"}},
    };
    for (const auto& c : cases) {
        // Each row starts from an empty journal, so a second save or a stray event from the setter
        // makes the comparison fail.
        journal.clear();
        c.set(*session, 500);
        EXPECT_EQ(c.get(*session), 500);
        EXPECT_EQ(journal, c.expected);
    }
    // The rims row ran last with 500. The value belongs to the garage as a whole and not to one
    // car.
    EXPECT_EQ(record.Garage.LastActiveRim, 500);
}

// A negative amount is refused, not clamped: with 30 in the wallet, setting -20 leaves 30 and not
// 0. Zero itself is accepted.
TEST_F(Session, NoCurrencySetterTakesABalanceBelowZero) {
    Load();
    struct Case {
        const char* name;
        std::function<void(GameSession&, int)> set;
        std::function<int(const GameSession&)> get;
    };
    const std::vector<Case> cases{
        {"Coins", [](GameSession& s, int v) { s.SetCoins(v); }, [](const GameSession& s) { return s.Coins(); }},
        {"Gems", [](GameSession& s, int v) { s.SetGems(v); }, [](const GameSession& s) { return s.Gems(); }},
        {"Fuels", [](GameSession& s, int v) { s.SetFuels(v); }, [](const GameSession& s) { return s.Fuels(); }},
        {"Reputations", [](GameSession& s, int v) { s.SetReputations(v); },
         [](const GameSession& s) { return s.Reputations(); }},
    };
    for (const auto& c : cases) {
        c.set(*session, 30);
        // Cleared after the 30 has gone in, because that accepted call saves and may raise an
        // event of its own.
        journal.clear();
        world.Log().Clear();
        c.set(*session, -20);
        EXPECT_EQ(c.get(*session), 30) << c.name;
        EXPECT_TRUE(journal.empty()) << c.name << ": nothing saved, nothing raised";
        EXPECT_TRUE(world.Log().Has(Engine::LogType::Error,
                                    std::string("[GameSession] ") + c.name + " cannot go below zero: -20 refused"));
        c.set(*session, 0);
        EXPECT_EQ(c.get(*session), 0) << c.name << ": an empty wallet is a balance";
    }
}

TEST_F(Session, AHoldMakesTheSavesAskedForOnceWhenItCloses) {
    Load();
    {
        // The hold acts when it goes out of scope, which is why each case has its own braces.
        // Three changes ask for a save inside this one, two through the session and one through
        // the container, and they end as a single "save" after the events.
        GameSession::SaveHold hold(*session);
        session->SetCoins(700);
        session->SavedCarContainer()->AddCar(5);
        session->SetReputations(60);
        EXPECT_EQ(journal, (std::vector<std::string>{"coins 700", "reputation 60"})) << "raised at once, saved later";
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"coins 700", "reputation 60", "save"}))
        << "one local save, which carries the container's change too";

    journal.clear();
    {
        // With no setter call on the session the controller is not involved, so closing the hold
        // makes the container's own write and no "save".
        GameSession::SaveHold hold(*session);
        session->SavedCarContainer()->AddCar(6);
    }
    EXPECT_EQ(journal, std::vector<std::string>{"container write"}) << "a container change alone is written as one";

    journal.clear();
    {
        GameSession::SaveHold hold(*session);
        session->SetGems(3);
        // Discard() drops the pending save only. The event for the gems has already gone out and
        // is not taken back.
        hold.Discard();
    }
    EXPECT_EQ(journal, std::vector<std::string>{"gems 3"}) << "a discarded hold saves nothing";
    // The earlier hold leaves nothing behind: this call is saved at once, and the dropped save
    // does not turn up late.
    session->SetFuels(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"gems 3", "save"})) << "and the next save is made at once again";
}

// Selections change the record in memory and ask for no save, so they reach disk only when
// something else saves. SetSelectedCarIndex() writes LastActiveCar, not the index that
// SetCarIndex() moves.
TEST_F(Session, SelectionSettersDoNotSave) {
    Load();
    session->SetSelectedCarIndex(0);
    session->SetSelectedCarStyleIndex(2);
    session->SetSelectedPartIndex(BodyPartsType::Spoiler, 4);
    session->SetEngine(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(record.Garage.LastActiveCar, 0);
    EXPECT_EQ(record.Garage.SelectedCarStyleIndex, 2);
}

TEST_F(Session, CarIndexOfAnUnownedCarMovesBothContainersAndReadsZero) {
    Load();
    // Car 3 is current after Load(), so this is the spoiler stored in its entry. The 2 and the
    // engine level 4 are looked for again at the end.
    EXPECT_EQ(session->SelectedSpoilerIndex(), 2);
    session->SetEngine(4);
    EXPECT_EQ(session->Engine(), 4);

    // The garage holds cars 0 and 3, so index 9 matches no entry. The index still moves in the
    // record and in the container, but there is no current car and part reads give 0.
    session->SetCarIndex(9);
    EXPECT_EQ(journal, std::vector<std::string>{"car 9"}); // raised, not saved
    EXPECT_EQ(record.Garage.SelectedCarIndex, 9);
    EXPECT_EQ(session->SavedCarContainer()->CurrentCarIndex, 9);
    EXPECT_EQ(session->GetCurrentCar(), nullptr);
    EXPECT_EQ(session->SelectedSpoilerIndex(), 0);
    session->SetSelectedSpoilerIndex(7); // ignored
    // Tuning of an unowned car goes to a detached record and is lost.
    session->SetNitro(5);
    EXPECT_EQ(session->Nitro(), 0);
    for (const auto& car : record.Garage.Cars) EXPECT_EQ(car.Tuning.Nitro, 0);

    // The two indexes are independent.
    EXPECT_EQ(session->SelectedCarIndex(), 3);
    // SetSelectedCarIndex() and SetCarIndex() keep separate numbers. One was still 3 while the
    // other had gone to 9, and setting the first to 0 leaves the second at 9.
    session->SetSelectedCarIndex(0);
    EXPECT_EQ(session->CarIndex(), 9);

    // Back on the owned car its old values return, which shows that the spoiler 7 written while
    // car 9 was current did not land in car 3.
    session->SetCarIndex(3);
    EXPECT_EQ(session->SelectedSpoilerIndex(), 2);
    EXPECT_EQ(session->Engine(), 4);
}

TEST_F(Session, EveryPartKindReachesItsOwnFieldAndPaintOnlyKindsAreIgnored) {
    Load();
    int value = 1;
    // Gives the kinds the numbers 1, 2, 3 and so on in the order of AllBodyPartsTypes. Two kinds
    // sharing a field would leave the later number in it, and the earlier kind's check would fail.
    for (auto type : Client::AllBodyPartsTypes) session->SetSelectedPartIndex(type, value++);
    // The second entry is car 3, the current one, and so the one the setters write to.
    const auto& car = record.Garage.Cars[1];
    // Listed in the same order as AllBodyPartsTypes, so entry i must hold i + 1. A new kind has to
    // go into both lists at the same position.
    const std::vector<int> fields{car.LastActiveExhaust,    car.LastActiveFrontBumper, car.LastActiveFrontFender,
                                  car.LastActiveFrontLights, car.LastActiveHood,       car.LastActiveMirror,
                                  car.LastActiveNumber,     car.LastActiveRearBumper,  car.LastActiveRearFender,
                                  car.LastActiveRearLights, car.LastActiveSideSkirt,   car.LastActiveSpoiler,
                                  car.LastActiveTrunk};
    for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i], static_cast<int>(i) + 1) << i;
    // These kinds have paint but no replaceable part, so there is no field to read and the answer
    // is 0.
    for (auto type : {BodyPartsType::Body, BodyPartsType::Door, BodyPartsType::Roof})
        EXPECT_EQ(session->GetSelectedPartIndex(type), 0);

    session->SetSelectedRimsIndex(136);
    // Collects the car, its parts and the garage-wide rims into one value. The numbers follow from
    // the loop above: the exhaust came first and has 1, the front lights fourth with 4 and the
    // trunk last with 13.
    const auto custom = session->GetSelectedCarCustomization();
    EXPECT_EQ(custom.CarIndex, 3);
    EXPECT_EQ(custom.RimsIndex, 136);
    EXPECT_EQ(custom.ExhaustIndex, 1);
    EXPECT_EQ(custom.FrontLightIndex, 4);
    EXPECT_EQ(custom.RearBumperIndex, 8); // the number plate (7) is skipped
    EXPECT_EQ(custom.TrunkIndex, 13);
}

TEST_F(Session, ContainersWriteTheLocalSaveThemselves) {
    Load();
    // AddCar() goes through the writer set with SetContainerSaveWriter() and not through the
    // controller, so no "save" appears.
    session->SavedCarContainer()->AddCar(5);
    EXPECT_EQ(journal, std::vector<std::string>{"container write"});
}

TEST_F(Session, SavedPaintIsAppliedUnlessOnlyMaterialsWereSaved) {
    // A material alone does not count as saved paint. The session falls back to the default
    // colours, and the material is not applied either.
    record.Garage.OptimizedPaint.CarPartMaterials[0].Set(BodyPartsType::Hood, "Chrome");
    session->Init(record, controller);
    session->ApplySaveData(record);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info,
                                "[GameSession] No optimized data found, using default colors from CarItem"));
    EXPECT_FALSE(paint->CarPartMaterials().Contains(0));

    world.Log().Clear();
    // One car colour is enough to make the saved paint count. Everything in it is then applied,
    // including the material that was passed over before, which is why the log reports one of
    // each.
    record.Garage.OptimizedPaint.CarColors.Set(2, "1,0,0");
    session->ApplySaveData(record);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info,
                                "[GameSession] Applied optimized data: 1 car colors, 0 part colors, 1 part materials"));
    ASSERT_TRUE(paint->CarColors().Contains(2));
    // Green separates the parsed red from a white default, which would have 1 here.
    EXPECT_FLOAT_EQ(paint->CarColors().Find(2)->g, 0.0f);
    EXPECT_EQ(*paint->CarPartMaterials().Find(0)->Find(BodyPartsType::Hood), "Chrome");
}

// Changing the caller's list after the call, or the list that was returned, must not reach the
// session. It keeps "a" and "b" although "c" was added outside and the copy was emptied.
TEST_F(Session, FriendIdsAreCopiedBothWays) {
    std::vector<std::string> ids{"a", "b"};
    session->SetFriendIds(ids);
    ids.push_back("c");
    auto copy = session->GetFriendIds();
    EXPECT_EQ(copy, (std::vector<std::string>{"a", "b"}));
    copy.clear();
    EXPECT_EQ(session->GetFriendIds().size(), 2u);
}

TEST_F(Session, FirstLaunchFlagAndDecalsLiveInPreferences) {
    EXPECT_FALSE(Engine::Preferences::HasKey("IsFirstLaunch"));
    // The first read answers 1 and stores the key as well, so asking is enough to create the flag.
    EXPECT_EQ(session->IsFirstLaunch(), 1);
    EXPECT_TRUE(Engine::Preferences::HasKey("IsFirstLaunch"));
    session->SetIsFirstLaunch(0);
    Engine::Preferences::UseFolder(folder.PersistentDataPath()); // flushed by the setter
    EXPECT_EQ(session->IsFirstLaunch(), 0);

    EXPECT_TRUE(session->LoadDecals(4).empty());
    Decal decal;
    decal.name = "flame";
    decal.angle = 12.5f;
    decal.id = 3;
    decal.color = {1, 0, 0, 1};
    decal.position = {0.1f, 0.2f, 0.3f};
    decal.scale = {2, 2, 2};
    // The car index goes in front of the key, so 4 gives "4_Decals" and each car has its own list.
    // The second decal is a default one, to show that unset fields survive the round trip.
    session->SaveDecals({decal, Decal{}}, 4);
    EXPECT_TRUE(Engine::Preferences::HasKey("4_Decals"));
    Engine::Preferences::UseFolder(folder.PersistentDataPath());
    // The stored form carries no name; everything else comes back as saved.
    EXPECT_EQ(Engine::Preferences::GetString("4_Decals", "").rfind(R"([{"name":null,"angle":12.5,"id":3,)", 0), 0u);
    // The name is written as null, so the expected decal has to lose its name before the two can
    // be equal.
    decal.name.clear();
    EXPECT_EQ(session->LoadDecals(4), (std::vector<Decal>{decal, Decal{}}));
    // The layer service's object under the key reads the same list; a record that cannot be read is left out.
    Engine::Preferences::SetString("7_Decals", R"({"decals":[{"id":2},{"id":"two"},{"id":4}]})");
    // Three records are stored, but the id "two" is not a number, so that one is dropped. The
    // others move up, which puts id 4 at position 1.
    const auto both = session->LoadDecals(7);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1].id, 4);
    EXPECT_TRUE(session->LoadDecals(5).empty());

    // Text that is not JSON gives an empty list and a warning naming the key, and the caller gets
    // no exception.
    Engine::Preferences::SetString("6_Decals", "{not json");
    EXPECT_TRUE(session->LoadDecals(6).empty());
    EXPECT_TRUE(world.Log().Contains(Engine::LogType::Warning, "[GameSession] Unreadable decals under \"6_Decals\""));
    // Saving over a damaged value keeps it beside the preferences first; a readable one is not kept.
    session->SaveDecals({decal}, 6);
    session->SaveDecals({decal}, 7);
    session->SaveDecals({}, 4);
    // A value counts as damaged when it cannot be parsed and also when just one of its records is
    // unreadable, as under key 7. The old text is kept whole in a file named after the key. Key 4
    // was readable, so saving an empty list over it leaves no such file.
    const std::string aside = folder.PersistentDataPath() + "/";
    EXPECT_EQ(Engine::Files::ReadAllText(aside + "6_Decals.bad").ValueOr(""), "{not json");
    EXPECT_EQ(Engine::Files::ReadAllText(aside + "7_Decals.bad").ValueOr(""), R"({"decals":[{"id":2},{"id":"two"},{"id":4}]})");
    EXPECT_FALSE(Engine::Files::Exists(aside + "4_Decals.bad"));
    EXPECT_EQ(session->LoadDecals(6), (std::vector<Decal>{decal}));
}

// Only going into pause syncs, and coming back does nothing. On quitting, the local save comes
// first, so it has already been made when the sync starts.
TEST_F(Session, PauseSyncsQuitSavesThenSyncs) {
    Load();
    session->OnPause(false);
    EXPECT_TRUE(journal.empty());
    session->OnPause(true);
    EXPECT_EQ(journal, std::vector<std::string>{"sync"});
    journal.clear();
    session->OnQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"save", "sync"}));
}

TEST_F(Session, SignedInPlayerIsGreetedAndNamed) {
    auto created = backend.GetAuth().CreateUserWithEmailAndPasswordAsync("pilot@example.org", "secret123");
    // Backend calls finish over several frames, so the world is stepped before the result is
    // checked. The rename needs a signed-in user and therefore has to wait for the account.
    world.StepFrames(3);
    ASSERT_TRUE(created.IsCompletedSuccessfully());
    auto renamed = backend.GetAuth().UpdateUserProfileAsync({"Pilot", ""});
    world.StepFrames(3);
    ASSERT_TRUE(renamed.IsCompletedSuccessfully());
    const std::string id = backend.GetAuth().CurrentUserId();

    // The greeting is logged as a session starts, and the fixture's own session began before
    // anyone had signed in. A second one is needed to see it.
    auto& other = world.CreateObject("Signed").AddComponent<GameSession>();
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Debug, "[WELCOME] User id: " + id + ", user name: Pilot"));
    EXPECT_TRUE(other.IsAuthenticated());
    EXPECT_EQ(other.GetPlayerNickname(), "Pilot");
}

TEST_F(Session, DestroyLogsTheEndAndReleasesTheInstance) {
    // Stored beforehand so the farewell message has a known value to print. Without it the flag
    // would read as 1.
    Engine::Preferences::SetInt("IsFirstLaunch", 0);
    world.GetWorld().DestroyImmediate(&session->GetSceneObject());
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "[Application] Application Ended"));
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "[First launch] 0"));
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "[Authenticated is:] False"));
    // No other session exists in this test, so nothing may be left in the static pointer once its
    // object is gone.
    EXPECT_EQ(GameSession::Instance(), nullptr);
}

TEST_F(Session, TemplateCopiesKeepTheFlagsOnly) {
    Load();
    session->IsParkingMode = true;
    // The copy takes over the parking flag but not the loaded record, so it starts as a session
    // without data. It also does not replace the original as the instance.
    auto& copy = world.GetWorld().Instantiate(*session);
    EXPECT_TRUE(copy.IsParkingMode);
    EXPECT_EQ(copy.GameSessionData(), nullptr);
    EXPECT_EQ(GameSession::Instance(), session);
}

} // namespace
