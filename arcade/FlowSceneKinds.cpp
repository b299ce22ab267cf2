// The race flow's components of the scene description: the race steps, the countdown with its
// events, the pre-race camera, start lights, the end of race and the result steps' operations.
#include "arcade/SceneKinds.h"

#include "arcade/race/ai/CarAI.h"
#include "arcade/race/flow/Countdown.h"
#include "arcade/race/flow/RaceEnd.h"
#include "arcade/race/flow/RaceSteps.h"
#include "engine/core/SceneObject.h"

namespace Arcade {

using nlohmann::json;

namespace {

// [[time, value], ...]: a curve through those points.
Engine::AnimationCurve Curve(const json& points) {
    Engine::AnimationCurve curve;
    // A value that is no array gives a curve without keys, and an element that is not a pair is
    // passed over: [[0, 1], [2], [3, 0]] gives the two keys (0, 1) and (3, 0).
    if (points.is_array())
        for (const json& p : points)
            if (p.is_array() && p.size() == 2) curve.AddKey(p[0].get<float>(), p[1].get<float>());
    return curve;
}

} // namespace

// The map is built on the first call and shared afterwards. Its entries fill their components at
// once and not through links.deferred, which works because they refer to nothing but objects, and
// the scene builder creates all of those before the first component. An entry that needed another
// component would have to queue its filling.
const std::map<std::string, SceneKindFn>& FlowSceneKinds() {
    static const std::map<std::string, SceneKindFn> kinds = {
        {"AssistantModesArcadeRC", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<AssistantModesArcadeRC>(); }},
        {"Countdown", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& countdown = o.AddComponent<Countdown>();
             // True when left out, so a new countdown counts as ended until something clears the
             // flag.
             countdown.b_IsCountdownEnded = c.value("b_IsCountdownEnded", true);
             for (const json& l : c.value("lists", json::array())) {
                 Countdown::EventParams list;
                 list._Name = l.value("name", "");
                 list.StepDuration = l.value("StepDuration", 1.0f);
                 // "steps" is an array of method lists, one for each step in order: [[a], [b, c]]
                 // gives two entries, the second with two calls. "after" is a single flat list
                 // kept apart from them.
                 for (const json& step : l.value("steps", json::array())) list.corvuEventsList.push_back(links.list(step));
                 list.corvuEventsAfterCountdown = links.list(l.value("after", json::array()));
                 countdown.multiListCorvuEvents.push_back(std::move(list));
             }
         }},
        {"CountdownAssistant", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             auto& assistant = o.AddComponent<CountdownAssistant>();
             assistant.animCurve = Curve(c.value("animCurve", json::array()));
             assistant.animCurve2 = Curve(c.value("animCurve2", json::array()));
         }},
        {"CamDuringCoundown", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& cam = o.AddComponent<CamDuringCoundown>();
             for (const json& l : c.value("lists", json::array()))
                 cam.multiMethodsList.push_back({l.value("name", ""), links.list(l.value("list", json::array()))});
         }},
        {"StartLight", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& light = o.AddComponent<StartLight>();
             light.id = c.value("id", 0);
             light.eventInitStartLight = links.list(c.value("init", json::array()));
             // Kept in order, so the place of a list in "events" is its index in eventsList.
             for (const json& e : c.value("events", json::array())) light.eventsList.push_back(links.list(e));
         }},
        {"CheckEndOfTheRace", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<CheckEndOfTheRace>(); }},
        {"AIsOvertakeManager", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<AIsOvertakeManager>(); }},
        {"ActionsWhenRaceEnded", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             o.AddComponent<ActionsWhenRaceEnded>().finishTheRace = links.list(c.value("finishTheRace", json::array()));
         }},
        {"ResultVehicleMethods", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<ResultVehicleMethods>(); }},
    };
    return kinds;
}

} // namespace Arcade
