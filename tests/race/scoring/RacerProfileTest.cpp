// The racer profile file: first start, what survives a save and load, the strict reading of damaged
// or foreign files, failed writes, wins and distance from the race's events, and the race rewards.
#include "engine/io/Files.h"
#include "engine/nrbf/Codec.h"
#include "race/scoring/PlayerDataManager.h"
#include "race/scoring/RewardManager.h"
#include "tests/engine/nrbf/MonoInterop.h"
#include "tests/race/scoring/ScoringFixture.h"

using Client::PlayerDataManager;
using PlayerData = Client::PlayerDataManager::PlayerData;

namespace {

// Look-alike records for damaged files: the profile's class name with other members.
struct ExtraMember {
    // Written under the profile's own class name, so a reader that looked only at the class would
    // let `secret` through. Refusing it takes a check of the member list.
    std::string name = "x";
    int currency = 5;
    std::string secret = "payload";
};
struct WrongType {
    std::string name = "x";
    // Same member name as in the profile, but text instead of a number: matching names alone must
    // not be enough to accept the record.
    std::string currency = "5";
};
struct OtherClass {
    // The reverse case: `currency` is a member the profile does have, but the record is written
    // under another class name.
    int currency = 5;
};

} // namespace

namespace Engine::Nrbf {
// The class name is given by hand, which lets a test struct pass itself off as the profile in the
// stream. The plus sign is the .NET notation for a nested class.
template <> struct NrbfTraits<ExtraMember> {
    static TypeRef Type() { return TypeRef::Class("Client.PlayerDataManager+PlayerData", std::string(GameLibraryName)); }
    static void Write(ClassWriter& w, const ExtraMember& v) {
        w.Member("name", v.name).Member("currency", v.currency).Member("secret", v.secret);
    }
    // Left empty because the look-alikes are only ever written here; their bytes are read back as
    // a PlayerData through PlayerDataManager.
    static void Read(const ClassReader&, ExtraMember&) {}
};
template <> struct NrbfTraits<WrongType> {
    static TypeRef Type() { return TypeRef::Class("Client.PlayerDataManager+PlayerData", std::string(GameLibraryName)); }
    static void Write(ClassWriter& w, const WrongType& v) { w.Member("name", v.name).Member("currency", v.currency); }
    static void Read(const ClassReader&, WrongType&) {}
};
template <> struct NrbfTraits<OtherClass> {
    static TypeRef Type() { return TypeRef::Class("Client.SomethingElse", std::string(GameLibraryName)); }
    static void Write(ClassWriter& w, const OtherClass& v) { w.Member("currency", v.currency); }
    static void Read(const ClassReader&, OtherClass&) {}
};
} // namespace Engine::Nrbf

namespace {

// Holds a value for the members that go to the file and leaves `xpLevel` and `avatar` at their
// defaults, as those are not stored. 12345.5 has an exact float form, so whole profiles can be
// compared with ==. The interop test expects the .NET side to write these same values, so a change
// here needs one there too.
PlayerData Sample() {
    PlayerData d;
    d.name = "Ильяс 🏁";
    d.country = Country::Kazakhstan;
    d.currency = 1250;
    d.xpPoints = 340;
    d.totalWins = 7;
    d.totalDistance = 12345.5f;
    return d;
}

// A failed read gives an empty vector, so a missing file shows up as a failed comparison.
std::vector<std::uint8_t> ReadFile(const std::string& path) { return Engine::Files::ReadAllBytes(path).ValueOr({}); }

class RacerProfileTest : public ScoringTest::ScoringFixture {
protected:
    // Adding the component is enough to load or create the profile: the tests look at the file and
    // at `playerData` right after this call, without stepping a frame. Call it after the file for
    // the test has been put in place.
    PlayerDataManager& MakeOwner() {
        auto& go = world.CreateObject("PlayerDataManager");
        return go.AddComponent<PlayerDataManager>();
    }
    // Decodes the bytes on disk without going through the owner, so a test sees what was stored
    // and not what is in memory. The check is an EXPECT because the ASSERT macros need a function
    // that returns void.
    static PlayerData FromFile() {
        PlayerData d;
        std::string error;
        EXPECT_TRUE(PlayerDataManager::Deserialize(ReadFile(PlayerDataManager::FilePath()), d, error)) << error;
        return d;
    }
};

TEST_F(RacerProfileTest, FirstStartWritesAFreshProfile) {
    // Makes sure the file found later was written by the owner and was not there before.
    ASSERT_FALSE(Engine::Files::Exists(PlayerDataManager::FilePath()));
    EXPECT_EQ(PlayerDataManager::FilePath(), folder.PersistentDataPath() + "/savefile.dat");
    auto& owner = MakeOwner();
    EXPECT_EQ(PlayerDataManager::instance, &owner);
    ASSERT_TRUE(Engine::Files::Exists(PlayerDataManager::FilePath()));
    EXPECT_EQ(FromFile(), PlayerData{});
    EXPECT_EQ(owner.playerData, PlayerData{});
}

TEST_F(RacerProfileTest, SaveAndLoadKeepEverythingButTheAvatarAndTheLevelStaysInMemory) {
    auto& owner = MakeOwner();
    Engine::SceneObject& picture = world.CreateObject("Avatar");
    owner.playerData = Sample();
    owner.playerData.avatar = &picture;
    // Three different levels tell the sources apart: 9 is in memory when saving, 0 is what the
    // file gives back, and 4 is set before loading and must still be there afterwards.
    owner.playerData.xpLevel = 9;
    ASSERT_TRUE(owner.Save());
    PlayerData stored = FromFile();
    EXPECT_EQ(stored.xpLevel, 0);
    EXPECT_TRUE(stored.avatar.IsNull());

    // Wipes the memory first, so the sample values can come back only from the file. This also
    // clears the avatar, which is why `expected` has none.
    owner.playerData = PlayerData{};
    owner.playerData.xpLevel = 4;
    owner.Load();
    PlayerData expected = Sample();
    expected.xpLevel = 4;
    EXPECT_EQ(owner.playerData, expected);
}

TEST_F(RacerProfileTest, EveryChangeWritesTheFile) {
    auto& owner = MakeOwner();
    // No Save() is called in this test: after each setter the file is read again, so a setter that
    // changed only the memory would fail here.
    owner.AddCurrency(100);
    EXPECT_EQ(FromFile().currency, 100);
    owner.AddXP(25);
    EXPECT_EQ(FromFile().xpPoints, 25);
    owner.SetPlayerName("Mira");
    EXPECT_EQ(FromFile().name, "Mira");
    owner.SetPlayerCountry(Country::Zimbabwe);
    EXPECT_EQ(FromFile().country, Country::Zimbabwe);
    owner.ResetData();
    EXPECT_EQ(FromFile(), PlayerData{});
    owner.Delete();
    EXPECT_FALSE(Engine::Files::Exists(PlayerDataManager::FilePath()));
    owner.Delete(); // nothing there: fine
    EXPECT_EQ(world.Log().Count(Engine::LogType::Error), 0u);
}

TEST_F(RacerProfileTest, ADamagedFileIsKeptAsideAndAFreshProfileStarts) {
    PlayerData outOfList = Sample();
    // The record itself is well formed, with the right class and members, so only a check of the
    // value can refuse it. The same holds for the NaN distance below.
    outOfList.country = static_cast<Country>(kCountryCount);
    PlayerData notANumber = Sample();
    notANumber.totalDistance = std::nanf("");
    std::vector<std::uint8_t> truncated = PlayerDataManager::Serialize(Sample());
    // Keeps the beginning of a valid file, so reading starts normally and then runs out of bytes.
    truncated.resize(truncated.size() / 2);
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"garbage", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'r', 'o', 'f', 'i', 'l', 'e'}},
        {"truncated", truncated},
        {"another class", Engine::Nrbf::Serialize(OtherClass{})},
        {"an extra member", Engine::Nrbf::Serialize(ExtraMember{})},
        {"a member of another type", Engine::Nrbf::Serialize(WrongType{})},
        {"a country outside the list", PlayerDataManager::Serialize(outOfList)},
        {"a distance that is not a number", PlayerDataManager::Serialize(notANumber)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string path = PlayerDataManager::FilePath();
        // The damaged file has to be there before the owner is made, because loading happens on
        // creation. The `.bad` copy of the previous round is deleted, or the check on it could
        // pass with an old file.
        ASSERT_TRUE(Engine::Files::WriteAllBytes(path, k.bytes));
        Engine::Files::Delete(path + ".bad");
        Engine::CapturingLogSink log;
        auto& owner = MakeOwner();
        EXPECT_EQ(owner.playerData, PlayerData{});
        // Compared as bytes, since the set-aside copy must be the damaged file unchanged. This
        // also works for the NaN case, where comparing profiles would fail because NaN is not
        // equal to itself.
        EXPECT_EQ(ReadFile(path + ".bad"), k.bytes);
        EXPECT_EQ(FromFile(), PlayerData{});
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "is not a racer profile ("));
        // The owner must be gone before the next round. Otherwise the next one would be a second
        // owner, which removes itself, as ASecondOwnerRemovesItself shows.
        Engine::Object::DestroyImmediate(&owner.GetSceneObject());
    }
}

TEST_F(RacerProfileTest, AFailedWriteKeepsTheOldFileWhole) {
    auto& owner = MakeOwner();
    owner.AddCurrency(10);
    const std::vector<std::uint8_t> before = ReadFile(PlayerDataManager::FilePath());
    // Returning true makes that stage fail. Only the rename is hit, so the stages before it run as
    // usual and the old file must still survive.
    Engine::Files::SetWriteFault([](Engine::Files::WriteStage stage, const std::string&) {
        return stage == Engine::Files::WriteStage::Rename;
    });
    owner.AddCurrency(5);
    // The fault is set through a static call and would reach later writes, so it is taken out
    // before the checks. No ASSERT stands in between that could leave the test early.
    Engine::Files::SetWriteFault({});
    // Memory and file part here: 10 + 5 = 15 stays in memory, while the file still holds the 10
    // from before.
    EXPECT_EQ(owner.playerData.currency, 15);
    EXPECT_EQ(ReadFile(PlayerDataManager::FilePath()), before);
    EXPECT_TRUE(world.Log().Contains(Engine::LogType::Error, "[PlayerDataManager] Cannot write "));
}

TEST_F(RacerProfileTest, ASecondOwnerRemovesItself) {
    auto& first = MakeOwner();
    auto& second = world.CreateObject("Another").AddComponent<PlayerDataManager>();
    (void)second;
    // The count of owners is taken after a full frame, which gives the second one time to go.
    // Don't use `second` from here on.
    world.StepFrame();
    EXPECT_EQ(PlayerDataManager::instance, &first);
    EXPECT_EQ(Engine::Object::FindAllInScene<PlayerDataManager>().size(), 1u);
}

// A race whose result the test sets: the player and an opponent, registered with the manager.
class RaceResultTest : public RacerProfileTest {
protected:
    RaceResultTest() {
        // The owner is never told about the race directly. Results reach it through the static
        // RaceManager events, which ScoringFixture clears when the test ends.
        owner = &MakeOwner();
        race = &OpenRaceScene("Race");
        auto& me = world.CreateObject("PlayerCar");
        me.SetTag("Player");
        player = &me.AddComponent<RaceCompetitor>();
        rival = &world.CreateObject("Rival").AddComponent<RaceCompetitor>();
        race->RegisterCompetitor(*player, 0, nullptr, "Me", nullptr, nullptr, false);
        race->RegisterCompetitor(*rival, 0, nullptr, "Rival", nullptr, nullptr, false);
    }
    // The race is over with the player in `place`; the race's events are raised as the manager does.
    void EndRace(int place, bool disqualified = false, float distance = 800.0f) {
        // The result fields come first because the event handlers read them during Invoke.
        // `raceFinished` turns true between the two events, so a test that runs several races sets
        // it back to false before the next one.
        player->position = place;
        player->disqualified = disqualified;
        player->totalDistance = distance;
        RaceManager::OnPlayerFinish.Invoke();
        race->raceFinished = true;
        RaceManager::OnRaceFinish.Invoke();
    }

    PlayerDataManager* owner = nullptr;
    RaceManager* race = nullptr;
    RaceCompetitor* player = nullptr;
    RaceCompetitor* rival = nullptr;
};

TEST_F(RaceResultTest, AWinAndTheDistanceAreCountedAndWritten) {
    EndRace(1, false, 812.5f);
    EXPECT_EQ(owner->playerData.totalWins, 1);
    EXPECT_FLOAT_EQ(owner->playerData.totalDistance, 812.5f);
    EXPECT_EQ(FromFile().totalWins, 1);
    EXPECT_FLOAT_EQ(FromFile().totalDistance, 812.5f);
}

TEST_F(RaceResultTest, NoWinForASecondPlaceOrADisqualifiedLeader) {
    EndRace(2);
    EXPECT_EQ(owner->playerData.totalWins, 0);
    race->raceFinished = false;
    // 800 from the default argument of the first race plus 100 from this one gives 900, although
    // the player is disqualified here.
    EndRace(1, true, 100.0f);
    EXPECT_EQ(owner->playerData.totalWins, 0);
    EXPECT_FLOAT_EQ(owner->playerData.totalDistance, 900.0f); // both races' distances count
}

TEST_F(RaceResultTest, RewardRowOfThePlace) {
    auto& rewards = world.CreateObject("Rewards").AddComponent<RewardManager>();
    // Row k pays place k + 1, currency first and XP second. The last text of the first row is the
    // preference key that a win sets to 1.
    rewards.rewards = {{300, 30, "", "", "Won-Track1"}, {200, 20, "", "", ""}, {100, 10, "", "", ""}};
    const struct {
        int place;
        bool disqualified, awardDNF;
        int currency;
    } cases[] = {
        {2, false, false, 200},
        {4, false, false, 0},  // no row for fourth
        {3, true, false, 0},   // disqualified, not paid
        {3, true, true, 100},  // disqualified and paid for the place held
        {0, false, false, 0},  // no place at all: logged, not paid
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.place);
        // Brings the currency back to zero, so each case checks the pay of one race and not a
        // running sum.
        owner->ResetData();
        rewards.awardDNF = k.awardDNF;
        race->raceFinished = false;
        EndRace(k.place, k.disqualified);
        EXPECT_EQ(owner->playerData.currency, k.currency);
        EXPECT_EQ(FromFile().currency, k.currency);
    }
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "[RewardManager] The player has no place (0); no reward is paid."));
    // No case in the table finishes first, so the key must still be missing; the win below then
    // sets it.
    EXPECT_FALSE(Engine::Preferences::HasKey("Won-Track1"));
    owner->ResetData();
    race->raceFinished = false;
    EndRace(1);
    EXPECT_EQ(Engine::Preferences::GetInt("Won-Track1"), 1);
    EXPECT_EQ(owner->playerData.xpPoints, 30);
}

TEST_F(RaceResultTest, ADriftRaceIsPaidByTheTargetReached) {
    auto& rewards = world.CreateObject("Rewards").AddComponent<RewardManager>();
    rewards.rewards = {{300, 0, "", "", ""}, {200, 0, "", "", ""}, {100, 0, "", "", ""}};
    race->raceType = RaceType::Drift;
    race->driftTargets = {3000.0f, 2000.0f, 1000.0f};
    // 2500 misses the 3000 target but reaches 2000, so the second row pays 200. The place is 1 on
    // purpose: paying by place would give 300.
    player->totalPoints = 2500.0f; // silver
    EndRace(1);
    EXPECT_EQ(owner->playerData.currency, 200);
}

// --- the .NET runtime reads our file and we read its ---

#define REQUIRE_MONO(var)                                                                          \
    std::string whyNot;                                                                            \
    const NrbfTest::MonoInterop* var = NrbfTest::MonoInterop::Get(whyNot);                         \
    if (!var) {                                                                                    \
        if (whyNot.rfind("mcs or mono is not installed", 0) == 0) GTEST_SKIP() << whyNot;          \
        FAIL() << whyNot;                                                                          \
    }

TEST(RacerProfileInterop, TheProfileMatchesTheDotNetGraph) {
    // Skips the test when mono is not installed and fails it for any other reason. The macro
    // returns from the function it stands in, so it belongs directly in a test body.
    REQUIRE_MONO(mono);
    std::string error;
    auto theirs = mono->Write("racer-profile", error);
    ASSERT_TRUE(theirs) << error;
    PlayerData read;
    ASSERT_TRUE(PlayerDataManager::Deserialize(*theirs, read, error)) << error;
    EXPECT_EQ(read, Sample());

    const std::vector<std::uint8_t> ours = PlayerDataManager::Serialize(Sample());
    auto ourDump = mono->Dump(ours, error);
    ASSERT_TRUE(ourDump) << error;
    auto theirDump = mono->Dump(*theirs, error);
    ASSERT_TRUE(theirDump) << error;
    // The two files are compared through the dumps the .NET side makes of them, so what has to
    // agree is the object graph as .NET sees it.
    EXPECT_EQ(*ourDump, *theirDump);
    // Two equal dumps would prove little if neither held the profile, so the class name is looked
    // for as well.
    EXPECT_NE(ourDump->find("Client.PlayerDataManager+PlayerData"), std::string::npos);
}

} // namespace
