#pragma once
// The vehicles side's answers to the framework's kernel: the input tables, the sound manager, the
// music and effect players, the cursor, the menu cameras and the vehicles of the open scenes, each
// read from the scene's own instance (quiet when the scene has none).
#include <map>
#include <tuple>

#include "arcade/menus/core/VehicleSide.h"
#include "engine/core/Ref.h"

namespace Arcade {

class InfoInputs;

class VehiclesSide : public VehicleSide {
public:
    bool B_LoadGroupVolumes() override;
    bool Bool_LoadAllInputs() override;
    int PlayerCount() const override;
    Subscription SubscribeKeyDown(int player, int button, std::function<void()> handler) override;
    Subscription SubscribeKeyReceived(int player, int button, std::function<void()> handler) override;
    void Unsubscribe(Subscription id) override;
    bool IsRemapInProcess() const override;
    bool IsRemapperEnabled() const override;
    bool IsMusicFading() const override;
    std::shared_ptr<const Engine::AudioClip> MusicClip(int id) const override;
    int MusicClipCount() const override;
    std::shared_ptr<const Engine::AudioClip> CurrentMusicClip() const override;
    float MusicPosition() const override;
    void MCrossFade(float speed, std::shared_ptr<const Engine::AudioClip> clip, int curve, float startPosition) override;
    void MFadeOut(float speed, int curve) override;
    int SfxCount() const override;
    void PlaySfx(int id, float volume) override;
    Engine::AudioMixer* Mixer() override;
    bool IgnoresPause(const Engine::SceneObject& obj) const override;
    void CursorVisibility(bool state) override;
    bool CursorVisible() const override;
    std::vector<Engine::SceneObject*> MenuCameraGroups() override;
    void InitOrbitalCameras(Engine::SceneObject& vehicle) override;
    void NewOrbitalPosition(float x, float y, float z) override;
    std::vector<Engine::SceneObject*> VehiclesInScenes() override;
    bool InitVehicle(Engine::SceneObject& vehicle, int whichInit, int playerID, int vehicleID) override;

    // The one instance the framework installs.
    static VehiclesSide& Shared();

private:
    struct KeySubscription {
        Engine::Ref<InfoInputs> table; // a handler belongs to the table it was added on
        int player = 0, button = 0, token = 0;
        bool held = false; // on the held notification rather than the press
    };
    Subscription Subscribe(int player, int button, bool held, std::function<void()> handler);
    std::map<Subscription, KeySubscription> subscriptions_;
    Subscription next_ = 1;
};

// Installs the vehicles side's answers for as long as it lives (the framework's boot holds one).
class ScopedVehicleSide {
public:
    ScopedVehicleSide() { VehicleSide::Set(&VehiclesSide::Shared()); }
    ~ScopedVehicleSide() {
        if (&VehicleSide::Get() == &VehiclesSide::Shared()) VehicleSide::Set(nullptr);
    }
    ScopedVehicleSide(const ScopedVehicleSide&) = delete;
    ScopedVehicleSide& operator=(const ScopedVehicleSide&) = delete;
};

} // namespace Arcade
