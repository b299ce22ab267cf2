#pragma once
// What the menus, the boot and the race flow ask of the framework's vehicles side: the saved sound
// volumes and input bindings, the players' buttons, music and sound effects, the cursor, the menu
// cameras and the vehicles of the open scenes. The vehicles side installs its answers with Set;
// until it does, nothing plays, no button is pressed, every load is done and no vehicle exists.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class AudioClip;
class AudioMixer;
class SceneObject;
} // namespace Engine

namespace Arcade {

class VehicleSide {
public:
    using Subscription = std::uint64_t;
    virtual ~VehicleSide() = default;

    // Boot steps: each true once its load has ended.
    virtual bool B_LoadGroupVolumes() { return true; }
    virtual bool Bool_LoadAllInputs() { return true; }

    // The players' input tables: one per local player; a handler runs in the frame the button goes down.
    virtual int PlayerCount() const { return 0; }
    virtual Subscription SubscribeKeyDown(int player, int button, std::function<void()> handler) {
        (void)player, (void)button, (void)handler;
        return 0;
    }
    // The same for every polled frame in which the button is held.
    virtual Subscription SubscribeKeyReceived(int player, int button, std::function<void()> handler) {
        (void)player, (void)button, (void)handler;
        return 0;
    }
    virtual void Unsubscribe(Subscription id) { (void)id; }
    virtual bool IsRemapInProcess() const { return false; }
    virtual bool IsRemapperEnabled() const { return false; }

    // Music: clips by number, cross-fades and fade-outs; fading is true while one runs.
    virtual bool IsMusicFading() const { return false; }
    virtual std::shared_ptr<const Engine::AudioClip> MusicClip(int id) const { (void)id; return nullptr; }
    virtual int MusicClipCount() const { return 0; }
    virtual std::shared_ptr<const Engine::AudioClip> CurrentMusicClip() const { return nullptr; }
    virtual float MusicPosition() const { return 0.0f; }
    virtual void MCrossFade(float speed, std::shared_ptr<const Engine::AudioClip> clip, int curve, float startPosition) {
        (void)speed, (void)clip, (void)curve, (void)startPosition;
    }
    virtual void MFadeOut(float speed, int curve) { (void)speed, (void)curve; }

    // Sound effects by number, played once at a volume (dropped when no source is free).
    virtual int SfxCount() const { return 0; }
    virtual void PlaySfx(int id, float volume) { (void)id, (void)volume; }
    // The framework's mixer, whose "CarEngineVol" is the engine-sound level in decibels.
    virtual Engine::AudioMixer* Mixer() { return nullptr; }

    // Audio sources and particle systems of objects marked so keep running through the pause.
    virtual bool IgnoresPause(const Engine::SceneObject& obj) const { (void)obj; return false; }

    virtual void CursorVisibility(bool state) { (void)state; }
    virtual bool CursorVisible() const { return true; }

    // The menu's camera groups, one shown at a time.
    virtual std::vector<Engine::SceneObject*> MenuCameraGroups() { return {}; }
    // Every orbit camera of the open scenes takes the zoom limits and special positions of the
    // vehicle shown (its set-up's overrides).
    virtual void InitOrbitalCameras(Engine::SceneObject& vehicle) { (void)vehicle; }
    // The orbit cameras glide to pitch x, yaw y and distance z.
    virtual void NewOrbitalPosition(float x, float y, float z) { (void)x, (void)y, (void)z; }

    // The active vehicle roots of the open scenes, and a vehicle's set-up (a step: true once done).
    virtual std::vector<Engine::SceneObject*> VehiclesInScenes() { return {}; }
    virtual bool InitVehicle(Engine::SceneObject& vehicle, int whichInit, int playerID, int vehicleID) {
        (void)vehicle, (void)whichInit, (void)playerID, (void)vehicleID;
        return true;
    }

    // The installed answers (the quiet ones when none is).
    static VehicleSide& Get();
    // Does not own; null restores the quiet answers.
    static void Set(VehicleSide* side);
};

} // namespace Arcade
