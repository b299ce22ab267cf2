// `vantor account` and `vantor online` over a temporary data folder: registration, the stored
// avatar, a wrong password, the lobby's counts and ping, the public room and the private room whose
// master starts the level on every member, who race it.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/lib/Game.h"
#include "app/lib/Options.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "platform/backend/Snapshot.h"
#include "platform/redis/RedisDatabase.h"
#include "platform/storage/S3ObjectStorage.h"
#include "tests/platform/redis/RedisTestServer.h"
#include "tests/platform/storage/S3rverTestServer.h"
#include "engine/io/Files.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

std::vector<std::string> InfoLinesWith(const Engine::CapturingLogSink& log, const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string& line : log.Messages(LogType::Info))
        if (line.find(text) != std::string::npos) lines.push_back(line);
    return lines;
}

class OnlineRun : public ::testing::Test {
protected:
    void SetUp() override { setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1); }
    void TearDown() override { unsetenv("VANTOR_CONTENT_ROOT"); }

    Vantor::Options Parse(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--data", folder.PersistentDataPath(), "--time-limit", "300"});
        auto parsed = Vantor::ParseOptions(args);
        EXPECT_TRUE(parsed.options) << parsed.error;
        return parsed.options.value_or(Vantor::Options{});
    }
    bool Contains(const Engine::CapturingLogSink& log, const std::string& text) const { return log.Contains(text); }

    Engine::Testing::TempFolder folder;
};

// An avatar file that is not there, or is no picture, is named in the failure.
TEST_F(OnlineRun, AnAvatarThatCannotBeStoredIsNamedWithTheReason) {
    const std::string missing = folder.File("missing.png");
    const std::string text = folder.File("notes.png");
    ASSERT_TRUE(Engine::Files::WriteAllText(text, "not a picture"));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {missing, "[Account] avatar not stored: " + missing + " does not exist or is not a file"},
        {text, "[Account] avatar not stored: " + text + " is not a PNG or JPEG picture"},
    };
    for (const auto& [file, said] : cases) {
        Engine::CapturingLogSink log;
        EXPECT_EQ(Vantor::RunGame(Parse({"account", "--email", "nova@vantor.test", "--avatar", file})), 1);
        EXPECT_TRUE(log.Has(LogType::Error, said)) << file;
    }
}

TEST_F(OnlineRun, AccountRegistersStoresTheAvatarAndRefusesAWrongPassword) {
    {
        Engine::CapturingLogSink log;
        ASSERT_EQ(Vantor::RunGame(Parse({"account", "--email", "nova@vantor.test", "--password", "pass-1234"})), 0);
        EXPECT_TRUE(log.Has(LogType::Info, "[Account] No account yet: registering nova@vantor.test"));
        EXPECT_TRUE(log.Contains("[Account] uid "));
        EXPECT_TRUE(log.Contains("[Account] short id "));
        EXPECT_TRUE(log.Contains("[Account] name Player"));
        EXPECT_TRUE(log.Contains(".jpg (image/jpeg, "));
        EXPECT_TRUE(log.Contains(" bytes, 128x128)"));
    }
    {
        Engine::CapturingLogSink log;
        EXPECT_EQ(Vantor::RunGame(Parse({"account", "--email", "nova@vantor.test", "--password", "wrong"})), 1);
        EXPECT_TRUE(log.Contains("[Account] Sign-in failed: The password is invalid"));
        EXPECT_TRUE(log.Contains("! \n Please try again"));
    }
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(Parse({"account", "--email", "nova@vantor.test", "--password", "pass-1234", "--name", "Nova"})), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[Account] name Nova"));
}

TEST_F(OnlineRun, ThePlayerMeetsTheClientsInThePublicRoom) {
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(Parse({"online", "--clients", "2"})), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] region eu, ping 30 ms"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] prepared room \"Vantor map 1\" Europe 2/10"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] prepared room \"Russia\" Russia 0/5"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] room \"Vantor map 1\" 3/10"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] master Bot 1"));
}

TEST_F(OnlineRun, ThePublicRoomGoesOnIntoTheOpenWorldWithEveryMembersCarAndLeavingGoesBackToTheLobby) {
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(Parse({"online", "--clients", "2"})), 0);
    // The spawn tile's scene, as the game builds it, with the room's held messages let in.
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] scene loaded VantorWorld, message dispatch resumed"));
    // Every client sees every member's networked car, built from its owner's record: its own on
    // the road, the others following their owners.
    const std::vector<std::string> seen = InfoLinesWith(log, " sees ");
    EXPECT_EQ(seen.size(), 9u);
    for (const std::string viewer : {"Player", "Bot 1", "Bot 2"})
        for (const std::string owner : {"Player", "Bot 1", "Bot 2"}) {
            const std::regex line("\\[Online\\] " + viewer + "\\w* sees " + owner +
                                  "\\w*'s car \\d \\(Car_\\w+\\(Clone\\), rims \\d, spoiler \\d\\) in place \\d, " +
                                  (viewer == owner ? "its own, on the road" : "following its owner"));
            EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [&](const std::string& l) { return std::regex_match(l, line); }), 1)
                << viewer << " / " << owner;
        }
    for (const std::string& l : seen) EXPECT_EQ(l.find("WRONG PARTS"), std::string::npos) << l;
    // The ride's one-place grid has a place for every member of the room: no two cars start together.
    std::set<std::string> places;
    const std::regex place("in place (\\d+)");
    for (const std::string& l : seen)
        if (std::smatch m; l.rfind("[Online] Player", 0) == 0 && std::regex_search(l, m, place)) places.insert(m[1]);
    EXPECT_EQ(places.size(), 3u);
    EXPECT_TRUE(log.Has(LogType::Info, "[FreeRide] Free to drive"));
    // Each client saw every car go down the road, its own and the ones following their owners.
    const std::vector<std::string> drives = InfoLinesWith(log, " saw the cars drive: ");
    ASSERT_EQ(drives.size(), 3u);
    const std::regex metres("(\\d+) m");
    for (const std::string& l : drives) {
        int cars = 0;
        for (auto it = std::sregex_iterator(l.begin(), l.end(), metres); it != std::sregex_iterator(); ++it, ++cars)
            EXPECT_GT(std::stoi((*it)[1]), 5) << l;
        EXPECT_EQ(cars, 3) << l;
    }
    // The garage button leaves the room: the members' worlds drop the player's car, the garage
    // comes back and the online button brings the player to the lobby, the room one less.
    EXPECT_TRUE(log.Has(LogType::Info, "[OnlineWorld] Leaving the room for the lobby"));
    // Out of the room the own car has nobody to send its state to.
    EXPECT_FALSE(log.Contains(LogType::Warning, "SendObjectState refused"));
    EXPECT_TRUE(log.Contains("[Online] back in the garage: Player"));
    EXPECT_TRUE(log.Contains(" is out of the room"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] Bot 1 has 2 car(s) left on its road: Bot 1, Bot 2"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] Bot 2 has 2 car(s) left on its road: Bot 1, Bot 2"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] back in the lobby, state JoinedLobby"));
    const std::vector<std::string> rooms = InfoLinesWith(log, "[Online] prepared room \"Vantor map 1\" Europe ");
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms.back(), "[Online] prepared room \"Vantor map 1\" Europe 2/10");
    EXPECT_FALSE(log.Contains("scene not loaded"));
}

TEST_F(OnlineRun, SkinsGoFromEachClientThroughTheStoreOntoThatClientsCar) {
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(Parse({"online", "--clients", "3", "--skins"})), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] skin share of Bot 1"));
    EXPECT_TRUE(log.Contains(" uploaded skin "));
    for (const char* bot : {"Bot 2", "Bot 3"}) {
        const std::string name = bot;
        EXPECT_TRUE(log.Contains("[Online] found skin ")) << name;
        // On the peer's networked car, which the game's car installer built from its record.
        EXPECT_TRUE(log.Contains("[Online] networked car of " + name + ": Car_")) << name;
        EXPECT_TRUE(log.Contains("[Online] skin Final of " + name + " on the networked car of " + name + " (Car_"));
        EXPECT_FALSE(log.Contains("[Online] skin Final of " + name + " on the networked car of Bot " +
                                  (name == "Bot 2" ? "3" : "2")));
    }
    EXPECT_TRUE(log.Contains("_Normal.png from the cache"));
    EXPECT_TRUE(log.Contains("[Online] fetched "));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] skin cache 6/100, 6144 bytes"));
}

TEST_F(OnlineRun, WithAStorageAddressSkinsGoToThatS3StoreThroughAddressesTheBackendSigns) {
    using Platform::Testing::S3rverTestServer;
    if (!S3rverTestServer::Shared().Running())
        GTEST_SKIP() << "S3 cases skipped: " << S3rverTestServer::Shared().Problem();
    // The backend's signing pair, as the program's environment gives it.
    setenv("VANTOR_STORAGE_KEY_ID", S3rverTestServer::KeyId, 1);
    setenv("VANTOR_STORAGE_SECRET", S3rverTestServer::Secret, 1);
    setenv("VANTOR_STORAGE_REGION", "test-region", 1);
    const std::string bucketAddress = S3rverTestServer::Shared().Endpoint() + "/" + S3rverTestServer::Bucket;
    Engine::CapturingLogSink log;
    const int code = Vantor::RunGame(Parse({"online", "--clients", "3", "--skins", "--storage", bucketAddress}));
    for (const char* name : {"VANTOR_STORAGE_KEY_ID", "VANTOR_STORAGE_SECRET", "VANTOR_STORAGE_REGION"}) unsetenv(name);
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] skin store " + bucketAddress + ", uploads through addresses the backend signs"));
    // Every file was put through an address signed for its owner, and fetched back over HTTP.
    std::smatch id;
    const std::regex uploaded("uploaded skin ([0-9a-f]{32})");
    Platform::S3ObjectStorage store(S3rverTestServer::Shared().Settings());
    int skins = 0;
    for (const std::string& line : log.Messages(LogType::Info)) {
        if (!std::regex_search(line, id, uploaded)) continue;
        ++skins;
        for (const char* type : {"Final", "Metallic", "Normal"}) {
            const std::string key = "Content/Skins/" + id[1].str() + "_" + type + ".png";
            EXPECT_TRUE(log.Contains(": skins/" + key + ", 300 s")) << key;  // the backend signed its address
            const auto head = store.HeadObject(S3rverTestServer::Bucket, key);
            EXPECT_TRUE(head) << key << ": " << head.Error;
            if (head) {
                EXPECT_EQ(head->ContentType, "image/png");
            }
        }
    }
    EXPECT_EQ(skins, 3);  // the viewer's own and its two peers'
    for (const char* bot : {"Bot 2", "Bot 3"})
        EXPECT_TRUE(log.Contains(std::string("[Online] skin Final of ") + bot + " on the networked car of " + bot + " (Car_"));
    EXPECT_TRUE(log.Contains("[Online] fetched "));
    EXPECT_FALSE(log.Contains("Upload address refused"));
    EXPECT_FALSE(log.Contains(S3rverTestServer::Secret + std::string(" ")));
}

TEST_F(OnlineRun, AStorageAddressIsCheckedAndWithoutASigningPairNothingIsUploaded) {
    for (const std::string bad : {"s3://bucket", "http://", "http://host", "http://host/Not_A_Bucket"})
        EXPECT_FALSE(Vantor::ParseOptions({"online", "--skins", "--storage", bad}).options) << bad;
    auto parsed = Vantor::ParseOptions({"online", "--skins", "--storage", "http://127.0.0.1:9/skins"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->online->storage, "http://127.0.0.1:9/skins");
    EXPECT_EQ(Vantor::ParseOptions({"online", "--storage", "http://127.0.0.1:9/skins"}).error,
              "online: --storage goes with --skins or --private");
    EXPECT_TRUE(Vantor::ParseOptions({"online", "--private", "--storage", "http://127.0.0.1:9/skins"}).options);
    EXPECT_EQ(Vantor::ParseOptions({"online", "--storage", "ftp://x/skins"}).error,
              "online: --storage: the storage address must look like http(s)://HOST[:PORT]/BUCKET, not \"ftp://x/skins\"");

    // No signing pair in the environment: the backend refuses every address, and no id is published.
    for (const char* name : {"VANTOR_STORAGE_KEY_ID", "VANTOR_STORAGE_SECRET", "VANTOR_STORAGE_REGION"}) unsetenv(name);
    Engine::CapturingLogSink log;
    EXPECT_EQ(Vantor::RunGame(Parse({"online", "--clients", "2", "--skins", "--storage", "http://127.0.0.1:9/skins"})), 1);
    EXPECT_TRUE(log.Contains("[Backend] Storage signing settings unusable (no region): upload addresses are refused"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] own skin upload failed"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] Bot 2 could not store its skin"));
}

// Signed addresses for a store nobody answers on: every upload fails, and the run says so and
// fails instead of reporting what the other clients happened to find.
TEST_F(OnlineRun, SkinsForAStoreThatCannotBeReachedFailTheRun) {
    setenv("VANTOR_STORAGE_KEY_ID", "key", 1);
    setenv("VANTOR_STORAGE_SECRET", "secret", 1);
    setenv("VANTOR_STORAGE_REGION", "eu", 1);
    Engine::CapturingLogSink log;
    EXPECT_EQ(Vantor::RunGame(Parse({"online", "--clients", "1", "--skins", "--storage", "http://127.0.0.1:9/skins"})), 1);
    for (const char* name : {"VANTOR_STORAGE_KEY_ID", "VANTOR_STORAGE_SECRET", "VANTOR_STORAGE_REGION"}) unsetenv(name);
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] own skin upload failed"));
    EXPECT_TRUE(log.Contains("skin uploads failed: the skin store could not be reached or refused them"));
}

TEST_F(OnlineRun, ThePrivateRoomsMasterStartsTheLevelForEveryMember) {
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(Parse({"online", "--clients", "2", "--private"})), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] Bot 1 joined"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] Bot 2 was refused (the room holds two)"));
    EXPECT_TRUE(log.Contains(": Circuit_Level_0 #"));
    EXPECT_TRUE(log.Contains("\" 2/2"));
    EXPECT_TRUE(log.Contains("(master)"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] Bot 1 loads Circuit_Level_0"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] scene loaded Circuit_Level_0, message dispatch resumed"));
    // The garage's bake hands its skin to the garage's skin share: a bake made before the room is
    // uploaded on joining it, and one made in the room at once; the level's bakes follow.
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] baked the car on the garage stand before going online: completed, 2 textures of 64x64"));
    EXPECT_TRUE(log.Has(LogType::Info, "[BakeSystemIntegration] Found baked textures, uploading..."));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] baked the car on the garage stand in the room: completed, 2 textures of 64x64"));
    const auto uploads = InfoLinesWith(log, "[BakeSystemIntegration] Successfully uploaded textures after bake: ");
    EXPECT_EQ(uploads.size(), 4u); // the player's on joining, in the room and in the level; the member's in its level
}

// The private room's race: the device's client in the level scene, the member in a world of its
// own, each seeing both cars with their owners' parts, the laps, one finishing order, the chat.
TEST_F(OnlineRun, ThePrivateRoomRacesItsLevelToOneFinishingOrderOnEveryClient) {
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(Parse({"online", "--clients", "1", "--private", "--laps", "2"})), 0);
    // The device's car went through the level scene's own installer and pre-race window.
    EXPECT_TRUE(log.Has(LogType::Info, "[GameInstaller] Car assembly completed successfully"));
    EXPECT_TRUE(log.Has(LogType::Info, "[PreRaceWindow] Start Race!"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] Bot 1 opens Circuit_Level_0 in its own world, 2 lap(s)"));
    const std::vector<std::string> grid = InfoLinesWith(log, " grid: ");
    ASSERT_EQ(grid.size(), 4u);
    const std::string player = grid[0].substr(9, grid[0].find(" grid: ") - 9); // after "[Online] "
    // Each client has both cars, each with its owner's record; the own one is in its race.
    const struct {
        std::string owner, parts;
    } cars[] = {{player, ", car 0, rims 0, exhaust 0, hood 0, spoiler 0, model Car_Strela(Clone) "},
                {"Bot 1", ", car 1, rims 0, exhaust 0, hood 2, spoiler 2, model Car_Kestrel(Clone) "}};
    for (const std::string& viewer : {player, std::string("Bot 1")}) {
        SCOPED_TRACE(viewer);
        for (const auto& car : cars) {
            const std::vector<std::string> line = InfoLinesWith(log, "[Online] " + viewer + " grid: " + car.owner + " in slot ");
            ASSERT_EQ(line.size(), 1u) << car.owner;
            EXPECT_NE(line[0].find(car.parts + (car.owner == viewer ? "(own car, in the race)" : "(remote, follows its owner)")),
                      std::string::npos)
                << line[0];
        }
        EXPECT_TRUE(log.Has(LogType::Info, "[Online] " + viewer + " starts the race on the master's call"));
        for (const std::string& driver : {player, std::string("Bot 1")})
            for (int lap : {1, 2})
                EXPECT_TRUE(log.Contains("[Online] " + viewer + " sees " + driver + " complete lap " + std::to_string(lap) + " in "))
                    << driver << " lap " << lap;
        EXPECT_EQ(InfoLinesWith(log, "[Online] " + viewer + " results: ").size(), 2u);
    }
    EXPECT_FALSE(log.Contains("WRONG PARTS"));
    EXPECT_FALSE(log.Contains(" complete lap 3 "));
    EXPECT_TRUE(log.Contains("[Online] Every client has the finishing order "));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] " + player + "'s car is driven by the race autopilot"));
    // The chat as each side shows it, the peer's markup escaped on the device; the microphones.
    EXPECT_TRUE(log.Has(LogType::Info, "[Online]   " + player + ": gl hf"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online]   Bot 1: &lt;b&gt;see you at the line&lt;/b&gt;"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online]   Bot 1: <b>see you at the line</b>"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] " + player + " microphone on, transmitting yes"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] " + player + " microphone off, transmitting no after a press"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] Bot 1 transmitting yes"));
    // Each client baked its own car in its level and shared the skin through the room's store:
    // every player's skin is on that player's car in the other client.
    EXPECT_TRUE(log.Contains("[BakeSystemIntegration] Successfully uploaded textures after bake: "));
    EXPECT_TRUE(log.Contains("[Online] Bot 1 sees the Final skin of " + player + " (64x64) land on " + player + "'s car (Car_Strela"));
    EXPECT_TRUE(log.Contains("[Online] " + player + " sees the Final skin of Bot 1 (64x64) land on Bot 1's car (Car_Kestrel"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] Every client shows every other player's skin on that player's car"));
}

TEST_F(OnlineRun, ArgumentsAreChecked) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    } cases[] = {
        {{"online", "--clients", "3", "--room", "Russia"}, true},
        {{"online", "--clients", "-1"}, false},
        {{"online", "--private", "--laps", "2"}, true},
        {{"online", "--laps", "0"}, false},
        {{"online", "--avatar", "x.png"}, false},
        {{"account", "--avatar", "x.png", "--name", "N"}, true},
        {{"account", "--clients", "2"}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Vantor::ParseOptions(c.args).options.has_value(), c.ok) << c.args[1];
}

#ifdef VANTOR_EXECUTABLE
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of `output` that start with `prefix`.
std::vector<std::string> LinesWith(const std::string& output, const std::string& prefix) {
    std::vector<std::string> lines;
    std::stringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

TEST(OnlineRunTwoProcesses, TwoPrivateRunsOnOneServerMeetInOneRoomAndRaceTheMastersLevel) {
    using Platform::Testing::RedisTestServer;
    if (!RedisTestServer::Shared().Running())
        GTEST_SKIP() << "Redis cases skipped: " << RedisTestServer::Shared().Problem();
    Engine::Testing::TempFolder temp;
    const std::string folder = temp.Path();
    const std::string run = "env -u VANTOR_CONTENT_ROOT -u VANTOR_SOURCE_DIR '" VANTOR_EXECUTABLE "' --backend " +
                            RedisTestServer::Shared().Address().Text() + " --time-limit 120";
    const std::string args = " online --clients 0 --private --room 'Miami beach' --laps 1";
    // Each process has its own data folder; the second starts once the first waits in the lobby.
    const std::string command = "cd '" + folder + "' && (" + run + " --data first" + args +
                                " > first.txt 2>&1; echo $? > first.rc) & "
                                "for i in $(seq 1200); do grep -q 'waiting for a second player' '" + folder +
                                "/first.txt' 2>/dev/null && break; sleep 0.05; done; cd '" + folder + "' && " + run +
                                " --seed 2 --data second" + args + " > second.txt 2>&1; echo $? > second.rc; wait";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string first = ReadFile(folder + "/first.txt"), second = ReadFile(folder + "/second.txt");
    EXPECT_EQ(ReadFile(folder + "/first.rc"), "0\n") << first;
    EXPECT_EQ(ReadFile(folder + "/second.rc"), "0\n") << second;
    EXPECT_NE(first.find("[Online] meeting \"Miami beach\" as the host, waiting for a second player"), std::string::npos)
        << first;
    EXPECT_NE(second.find("[Online] meeting \"Miami beach\" as a guest"), std::string::npos) << second;
    // Both print the same room, the same two players (two accounts, two ids) and the same master.
    const std::vector<std::string> rooms = LinesWith(first, "[Online] room \"");
    ASSERT_EQ(rooms.size(), 1u) << first;
    EXPECT_NE(rooms[0].find(": Circuit_Level_0 #"), std::string::npos);
    EXPECT_NE(rooms[0].find("\" 2/2"), std::string::npos);
    EXPECT_EQ(LinesWith(second, "[Online] room \""), rooms) << second;
    const std::vector<std::string> players = LinesWith(first, "[Online]   player ");
    ASSERT_EQ(players.size(), 2u) << first;
    EXPECT_EQ(LinesWith(second, "[Online]   player "), players) << second;
    const std::regex shortId(" #([0-9a-f]+)");
    std::smatch a, b;
    ASSERT_TRUE(std::regex_search(players[0], a, shortId));
    ASSERT_TRUE(std::regex_search(players[1], b, shortId));
    EXPECT_NE(a[1].str(), b[1].str());
    EXPECT_NE(players[0].find("(master)"), std::string::npos);
    EXPECT_EQ(LinesWith(second, "[Online] master "), LinesWith(first, "[Online] master "));
    for (const std::string* output : {&first, &second}) {
        EXPECT_NE(output->find("[Online] the master starts Circuit_Level_0"), std::string::npos) << *output;
        EXPECT_NE(output->find("[Online] scene loaded Circuit_Level_0, message dispatch resumed"), std::string::npos)
            << *output;
    }
    // They race each other: each has the other's car on its grid and its lap, and both end with the
    // same finishing order.
    const std::vector<std::string> order = LinesWith(first, "[Online] Every client has the finishing order ");
    ASSERT_EQ(order.size(), 1u) << first;
    EXPECT_EQ(LinesWith(second, "[Online] Every client has the finishing order "), order) << second;
    for (const std::string* output : {&first, &second}) {
        size_t grid = 0, remote = 0, laps = 0;
        for (const std::string& line : LinesWith(*output, "[Online] ")) {
            grid += line.find(" grid: ") != std::string::npos;
            remote += line.find("(remote, follows its owner)") != std::string::npos;
            laps += line.find(" complete lap 1 in ") != std::string::npos;
        }
        EXPECT_EQ(grid, 2u) << *output;
        EXPECT_EQ(remote, 1u) << *output;
        EXPECT_EQ(laps, 2u) << *output;
    }
    // The host leaves no meeting behind for the next runs on the server.
    Platform::RedisDatabase database(RedisTestServer::Shared().Address());
    EXPECT_FALSE(database.Read({"meetings", "Miami-beach"}, {}).Exists());
    // Without a store both processes reach, neither shares its skin.
    EXPECT_EQ(first.find("sees the Final skin"), std::string::npos);
}

// With an S3 store both reach, each process bakes its own car, stores the skin there and wears the
// other's on the other's car.
TEST(OnlineRunTwoProcesses, TwoPrivateRunsWithAStorageAddressWearEachOthersSkins) {
    using Platform::Testing::RedisTestServer;
    using Platform::Testing::S3rverTestServer;
    if (!RedisTestServer::Shared().Running())
        GTEST_SKIP() << "Redis cases skipped: " << RedisTestServer::Shared().Problem();
    if (!S3rverTestServer::Shared().Running())
        GTEST_SKIP() << "S3 cases skipped: " << S3rverTestServer::Shared().Problem();
    Engine::Testing::TempFolder temp;
    const std::string folder = temp.Path();
    const std::string bucketAddress = S3rverTestServer::Shared().Endpoint() + "/" + S3rverTestServer::Bucket;
    const std::string run = "env -u VANTOR_CONTENT_ROOT -u VANTOR_SOURCE_DIR VANTOR_STORAGE_KEY_ID=" +
                            std::string(S3rverTestServer::KeyId) + " VANTOR_STORAGE_SECRET=" + S3rverTestServer::Secret +
                            " VANTOR_STORAGE_REGION=test-region '" VANTOR_EXECUTABLE "' --backend " +
                            RedisTestServer::Shared().Address().Text() + " --time-limit 120";
    const std::string args = " online --clients 0 --private --room 'Russia' --laps 1 --storage " + bucketAddress;
    const std::string command = "cd '" + folder + "' && (" + run + " --data first" + args +
                                " > first.txt 2>&1; echo $? > first.rc) & "
                                "for i in $(seq 1200); do grep -q 'waiting for a second player' '" + folder +
                                "/first.txt' 2>/dev/null && break; sleep 0.05; done; cd '" + folder + "' && " + run +
                                " --seed 2 --data second" + args + " > second.txt 2>&1; echo $? > second.rc; wait";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string first = ReadFile(folder + "/first.txt"), second = ReadFile(folder + "/second.txt");
    EXPECT_EQ(ReadFile(folder + "/first.rc"), "0\n") << first;
    EXPECT_EQ(ReadFile(folder + "/second.rc"), "0\n") << second;
    for (const std::string* output : {&first, &second}) {
        EXPECT_NE(output->find("[Online] skin store " + bucketAddress + ", uploads through addresses the backend signs"),
                  std::string::npos)
            << *output;
        size_t landed = 0;
        for (const std::string& line : LinesWith(*output, "[Online] "))
            landed += line.find(" sees the Final skin of ") != std::string::npos;
        EXPECT_GE(landed, 1u) << *output;
        EXPECT_NE(output->find("[Online] Every client shows every other player's skin on that player's car"), std::string::npos)
            << *output;
    }
}

TEST(OnlineRunTwoProcesses, AKilledHostDoesNotBlockItsRoomForTheNextPair) {
    using Platform::Testing::RedisTestServer;
    if (!RedisTestServer::Shared().Running())
        GTEST_SKIP() << "Redis cases skipped: " << RedisTestServer::Shared().Problem();
    Engine::Testing::TempFolder temp;
    const std::string folder = temp.Path();
    const std::string run = "env -u VANTOR_CONTENT_ROOT -u VANTOR_SOURCE_DIR '" VANTOR_EXECUTABLE "' --backend " +
                            RedisTestServer::Shared().Address().Text() + " --time-limit 120";
    const std::string args = " online --clients 0 --private --room 'Russia' --laps 1";
    const auto waitFor = [&](const std::string& file) {
        return "for i in $(seq 1200); do grep -q 'waiting for a second player' '" + folder + "/" + file +
               "' 2>/dev/null && break; sleep 0.05; done; ";
    };
    // The first host is killed while it waits; its heartbeat runs out (three seconds), and the
    // next pair meets on the same room.
    const std::string command =
        "cd '" + folder + "' && (" + run + " --data killed" + args + " > killed.txt 2>&1 & echo $! > killed.pid; wait) & " +
        waitFor("killed.txt") + "kill -9 $(cat '" + folder + "/killed.pid'); sleep 4; cd '" + folder + "' && (" + run +
        " --data first" + args + " > first.txt 2>&1; echo $? > first.rc) & " + waitFor("first.txt") + "cd '" + folder +
        "' && " + run + " --seed 2 --data second" + args + " > second.txt 2>&1; echo $? > second.rc; wait";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string killed = ReadFile(folder + "/killed.txt");
    const std::string first = ReadFile(folder + "/first.txt"), second = ReadFile(folder + "/second.txt");
    ASSERT_NE(killed.find("[Online] meeting \"Russia\" as the host, waiting for a second player"), std::string::npos)
        << killed;
    EXPECT_NE(first.find("[Online] the meeting's host went silent; this run hosts"), std::string::npos) << first;
    EXPECT_NE(first.find("[Online] meeting \"Russia\" as the host, waiting for a second player"), std::string::npos)
        << first;
    EXPECT_NE(second.find("[Online] meeting \"Russia\" as a guest"), std::string::npos) << second;
    EXPECT_EQ(ReadFile(folder + "/first.rc"), "0\n") << first;
    EXPECT_EQ(ReadFile(folder + "/second.rc"), "0\n") << second;
    EXPECT_EQ(LinesWith(first, "[Online] Every client has the finishing order ").size(), 1u) << first;
    EXPECT_EQ(LinesWith(second, "[Online] Every client has the finishing order "),
              LinesWith(first, "[Online] Every client has the finishing order "))
        << second;
}
#endif

} // namespace

// A registration stopped right after the account was stored, before its name was (every later
// write fails, as if the process had ended there): the next sign-in finishes the account.
TEST_F(OnlineRun, AnAccountLeftWithoutItsNameIsFinishedAtTheNextSignIn) {
    bool stopped = false;
    Engine::Files::SetWriteFault([&](Engine::Files::WriteStage stage, const std::string& target) {
        if (stopped) return true;
        if (stage == Engine::Files::WriteStage::Rename && target.find("users.json") != std::string::npos) {
            stopped = true; // this write lands, nothing after it
            return false;
        }
        return false;
    });
    {
        Engine::CapturingLogSink quiet;
        Vantor::RunGame(Parse({"account", "--email", "half@vantor.test", "--password", "pass-1234"}));
    }
    Engine::Files::SetWriteFault({});
    ASSERT_TRUE(stopped);

    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(Parse({"account", "--email", "half@vantor.test", "--password", "pass-1234"})), 0);
    EXPECT_TRUE(log.Contains("[Account] name Player"));
    EXPECT_TRUE(log.Contains("[Account] uid "));
}
