// `vantor netrace`: clients of one room see each other's cars with their owners' parts, at the
// slots the master gave, following their owners, race to one finishing order on every client (two
// processes on a Redis server too); chat and the microphone as the players see them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/lib/Game.h"
#include "app/lib/Options.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Scheduler.h"
#include "tests/platform/redis/RedisTestServer.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

TEST(NetRaceRun, OptionsTakeTheClientCount) {
    auto three = Vantor::ParseOptions({"netrace", "--clients", "3"});
    ASSERT_TRUE(three.options);
    EXPECT_TRUE(three.options->netrace);
    EXPECT_EQ(3, three.options->netraceClients);
    EXPECT_EQ(2, Vantor::ParseOptions({"netrace"}).options->netraceClients);
    EXPECT_FALSE(Vantor::ParseOptions({"netrace", "--clients", "1"}).options);
    EXPECT_FALSE(Vantor::ParseOptions({"netrace", "--clients", "9"}).options);
    EXPECT_FALSE(Vantor::ParseOptions({"netrace", "fast"}).options);
    // One client of this process, and the room's size, only for a room on a server.
    auto shared = Vantor::ParseOptions({"--backend", "redis://127.0.0.1:6379", "netrace", "--clients", "1", "--players", "3"});
    ASSERT_TRUE(shared.options);
    EXPECT_EQ(1, shared.options->netraceClients);
    EXPECT_EQ(3, shared.options->netracePlayers);
    EXPECT_FALSE(Vantor::ParseOptions({"netrace", "--players", "3"}).options);
    EXPECT_FALSE(Vantor::ParseOptions({"--backend", "redis://127.0.0.1:6379", "netrace", "--players", "1"}).options);
}

TEST(NetRaceRun, EveryClientSeesEveryCarWithItsOwnersPartsFollowingItsOwner) {
    Engine::Testing::TempFolder folder;
    Vantor::Options options;
    options.dataFolder = folder.PersistentDataPath();
    options.netrace = true;
    options.netraceClients = 3;
    Engine::CapturingLogSink log;
    Engine::Scheduler* const scheduler = Engine::Scheduler::Current();
    EXPECT_EQ(0, Vantor::RunGame(options));
    // The clients' loops are gone and leave the process's scheduler as it was (a later run's tasks go there).
    EXPECT_EQ(scheduler, Engine::Scheduler::Current());
    EXPECT_TRUE(log.Has(LogType::Info, "[NetRace] P1 is the master of the room \"netrace\" with 3 players"));
    for (const char* viewer : {"P1", "P2", "P3"}) {
        SCOPED_TRACE(viewer);
        // Each owner's parts, whoever shows the car.
        const std::string name(viewer);
        EXPECT_TRUE(log.Contains("[NetRace] " + name + " grid: P1 in slot "));
        // The garage's car installer builds each catalogue car from the owner's record.
        EXPECT_TRUE(log.Contains(", car 0, rims 0, exhaust 0, hood 0, spoiler 1, model Car_Strela"));
        EXPECT_TRUE(log.Contains(", car 1, rims 0, exhaust 2, hood 2, spoiler 2, model Car_Kestrel"));
        EXPECT_TRUE(log.Contains(", car 2, rims 0, exhaust 1, hood 1, spoiler 0, model Car_Volna"));
        // Every car races on every client; the start comes over the room.
        EXPECT_TRUE(log.Has(LogType::Info, "[NetRace] " + name + " race has 3 registered car(s)"));
        EXPECT_TRUE(log.Has(LogType::Info, "[NetRace] " + name + " starts the race on the master's call"));
        EXPECT_TRUE(log.Contains("[NetRace] 10 s " + name + " sees "));
        for (int place = 1; place <= 3; ++place)
            EXPECT_TRUE(log.Contains("[NetRace] " + name + " results: " + std::to_string(place) + ". P"));
    }
    EXPECT_FALSE(log.Contains("WRONG PARTS"));
    EXPECT_FALSE(log.Contains("share a grid slot"));
    EXPECT_TRUE(log.Has(LogType::Info, "[NetRace] P2 microphone off, transmitting no after a press"));
    EXPECT_TRUE(log.Has(LogType::Info, "[NetRace]   Guest: &lt;b&gt;see you at the line&lt;/b&gt;"));
    EXPECT_TRUE(log.Contains("[NetRace] Every client saw every remote car follow its owner's; largest gap "));
    EXPECT_TRUE(log.Contains("[NetRace] Every client has the finishing order P"));
    EXPECT_FALSE(log.Contains("did not finish"));
    // Each client's race counts each car's last lap once: the clients share the process, not their races.
    for (const char* owner : {"P1", "P2", "P3"}) {
        const std::string lastLap = std::string("LapCompleted: ") + owner + " - ";
        std::size_t count = 0;
        for (const std::string& line : log.Messages(LogType::Info))
            if (line.find(lastLap) != std::string::npos && line.find("3/2") != std::string::npos) ++count;
        EXPECT_EQ(3u, count) << owner;
    }
    EXPECT_EQ(0u, log.Count(LogType::Error));
}

#ifdef VANTOR_EXECUTABLE
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> LinesStartingWith(const std::string& output, const std::string& prefix) {
    std::vector<std::string> lines;
    std::stringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

TEST(NetRaceRunTwoProcesses, TwoProcessesOnOneServerRaceEachOtherToOneFinishingOrder) {
    using Platform::Testing::RedisTestServer;
    if (!RedisTestServer::Shared().Running())
        GTEST_SKIP() << "Redis cases skipped: " << RedisTestServer::Shared().Problem();
    Engine::Testing::TempFolder temp;
    const std::string folder = temp.Path();
    const std::string run = "'" VANTOR_EXECUTABLE "' --backend " + RedisTestServer::Shared().Address().Text() +
                            " netrace --clients 1 --players 2";
    const std::string command = "cd '" + folder + "' && (" + run + " > first.txt 2>&1; echo $? > first.rc) & cd '" + folder +
                                "' && " + run + " > second.txt 2>&1; echo $? > second.rc; wait";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string first = ReadText(folder + "/first.txt"), second = ReadText(folder + "/second.txt");
    EXPECT_EQ(ReadText(folder + "/first.rc"), "0\n") << first;
    EXPECT_EQ(ReadText(folder + "/second.rc"), "0\n") << second;
    for (const std::string* output : {&first, &second}) {
        EXPECT_NE(output->find("\" with 2 players"), std::string::npos) << *output;
        EXPECT_NE(output->find(" race has 2 registered car(s)"), std::string::npos) << *output;
        EXPECT_NE(output->find(" starts the race on the master's call"), std::string::npos) << *output;
        EXPECT_EQ(LinesStartingWith(*output, "[NetRace] 10 s ").size(), 1u) << *output; // the other process's car, seen
        EXPECT_EQ(output->find("did not finish"), std::string::npos) << *output;
    }
    // One master, and one finishing order of the two players, in both processes.
    const auto masterLine = [](const std::string& output) {
        std::stringstream in(output);
        for (std::string line; std::getline(in, line);)
            if (line.find(" is the master of the room \"netrace\"") != std::string::npos) return line;
        return std::string();
    };
    EXPECT_FALSE(masterLine(first).empty()) << first;
    EXPECT_EQ(masterLine(first), masterLine(second));
    const std::vector<std::string> order = LinesStartingWith(first, "[NetRace] Every client has the finishing order ");
    ASSERT_EQ(order.size(), 1u) << first;
    EXPECT_EQ(LinesStartingWith(second, "[NetRace] Every client has the finishing order "), order) << second;
    EXPECT_NE(order[0].find(", "), std::string::npos); // both cars
}
#endif

} // namespace

namespace {

TEST(LobbyRun, TheSceneLobbysRoadReachesTheSyncedStart) {
    ASSERT_TRUE(Vantor::ParseOptions({"lobby"}).options->lobby);
    EXPECT_FALSE(Vantor::ParseOptions({"lobby", "now"}).options);
    Engine::Testing::TempFolder folder;
    Vantor::Options options;
    options.dataFolder = folder.PersistentDataPath();
    options.lobby = true;
    Engine::CapturingLogSink log;
    EXPECT_EQ(0, Vantor::RunGame(options));
    EXPECT_TRUE(log.Has(LogType::Error, "Player Name is invalid."));
    EXPECT_TRUE(log.Has(LogType::Info, "[Lobby] Regions: eu, us, asia, Auto; selected Auto"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Lobby] Room \"Anna's Room\": scene Race_Time, gametype Time, up to 3"));
    // A time race starts only when everyone on the list is ready.
    EXPECT_TRUE(log.Contains("[Lobby] Anna: playerList panel, Connection Status: Joined, players: Anna (Ready) Boris (Ready) Cara (Not Ready), no start button, ready hint shown"));
    EXPECT_TRUE(log.Contains("[Lobby] Anna: playerList panel, Connection Status: Joined, players: Anna (Ready) Boris (Ready), start button shown, ready hint shown"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Lobby] Anna's kick panel: Kick Player Cara?"));
    EXPECT_TRUE(log.Contains("[Lobby] Cara: selection panel"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Lobby] Quick matches share a room: yes"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Lobby] Room after the start: closed, hidden"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Lobby] Boris loads scene Race_Time (build index 1)"));
    // A free ride stays open after its start, and a player who comes later loads it on joining.
    EXPECT_TRUE(log.Has(LogType::Info, "[Lobby] Free ride after the start: open, visible"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Lobby] Cara loads scene FreeRide (build index 2)"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Lobby] The latecomer joins the started free ride: yes"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Lobby] Eve loads scene FreeRide (build index 2)"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Lobby] The lobby's road is complete"));
}

} // namespace
