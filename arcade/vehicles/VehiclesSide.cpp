/*
 * Forwards each request to whichever manager instance exists at the moment of the call, so
 * managers may come and go with their scenes without the caller noticing. A missing manager yields
 * a neutral answer such as true, zero, null or a dropped request. The state kept here is the table
 * of key subscriptions: subscribing hands out an id, and unsubscribing uses that id to find the
 * input table, slot and token again. Camera and vehicle requests search the open scenes afresh
 * instead of caching what they find.
 */
#include "arcade/vehicles/VehiclesSide.h"

#include "arcade/vehicles/audio/MusicPlayers.h"
#include "arcade/vehicles/audio/SoundManager.h"
#include "arcade/vehicles/camera/MenuCameraManager.h"
#include "arcade/vehicles/camera/OrbitCameras.h"
#include "arcade/vehicles/input/InfoInputs.h"
#include "arcade/vehicles/input/MenuInput.h"
#include "arcade/vehicles/input/Remapping.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/AudioMixer.h"
#include "engine/render/AudioSource.h"

namespace Arcade {

// Built on the first call and kept until the program ends, so its address is stable.
// ScopedVehicleSide relies on that when it compares addresses before uninstalling.
VehiclesSide& VehiclesSide::Shared() {
    static VehiclesSide side;
    return side;
}

// With no sound manager or input table in the scene there is nothing to load.
bool VehiclesSide::B_LoadGroupVolumes() { return SoundManager::instance ? SoundManager::instance->B_LoadGroupVolumes() : true; }
bool VehiclesSide::Bool_LoadAllInputs() { return InfoInputs::instance ? InfoInputs::instance->Bool_LoadAllInputs() : true; }

int VehiclesSide::PlayerCount() const {
    return InfoInputs::instance ? static_cast<int>(InfoInputs::instance->ListOfInputsForEachPlayer.size()) : 0;
}

VehicleSide::Subscription VehiclesSide::SubscribeKeyDown(int player, int button, std::function<void()> handler) {
    return Subscribe(player, button, false, std::move(handler));
}

VehicleSide::Subscription VehiclesSide::SubscribeKeyReceived(int player, int button, std::function<void()> handler) {
    return Subscribe(player, button, true, std::move(handler));
}

// Common path of both key subscriptions; `held` picks which of the slot's two events gets the
// handler. Returns 0 when there is no table, no such slot or an empty handler. Real ids start at
// 1, so 0 can never name a live subscription.
VehicleSide::Subscription VehiclesSide::Subscribe(int player, int button, bool held, std::function<void()> handler) {
    InfoInputs* table = InfoInputs::instance.Get();
    InfoInputs::ButtonKey* slot = table ? table->Slot(player, button) : nullptr;
    if (!slot || !handler) return 0;
    auto& event = held ? slot->OnGetKeyReceived : slot->OnGetKeyDownReceived;
    const int token = event.Add(std::move(handler));
    // The slot pointer is not stored; player and button are, so that Unsubscribe asks the table
    // for the slot again. The token is what the event itself needs to remove the handler.
    subscriptions_[next_] = {Engine::Ref<InfoInputs>(table), player, button, token, held};
    return next_++;
}

// Unknown ids, including 0 and ids already removed, are ignored, so calling this twice with one id
// is harmless.
void VehiclesSide::Unsubscribe(Subscription id) {
    auto it = subscriptions_.find(id);
    if (it == subscriptions_.end()) return;
    // A table gone with its scene took its handlers with it.
    if (InfoInputs* table = it->second.table.Get())
        if (InfoInputs::ButtonKey* slot = table->Slot(it->second.player, it->second.button))
            (it->second.held ? slot->OnGetKeyReceived : slot->OnGetKeyDownReceived).Remove(it->second.token);
    // Erased even when the table or slot could not be found, so no stale entry stays behind.
    subscriptions_.erase(it);
}

bool VehiclesSide::IsRemapInProcess() const { return InputRemapper::instance && InputRemapper::instance->IsRemapInProcess; }
bool VehiclesSide::IsRemapperEnabled() const { return InputRemapperUI::instance && InputRemapperUI::instance->bIsRemapperEnabled; }

bool VehiclesSide::IsMusicFading() const { return MusicManager::instance && MusicManager::instance->b_IsFading; }

// An id outside the list gives null rather than an error: with 3 clips, ids 0 to 2 are valid,
// while -1 and 3 return null.
std::shared_ptr<const Engine::AudioClip> VehiclesSide::MusicClip(int id) const {
    if (!MusicList::instance) return nullptr;
    const auto& clips = MusicList::instance->ListAudioClip;
    return id >= 0 && id < static_cast<int>(clips.size()) ? clips[static_cast<std::size_t>(id)] : nullptr;
}

int VehiclesSide::MusicClipCount() const { return MusicList::instance ? static_cast<int>(MusicList::instance->ListAudioClip.size()) : 0; }

std::shared_ptr<const Engine::AudioClip> VehiclesSide::CurrentMusicClip() const {
    return MusicManager::instance ? MusicManager::instance->currentAudioClip : nullptr;
}

// Zero can mean either that no source is current or that the clip is at its very start.
float VehiclesSide::MusicPosition() const {
    Engine::AudioSource* source = MusicManager::instance ? MusicManager::instance->CurrentSource() : nullptr;
    return source ? source->GetTime() : 0.0f;
}

// Without a music manager the request is dropped, not queued for a later one.
void VehiclesSide::MCrossFade(float speed, std::shared_ptr<const Engine::AudioClip> clip, int curve, float startPosition) {
    if (MusicManager::instance) MusicManager::instance->MCrossFade(speed, std::move(clip), curve, startPosition);
}

void VehiclesSide::MFadeOut(float speed, int curve) {
    if (MusicManager::instance) MusicManager::instance->MFadeOut(speed, curve);
}

int VehiclesSide::SfxCount() const { return SfxList::instance ? static_cast<int>(SfxList::instance->listAudioClip.size()) : 0; }

void VehiclesSide::PlaySfx(int id, float volume) {
    // SfxCount() is 0 when there is no effect list, so the range test also rejects every id in
    // that case and the list access below needs no null check of its own.
    if (!SoundFxManager::instance || id < 0 || id >= SfxCount()) return;
    SoundFxManager::instance->Play(SfxList::instance->listAudioClip[static_cast<std::size_t>(id)], volume);
}

// The pointer is borrowed from the sound manager, which keeps ownership; callers must not delete
// it.
Engine::AudioMixer* VehiclesSide::Mixer() { return SoundManager::instance ? SoundManager::instance->_AudioMixer.get() : nullptr; }

bool VehiclesSide::IgnoresPause(const Engine::SceneObject& obj) const { return obj.GetComponent<IgnorePause>() != nullptr; }

// The scene's mouse manager takes precedence; the engine is set directly only when there is none.
// CursorVisible() reads the engine's state in both cases.
void VehiclesSide::CursorVisibility(bool state) {
    if (MouseManager::instance) MouseManager::instance->CusrorVisibility(state);
    else Engine::Input::SetCursorVisible(state);
}

bool VehiclesSide::CursorVisible() const { return Engine::Input::CursorVisible(); }

// Entries are copied in list order without filtering, so an index here matches the one in
// grpCamList. A reference that no longer resolves comes through as null, which callers have to
// check.
std::vector<Engine::SceneObject*> VehiclesSide::MenuCameraGroups() {
    std::vector<Engine::SceneObject*> groups;
    if (MenuCameraManager::instance)
        for (const auto& g : MenuCameraManager::instance->grpCamList) groups.push_back(g.Get());
    return groups;
}

void VehiclesSide::InitOrbitalCameras(Engine::SceneObject& vehicle) {
    const VehiclePrefabInit* init = vehicle.GetComponent<VehiclePrefabInit>();
    // The component may sit below the vehicle's root, so the children are searched when the root
    // has none.
    if (!init) init = vehicle.GetComponentInChildren<VehiclePrefabInit>(true);
    // A vehicle without the component passes -1 for both limits and an empty position list, so the
    // cameras are still called rather than left with the previous vehicle's values.
    const float minScroll = init ? init->garageZoomMinScrollOverride : -1.0f;
    const float maxScroll = init ? init->garageZoomMaxScrollOverride : -1.0f;
    const std::vector<Engine::Vector3> none;
    for (OrbitalCam* orbit : Engine::Object::FindAllInScene<OrbitalCam>(true))
        orbit->InitVariableDependingVehicle(minScroll, maxScroll, init ? init->orbitalSpecialPosOverride : none);
}

void VehiclesSide::NewOrbitalPosition(float x, float y, float z) {
    for (OrbitalCam* orbit : Engine::Object::FindAllInScene<OrbitalCam>(true)) orbit->NewCamVectorThreePosition({x, y, z});
}

// Collects the objects that carry a VehiclePrefabInit and are active through their whole parent
// chain. The pointers are borrowed from the scene and should not be kept across a scene change.
std::vector<Engine::SceneObject*> VehiclesSide::VehiclesInScenes() {
    std::vector<Engine::SceneObject*> roots;
    for (VehiclePrefabInit* init : Engine::Object::FindAllInScene<VehiclePrefabInit>(false))
        if (init->GetSceneObject().ActiveInHierarchy()) roots.push_back(&init->GetSceneObject());
    return roots;
}

// Looks on the given object itself, not its children. A vehicle without the component reports
// true, so a caller waiting for the result is not held up by it.
bool VehiclesSide::InitVehicle(Engine::SceneObject& vehicle, int whichInit, int playerID, int vehicleID) {
    VehiclePrefabInit* init = vehicle.GetComponent<VehiclePrefabInit>();
    return init ? init->bInitVehicleInfo(whichInit, playerID, vehicleID) : true;
}

} // namespace Arcade
