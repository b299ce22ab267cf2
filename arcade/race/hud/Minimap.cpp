/*
 * Builds one spot per registered vehicle and keeps the spots in step with the cars, either as
 * scene objects above the track (version one) or as UI elements on up to two or more pictures
 * (version two). Initialisation is polled through bInitMiniMap, whose routine reads the camera and
 * fills vehicleList and the spot lists. These lists share the vehicle index, so a missing car
 * keeps its slot as a null entry. Update does nothing until b_InitDone is set, then refreshes a
 * limited batch of cars per frame.
 */
#include "arcade/race/hud/Minimap.h"

#include <algorithm>

#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Arcade {

using Engine::Vector3;

Engine::Ref<MinimapManager> MinimapManager::instance;

namespace {

// Passes null through, so calls can be nested to walk down several levels without a check at each
// one.
Engine::SceneObject* Child(Engine::SceneObject* obj, int index) {
    if (!obj) return nullptr;
    Engine::Transform* t = obj->GetTransform().GetChild(index);
    return t ? &t->GetSceneObject() : nullptr;
}

void Colour(Engine::SceneObject* obj, Engine::Color color) {
    if (!obj) return;
    if (auto* g = obj->GetComponent<Engine::Graphic>()) g->SetColor(color);
}

void SortingOrder(Engine::SceneObject* obj, int order) {
    if (!obj) return;
    if (auto* r = obj->GetComponent<Engine::Renderer>()) r->SetSortingOrder(order);
}

} // namespace

void MinimapManager::RegisterOperations() {
    Engine::MethodRegistry::Register("bInitMiniMap", &MinimapManager::bInitMiniMap);
}

void MinimapManager::OnCreate() {
    RegisterOperations();
    // The first manager created keeps the slot; OnDestroy clears it only if it still points to the
    // object being destroyed.
    if (!instance) instance = Engine::Ref<MinimapManager>(this);
}

void MinimapManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

// The call that finds b_InitDone set also clears b_InitInProgress, so the next call after it
// starts a new build.
bool MinimapManager::bInitMiniMap() {
    if (b_InitInProgress) {
        if (!b_InitDone) return false;
        b_InitInProgress = false;
        return true;
    }
    b_InitDone = false;
    b_InitInProgress = true;
    StartRoutine(InitRoutine());
    return b_InitDone;
}

Engine::Routine MinimapManager::InitRoutine() {
    b_InitDone = false;
    if (Engine::Camera* cam = minmapCam.Get()) {
        // Read once per initialisation. Version two places its spots from these values, so a later
        // move or resize of the camera has no effect until the next build.
        minimapOrthoSize = cam->OrthographicSize();
        minimapCamPos = cam->GetTransform().Position();
    }
    if (isVersionOneUsed) InitVersionOne();
    else InitVersionTwo();
    b_InitDone = true;
    co_await Engine::Wait::NextFrame();
}

void MinimapManager::InitVersionOne() {
    vehicleList.clear();
    spotList.clear();
    const VehiclesRef* registry = VehiclesRef::instance.Get();
    Engine::SceneObject* spotTemplate = refSpot.Get();
    Engine::Transform* parent = objLineRenderer.Get();
    // The lists are already empty here, so Update finds no cars and returns.
    if (!registry || !spotTemplate) return;
    const CreateMinimap* maker = GetComponent<CreateMinimap>();
    const float ortho = maker && maker->cam ? maker->cam->OrthographicSize() : 0.0f;
    // The scale follows the camera size: with ortho 350 and spotSize 2 it is 0.5 * 2 = 1. Without
    // a CreateMinimap or its camera it is 0.
    const float s = ortho * 100.0f / 700.0f * 0.01f * static_cast<float>(spotSize);
    const auto& colours = vehicleUIColorsData.listVehicleUIColorsDatas;
    for (std::size_t j = 0; j < registry->listVehicles.size(); ++j) {
        const VehicleInfo* info = registry->listVehicles[j].Get();
        vehicleList.emplace_back(info ? &info->GetTransform() : nullptr);
        Engine::SceneObject& copy = Engine::Object::Instantiate(*spotTemplate, parent);
        Engine::SceneObject* sprites = Child(&copy, 0);
        if (!colours.empty()) {
            // Colours repeat when there are more cars than entries: with 4 colours, car 5 takes
            // colour 1.
            const Engine::Color c = colours[j % colours.size()];
            Colour(Child(sprites, 1), c);
        }
        copy.SetName(std::to_string(j));
        if (sprites) sprites->GetTransform().SetLocalScale({s, s, 1.0f});
        spotList.emplace_back(&copy.GetTransform());
        SortingOrder(Child(sprites, 0), -static_cast<int>(j));
        SortingOrder(Child(sprites, 1), -static_cast<int>(j));
    }
    // The first car's spot lies highest, drawn over the others.
    float k = 0.0f;
    // The test comes before the decrement, so the unsigned index runs from the last spot to 0 and
    // an empty list is skipped. With 4 spots, the last gets height 0 and the first 3.
    for (std::size_t i = spotList.size(); i-- > 0;) {
        if (Engine::SceneObject* sprites = spotList[i] ? Child(&spotList[i]->GetSceneObject(), 0) : nullptr)
            sprites->GetTransform().SetLocalPosition({0.0f, k, 0.0f});
        k += 1.0f;
    }
}

void MinimapManager::InitVersionTwo() {
    vehicleList.clear();
    if (const VehiclesRef* registry = VehiclesRef::instance.Get())
        for (const auto& info : registry->listVehicles) vehicleList.emplace_back(info ? &info->GetTransform() : nullptr);
    allUISpotList.clear();
    // The tags below write to slots 0 and 1, which must exist first.
    if (minimapList.size() < 2) minimapList.resize(2);
    for (ImageMinimapTag* tag : GetSceneObject().GetWorld().FindAllInScene<ImageMinimapTag>(true))
        if (tag->id == 0 || tag->id == 1)
            minimapList[static_cast<std::size_t>(tag->id)] = Engine::Ref<Engine::RectTransform>(tag->GetComponent<Engine::RectTransform>());
    const auto& colours = vehicleUIColorsData.listVehicleUIColorsDatas;
    Engine::SceneObject* spotTemplate = uiRefSpot ? &uiRefSpot->GetSceneObject() : nullptr;
    for (const auto& picture : minimapList) {
        // Added even when the picture is missing, so the indices match minimapList; Update skips
        // the empty list by its size.
        allUISpotList.emplace_back();
        if (!picture || !spotTemplate) continue;
        for (std::size_t i = 0; i < vehicleList.size(); ++i) {
            Engine::SceneObject& copy = Engine::Object::Instantiate(*spotTemplate, &picture->GetTransform());
            if (!colours.empty()) Colour(Child(Child(Child(&copy, 0), 0), 0), colours[i % colours.size()]);
            copy.SetName(std::to_string(i));
            allUISpotList.back().spotList.emplace_back(copy.GetComponent<Engine::RectTransform>());
        }
    }
}

void MinimapManager::Update() {
    const int cars = static_cast<int>(vehicleList.size());
    if (cars == 0 || !b_InitDone) return;
    // At least one car per frame, or the window would never advance.
    const int batch = std::max(1, howManyCheckByFrame);
    if (firstEntryTested >= cars || firstEntryTested < 0) firstEntryTested = 0;
    // With 8 cars and a batch of 3, the frames cover 0-2, 3-5 and 6-7, then start again at 0.
    lastEntryTested = std::min(firstEntryTested + batch, cars);
    for (int i = firstEntryTested; i < lastEntryTested; ++i) {
        const Engine::Transform* car = vehicleList[static_cast<std::size_t>(i)].Get();
        if (isVersionOneUsed) {
            Engine::Transform* spot = i < static_cast<int>(spotList.size()) ? spotList[static_cast<std::size_t>(i)].Get() : nullptr;
            if (!spot) continue;
            if (!car) {
                spot->GetSceneObject().SetActive(false);
                continue;
            }
            if (!spot->GetSceneObject().ActiveSelf()) spot->GetSceneObject().SetActive(true);
            const float height = objLineRenderer ? objLineRenderer->Position().y : 0.0f;
            spot->SetPosition({car->Position().x, height + 50.0f, car->Position().z});
            continue;
        }
        for (const UISpotList& picture : allUISpotList) {
            if (i >= static_cast<int>(picture.spotList.size())) continue;
            Engine::RectTransform* spot = picture.spotList[static_cast<std::size_t>(i)].Get();
            if (!spot) continue;
            Engine::SceneObject& obj = spot->GetSceneObject();
            if (!car) {
                if (obj.ActiveSelf()) obj.SetActive(false);
                continue;
            }
            if (!obj.ActiveSelf()) obj.SetActive(true);
            // A camera without a size shows nothing to place the spot on.
            if (minimapOrthoSize <= 0.0f) continue;
            const Vector3 p = car->Position();
            // The spot moves by its pivot, which shifts the opposite way to the car. With size
            // 100, a car 50 to the camera's right gets 0.5 - 50 / 200 = 0.25. Both axes use the
            // same span, so the view is treated as square.
            spot->SetPivot({0.5f - (p.x - minimapCamPos.x) / (2.0f * minimapOrthoSize), 0.5f - (p.z - minimapCamPos.z) / (2.0f * minimapOrthoSize)});
        }
    }
    firstEntryTested += batch;
    if (firstEntryTested >= cars) firstEntryTested = 0;
}

// Spots under an inactive parent are not counted. In version two a car shown on two pictures
// counts twice.
int MinimapManager::ActiveSpots() const {
    int shown = 0;
    if (isVersionOneUsed) {
        for (const auto& spot : spotList)
            if (spot && spot->GetSceneObject().ActiveInHierarchy()) ++shown;
        return shown;
    }
    for (const UISpotList& picture : allUISpotList)
        for (const auto& spot : picture.spotList)
            if (spot && spot->GetSceneObject().ActiveInHierarchy()) ++shown;
    return shown;
}

} // namespace Arcade
