// A room's race between three clients to the finish: every client races every car (its own and
// the others' as peer-driven competitors), the start goes over the room's ready handshake, and
// every client ends with the same finishing order and the owners' own times, even for a finish
// closer than the delay at which a client sees the others' cars.
#include <map>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "platform/multiplayer/NetworkView.h"
#include "tests/online/race/NetworkRaceFixture.h"

namespace NetworkRaceTest {
namespace {

class NetworkRaceFinishTest : public NetworkRaceFixture {
protected:
    // The pre-race window's part: the race starts on the master's start call.
    void StartRacesOnTheRoomsCall() {
        RaceManager::GrivoIsReady.Subscribe([] {
            RaceManager* race = RaceManager::instance; // the stepping client's
            race->StartCountdownSequence();
            race->StartRace();
        });
    }

    // The owner's car of `owner` as `viewer` races it.
    RaceCompetitor* CompetitorOf(Peer& viewer, Peer& owner) {
        NetworkPlayerCarBehaviour* car = viewer.CarOf(owner.Actor());
        return car && car->Car() ? car->Car()->GetComponent<RaceCompetitor>() : nullptr;
    }

    void PrepareDrives(const std::map<Peer*, float>& finishAt, int laps) {
        for (auto& [peer, at] : finishAt) {
            RaceCompetitor* own = CompetitorOf(*peer, *peer);
            ASSERT_NE(nullptr, own);
            auto& driver = own->GetSceneObject().AddComponent<RouteDriver>();
            driver.circuit = peer->circuit;
            driver.finishLine = peer->finishLine;
            driver.laps = laps;
            driver.finishAt = at;
            // One process holds every client's world: a copy must not push the car it copies.
            for (auto& [other, unused] : finishAt)
                if (other != peer)
                    for (auto* col : CompetitorOf(*peer, *other)->GetSceneObject().GetComponentsInChildren<Engine::Collider>(true))
                        col->SetEnabled(false);
        }
    }

    // Races P1, P2 and P3 over two laps to the finish at the given race times. With `holdAround`
    // set, P1's client takes no room message for one second around that race time, as a slow link
    // would, so P2's finish reaches it only after P1's own.
    void Run(const std::vector<float>& finishAt, float holdAround, const std::vector<std::string>& expected) {
        StartRacesOnTheRoomsCall();
        Peer& a = Join(1, 0);
        Peer& b = Join(2, 1);
        Peer& c = Join(3, 2);
        const int laps = 2;
        for (Peer* p : {&c, &b, &a}) OpenLevel(*p, laps);
        Pump(20);
        for (Peer* viewer : {&a, &b, &c}) {
            SCOPED_TRACE("viewer " + viewer->client->NickName());
            ASSERT_EQ(3u, viewer->race->raceCompetitors.size()); // every car races on every client
            for (Peer* owner : {&a, &b, &c}) {
                RaceCompetitor* competitor = CompetitorOf(*viewer, *owner);
                ASSERT_NE(nullptr, competitor);
                EXPECT_EQ(viewer != owner, competitor->peerDriven);
                EXPECT_EQ(owner->client->NickName(), competitor->competitorInformation.name);
            }
            EXPECT_EQ(CompetitorOf(*viewer, *viewer), viewer->race->playerCompetitor.Get());
        }
        PrepareDrives({{&a, finishAt[0]}, {&b, finishAt[1]}, {&c, finishAt[2]}}, laps);

        // Each client reports ready once its scene is in; the master starts the race for all.
        for (Peer* p : {&b, &c}) {
            RaceManager::instance = p->race;
            p->race->ReportPlayerReady();
        }
        Pump(5);
        for (Peer* p : {&a, &b, &c}) EXPECT_FALSE(p->race->raceStarted) << "the master has not reported yet";
        RaceManager::instance = a.race;
        a.race->ReportPlayerReady();
        Pump(5);
        for (Peer* p : {&a, &b, &c}) ASSERT_TRUE(p->race->raceStarted) << p->client->NickName();
        // A copy's own crossing of the line is no lap: its owner counts them.
        RaceCompetitor* copy = CompetitorOf(a, b);
        copy->EnterTrigger(*a.finishLine);
        EXPECT_FALSE(copy->raceStartedForLapCounting);

        for (int frame = 0; frame < 2000; ++frame) {
            const float now = CompetitorOf(a, a)->totalRaceTime;
            if (holdAround > 0.0f) a.client->SetMessageQueueRunning(std::fabs(now - holdAround) > 0.5f);
            Pump();
            if (a.race->raceFinished && b.race->raceFinished && c.race->raceFinished) break;
        }
        a.client->SetMessageQueueRunning(true);
        Pump(2); // the last finisher's rank
        for (Peer* viewer : {&a, &b, &c}) {
            SCOPED_TRACE("viewer " + viewer->client->NickName());
            EXPECT_TRUE(viewer->race->raceFinished);
            EXPECT_EQ(expected, Order(*viewer));
            for (Peer* owner : {&a, &b, &c}) {
                const RaceCompetitor* seen = CompetitorOf(*viewer, *owner);
                const RaceCompetitor* own = CompetitorOf(*owner, *owner);
                EXPECT_TRUE(seen->finished);
                EXPECT_EQ(laps + 1, seen->lap);
                EXPECT_FLOAT_EQ(own->totalRaceTime, seen->totalRaceTime) << owner->client->NickName();
                EXPECT_FLOAT_EQ(own->bestLapTime, seen->bestLapTime) << owner->client->NickName();
            }
        }
        EXPECT_NEAR(finishAt[0], CompetitorOf(a, a)->totalRaceTime, 0.1f);
        EXPECT_NEAR(finishAt[1], CompetitorOf(b, b)->totalRaceTime, 0.1f);
    }

    std::vector<std::string> Order(const Peer& viewer) {
        std::vector<std::string> names;
        for (RaceCompetitor* c : viewer.race->raceCompetitors) names.push_back(c->competitorInformation.name);
        return names;
    }
};

TEST_F(NetworkRaceFinishTest, ThreeClientsEndWithOneFinishingOrderAndTheOwnersTimes) {
    // P2 crosses the line 0.1 s after P1: less than the 0.2 s by which each sees the other's car late.
    Run({20.0f, 20.1f, 22.0f}, -1.0f, {"P1", "P2", "P3"});
}

TEST_F(NetworkRaceFinishTest, AFinishReportedLateStillRanksByTheOwnersTime) {
    Run({20.0f, 19.9f, 22.0f}, 20.0f, {"P2", "P1", "P3"});
}

} // namespace
} // namespace NetworkRaceTest
