// Scene description kinds of the cars' looks and sounds, the trackside sounds and props, and the
// garage and menu cameras.
#include "arcade/SceneKinds.h"
#include "arcade/vehicles/audio/AudioSourceFollowPath.h"
#include "arcade/vehicles/audio/CarAudio.h"
#include "arcade/vehicles/audio/DetectVelocityVariation.h"
#include "arcade/vehicles/audio/SoundPage.h"
#include "arcade/vehicles/audio/TrackSounds.h"
#include "arcade/vehicles/camera/CameraEffects.h"
#include "arcade/vehicles/camera/CameraMarkers.h"
#include "arcade/vehicles/camera/MenuCameraManager.h"
#include "arcade/vehicles/camera/OrbitCameras.h"
#include "arcade/vehicles/car/CarBodyEffects.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarSide.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/effects/CarVisuals.h"
#include "arcade/vehicles/effects/PropReactions.h"
#include "arcade/vehicles/effects/VehicleFlags.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Hinge.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Arcade {

using nlohmann::json;

namespace {

// Any value that is not an array of three gives a default-constructed vector. There is no fallback
// parameter, so callers that want to keep a component's own value have to test for the field
// first.
Engine::Vector3 Vec(const json& v) {
    return v.is_array() && v.size() == 3 ? Engine::Vector3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()} : Engine::Vector3{};
}

// A clip is written as an array: the text passed on to Create, then an optional number that is 1
// when left out, so an array of one entry yields Create(text, 1.0f). Null or an empty array gives
// a null pointer, which callers store as it is.
std::shared_ptr<const Engine::AudioClip> Clip(const json& c) {
    if (!c.is_array() || c.empty()) return nullptr;
    return Engine::AudioClip::Create(c.at(0).get<std::string>(), c.size() > 1 ? c[1].get<float>() : 1.0f);
}

// A null name, which is what an absent field becomes, returns an empty reference without calling
// the lookup. An unknown object or one without a T gives an empty reference too, so the caller
// cannot tell these cases apart.
template <typename T>
Engine::Ref<T> On(SceneLinks& links, const json& name) {
    if (name.is_null()) return {};
    Engine::SceneObject* o = links.find(name);
    return Engine::Ref<T>(o ? o->GetComponent<T>() : nullptr);
}

// The counterpart of On for fields that want the object itself and not one of its components.
Engine::Ref<Engine::SceneObject> Obj(SceneLinks& links, const json& name) {
    return Engine::Ref<Engine::SceneObject>(name.is_null() ? nullptr : links.find(name));
}

// The counterpart of On for fields that want a transform; it needs no component test, as
// GetTransform returns a reference.
Engine::Ref<Engine::Transform> Tr(SceneLinks& links, const json& name) {
    Engine::SceneObject* o = name.is_null() ? nullptr : links.find(name);
    return Engine::Ref<Engine::Transform>(o ? &o->GetTransform() : nullptr);
}

// Accepts a road type by name or by number. An unknown name is not a number either, so it falls
// through the loop to RoadType::Default, as do null and other values.
RoadType Surface(const json& v) {
    if (v.is_string())
        for (int i = 0; i < kRoadTypeCount; ++i)
            if (v.get<std::string>() == RoadTypeName(static_cast<RoadType>(i))) return static_cast<RoadType>(i);
    return v.is_number_integer() ? static_cast<RoadType>(v.get<int>()) : RoadType::Default;
}

// Postpones the part of a component's set-up that refers to other objects until links.deferred is
// run, when components described further down exist as well. The fills in this file capture links
// by reference, so links has to outlive the queue, and capture the json by value, as the caller's
// copy may be gone by then.
template <typename T>
void Later(SceneLinks& links, T& component, std::function<void(T&)> fill) {
    Engine::Ref<T> self(&component);
    // The queue holds a reference that is tested before use instead of a raw pointer, so a
    // component removed in the meantime is skipped.
    links.deferred.push_back([self, fill] {
        if (self) fill(*self);
    });
}

// Plain values are set at once; the links to sibling components and to the audio sources wait,
// because the siblings may be added to this object after CarAudio.
void AddCarAudio(SceneLinks& links, Engine::SceneObject& o, const json& c) {
    auto& audio = o.AddComponent<CarAudio>();
    audio.AutoInit = c.value("AutoInit", true);
    audio.SpatialBend = c.value("blends", audio.SpatialBend);
    audio.sparksEachFrame = c.value("sparksEachFrame", false);
    Later<CarAudio>(links, audio, [&links, c](CarAudio& a) {
        // These seven come from the car's own object and need no name in the description. One that
        // is absent leaves an empty reference.
        a.carController = Engine::Ref<CarController>(a.GetComponent<CarController>());
        a.carSide = Engine::Ref<CarSide>(a.GetComponent<CarSide>());
        a.carState = Engine::Ref<CarState>(a.GetComponent<CarState>());
        a.rb = Engine::Ref<Engine::Rigidbody>(a.GetComponent<Engine::Rigidbody>());
        a.VInfo = Engine::Ref<VehicleInfo>(a.GetComponent<VehicleInfo>());
        a.vehicleDamage = Engine::Ref<VehicleDamage>(a.GetComponent<VehicleDamage>());
        a.audioImpactSfx = Engine::Ref<AudioImpactSfx>(a.GetComponent<AudioImpactSfx>());
        // The audio sources may sit on other objects, so they are found by name. Each name is
        // optional, and one left out leaves that source empty.
        a.Skid = On<Engine::AudioSource>(links, c.value("skid", json()));
        a.impact = On<Engine::AudioSource>(links, c.value("impact", json()));
        a.surface = On<Engine::AudioSource>(links, c.value("surface", json()));
        a.sparks = On<Engine::AudioSource>(links, c.value("sparks", json()));
        a.brake = On<Engine::AudioSource>(links, c.value("brake", json()));
        a.Inside = On<Engine::AudioSource>(links, c.value("inside", json()));
        a.spring = On<Engine::AudioSource>(links, c.value("spring", json()));
        a.curb = On<Engine::AudioSource>(links, c.value("curb", json()));
        for (const json& s : c.value("sparkEffects", json::array())) a.sparksParticleList.push_back(Obj(links, s));
    });
}

void AddFlagManager(SceneLinks& links, Engine::SceneObject& o, const json& c) {
    auto& flags = o.AddComponent<VehicleFlagManager>();
    flags.flagAlpha = c.value("alpha", flags.flagAlpha);
    flags.fadeSpeed = c.value("fadeSpeed", flags.fadeSpeed);
    // Each colour needs at least three numbers, since they are read by index without a size test.
    // Alpha is fixed at 1: [1, 0.5, 0] becomes (1, 0.5, 0, 1), and the flag's transparency stays
    // in flagAlpha.
    for (const json& col : c.value("colors", json::array()))
        flags.vehicleUIColorsDatas.emplace_back(col[0].get<float>(), col[1].get<float>(), col[2].get<float>(), 1.0f);
    Later<VehicleFlagManager>(links, flags, [&links, c](VehicleFlagManager& f) { f.flagTemplate = Obj(links, c.value("template", json())); });
}

// The layer numbers are copied straight away, but the camera entries are built in the deferred
// step because they need the Camera components to exist.
void AddVisibilityList(SceneLinks& links, Engine::SceneObject& o, const json& c) {
    auto& list = o.AddComponent<VehiclesVisibleByTheCamList>();
    list.listLayersUsedByLayerMask01 = c.value("layers", std::vector<int>{});
    Later<VehiclesVisibleByTheCamList>(links, list, [&links, c](VehiclesVisibleByTheCamList& l) {
        for (const json& cam : c.value("cameras", json::array())) {
            VehiclesVisibleByTheCamList::VehiclesVisibleByCamera entry;
            entry.cam = On<Engine::Camera>(links, cam.value("camera", json()));
            // An entry that names no vehicle to ignore gets -1, whereas 0 would be a valid number
            // to write in the description.
            entry.vehicleToIgnore = cam.value("ignore", -1);
            l.listVehiclesVisibleByCamera.push_back(entry);
        }
    });
}

void AddSkidmark(SceneLinks& links, Engine::SceneObject& o, const json& c) {
    auto& skid = o.AddComponent<CarSkidmark>();
    skid.OffsetYPosition = c.value("offsetY", skid.OffsetYPosition);
    Later<CarSkidmark>(links, skid, [&links, c](CarSkidmark& s) {
        s.grpParticle = Obj(links, c.value("particles", json()));
        // Each trail pairs a template object with the surface it belongs to. A trail without a
        // surface gets RoadType::Default through Surface.
        for (const json& t : c.value("trails", json::array()))
            s.trailList.push_back({Obj(links, t.value("template", json())), Surface(t.value("surface", json()))});
    });
}

// The three event lists are built at once by links.list, while the renderers wait for the deferred
// step, as they are found by name on other objects.
void AddLights(SceneLinks& links, Engine::SceneObject& o, const json& c) {
    auto& lights = o.AddComponent<KQ::Generics::VehicleLights>();
    lights.brakeLightInitEvent = links.list(c.value("init", json::array()));
    lights.brakeLightOnEvent = links.list(c.value("on", json::array()));
    lights.brakeLightOffEvent = links.list(c.value("off", json::array()));
    Later<KQ::Generics::VehicleLights>(links, lights, [&links, c](KQ::Generics::VehicleLights& l) {
        // An entry is added even if its renderer is not found, so the list keeps the length and
        // order of the description and can hold empty renderers.
        for (const json& t : c.value("lights", json::array()))
            l.brakeLightsList.push_back({On<Engine::MeshRenderer>(links, t.value("renderer", json())), t.value("material", 0)});
    });
}

void AddFollowPath(SceneLinks& links, Engine::SceneObject& o, const json& c) {
    auto& line = o.AddComponent<AudioSourceFollowPath>();
    // The points are coordinates and not object names, so they need no lookup and can be stored
    // right away, in path order.
    for (const json& p : c.value("points", json::array())) line.spotPosList.push_back(Vec(p));
    line.distanceBetweenTwoSpots = c.value("step", line.distanceBetweenTwoSpots);
    line.howManyPositionChecked = c.value("window", line.howManyPositionChecked);
    line.spatialBlend2P = c.value("spatialBlend2P", line.spatialBlend2P);
    // One name serves both fields: the transform that is moved and the AudioSource on that same
    // object. Both are resolved here and not through Later, so the object and its AudioSource have
    // to exist when this entry is read.
    const json moved = c.value("source", json());
    line.aSourceRefPos = Tr(links, moved);
    line.aSource = On<Engine::AudioSource>(links, moved);
}

void AddOrbit(SceneLinks& links, Engine::SceneObject& o, const json& c) {
    auto& orbit = o.AddComponent<OrbitalCam>();
    // The test is needed because indexing a const json with a missing key is undefined, and
    // because Vec would otherwise replace the component's own start position with a default
    // vector.
    orbit.initPosition = c.contains("init") ? Vec(c["init"]) : orbit.initPosition;
    orbit.MinScroll = c.value("minScroll", orbit.MinScroll);
    orbit.MaxScroll = c.value("maxScroll", orbit.MaxScroll);
    // The ref fields copy the limits after the description has been read. Taken earlier they would
    // hold the class defaults: with minScroll 2, both MinScroll and refMinScroll have to be 2.
    orbit.refMinScroll = orbit.MinScroll;
    orbit.refMaxScroll = orbit.MaxScroll;
    for (const json& p : c.value("specialPositions", json::array())) orbit.SpecialPosList.push_back(Vec(p));
    // Copied after the loop for the same reason, so that the reference list holds all the
    // described positions.
    orbit.refSpecialPosList = orbit.SpecialPosList;
    Later<OrbitalCam>(links, orbit, [&links, c](OrbitalCam& a) { a.Cam = Tr(links, c.value("camera", json())); });
}

void AddShowcase(SceneLinks& links, Engine::SceneObject& o, const json& c) {
    auto& show = o.AddComponent<GarageCam>();
    show.durationBetweenTwoPoints = c.value("legSeconds", show.durationBetweenTwoPoints);
    // Chooses which of the two objects travels along the points; without the field it is the
    // camera.
    show.movingObject = c.value("moveTarget", false) ? GarageCam::MovingObject::Target : GarageCam::MovingObject::Camera;
    Later<GarageCam>(links, show, [&links, c](GarageCam& g) {
        // A point that is not found stays in the list as an empty reference, so the number of legs
        // still follows the description.
        for (const json& p : c.value("points", json::array())) g.posList.push_back(Tr(links, p));
        g.target = Tr(links, c.value("target", json()));
        g.Camera = Tr(links, c.value("camera", json()));
    });
}

void AddProp(SceneLinks& links, Engine::SceneObject& o, const json& c) {
    auto& prop = o.AddComponent<DestructiblePropsTag>();
    prop.m_LayerMask = c.value("blockingLayers", 0);
    prop.minimumCarMagnitude = c.value("minimumCarMagnitude", prop.minimumCarMagnitude);
    prop.force = c.value("force", prop.force);
    prop.radius = c.value("radius", prop.radius);
    Later<DestructiblePropsTag>(links, prop, [&links, c](DestructiblePropsTag& p) {
        // Taken from the prop's own object, and deferred because the collider may be described
        // after this component.
        p.objCollider = Engine::Ref<Engine::Collider>(p.GetComponent<Engine::Collider>());
        for (const json& piece : c.value("pieces", json::array())) {
            // Each piece goes into both lists in the same step, so index i means the same piece in
            // each. A piece without a Rigidbody still takes its place with an empty reference,
            // which keeps the two lists aligned.
            p.rbList.push_back(On<Engine::Rigidbody>(links, piece));
            p.overlapBoxList.push_back(Tr(links, piece));
        }
        // The prop's reactions, as the editor wires them to its event.
        const MethodList reactions = links.list(c.value("afterImpact", json::array()));
        // With no reactions nothing is attached to the event. The list is captured by value
        // because the local one ends with this deferred step, while the event can fire much later.
        if (!reactions.empty()) p.DoSomethingAfterImpactEvent.Add([reactions] { CallMethods_Pc().Call_A_Method(reactions); });
    });
}

void AddDamageGauge(SceneLinks& links, Engine::SceneObject& o, const json& c) {
    auto& gauge = o.AddComponent<CanvasDamage>();
    gauge.PlayerID = c.value("PlayerID", 0);
    Later<CanvasDamage>(links, gauge, [&links, c](CanvasDamage& g) {
        for (const json& e : c.value("entries", json::array())) {
            CanvasDamage::DamageParams d;
            d.Name = e.value("name", "");
            d.Im = On<Engine::Image>(links, e.value("image", json()));
            d.Txt = On<Engine::Text>(links, e.value("text", json()));
            std::vector<Engine::GradientColorKey> keys;
            // A key is four numbers, red, green, blue and then the key's place in the gradient,
            // read by index, so all four have to be there. For example [1, 0, 0, 0.5] is red at
            // 0.5.
            for (const json& k : e.value("gradient", json::array()))
                keys.push_back({Engine::Color(k[0].get<float>(), k[1].get<float>(), k[2].get<float>(), 1.0f), k[3].get<float>()});
            // An entry without a gradient skips the call and keeps the default ColorGradient. The
            // colour keys come with two fixed alpha keys, as the description has no alpha of its
            // own.
            if (!keys.empty()) d.ColorGradient.SetKeys(keys, {{1.0f, 0.0f}, {1.0f, 1.0f}});
            g.DamageList.push_back(std::move(d));
        }
    });
}

} // namespace

// Adds this part's kinds to the reader's table, each name paired with the function that builds the
// component. Because std::map::insert does not overwrite, a name already in the table keeps its
// earlier function. Components without fields or links use short lambdas that ignore the unused
// parameters.
void AddVehicleEffectKinds(std::map<std::string, SceneKindFn>& kinds) {
    kinds.insert({
        {"OnTriggerFeedback", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<OnTriggerFeedback>(); }},
        {"VehicleTriggerTag", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<VehicleTriggerTag>(); }},
        {"TagDontUseCarImpactSfx", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<TagDontUseCarImpactSfx>(); }},
        {"AudioImpactSfx", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             auto& sfx = o.AddComponent<AudioImpactSfx>();
             // An empty clip entry is stored as a null pointer and not dropped, so whatever plays
             // from this list can meet nulls.
             for (const json& clip : c.value("clips", json::array())) sfx.acImpactList.push_back(Clip(clip));
         }},
        {"CarAudio", AddCarAudio},
        {"DetectVelocityVariation", [](SceneLinks& links, Engine::SceneObject& o, const json&) {
             auto& detector = o.AddComponent<DetectVelocityVariation>();
             // The detector's three references are all siblings on its own object, so the fill
             // captures neither links nor the json; it waits only for the siblings to be added.
             Later<DetectVelocityVariation>(links, detector, [](DetectVelocityVariation& d) {
                 d.rb = Engine::Ref<Engine::Rigidbody>(d.GetComponent<Engine::Rigidbody>());
                 d.carController = Engine::Ref<CarController>(d.GetComponent<CarController>());
                 d.carAudio = Engine::Ref<CarAudio>(d.GetComponent<CarAudio>());
             });
         }},
        {"BoostShakeCam", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             auto& shake = o.AddComponent<BoostShakeCam>();
             shake.loop = c.value("loop", false);
             // Both axes get the same ease-in, ease-out curve from 0 at time 0 to 1 at time 1. The
             // curves are not read from the description; loop is the one field it can set.
             shake.animCurveX = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
             shake.animCurveY = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
         }},
        {"CarBodyFakeMovement", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& sway = o.AddComponent<CarBodyFakeMovement>();
             // The body is usually a different object from the one that carries the component, so
             // it is found by name in the deferred step.
             Later<CarBodyFakeMovement>(links, sway, [&links, c](CarBodyFakeMovement& s) { s.grp_Body = Tr(links, c.value("body", json())); });
         }},
        {"CarSkidmark", AddSkidmark},
        {"VehicleLights", AddLights},
        {"MeshRenderer", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             std::vector<std::shared_ptr<Engine::Material>> materials;
             // Each entry is a string handed to Create next to the fixed "Standard"; anything but
             // a string throws. List order is kept, and the material numbers in a VehicleLights
             // entry are written against such a list.
             for (const json& m : c.value("materials", json::array())) materials.push_back(Engine::Material::Create("Standard", m.get<std::string>()));
             o.AddComponent<Engine::MeshRenderer>().SetSharedMaterials(std::move(materials));
         }},
        {"VehicleTrail", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& trail = o.AddComponent<VehicleTrail>();
             Later<VehicleTrail>(links, trail, [&links, c](VehicleTrail& t) {
                 t.vehicleDamage = Engine::Ref<VehicleDamage>(t.GetComponent<VehicleDamage>());
                 t.vehicleInfo = Engine::Ref<VehicleInfo>(t.GetComponent<VehicleInfo>());
                 // The trails are separate objects found by name, unlike the damage and info
                 // components above, which come from this object.
                 for (const json& n : c.value("trails", json::array())) t.trailsList.push_back(Obj(links, n));
             });
         }},
        {"WheelSurfaceParticle", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& table = o.AddComponent<WheelSurfaceParticle>();
             Later<WheelSurfaceParticle>(links, table, [&links, c](WheelSurfaceParticle& w) {
                 w.carController = Engine::Ref<CarController>(w.GetComponent<CarController>());
                 for (const json& wheel : c.value("wheels", json::array())) {
                     WheelSurfaceParticle::ParticleWheelParams p;
                     p.name = wheel.value("name", "");
                     // For each wheel, a particle object is tied to a surface and two switches.
                     // Both switches are true when left out, so an entry has to write false to
                     // turn off its onSurface or onDrift use.
                     for (const json& e : wheel.value("particles", json::array()))
                         p.particleList.push_back({Obj(links, e.value("object", json())), Surface(e.value("surface", json())), e.value("onSurface", true),
                                                   e.value("onDrift", true)});
                     w.particleWheelParams.push_back(std::move(p));
                 }
             });
         }},
        {"ReflectionProbe", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             o.AddComponent<Engine::ReflectionProbe>().SetIntensity(c.value("intensity", 1.0f));
         }},
        {"CarReflectionProbe", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& marker = o.AddComponent<CarReflectionProbe>();
             Later<CarReflectionProbe>(links, marker, [&links, c](CarReflectionProbe& m) {
                 // The probe is found by name and may sit on another object, while the VehicleInfo
                 // has to be on the marker's own object.
                 m.reflectionProbe = On<Engine::ReflectionProbe>(links, c.value("probe", json()));
                 m.vehicleInfo = Engine::Ref<VehicleInfo>(m.GetComponent<VehicleInfo>());
             });
         }},
        {"CarReflectionProbeManager", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             // A description without a distance gets 30, set here and not taken from the
             // component's own default.
             o.AddComponent<CarReflectionProbeManager>().detectionDistance = c.value("detectionDistance", 30.0f);
         }},
        {"VehiclesVisibleByTheCamList", AddVisibilityList},
        {"VehicleFlagManager", AddFlagManager},
        {"VehicleFlagOnCam", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             o.AddComponent<VehicleFlagOnCam>().playerNumber = c.value("playerNumber", 0);
         }},
        {"AudioSourceFollowPath", AddFollowPath},
        {"AudioWhoosh", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& whoosh = o.AddComponent<AudioWhoosh>();
             // Without a clip this stores a null pointer, while volume and minSpeed keep the
             // component's own values when they are left out.
             whoosh.acWhoosh = Clip(c.value("clip", json()));
             whoosh.volume = c.value("volume", whoosh.volume);
             whoosh.minSpeed = c.value("minSpeed", whoosh.minSpeed);
             // Resolved at once by links.list, in contrast to the reactions of a prop, which are
             // built in its deferred step.
             whoosh.OnTriggerEnterDoSomething = links.list(c.value("onEnter", json::array()));
         }},
        {"SpeakerCommentary", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             auto& speaker = o.AddComponent<SpeakerCommentary>();
             // The two switches have opposite defaults: an entry without fields plays when enabled
             // and does not start at a random position.
             speaker.OnEnabledPlayAudio = c.value("OnEnabledPlayAudio", true);
             speaker.randomStartPosition = c.value("randomStartPosition", false);
         }},
        {"DestructiblePropsTag", AddProp},
        {"DestructibleAssistant", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& assistant = o.AddComponent<DestructibleAssistant>();
             // The clips depend on no other object and are made at once; the colliders to switch
             // are named objects and wait for the deferred step.
             for (const json& clip : c.value("clips", json::array())) assistant.audioClipList.push_back(Clip(clip));
             Later<DestructibleAssistant>(links, assistant, [&links, c](DestructibleAssistant& a) {
                 for (const json& n : c.value("switchColliders", json::array())) a.switchCollider.push_back(Obj(links, n));
             });
         }},
        {"Hinge", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             auto& hinge = o.AddComponent<Engine::Hinge>();
             // The anchor is set even when the field is absent, in which case it becomes the
             // default vector. The axis below is set only if described, so a hinge without one
             // keeps the engine's own axis.
             hinge.SetAnchor(Vec(c.value("anchor", json())));
             if (c.contains("axis")) hinge.SetAxis(Vec(c["axis"]));
             if (c.contains("limits")) {
                 // Limits are switched on by the presence of the field, so a hinge without it
                 // never has them enabled here. Two numbers are required, since at() throws on a
                 // shorter array; [-90, 90] sets those two values in that order.
                 hinge.SetUseLimits(true);
                 hinge.SetLimits({c["limits"].at(0).get<float>(), c["limits"].at(1).get<float>()});
             }
         }},
        {"HingeAssistant", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<HingeAssistant>(); }},
        {"CanvasDamage", AddDamageGauge},
        {"OrbitalCam", AddOrbit},
        {"GarageCam", AddShowcase},
        {"DoSomethingEnableDisable", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             o.AddComponent<DoSomethingEnableDisable>().camIndex = c.value("camIndex", 0);
         }},
        {"CamInitParams", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             auto& init = o.AddComponent<CamInitParams>();
             // Both masks are lists of whole numbers and not one combined value; a missing field
             // gives an empty list.
             init.cullingMaskList = c.value("cullingMask", std::vector<int>{});
             init.volumeMaskList = c.value("volumeMask", std::vector<int>{});
         }},
        {"VehicleCamPresetTag", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<VehicleCamPresetTag>(); }},
        {"Slider", [](SceneLinks&, Engine::SceneObject& o, const json& c) {
             auto& slider = o.AddComponent<Engine::Slider>();
             // Set without notifying, so restoring the start value does not fire the change event
             // and run listeners such as the one AudioSliderAssistant adds. The value is 1 when
             // the field is absent.
             slider.SetValueWithoutNotify(c.value("value", 1.0f));
         }},
        {"SoundUIManager", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& page = o.AddComponent<SoundUIManager>();
             Later<SoundUIManager>(links, page, [&links, c](SoundUIManager& p) {
                 // The order of the names is the order of slidersList, and a name that is not
                 // found keeps its place as an empty reference.
                 for (const json& n : c.value("sliders", json::array())) p.slidersList.push_back(On<Engine::Slider>(links, n));
             });
         }},
        {"AudioSliderAssistant", [](SceneLinks& links, Engine::SceneObject& o, const json& c) {
             auto& assistant = o.AddComponent<AudioSliderAssistant>();
             // Read outside the fill so that the deferred step and the listener need to carry just
             // this number and not the whole json.
             const int group = c.value("group", 0);
             Later<AudioSliderAssistant>(links, assistant, [group](AudioSliderAssistant& a) {
                 // The slider is expected on the assistant's own object. It is looked up in the
                 // deferred step, so the Slider may be described after the assistant; if there is
                 // none, no listener is added.
                 a.slider = Engine::Ref<Engine::Slider>(a.GetComponent<Engine::Slider>());
                 // The slider's change is wired to its group, as the editor does.
                 if (Engine::Slider* s = a.slider.Get()) {
                     // The listener belongs to the slider and could outlive the assistant, so it
                     // holds a tested reference and does nothing once the assistant is gone. It
                     // ignores the new value it is given and passes on the group number alone.
                     Engine::Ref<AudioSliderAssistant> self(&a);
                     s->OnValueChanged().AddListener([self, group](float) {
                         if (self) self->UpdateAudioValue(group);
                     });
                 }
             });
         }},
    });
}

} // namespace Arcade
