/*
 * Builds the track part of a scene in two passes. AddTrackComponent attaches a bare component and
 * queues its description; FinishTrackComponents later runs the same Kind chain again with a
 * working lookup and fills the fields. Paths and alternatives queue themselves during that fill
 * and get their last step after it. The queues are function-local statics shared by both calls, so
 * a batch of adds has to be followed by a finish, or its components keep their default values.
 */
#include "arcade/TrackSceneKinds.h"

#include <vector>

#include "arcade/menus/core/LanguageManager.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/race/hud/RaceInterface.h"
#include "arcade/race/track/Path.h"
#include "arcade/race/track/StartLine.h"
#include "arcade/race/track/TrackMarkers.h"
#include "arcade/race/world/RoadTools.h"
#include "arcade/vehicles/car/CarState.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Arcade {

using nlohmann::json;

namespace {

// Paths whose fields have been filled and that still wait for CreationCheck. Kind adds to the list
// in the fill pass, and FinishTrackComponents walks and empties it.
std::vector<Engine::Ref<Path>>& PendingPaths() {
    static std::vector<Engine::Ref<Path>> list;
    return list;
}
// The same kind of queue for alternatives, which wait for their checkpoint list to be worked out
// from the filled fields.
std::vector<Engine::Ref<AltPath>>& PendingAlternatives() {
    static std::vector<Engine::Ref<AltPath>> list;
    return list;
}

// Takes an array of exactly three numbers; a missing field arrives as null and gives the fallback,
// and so does [1, 2]. Three entries that are not numbers make get<float> throw.
Engine::Vector3 Vec(const json& v, Engine::Vector3 fallback = Engine::Vector3::zero) {
    if (!v.is_array() || v.size() != 3) return fallback;
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// The fallback has no default here, so a caller has to choose what a missing or wrongly sized pair
// means.
Engine::Vector2 Vec2(const json& v, Engine::Vector2 fallback) {
    if (!v.is_array() || v.size() != 2) return fallback;
    return {v[0].get<float>(), v[1].get<float>()};
}

// Looks up an object by name and then the component on it. Null comes back both when the object is
// not found and when it lacks a T. An absent field reaches find as a null json value, so find has
// to accept that.
template <typename T>
T* ComponentOf(const FindObject& find, const json& name) {
    Engine::SceneObject* o = find(name);
    return o ? o->GetComponent<T>() : nullptr;
}

// A name that is not found still takes a place in the list as an empty reference, so positions
// match the description: three names with the second unknown give three entries, the second empty.
// Readers of the list have to expect such gaps.
std::vector<Engine::Ref<Engine::Transform>> Transforms(const FindObject& find, const json& names) {
    std::vector<Engine::Ref<Engine::Transform>> list;
    if (!names.is_array()) return list;
    for (const json& n : names) {
        Engine::SceneObject* o = find(n);
        list.emplace_back(o ? &o->GetTransform() : nullptr);
    }
    return list;
}

// Components are made in a first pass and filled in a second one, once every component of the
// scene exists, so that a field may name a component described further down.
template <typename T>
T* Make(Engine::SceneObject& o, bool create) {
    // The null returned after adding tells Kind to stop before it reads any field. In the fill
    // pass null means instead that the object has no such component, and Kind skips the fields in
    // the same way.
    if (create) {
        o.AddComponent<T>();
        return nullptr;
    }
    return o.GetComponent<T>();
}

// One component's description, held between the two passes. The json is a copy, so it does not
// depend on the reader keeping its own document alive.
struct PendingFill {
    std::string type;
    Engine::Ref<Engine::SceneObject> obj;
    json fields;
};

// Filled by AddTrackComponent and emptied by FinishTrackComponents, in the order the components
// were described.
std::vector<PendingFill>& PendingFills() {
    static std::vector<PendingFill> list;
    return list;
}

// One chain serves both passes, so a type cannot be known to one and unknown to the other. With
// create set it adds the component and leaves before any use of find, which is why an empty find
// is acceptable then. The result says whether the type is known, not whether fields were filled. A
// new branch has to keep this order: Make first, leave on null, then read fields.
bool Kind(const std::string& type, Engine::SceneObject& o, const json& c, const FindObject& find, bool create) {
    if (type == "Path") {
        auto* p_ = Make<Path>(o, create);
        if (!p_) return true;
        auto& p = *p_;
        p.checkpoints = Transforms(find, c.value("checkpoints", json::array()));
        p.TrackIsLooped = c.value("TrackIsLooped", false);
        p.surfaceData = Engine::Ref<SurfaceData>(ComponentOf<SurfaceData>(find, c.value("surfaceData", json())));
        for (const json& d : c.value("difficultyOffset", json::array()))
            p.difficultyOffset.emplace_back(d.value("spot", 0), d.value("offset", 0.0f));
        // Queued from the fill pass, where the component exists and its checkpoints are set; the
        // create pass has already returned above.
        PendingPaths().emplace_back(&p);
    } else if (type == "PathRef") {
        auto* r_ = Make<PathRef>(o, create);
        if (!r_) return true;
        auto& r = *r_;
        r.Track = Engine::Ref<Path>(ComponentOf<Path>(find, c.value("Track", json())));
        // Assigned when the object is found; otherwise BonusSpot keeps the value the component
        // started with.
        if (Engine::SceneObject* spot = find(c.value("BonusSpot", json()))) r.BonusSpot = Engine::Ref<Engine::Transform>(&spot->GetTransform());
        r.Grp_AltPathTigger = Engine::Ref<Engine::SceneObject>(find(c.value("Grp_AltPathTigger", json())));
    } else if (type == "AltPath") {
        auto* a_ = Make<AltPath>(o, create);
        if (!a_) return true;
        auto& a = *a_;
        if (Engine::SceneObject* s = find(c.value("checkpointStart", json()))) a.checkpointStart = Engine::Ref<Engine::Transform>(&s->GetTransform());
        if (Engine::SceneObject* e = find(c.value("checkpointEnd", json()))) a.checkpointEnd = Engine::Ref<Engine::Transform>(&e->GetTransform());
        a.tmpCheckpoints = Transforms(find, c.value("checkpoints", json::array()));
        a.triggerAltPath = Engine::Ref<TriggerAltPath>(ComponentOf<TriggerAltPath>(find, c.value("trigger", json())));
        PendingAlternatives().emplace_back(&a);
    } else if (type == "TriggerAltPath") {
        auto* t_ = Make<TriggerAltPath>(o, create);
        if (!t_) return true;
        auto& t = *t_;
        // Unknown names are kept as empty references, so an index into AltPathList, such as one
        // given by bestPath, still counts in the order of the description.
        for (const json& n : c.value("alternatives", json::array())) t.AltPathList.emplace_back(ComponentOf<AltPath>(find, n));
        if (Engine::SceneObject* cp = find(c.value("checkpointParent", json()))) t.checkpointParent = Engine::Ref<Engine::Transform>(&cp->GetTransform());
        t.bestPath = c.value("bestPath", -1);
    } else if (type == "AltPathPlayerTrigger") {
        if (auto* c_ = Make<AltPathPlayerTrigger>(o, create)) c_->altPath = Engine::Ref<AltPath>(ComponentOf<AltPath>(find, c.value("altPath", json())));
    } else if (type == "TriggerPathOverride") {
        auto* t_ = Make<TriggerPathOverride>(o, create);
        if (!t_) return true;
        auto& t = *t_;
        t.refPosition = c.value("refPosition", false);
        t.OverrideTargetPosition = Vec(c.value("OverrideTargetPosition", json()));
    } else if (type == "StartLine") {
        auto* s_ = Make<StartLine>(o, create);
        if (!s_) return true;
        auto& s = *s_;
        s.pathRef = Engine::Ref<PathRef>(ComponentOf<PathRef>(find, c.value("pathRef", json())));
        if (Engine::SceneObject* g = find(c.value("Grp_StartLineColliders", json())))
            s.Grp_StartLineColliders = Engine::Ref<Engine::Transform>(&g->GetTransform());
        // The component's current value serves as the default, so a field left out of the
        // description keeps what the class itself sets. The same pattern is used for the other
        // tuning values below.
        s.StartPosDistanceFromSTart = c.value("StartPosDistanceFromSTart", s.StartPosDistanceFromSTart);
        s.HowManyVehicleByGridLine = c.value("HowManyVehicleByGridLine", s.HowManyVehicleByGridLine);
        s.ForwardDistanceFromOtherOneVehicle = c.value("ForwardDistanceFromOtherOneVehicle", s.ForwardDistanceFromOtherOneVehicle);
        for (const json& off : c.value("listOffsetOnGrid", json::array())) s.listOffsetOnGrid.push_back(Vec(off));
        s.countdownDuration = c.value("countdownDuration", s.countdownDuration);
        s.vehicleDistanceEachSecond = c.value("vehicleDistanceEachSecond", s.vehicleDistanceEachSecond);
        s.LineType = static_cast<StartLineType>(c.value("LineType", 0));
        s.CountdownType = static_cast<CountdownState>(c.value("CountdownType", 0));
        s.DistanceFromStartLineToFirstGridPos = c.value("DistanceFromStartLineToFirstGridPos", 0.0f);
        s.InvertMultiplierForARC = c.value("InvertMultiplierForARC", s.InvertMultiplierForARC);
    } else if (type == "LapCounterAndPosition") {
        auto* l_ = Make<LapCounterAndPosition>(o, create);
        if (!l_) return true;
        auto& l = *l_;
        l.howManyLapsInTheCurrentRace = c.value("howManyLapsInTheCurrentRace", l.howManyLapsInTheCurrentRace);
        l.howManyPosChecked = c.value("howManyPosChecked", l.howManyPosChecked);
    } else if (type == "LapCounterStartLine") {
        auto* l_ = Make<LapCounterStartLine>(o, create);
        if (!l_) return true;
        auto& l = *l_;
        l.State = c.value("State", 0);
        l.TriggerCheckTheEndOfAnonLoopedTrack = c.value("TriggerCheckTheEndOfAnonLoopedTrack", false);
    } else if (type == "BoxCollider") {
        auto* b_ = Make<Engine::BoxCollider>(o, create);
        if (!b_) return true;
        auto& b = *b_;
        // Without a valid size the box is one unit along each axis, not zero, so a bare
        // BoxCollider entry still has a volume.
        b.SetSize(Vec(c.value("size", json()), Engine::Vector3::one));
        b.SetCenter(Vec(c.value("center", json()), Engine::Vector3::zero));
        b.SetIsTrigger(c.value("trigger", false));
    } else if (type == "RectTransform") {
        Make<Engine::RectTransform>(o, create);
    } else if (type == "Camera") {
        if (auto* cam = Make<Engine::Camera>(o, create)) {
            // A top-down view (the minimap's) is orthographic.
            cam->SetOrthographic(c.value("orthographic", false));
            cam->SetOrthographicSize(c.value("orthographicSize", cam->OrthographicSize()));
        }
    } else if (type == "CanvasInGameTag") {
        auto* t_ = Make<CanvasInGameTag>(o, create);
        if (!t_) return true;
        auto& t = *t_;
        for (const json& n : c.value("objList", json::array())) t.objList.emplace_back(find(n));
    } else if (type == "CanvasInGameUIRef") {
        auto* ui_ = Make<CanvasInGameUIRef>(o, create);
        if (!ui_) return true;
        auto& ui = *ui_;
        for (const json& p : c.value("players", json::array())) {
            CanvasInGameUIRef::PlayerUIElements e;
            e.name = p.value("name", "");
            e.cam = Engine::Ref<Engine::Camera>(ComponentOf<Engine::Camera>(find, p.value("cam", json())));
            // These are object references, while the texts below are looked up as CurrentText
            // components. Both lists keep empty entries for names that are not found, so their
            // indexes stay those of the description.
            for (const json& r : p.value("rects", json::array())) e.listRectTransform.emplace_back(find(r));
            for (const json& t : p.value("texts", json::array())) e.listTexts.emplace_back(ComponentOf<CurrentText>(find, t));
            ui.listPlayerUIElements.push_back(std::move(e));
        }
    } else if (type == "InitUIDependingGameMode") {
        auto* init_ = Make<InitUIDependingGameMode>(o, create);
        if (!init_) return true;
        auto& init = *init_;
        for (const json& l : c.value("layouts", json::array())) {
            InitUIDependingGameMode::InitGameMode layout;
            layout.name = l.value("name", "");
            for (const json& s : l.value("steps", json::array())) layout.steps.push_back({s.value("type", 0), s.value("id", 0)});
            for (const json& r : l.value("rects", json::array())) {
                InitUIDependingGameMode::RectTransformElement e;
                e.rect = Engine::Ref<Engine::SceneObject>(find(r.value("rect", json())));
                e.b_Enabled = r.value("enabled", false);
                // The presence of anchorMin alone switches the anchors on; an entry with just
                // anchorMax leaves b_Anchors false. If anchorMin is given without anchorMax, the
                // latter becomes (1, 1).
                e.b_Anchors = r.contains("anchorMin");
                e.newAnchorMin = Vec2(r.value("anchorMin", json()), {1, 1});
                e.newAnchorMax = Vec2(r.value("anchorMax", json()), {1, 1});
                layout.listRectTransform.push_back(e);
            }
            for (const json& cam : l.value("cameras", json::array())) {
                InitUIDependingGameMode::CameraElement e;
                e.cam = Engine::Ref<Engine::Camera>(ComponentOf<Engine::Camera>(find, cam.value("cam", json())));
                e.b_Enabled = cam.value("enabled", false);
                const json view = cam.value("viewport", json());
                // The viewport counts when it is an array of exactly four numbers, taken as x, y,
                // width and height. With [0, 0, 1] the flag is false and the four fields stay as
                // they were, which also keeps the indexing below within the array.
                e.b_ViewportRect = view.is_array() && view.size() == 4;
                if (e.b_ViewportRect) {
                    e.ViewportRectX = view[0].get<float>();
                    e.ViewportRectY = view[1].get<float>();
                    e.ViewportRectW = view[2].get<float>();
                    e.ViewportRectH = view[3].get<float>();
                }
                layout.listCamera.push_back(e);
            }
            init.listInitGameMode.push_back(std::move(layout));
        }
    } else if (type == "CamRef") {
        auto* cams_ = Make<CamRef>(o, create);
        if (!cams_) return true;
        auto& cams = *cams_;
        for (const json& n : c.value("cameras", json::array())) cams.listCameras.emplace_back(ComponentOf<Engine::Camera>(find, n));
    } else if (type == "RoadTag") {
        auto* tag_ = Make<RoadTag>(o, create);
        if (!tag_) return true;
        auto& tag = *tag_;
        tag.ID = c.value("ID", 0);
        // The road type by number or by name, as the car's test ground writes it.
        const json road = c.value("roadType", json(1));
        // Set first as the answer for anything the two branches below do not recognise: a number
        // outside 0 to kRoadTypeCount - 1, such as -1, an unknown name, or a value of another
        // type.
        tag.roadType = RoadType::Asphalt;
        if (road.is_number_integer() && road.get<int>() >= 0 && road.get<int>() < kRoadTypeCount) {
            tag.roadType = static_cast<RoadType>(road.get<int>());
        } else if (road.is_string()) {
            for (int i = 0; i < kRoadTypeCount; ++i)
                if (road.get<std::string>() == RoadTypeName(static_cast<RoadType>(i))) tag.roadType = static_cast<RoadType>(i);
        }
        tag.activeOnAwake = c.value("activeOnAwake", false);
        // Called here, after the fields are set, so that it works from the described ID, road type
        // and activeOnAwake and not from the defaults the component had in the create pass.
        tag.OnCreate();
    } else if (type == "ObstaclePosition") {
        if (auto* c_ = Make<ObstaclePosition>(o, create)) c_->dir = c.value("dir", 1);
    } else if (type == "OvertakeTrigger") {
        if (auto* c_ = Make<OvertakeTrigger>(o, create)) c_->allowOvertake = static_cast<Overtake>(c.value("allowOvertake", 2));
    } else if (type == "OverrideAISpeed") {
        if (auto* c_ = Make<OverrideAISpeed>(o, create)) c_->offset = c.value("offset", 0.0f);
    } else {
        return false;
    }
    return true;
}

} // namespace

// The lookup parameter goes unused because names are not resolved until the finish. An unknown
// type returns before anything is queued, so the caller can offer it to another part.
bool AddTrackComponent(const std::string& type, Engine::SceneObject& o, const json& c, const FindObject&) {
    if (!Kind(type, o, c, FindObject(), true)) return false;
    PendingFills().push_back({type, Engine::Ref<Engine::SceneObject>(&o), c});
    return true;
}

// Has to run after all objects and components of the scene have been made, since this is where
// names are turned into references.
void FinishTrackComponents(const FindObject& find) {
    std::vector<PendingFill> fills;
    // Takes the batch out of the static queue before working on it, so the queue is already empty
    // while the fills run and a later call does not fill the same components twice.
    fills.swap(PendingFills());
    // An object that no longer exists is skipped. The fills must all end before the two loops
    // below, which use the lists they build and the references between components.
    for (const PendingFill& f : fills)
        if (Engine::SceneObject* o = f.obj.Get()) Kind(f.type, *o, f.fields, find, false);
    for (auto& p : PendingPaths())
        if (p) p->CreationCheck();
    for (auto& a : PendingAlternatives())
        if (a) a->checkpoints = a->ReturnCheckPointsList();
    // Emptied so that the next scene's finish does not run these steps again on this scene's
    // components.
    PendingPaths().clear();
    PendingAlternatives().clear();
}

} // namespace Arcade
