/*
 * Turns one JSON description into a live component on a scene object. AddWorldComponent looks the
 * type name up in a static table, and the entry it finds adds the component and copies its fields
 * from the JSON, with fallbacks for missing keys. SceneLinks supplies what plain values cannot:
 * objects found by name, method lists, and a queue of deferred steps for references to components
 * that may not exist yet. Those references stay unset until the queue is run, so the entries must
 * not read them back. The two track preview entries also install the hooks that tie the preview to
 * the race steps.
 */
#include "arcade/WorldSceneKinds.h"

#include <functional>
#include <map>

#include "arcade/SceneKinds.h"
#include "arcade/menus/select/PreviewTrack.h"
#include "arcade/race/flow/RaceFlowLinks.h"
#include "arcade/race/flow/SceneStepsManager.h"
#include "arcade/race/hud/Minimap.h"
#include "arcade/race/hud/RaceComponents.h"
#include "arcade/race/hud/Tutorial.h"
#include "arcade/race/world/LightOpti.h"
#include "arcade/race/world/OptiGrid.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

namespace Arcade {

using nlohmann::json;

namespace {

// Accepts exactly three elements; anything else, such as [1, 2] or null, gives the zero vector. A
// string among three elements still throws from get<float>().
Engine::Vector3 Vec(const json& v) {
    if (!v.is_array() || v.size() != 3) return Engine::Vector3::zero;
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Keeps one MethodList per JSON element in the same order, so an index into the result is also the
// index in the description. Anything but an array gives an empty vector.
std::vector<MethodList> Lists(SceneLinks& links, const json& lists) {
    std::vector<MethodList> out;
    if (lists.is_array())
        for (const json& l : lists) out.push_back(links.list(l));
    return out;
}

// A reference to a component that may be described further down: filled once all exist.
template <typename T>
void Later(SceneLinks& links, const json& name, Engine::Ref<T>& field) {
    // A null name leaves the field at its default and queues nothing.
    if (name.is_null()) return;
    // The object itself is looked up now and has to be known to links already; only the search for
    // its component waits.
    Engine::Ref<Engine::SceneObject> held(links.find(name));
    // The field is captured by reference, so the component that owns it has to stay at the same
    // address until the deferred steps have run.
    links.deferred.push_back([held, &field] {
        if (held) field = Engine::Ref<T>(held->GetComponent<T>());
    });
}

// Resolves at once, unlike Later, because a transform is reached through the object and does not
// depend on a component still to be added. A null name and an unknown name both give an empty
// reference.
Engine::Ref<Engine::Transform> TransformOf(SceneLinks& links, const json& name) {
    if (name.is_null()) return {};
    Engine::SceneObject* obj = links.find(name);
    return Engine::Ref<Engine::Transform>(obj ? &obj->GetTransform() : nullptr);
}

// The preview hands the race back to the scene's step sequencer, which sits above it; the race's
// preview step finds the scene's preview even where nothing else wires the race flow.
void LinkPreviewToTheRaceSteps() {
    // Each hook is set only while it is empty, so repeated calls change nothing and a hook
    // installed earlier by other code is kept.
    if (!RaceFlowLinks::Current().previewTrack)
        RaceFlowLinks::Current().previewTrack = [](int step) {
            // The scene is searched at each call and no preview is captured, so the hook does not
            // depend on the component whose entry installed it.
            for (PreviewTrackSystem* preview : Engine::Object::FindAllInScene<PreviewTrackSystem>(false))
                if (preview->isPreviewTrackEnabled) {
                    // The first enabled preview takes the step and ends the search. The result
                    // tells the race whether a preview took over; false means none was enabled.
                    preview->StartEventList(step);
                    return true;
                }
            return false;
        };
    // This returns from the whole function, so a further hook added below it would be skipped once
    // nextRaceStep is set.
    if (PreviewTrackSystem::nextRaceStep) return;
    PreviewTrackSystem::nextRaceStep = [] {
        if (SceneStepsManager* steps = SceneStepsManager::instance.Get()) steps->NextStep(SceneStepsManager::kKeep, SceneStepsManager::kKeep);
    };
}

using Kind = std::function<void(SceneLinks&, Engine::SceneObject&, const json&)>;

// The table is built on the first call and shared from then on. Its keys are the type strings used
// in scene descriptions, so renaming one makes existing descriptions fail to match. Entries fill
// fields after AddComponent has returned, so code that runs inside AddComponent sees the class
// defaults.
const std::map<std::string, Kind>& Kinds() {
    static const std::map<std::string, Kind> kinds = {
        {"TutoManager", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             auto& t = o.AddComponent<TutoManager>();
             t.ID = c.value("ID", 0);
             t.bTutoCompleteAutoSave = c.value("bTutoCompleteAutoSave", true);
             // A step without an event still takes its place in tutoList, which keeps step
             // positions equal to those in the JSON.
             for (const json& s : c.value("steps", json::array()))
                 t.tutoList.push_back({s.value("auto", false), l.list(s.value("event", json::array()))});
         }},
        {"TutoAssistant", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             auto& t = o.AddComponent<TutoAssistant>();
             t.KQInputKeyBrake = c.value("KQInputKeyBrake", 8);
             t.bInitBrake = c.value("bInitBrake", false);
         }},
        {"TutoTagID", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             auto& t = o.AddComponent<TutoTagID>();
             t.ID = c.value("ID", 0);
             // A name that finds no object is not dropped; it takes its place in objList as an
             // empty reference.
             for (const json& n : c.value("objList", json::array())) t.objList.emplace_back(l.find(n));
         }},
        {"MinimapManager", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             auto& m = o.AddComponent<MinimapManager>();
             m.isVersionOneUsed = c.value("isVersionOneUsed", false);
             m.spotSize = c.value("spotSize", 124);
             m.howManyCheckByFrame = c.value("howManyCheckByFrame", 8);
             m.objLineRenderer = TransformOf(l, c.value("objLineRenderer", json()));
             // refSpot is an object and can be resolved now, while minmapCam and uiRefSpot are
             // components and go through Later.
             if (c.contains("refSpot")) m.refSpot = Engine::Ref<Engine::SceneObject>(l.find(c["refSpot"]));
             // Entries without exactly four numbers are left out, and later ones move up: with a
             // first colour of four values, a second of two and a third of four, the third ends up
             // at index 1.
             for (const json& col : c.value("colours", json::array()))
                 if (col.is_array() && col.size() == 4)
                     m.vehicleUIColorsData.listVehicleUIColorsDatas.push_back(
                         {col[0].get<float>(), col[1].get<float>(), col[2].get<float>(), col[3].get<float>()});
             Later(l, c.value("minmapCam", json()), m.minmapCam);
             Later(l, c.value("uiRefSpot", json()), m.uiRefSpot);
         }},
        {"ImageMinimapTag", [](SceneLinks&, Engine::SceneObject& o, const json& c) { o.AddComponent<ImageMinimapTag>().id = c.value("id", 0); }},
        {"CreateMinimap", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             Later(l, c.value("cam", json()), o.AddComponent<CreateMinimap>().cam);
         }},
        {"KQOptiGrid", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             auto& g = o.AddComponent<KQOptiGrid>();
             g.isInitializedWhenSceneStarts = c.value("isInitializedWhenSceneStarts", true);
             // The integer default also fixes the type that is read: 2100.5 in the JSON arrives as
             // 2100.
             g.terrainX = c.value("terrainX", 2100);
             g.terrainZ = c.value("terrainZ", 2100);
             g.row = c.value("row", 5);
             g.column = c.value("column", 10);
             g.howManyObjectUpdatedByFrame = c.value("howManyObjectUpdatedByFrame", 20);
             g.ActionWhenProcessStart = Lists(l, c.value("ActionWhenProcessStart", json::array()));
             g.ActionWhenProcessEnded = Lists(l, c.value("ActionWhenProcessEnded", json::array()));
         }},
        {"KQStreamGridTag", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<KQStreamGridTag>(); }},
        {"KQCharacterTag", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<KQCharacterTag>(); }},
        {"OptiGridAssistant", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<OptiGridAssistant>(); }},
        {"Light", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             auto& light = o.AddComponent<Engine::Light>();
             light.SetIntensity(c.value("intensity", 1.0f));
             light.SetRange(c.value("range", 10.0f));
             light.SetShadowStrength(c.value("shadowStrength", 1.0f));
             light.SetEnabled(c.value("enabled", true));
         }},
        {"KQLightOpti", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             auto& lamp = o.AddComponent<KQLightOpti>();
             // The fallback is the value the new component already holds, so the class stays the
             // one place for these defaults. bypassShadow below is the exception and falls back to
             // false.
             lamp.enableLight = c.value("enableLight", lamp.enableLight);
             lamp.enableLightBack = c.value("enableLightBack", lamp.enableLightBack);
             lamp.reachMaxIntensity = c.value("reachMaxIntensity", lamp.reachMaxIntensity);
             lamp.SpeedLightIntensity = c.value("SpeedLightIntensity", lamp.SpeedLightIntensity);
             lamp.enableShadow = c.value("enableShadow", lamp.enableShadow);
             lamp.reachMaxStrength = c.value("reachMaxStrength", lamp.reachMaxStrength);
             lamp.bypassShadow = c.value("bypassShadow", false);
         }},
        {"KQLightOptiInit", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             auto& init = o.AddComponent<KQLightOptiInit>();
             init.wait = c.value("wait", true);
             init.WaitForPlayerEvent = l.list(c.value("WaitForPlayerEvent", json::array()));
         }},
        {"KQStreamDistanceTag", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             auto& tag = o.AddComponent<KQStreamDistanceTag>();
             tag.DistanceMin = c.value("DistanceMin", tag.DistanceMin);
             tag.refDistancePerSecond = c.value("refDistancePerSecond", tag.refDistancePerSecond);
             // An unknown name leaves an empty reference in this list, and a malformed position
             // becomes the zero vector in the next; neither is dropped.
             for (const json& n : c.value("transformToCheckList", json::array())) tag.transformToCheckList.push_back(TransformOf(l, n));
             for (const json& p : c.value("positionToCheckList", json::array())) tag.positionToCheckList.push_back(Vec(p));
             tag.ActionOnEnable = l.list(c.value("ActionOnEnable", json::array()));
             tag.ActionOnDisable = l.list(c.value("ActionOnDisable", json::array()));
         }},
        {"KQZoneDetection", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             auto& zone = o.AddComponent<KQZoneDetection>();
             zone.ActionOnColliderEnter = l.list(c.value("ActionOnColliderEnter", json::array()));
             zone.ActionOnColliderExit = l.list(c.value("ActionOnColliderExit", json::array()));
         }},
        {"PreviewTrackSystem", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             // Done before the component is added, so the hooks are in place for whatever it does
             // on creation. The assistant's entry makes the same call, so either may come first or
             // stand alone.
             LinkPreviewToTheRaceSteps();
             o.AddComponent<PreviewTrackSystem>().eventsList = Lists(l, c.value("eventsList", json::array()));
         }},
        {"PreviewTrackAssistant", [](SceneLinks&, Engine::SceneObject& o, const json&) {
             LinkPreviewToTheRaceSteps();
             o.AddComponent<PreviewTrackAssistant>();
         }},
        {"ObjectRotation", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             auto& r = o.AddComponent<ObjectRotation>();
             r.speed = c.value("speed", 1000.0f);
             // A missing key and a null differ: without "trans" the object turns its own
             // transform, while an explicit null gives an empty reference.
             r.trans = c.contains("trans") ? TransformOf(l, c["trans"]) : Engine::Ref<Engine::Transform>(&o.GetTransform());
         }},
        // On a car's exhaust: the smoke of its particle system (made here when the object has none).
        {"Smoke", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             auto& smoke = o.AddComponent<Smoke>();
             // Looked up now and not through Later, so an existing particle system counts only if
             // it was added before this entry runs.
             auto* ps = o.GetComponent<Engine::ParticleSystem>();
             smoke.ps = Engine::Ref<Engine::ParticleSystem>(ps ? ps : &o.AddComponent<Engine::ParticleSystem>());
             smoke.rateOverDistanceMax = c.value("rateOverDistanceMax", 5.0f);
             smoke.minScale = c.value("minScale", 0.1f);
             smoke.maxScale = c.value("maxScale", 0.2f);
         }},
        {"FramesPerSecond", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<FramesPerSecond>(); }},
        // A world sprite's sorting (the minimap's spots in the world), and the materials of a lamp.
        {"MeshRenderer", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             auto& renderer = o.AddComponent<Engine::MeshRenderer>();
             renderer.SetSortingOrder(c.value("sortingOrder", 0));
             std::vector<std::shared_ptr<Engine::Material>> materials;
             for (const json& m : c.value("materials", json::array())) materials.push_back(Engine::Material::Create("Standard", m.get<std::string>()));
             // With no materials listed the renderer keeps what it has and is not handed an empty
             // set.
             if (!materials.empty()) renderer.SetSharedMaterials(std::move(materials));
         }},
        {"ModeFiveTag", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<ModeFiveTag>(); }},
    };
    return kinds;
}

} // namespace

bool AddWorldComponent(const std::string& type, Engine::SceneObject& obj, const json& c, SceneLinks& links) {
    auto kind = Kinds().find(type);
    // An unknown type returns before obj is touched, so false means that nothing was added.
    if (kind == Kinds().end()) return false;
    kind->second(links, obj, c);
    return true;
}

} // namespace Arcade
