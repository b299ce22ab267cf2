/*
 * Builds the table that turns a kind name from a JSON scene description into a function that adds
 * a component to a scene object and fills it from its settings, or, for the physics layers, sets
 * engine-wide state. VehicleSceneKinds hands out one shared map, made on first use from BaseKinds
 * and then AddVehicleEffectKinds. The functions here set plain values at once and often push the
 * wiring to other objects or sibling components onto links.deferred, to be resolved when that list
 * is run. Those closures test a Ref to their component before touching it, and the ones that look
 * up names hold SceneLinks by reference, so it must still exist when they run.
 */
#include <memory>

#include "arcade/SceneKinds.h"
#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/vehicles/audio/AudioCarEngine.h"
#include "arcade/vehicles/audio/MusicPlayers.h"
#include "arcade/vehicles/audio/SoundManager.h"
#include "arcade/vehicles/camera/ChaseCamera.h"
#include "arcade/vehicles/camera/MenuCameraManager.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarRaceEndedAssistant.h"
#include "arcade/vehicles/car/CarRespawn.h"
#include "arcade/vehicles/car/CarSide.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/Curb.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/effects/Dashboard.h"
#include "engine/ui/CanvasGroup.h"
#include "arcade/vehicles/effects/VehiclePause.h"
#include "arcade/vehicles/input/CarInputs.h"
#include "arcade/vehicles/input/InfoInputs.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioMixer.h"
#include "engine/render/AudioSource.h"
#include "engine/render/Camera.h"

namespace Arcade {

using nlohmann::json;

namespace {

// Owns a ground's terrain asset for as long as its object lives.
class TerrainAsset : public Engine::Component {
public:
    // Sole owner of the terrain data. AddTerrain hands the collider on the same object a raw
    // pointer to it, so resetting or replacing this while the collider is in use would pull the
    // data from under it.
    std::unique_ptr<Engine::TerrainData> data;
    TerrainAsset() = default;
    TerrainAsset(const TerrainAsset&) = delete;
};

// Reads a three-number array. A missing key, a value that is not an array or an array of another
// length gives the fallback, so [1, 2] is ignored as a whole rather than padded. An element that
// is not a number makes the JSON library throw.
Engine::Vector3 Vec(const json& c, const char* key, Engine::Vector3 fallback = {}) {
    if (!c.contains(key) || !c[key].is_array() || c[key].size() != 3) return fallback;
    return {c[key][0].get<float>(), c[key][1].get<float>(), c[key][2].get<float>()};
}

// Accepts a road type as a number or as a name. An integer is cast straight to the enum; a string
// is compared, case and all, with RoadTypeName for the values 0 to kRoadTypeCount - 1. Null, an
// unknown name and a fractional number such as 2.0 all end at Default.
RoadType Road(const json& v) {
    if (v.is_number_integer()) return static_cast<RoadType>(v.get<int>());
    if (v.is_string())
        for (int i = 0; i < kRoadTypeCount; ++i)
            if (v.get<std::string>() == RoadTypeName(static_cast<RoadType>(i))) return static_cast<RoadType>(i);
    return RoadType::Default;
}

// Reads a curve as [time, value] pairs. Exactly two pairs become a straight line, so [[0, 1], [1,
// 0.5]] calls Linear(0, 1, 1, 0.5); one pair, or three and more, are added key by key. A missing,
// non-array or empty entry keeps the caller's fallback, which is how a component's built-in curve
// survives an incomplete description.
Engine::AnimationCurve Curve(const json& c, const char* key, Engine::AnimationCurve fallback) {
    if (!c.contains(key) || !c[key].is_array() || c[key].empty()) return fallback;
    const json& k = c[key];
    if (k.size() == 2)
        return Engine::AnimationCurve::Linear(k[0][0].get<float>(), k[0][1].get<float>(), k[1][0].get<float>(),
                                              k[1][1].get<float>());
    Engine::AnimationCurve curve;
    for (const json& key2 : k) curve.AddKey(key2[0].get<float>(), key2[1].get<float>());
    return curve;
}

// Finds an object by name and refers to its component of type T. A null name, or a lookup that
// returns no object, gives an empty Ref instead of an error, so callers can pass an optional key
// straight in. The component has to be on the object by the time of the call, which is why this is
// used from deferred closures.
template <typename T>
Engine::Ref<T> RefOn(SceneLinks& links, const json& name) {
    if (name.is_null()) return {};
    Engine::SceneObject* o = links.find(name);
    return Engine::Ref<T>(o ? o->GetComponent<T>() : nullptr);
}

// Clips as [name, seconds] pairs.
std::vector<ClipRef> Clips(const json& c, const char* key) {
    std::vector<ClipRef> out;
    // The name is required, since at(0) throws on an empty pair, while the length may be left out:
    // ["horn"] makes a clip of 1.0 second and ["horn", 2.5] one of 2.5. A missing key gives an
    // empty list.
    for (const json& clip : c.value(key, json::array()))
        out.push_back(Engine::AudioClip::Create(clip.at(0).get<std::string>(), clip.size() > 1 ? clip[1].get<float>() : 1.0f));
    return out;
}

// Deferred: the sources are objects named in the description.
void LinkSources(SceneLinks& links, std::vector<Engine::Ref<Engine::AudioSource>>& out, const json& names,
                 Engine::Ref<Engine::Component> owner) {
    // The target vector is captured by reference and is a member of the owner component, so the
    // owner is tested before the vector is touched. The names are copied because the closure runs
    // after this call has returned. A name that does not resolve still adds an empty Ref, which
    // keeps the positions in step with the description.
    links.deferred.push_back([&links, &out, names, owner] {
        if (!owner) return;
        for (const json& name : names) out.push_back(RefOn<Engine::AudioSource>(links, name));
    });
}

// The framework's mixer: groups under "Master", each with its level exposed as the group name + "Vol".
void AddSoundManager(SceneLinks&, Engine::SceneObject& o, const json& c) {
    // Sets up the mixer in a fixed order: groups are added first, and the list of volume
    // parameters is then built from what the mixer reports, so a group added after that query
    // would get no entry.
    auto& sound = o.AddComponent<SoundManager>();
    sound._AudioMixer = Engine::AudioMixer::Create(c.value("mixer", std::string("Arcade")));
    sound._AudioMixer->ExposeParameter("MasterVol", 0.0f);
    for (const json& g : c.value("groups", json::array())) {
        const std::string name = g.value("name", "");
        sound._AudioMixer->AddGroup(name, g.value("parent", std::string("Master")));
        sound._AudioMixer->ExposeParameter(name + "Vol", 0.0f);
    }
    sound.SaveName = c.value("SaveName", sound.SaveName);
    // Volumes are matched by position to the groups returned by FindMatchingGroups, not to the
    // order of "groups" in the description. With volumes [0.8] and three matching groups, the
    // first gets 0.8 and the other two get 1.0; surplus volumes are ignored.
    const std::vector<float> volumes = c.value("volumes", std::vector<float>{});
    const auto groups = sound._AudioMixer->FindMatchingGroups(sound.sMasterGrp);
    for (std::size_t i = 0; i < groups.size(); ++i)
        sound.listAudioGroupParams.push_back({groups[i]->Name() + "Vol", i < volumes.size() ? volumes[i] : 1.0f});
}

// Counterpart of RefOn for transforms, which are reached through GetTransform and not as a
// component. The lookup happens at the moment of the call: used directly in a kind function it
// needs the object to be findable already, used in a deferred closure it can wait.
Engine::Ref<Engine::Transform> TransformOf(SceneLinks& links, const json& name) {
    if (name.is_null()) return {};
    Engine::SceneObject* o = links.find(name);
    return Engine::Ref<Engine::Transform>(o ? &o->GetTransform() : nullptr);
}

// A missing key gives an empty list. Fractional numbers are cut to whole ones, so 2.7 becomes 2,
// and a string element throws.
std::vector<int> Ints(const json& c, const char* key) {
    std::vector<int> out;
    for (const json& v : c.value(key, json::array())) out.push_back(v.get<int>());
    return out;
}

// Fills the controller in two stages. Numbers, curves, transforms and wheels are set at once; the
// Rigidbody, surface table and wheel probes follow in the deferred closure. Scalar settings pass
// the field's current value as the fallback, so an omitted key leaves the component's own default
// alone.
void AddCarController(SceneLinks& links, Engine::SceneObject& o, const json& c) {
    auto& car = o.AddComponent<CarController>();
    car.wheelLayerMaskList = Ints(c, "wheelLayers");
    car.respawnLayerMaskList = Ints(c, "respawnLayers");
    car.centerOfMass = TransformOf(links, c.value("centerOfMass", json()));
    // The two groups are looked up at once and only if their key is present; otherwise the fields
    // stay as the component made them.
    if (c.contains("bodyGroup")) car.grp_Body = Engine::Ref<Engine::SceneObject>(links.find(c["bodyGroup"]));
    if (c.contains("colliderGroup")) car.grp_Colliders = Engine::Ref<Engine::SceneObject>(links.find(c["colliderGroup"]));
    car.maxSpeed = c.value("maxSpeed", car.maxSpeed);
    car.maxBackwardSpeedMag = c.value("maxBackwardSpeed", car.maxBackwardSpeedMag);
    car.forwardForceApplied = c.value("forwardForce", car.forwardForceApplied);
    car.speedRotation = c.value("speedRotation", car.speedRotation);
    car.sidewayDragLeft = c.value("sidewayDrag", car.sidewayDragLeft);
    car.BrakeForce = c.value("brakeForce", car.BrakeForce);
    car.jumpDownForceApplied = c.value("jumpDownForce", car.jumpDownForceApplied);
    car.speedRatioWhenCarIsStopped = c.value("speedRatioWhenStopped", car.speedRatioWhenCarIsStopped);
    car.smoothRotCurveSpeed = c.value("smoothRotCurveSpeed", car.smoothRotCurveSpeed);
    car.forwardForceAppliedSpeedCurve = Curve(c, "forceBySpeed", car.forwardForceAppliedSpeedCurve);
    car.amountOfForceCurve = Curve(c, "traction", car.amountOfForceCurve);
    car.rotationSpeedCurve = Curve(c, "rotationBySpeed", car.rotationSpeedCurve);
    car.smoothRotCurve = Curve(c, "smoothRotation", car.smoothRotCurve);
    // One WheelParams is pushed per entry, without skipping, even when a transform does not
    // resolve. The deferred closure depends on this, because it pairs probes with wheels by index.
    for (const json& w : c.value("wheels", json::array())) {
        CarController::WheelParams p;
        p.name = w.value("name", "");
        p.spring = TransformOf(links, w.value("spring", json()));
        p.wheelObj = TransformOf(links, w.value("wheel", json()));
        // The fallbacks from here on are literals, so they override whatever defaults WheelParams
        // itself may carry.
        p.suspensionLength = w.value("suspensionLength", 0.35f);
        p.springMaxCompressionRatio = w.value("maxCompressionRatio", 0.5f);
        p.springStiffness = w.value("stiffness", 30000.0f);
        p.damperStiffenessMin = w.value("damperMin", 3000.0f);
        p.damperStiffenessMax = w.value("damperMax", 6000.0f);
        p.wheelRadius = w.value("radius", 0.3f);
        p.wheelOffsetRadius = w.value("offsetRadius", 0.0f);
        p.wheelAllowRotationY = w.value("steered", false);
        car.wheelsList.push_back(std::move(p));
    }
    const json surfaces = c.value("surfaceData", json());
    // A copy of the wheel descriptions for the closure, which runs after this function has
    // returned. Entry i belongs to wheelsList[i], since the loop above appended the wheels in the
    // same order.
    const std::vector<json> probes = c.value("wheels", json::array()).get<std::vector<json>>();
    Engine::Ref<CarController> self(&car);
    links.deferred.push_back([&links, self, surfaces, probes] {
        if (!self) return;
        // The Rigidbody sits on the same object but may be listed after this kind in the
        // description, so it is fetched only now.
        self->rb = Engine::Ref<Engine::Rigidbody>(self->GetComponent<Engine::Rigidbody>());
        if (!surfaces.is_null()) self->surfaceData = RefOn<SurfaceData>(links, surfaces);
        // Bounded by both lengths, so a wheel list changed before the closure runs cannot be
        // indexed past its end. Wheels without a "probe" key keep their existing sweep-test body.
        for (std::size_t i = 0; i < probes.size() && i < self->wheelsList.size(); ++i)
            if (probes[i].contains("probe")) self->wheelsList[i].rbSweepTest = RefOn<Engine::Rigidbody>(links, probes[i]["probe"]);
    });
}

// Builds the side springs the way AddCarController builds the wheels: the values and transforms at
// once, the sibling components later. Spring objects must therefore be findable when this runs.
void AddCarSide(SceneLinks& links, Engine::SceneObject& o, const json& c) {
    auto& side = o.AddComponent<CarSide>();
    side.wheelLayerMaskList = Ints(c, "layers");
    for (const json& w : c.value("springs", json::array())) {
        CarSide::WheelParams p;
        p.name = w.value("name", "");
        p.spring = TransformOf(links, w.value("spring", json()));
        p.wheelObj = TransformOf(links, w.value("spring", json()));
        p.restLength = w.value("restLength", 0.6f);
        p.springTravel = w.value("springTravel", 0.5f);
        p.springStiffness = w.value("stiffness", 20000.0f);
        p.damperStiffeness = w.value("damper", 1000.0f);
        p.wheelRadius = w.value("radius", 0.1f);
        side.wheelsList.push_back(std::move(p));
    }
    Engine::Ref<CarSide> self(&side);
    // Captures no links because it looks up nothing by name: both components are on this same
    // object. Waiting means CarSide may be listed before CarController or Rigidbody without ending
    // up with empty references.
    links.deferred.push_back([self] {
        if (!self) return;
        self->rb = Engine::Ref<Engine::Rigidbody>(self->GetComponent<Engine::Rigidbody>());
        self->carController = Engine::Ref<CarController>(self->GetComponent<CarController>());
    });
}

// Players, and the slots, floats and bools within each, are appended as they are read, so their
// index is their position in the description. Reordering the JSON therefore renumbers them for
// code that picks them by index.
void AddInfoInputs(SceneLinks& links, Engine::SceneObject& o, const json& c) {
    auto& inputs = o.AddComponent<InfoInputs>();
    inputs.SaveName = c.value("saveName", inputs.SaveName);
    for (const json& p : c.value("players", json::array())) {
        InfoInputs::ListOfInputs player;
        player.currentSelectedInputMode = p.value("mode", 0);
        for (const json& s : p.value("slots", json::array())) {
            InfoInputs::ButtonKey key;
            key._Names = s.value("name", "");
            // An omitted key goes through the same name lookup as "None", so a slot driven only by
            // an axis needs no key entry.
            key._Keycode = Engine::KeyCodeFromName(s.value("key", "None"));
            key._AxisName = s.value("axis", "");
            key._AxisPositiveOrNegative = s.value("sign", 1);
            // Touch and other platforms have separate method lists, both built by links.list;
            // leaving one out passes it an empty array.
            key.methodsListMobile = links.list(s.value("mobile", json::array()));
            key.methodsListOther = links.list(s.value("other", json::array()));
            player.listOfButtons.push_back(std::move(key));
        }
        for (const json& f : p.value("floats", json::array())) player.listOfFloat.push_back({f.value("name", ""), f.value("value", 0.0f)});
        for (const json& b : p.value("bools", json::array())) player.listOfBool.push_back({b.value("name", ""), b.value("state", false)});
        inputs.ListOfInputsForEachPlayer.push_back(std::move(player));
    }
}

// Creates the terrain data, shapes it and only then gives it to a collider, so the collider
// receives data whose size and layers are already set. The owning TerrainAsset goes on the same
// object.
void AddTerrain(SceneLinks&, Engine::SceneObject& o, const json& c) {
    auto& asset = o.AddComponent<TerrainAsset>();
    asset.data = std::make_unique<Engine::TerrainData>(o.Name());
    asset.data->SetHeightmapResolution(c.value("resolution", 2));
    asset.data->SetSize(Vec(c, "size", {40.0f, 1.0f, 40.0f}));
    const json alpha = c.value("alpha", json::object());
    // Each dimension falls back to 0, so a description that omits "alpha" or any one of the three
    // skips the alphamaps entirely. The weights are passed on as read, without a check of their
    // count here.
    const int w = alpha.value("width", 0), h = alpha.value("height", 0), layers = alpha.value("layers", 0);
    std::vector<float> weights = alpha.value("weights", std::vector<float>{});
    if (w > 0 && h > 0 && layers > 0) asset.data->SetAlphamaps(w, h, layers, std::move(weights));
    o.AddComponent<Engine::TerrainCollider>().SetTerrainData(asset.data.get());
}

// The kinds defined here, keyed by the name a description uses. Names must be unique: a std::map
// keeps only one entry per key, and a repeated name would silently lose one of the two functions.
std::map<std::string, SceneKindFn> BaseKinds() {
    return {
        {"Pose", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             Engine::Transform& t = o.GetTransform();
             t.SetLocalPosition(Vec(c, "position"));
             t.SetLocalEulerAngles(Vec(c, "euler"));
             // Scale has its own fallback of ones, so an omitted scale leaves the object at its
             // natural size. The pose is local, that is, relative to the parent.
             t.SetLocalScale(Vec(c, "scale", {1.0f, 1.0f, 1.0f}));
             if (c.contains("layer")) o.SetLayer(c["layer"].get<int>());
         }},
        {"PhysicsLayers", [](SceneLinks&, Engine::SceneObject&, const json& c) {
             // Kept in a local because value() returns a fresh copy on each call, and begin and
             // end must come from the same object. The object this kind is listed on is not used:
             // the names and ignored pairs are set through static engine calls and so are not tied
             // to it.
             const json names = c.value("names", json::object());
             // JSON object keys are strings, so the layer number is parsed from the key: {"8":
             // "Car"} names layer 8. A key that does not start with a number makes std::stoi
             // throw.
             for (auto it = names.begin(); it != names.end(); ++it)
                 Engine::LayerMask::SetLayerName(std::stoi(it.key()), it.value().get<std::string>());
             // Each pair switches off collisions between two layers; [8, 9] makes layers 8 and 9
             // ignore each other.
             for (const json& pair : c.value("ignore", json::array()))
                 Engine::Physics::IgnoreLayerCollision(pair[0].get<int>(), pair[1].get<int>(), true);
         }},
        {"BoxCollider", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             auto& box = o.AddComponent<Engine::BoxCollider>();
             box.SetSize(Vec(c, "size", {1.0f, 1.0f, 1.0f}));
             box.SetCenter(Vec(c, "center"));
             box.SetIsTrigger(c.value("trigger", false));
         }},
        {"SphereCollider", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             auto& sphere = o.AddComponent<Engine::SphereCollider>();
             sphere.SetRadius(c.value("radius", 0.5f));
             sphere.SetCenter(Vec(c, "center"));
             sphere.SetIsTrigger(c.value("trigger", false));
         }},
        {"Rigidbody", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             auto& rb = o.AddComponent<Engine::Rigidbody>();
             rb.SetMass(c.value("mass", 1.0f));
             rb.SetIsKinematic(c.value("kinematic", false));
             rb.SetUseGravity(c.value("gravity", true));
             rb.SetDrag(c.value("drag", 0.0f));
             rb.SetAngularDrag(c.value("angularDrag", 0.05f));
             // Set only when given, so the engine's own limit stays in force otherwise.
             if (c.contains("maxAngularVelocity")) rb.SetMaxAngularVelocity(c["maxAngularVelocity"].get<float>());
             // The description holds the constraints as the enum's integer value; 0 is used when
             // the key is absent.
             rb.SetConstraints(static_cast<Engine::RigidbodyConstraints>(c.value("constraints", 0)));
         }},
        {"Terrain", AddTerrain},
        {"RoadTag", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             // An omitted type is looked up as the name "Asphalt", whereas a type that is present
             // but unknown becomes Default. The surface table below differs: there an omitted type
             // is null and also becomes Default.
             o.AddComponent<RoadTag>().roadType = Road(c.value("roadType", json("Asphalt")));
         }},
        {"CurbTag", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<CurbTag>(); }},
        {"SurfaceData", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             auto& table = o.AddComponent<SurfaceData>();
             for (const json& s : c.value("surfaces", json::array())) {
                 // emplace_back returns a reference into surfaceList, used for the rest of this
                 // pass. It must not be kept beyond it, as the next emplace_back may move the
                 // entries.
                 auto& entry = table.surfaceList.emplace_back(Road(s.value("roadType", json())), s.value("grip", 1.0f), s.value("speed", 1.0f));
                 // The clips the car's skid, brake and rolling sounds take on this ground.
                 if (s.contains("skidClip")) entry.aSkidmark = Clips(json{{"c", json::array({s["skidClip"]})}}, "c").front();
                 // Clips expects a list under a key, so the single clip is wrapped to reuse it:
                 // ["squeal", 0.8] becomes {"c": [["squeal", 0.8]]}. The wrapped list has exactly
                 // one element, which is what makes front() valid.
                 if (s.contains("brakeClip")) entry.aBrake = Clips(json{{"c", json::array({s["brakeClip"]})}}, "c").front();
                 if (s.contains("surfaceClip")) entry.aSurface = Clips(json{{"c", json::array({s["surfaceClip"]})}}, "c").front();
                 entry.skidmarkPitch = s.value("skidPitch", entry.skidmarkPitch);
             }
             // Maps a terrain layer number to a road type, in the order listed. An entry without a
             // layer counts as layer 0.
             for (const json& l : c.value("terrainLayers", json::array()))
                 table.terrainLayerList.push_back({l.value("layer", 0), Road(l.value("roadType", json()))});
         }},
        {"CarState", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             o.AddComponent<CarState>().carPlayerType =
                 c.value("ai", false) ? CarState::CarPlayerType::AI : CarState::CarPlayerType::Human;
         }},
        {"CarController", AddCarController},
        {"CarSide", AddCarSide},
        {"CarSetup", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<CarSetup>(); }},
        {"VehicleInfo", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<VehicleInfo>(); }},
        {"CarPlayerInputs", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             o.AddComponent<CarPlayerInputs>().AutoInit = c.value("AutoInit", true);
         }},
        {"VehicleInputs", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             o.AddComponent<VehicleInputs>().bUseKQInputManager = c.value("bUseKQInputManager", true);
         }},
        {"InfoInputs", AddInfoInputs},
        {"InfoInputsAssistant", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<InfoInputsAssistant>(); }},
        {"VehiclePrefabInit", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& init = o.AddComponent<VehiclePrefabInit>();
             init.entryTimeOut = c.value("entryTimeOut", init.entryTimeOut);
             // What the garage's orbit cameras take for this car (-1 and none: their own).
             init.garageZoomMinScrollOverride = c.value("garageZoomMin", -1.0f);
             init.garageZoomMaxScrollOverride = c.value("garageZoomMax", -1.0f);
             // Wraps each bare array under a key so that Vec can read it. An entry that is not
             // three numbers long still adds a vector, the default one, so positions keep their
             // index.
             for (const json& p : c.value("orbitalSpecialPositions", json::array())) init.orbitalSpecialPosOverride.push_back(Vec(json{{"v", p}}, "v"));
             // Each named list becomes a name and a method list, kept in the order of the
             // description.
             for (const json& l : c.value("lists", json::array()))
                 init.initVehiclePrefabList.push_back({l.value("name", ""), links.list(l.value("list", json::array()))});
             // The named object must carry a VehicleInfo by the time the closure runs. Without the
             // key, the field is left untouched.
             const json body = c.value("vehicleInfo", json());
             Engine::Ref<VehiclePrefabInit> self(&init);
             links.deferred.push_back([&links, self, body] {
                 if (self && !body.is_null()) self->vehicleInfo = RefOn<VehicleInfo>(links, body);
             });
         }},
        {"VehiclePrefabInitAssistant", [](SceneLinks&, Engine::SceneObject& o, const json&) {
             o.AddComponent<VehiclePrefabInitAssistant>();
         }},
        {"VehiclePrefabPause", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& pause = o.AddComponent<VehiclePrefabPause>();
             pause.PauseMethodsList = links.list(c.value("pause", json::array()));
             pause.UnPauseMethodsList = links.list(c.value("unpause", json::array()));
         }},
        {"VehiclePrefabPauseAssistant", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& assistant = o.AddComponent<VehiclePrefabPauseAssistant>();
             // Falls back to this object's own name, so a car whose Rigidbody is on the same
             // object needs no "body" entry. The body is still found by name, like any other.
             const json body = c.value("body", json(o.Name()));
             Engine::Ref<VehiclePrefabPauseAssistant> self(&assistant);
             links.deferred.push_back([&links, self, body] {
                 if (self) self->vRb = RefOn<Engine::Rigidbody>(links, body);
             });
         }},
        {"SoundManager", AddSoundManager},
        {"AudioSource", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             auto& source = o.AddComponent<Engine::AudioSource>();
             source.SetLoop(c.value("loop", false));
             source.SetPlayOnAwake(c.value("playOnAwake", false));
             // Same one-element wrapping as for the surface clips, since Clips reads only lists.
             if (c.contains("clip")) source.SetClip(Clips(json{{"clips", json::array({c["clip"]})}}, "clips").front());
             source.SetVolume(c.value("volume", 1.0f));
         }},
        {"MusicList", [](SceneLinks&, Engine::SceneObject& o, const json& c) { o.AddComponent<MusicList>().ListAudioClip = Clips(c, "clips"); }},
        {"AmbianceList", [](SceneLinks&, Engine::SceneObject& o, const json& c) { o.AddComponent<AmbianceList>().ListAudioClip = Clips(c, "clips"); }},
        {"SfxList", [](SceneLinks&, Engine::SceneObject& o, const json& c) { o.AddComponent<SfxList>().listAudioClip = Clips(c, "clips"); }},
        {"MusicManager", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& music = o.AddComponent<MusicManager>();
             // The list being filled lives inside the component, so the component is also passed
             // as the owner; LinkSources checks it before writing. The ambiance and sound effect
             // managers below follow the same pattern.
             LinkSources(links, music.ListAudioSource, c.value("sources", json::array()), Engine::Ref<Engine::Component>(&music));
         }},
        {"AmbianceManager", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& ambiance = o.AddComponent<AmbianceManager>();
             LinkSources(links, ambiance.ListAudioSource, c.value("sources", json::array()), Engine::Ref<Engine::Component>(&ambiance));
         }},
        {"SoundFxManager", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& fx = o.AddComponent<SoundFxManager>();
             LinkSources(links, fx.listAudioSourceCards, c.value("sources", json::array()), Engine::Ref<Engine::Component>(&fx));
         }},
        {"IgnorePause", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<IgnorePause>(); }},
        {"AudioAssistant", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<AudioAssistant>(); }},
        {"MenuCameraManager", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& cams = o.AddComponent<MenuCameraManager>();
             const json names = c.value("groups", json::array());
             Engine::Ref<MenuCameraManager> self(&cams);
             links.deferred.push_back([&links, self, names] {
                 if (!self) return;
                 // Refers to whole objects, not components. Each name adds one entry, so a group's
                 // index matches its place in "groups".
                 for (const json& name : names) self->grpCamList.push_back(Engine::Ref<Engine::SceneObject>(links.find(name)));
             });
         }},
        {"VehicleDamage", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& damage = o.AddComponent<VehicleDamage>();
             damage.listLayersUsedBylayerMask = Ints(c, "limitLayers");
             const json points = c.value("impactPoints", json::array());
             Engine::Ref<VehicleDamage> self(&damage);
             links.deferred.push_back([&links, self, points] {
                 if (!self) return;
                 for (const json& p : points) self->impactPosList.push_back(TransformOf(links, p));
                 // Links back from the controller to the damage component when both are on this
                 // object. A link that is already set is kept, and because this is deferred, the
                 // two kinds can be listed in either order.
                 if (auto* car = self->GetComponent<CarController>(); car && !car->vehicleDamage) car->vehicleDamage = self;
             });
         }},
        {"CarRespawnV", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             o.AddComponent<CarRespawnV>().KQInputKeyRespawn = c.value("respawnKey", 7);
         }},
        {"CarInvisibility", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             auto& ghost = o.AddComponent<CarInvisibility>();
             ghost.vehicleRef_Layer = c.value("vehicleLayer", ghost.vehicleRef_Layer);
             ghost.invisibilityRef_Layer = c.value("ghostLayer", ghost.invisibilityRef_Layer);
         }},
        {"CarRaceEndedAssistant", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<CarRaceEndedAssistant>(); }},
        {"AudioCarEngine", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& engine = o.AddComponent<AudioCarEngine>();
             engine.gearSpeed = c.value("gears", std::vector<float>{});
             engine.sExhaustPipeList = Clips(c, "exhaustClips");
             const json layers = c.value("layers", json::array());
             // The curves are filled here and the sources in the closure below, all in the order
             // of "layers", so index i in the three lists describes the same engine layer.
             for (std::size_t i = 0; i < layers.size(); ++i) {
                 const json& l = layers[i];
                 // Default ranges for a layer without curves: volume rises from 0.2 to 0.9 and
                 // pitch from 0.8 to 2.0 as the input goes from 0 to 1, so halfway gives 0.55 and
                 // 1.4.
                 engine.aSourceCuveList.push_back(Curve(l, "volume", Engine::AnimationCurve::Linear(0.0f, 0.2f, 1.0f, 0.9f)));
                 engine.aSourcePitchCuveList.push_back(Curve(l, "pitch", Engine::AnimationCurve::Linear(0.0f, 0.8f, 1.0f, 2.0f)));
             }
             Engine::Ref<AudioCarEngine> self(&engine);
             // The whole description is copied into the closure, because "idle", "maxRpm" and
             // "exhaust" are read only when it runs.
             links.deferred.push_back([&links, self, layers, c] {
                 if (!self) return;
                 // A layer with no source, or with one that does not resolve, still adds an empty
                 // Ref. Skipping it would shift later sources against their curves.
                 for (const json& l : layers) self->aSourceList.push_back(RefOn<Engine::AudioSource>(links, l.value("source", json())));
                 self->aSourceIdle = RefOn<Engine::AudioSource>(links, c.value("idle", json()));
                 self->aSourceMaxRpm = RefOn<Engine::AudioSource>(links, c.value("maxRpm", json()));
                 self->aExhaustPipe = RefOn<Engine::AudioSource>(links, c.value("exhaust", json()));
                 self->carController = Engine::Ref<CarController>(self->GetComponent<CarController>());
                 self->carState = Engine::Ref<CarState>(self->GetComponent<CarState>());
                 self->rb = Engine::Ref<Engine::Rigidbody>(self->GetComponent<Engine::Rigidbody>());
             });
         }},
        {"VehicleInitAudio", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& fade = o.AddComponent<VehicleInitAudio>();
             Engine::Ref<VehicleInitAudio> self(&fade);
             const json group = c.value("group", json()), sources = c.value("sources", json::array());
             links.deferred.push_back([&links, self, group, sources] {
                 if (!self) return;
                 // find is called directly here, without the null test that TransformOf and RefOn
                 // make, so an omitted group has to be filtered out first.
                 if (!group.is_null()) self->Grp_Audio = Engine::Ref<Engine::SceneObject>(links.find(group));
                 for (const json& s : sources) self->listAudioSources.push_back(RefOn<Engine::AudioSource>(links, s));
             });
         }},
        {"SteeringWheel", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& wheel = o.AddComponent<SteeringWheel>();
             // The wheel and its three reference poses are resolved at once, not deferred, so
             // those objects must be findable before this kind is applied.
             wheel.steeringWheel = TransformOf(links, c.value("wheel", json()));
             wheel.steeringWheelRef01 = TransformOf(links, c.value("straight", json()));
             wheel.steeringWheelRef02 = TransformOf(links, c.value("left", json()));
             wheel.steeringWheelRef03 = TransformOf(links, c.value("right", json()));
             wheel.speed = c.value("speed", 360.0f);
         }},
        // The black panel of one player's screen that fades over a respawn.
        {"RespawnScreen", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             auto& screen = o.AddComponent<RespawnScreen>();
             screen.PlayerID = c.value("PlayerID", 0);
             // Read immediately, so the CanvasGroup has to be on the object before this kind is
             // applied. Otherwise the reference stays empty and the alpha below is not set.
             screen.canvasGroup = Engine::Ref<Engine::CanvasGroup>(o.GetComponent<Engine::CanvasGroup>());
             if (screen.canvasGroup) screen.canvasGroup->SetAlpha(0.0f); // clear until a respawn darkens it
         }},
        {"DisplayGearRPMAndSpeed", [](SceneLinks& links, Engine::SceneObject& o, const json&) {
             auto& dash = o.AddComponent<DisplayGearRPMAndSpeed>();
             Engine::Ref<DisplayGearRPMAndSpeed> self(&dash);
             // Takes no settings: it only connects components on this same object, and waits so
             // that they may be listed after it.
             links.deferred.push_back([self] {
                 if (!self) return;
                 self->CarEngine = Engine::Ref<AudioCarEngine>(self->GetComponent<AudioCarEngine>());
                 self->carController = Engine::Ref<CarController>(self->GetComponent<CarController>());
                 self->carState = Engine::Ref<CarState>(self->GetComponent<CarState>());
                 self->rb = Engine::Ref<Engine::Rigidbody>(self->GetComponent<Engine::Rigidbody>());
             });
         }},
        {"CanvasRPMTag", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& tag = o.AddComponent<CanvasRPMTag>();
             tag.PlayerID = c.value("PlayerID", 0);
             tag.CanvasInsideVehicle = c.value("CanvasInsideVehicle", false);
             Engine::Ref<CanvasRPMTag> self(&tag);
             // Copies the description, since the names of the text and needle objects are read
             // only when the closure runs. The player number and the inside-vehicle flag are
             // already set by then.
             links.deferred.push_back([&links, self, c] {
                 if (!self) return;
                 self->TxtGear = RefOn<CurrentText>(links, c.value("gear", json()));
                 self->TxtSpeed = RefOn<CurrentText>(links, c.value("speed", json()));
                 self->Needle = TransformOf(links, c.value("needle", json()));
             });
         }},
        {"Camera", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             o.AddComponent<Engine::Camera>().SetFieldOfView(c.value("fieldOfView", 60.0f));
         }},
        {"CarF", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& rig = o.AddComponent<CarF>();
             rig.PlayerID = c.value("PlayerID", 0);
             rig.Pivot = TransformOf(links, c.value("pivot", json()));
             // There are three offset slots. Two offsets in the description fill slots 0 and 1 and
             // leave slot 2 at its default; a fourth would be ignored.
             for (std::size_t i = 0; i < 3; ++i)
                 if (c.contains("offsets") && i < c["offsets"].size())
                     rig.offsetCamPosition[i] = {c["offsets"][i][0].get<float>(), c["offsets"][i][1].get<float>(), c["offsets"][i][2].get<float>()};
         }},
        {"VehicleCamPreset", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& presets = o.AddComponent<VehicleCamPreset>();
             Engine::Ref<VehicleCamPreset> self(&presets);
             const json list = c.value("presets", json::array());
             // The whole preset list is built late because targets and look-at points are other
             // objects. PresetList is therefore still empty until the deferred list has been run.
             links.deferred.push_back([&links, self, list] {
                 if (!self) return;
                 for (const json& p : list) {
                     CamPreset preset;
                     preset.Name = p.value("name", "");
                     preset.IsCamFixed = p.value("fixed", false);
                     preset.Target = TransformOf(links, p.value("target", json()));
                     preset.LookAtTarget = TransformOf(links, p.value("lookAt", json()));
                     // Distances, damping and speeds fall back to the values of a fresh CamPreset,
                     // while "fixed" and "smooth" fall back to false.
                     preset.DistanceToTarget = p.value("distance", preset.DistanceToTarget);
                     preset.HeightToTarget = p.value("height", preset.HeightToTarget);
                     preset.RotationDamp = p.value("rotationDamp", preset.RotationDamp);
                     preset.HeightDamp = p.value("heightDamp", preset.HeightDamp);
                     preset.SpeedRot = p.value("speedRot", preset.SpeedRot);
                     preset.SmoothTransition = p.value("smooth", false);
                     preset.SmoothSpeedView = p.value("smoothSpeed", preset.SmoothSpeedView);
                     // Appended in description order, which fixes the preset numbers: the
                     // "presets" entries of a CameraSelector view are passed as such numbers to
                     // SetCameraView.
                     self->PresetList.push_back(preset);
                 }
             });
         }},
        {"CameraSelector", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             auto& selector = o.AddComponent<CameraSelector>();
             selector.defaultPreset = c.value("defaultPreset", selector.defaultPreset);
             selector.KQInputKeyCameraView = c.value("cameraKey", selector.KQInputKeyCameraView);
             for (const json& v : c.value("views", json::array())) {
                 CameraSelector::CamParams entry;
                 entry._Name = v.value("name", "");
                 entry.bypassThisCam = v.value("bypass", false);
                 // Each event names the preset its setter hands to the rig.
                 for (int n : v.value("presets", std::vector<int>{}))
                     entry.corvuEventsList.push_back([n](CameraSelector& s) {
                         // The presets are looked up when the event fires, on the selector's own
                         // object, so the two kinds can be listed in either order; with no preset
                         // component the event does nothing. The number is captured by value:
                         // "presets": [0, 2] makes two events, one for 0 and one for 2.
                         if (auto* presets = s.GetComponent<VehicleCamPreset>()) presets->SetCameraView(n, s);
                     });
                 // The entry is copied into the list, so its events have to be complete before
                 // this line.
                 selector.CamList.push_back(entry);
             }
             selector.PlayerViewList = Ints(c, "playerViews");
         }},
        {"VehiclesRef", [](SceneLinks&, Engine::SceneObject& o, const json&) {
             auto& spawner = o.AddComponent<VehiclesRef>();
             // Borrows the address of the data held by DataRef, which must already exist when this
             // kind is applied and must outlive the spawner's use of it. With no DataRef instance
             // the pointer is left as the component made it.
             if (DataRef* data = DataRef::instance.Get()) spawner.vehicleGlobalData = &data->vehicleGlobalData;
         }},
    };
}

// Builds the table on the first call and returns the same one afterwards. Initialization of a
// local static runs once even if several threads arrive together, and the map then stays
// unchanged, so references to it remain valid until the program shuts down.
const std::map<std::string, SceneKindFn>& Kinds() {
    static const std::map<std::string, SceneKindFn> kinds = [] {
        std::map<std::string, SceneKindFn> all = BaseKinds();
        // Runs on the finished base table and receives it by reference, so the effect kinds land
        // in the same map and are found by the same lookup.
        AddVehicleEffectKinds(all);
        return all;
    }();
    return kinds;
}

} // namespace

// The one entry point outside the unnamed namespace. Callers get a const reference to the shared
// table and need not copy it.
const std::map<std::string, SceneKindFn>& VehicleSceneKinds() { return Kinds(); }

} // namespace Arcade
