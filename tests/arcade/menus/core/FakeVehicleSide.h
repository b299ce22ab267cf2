/*
 * Answers the menus' calls from public fields that a test sets beforehand and reads afterwards; no
 * sound is played and no vehicle is touched. Constructing it installs it as the current vehicle
 * side and destroying it clears that again, so a test should keep one alive for as long as menu
 * code runs. Music calls change the current clip and the fading flag, loads count down, and key
 * handlers wait in a map until Press runs them.
 */
#pragma once
// The vehicles side as the tests script it: what was played and faded, the key-down handlers by
// player and button, the loads that answer done after a number of calls.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "arcade/menus/core/VehicleSide.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioMixer.h"

namespace Arcade::Testing {

class FakeVehicleSide : public VehicleSide {
public:
    std::vector<std::string> log;
    // The number of calls that answer false before the load is done: 2 gives false, false, true,
    // and 0 gives true at once.
    int volumeCallsLeft = 0, inputCallsLeft = 0;
    int players = 2;
    // Each id maps to its player and button pair and the handler. Ids grow, so Press runs handlers
    // in the order they subscribed.
    std::map<Subscription, std::pair<std::pair<int, int>, std::function<void()>>> handlers;
    Subscription next = 1;
    bool fading = false, remapping = false, remapperScreen = false, cursor = true;
    std::vector<std::shared_ptr<const Engine::AudioClip>> clips;
    std::shared_ptr<const Engine::AudioClip> current;
    float position = 0.0f;
    std::shared_ptr<Engine::AudioMixer> mixer = Engine::AudioMixer::Create("Arcade");
    std::vector<Engine::SceneObject*> cameras;
    std::vector<std::pair<Engine::SceneObject*, int>> inits;

    FakeVehicleSide() {
        mixer->ExposeParameter("CarEngineVol", 0.0f);
        // The position is the id MusicClip takes: Menu is 0, Race 1, Loading 2.
        for (const char* name : {"Menu", "Race", "Loading"}) clips.push_back(Engine::AudioClip::Create(name, 10.0f));
        Set(this);
    }
    ~FakeVehicleSide() override { Set(nullptr); }

    bool B_LoadGroupVolumes() override { log.push_back("volumes"); return volumeCallsLeft-- <= 0; }
    bool Bool_LoadAllInputs() override { log.push_back("inputs"); return inputCallsLeft-- <= 0; }
    int PlayerCount() const override { return players; }
    Subscription SubscribeKeyDown(int player, int button, std::function<void()> handler) override {
        handlers[next] = {{player, button}, std::move(handler)};
        return next++;
    }
    void Unsubscribe(Subscription id) override { handlers.erase(id); }
    // Presses button `button` of player `player`: every handler on it runs.
    void Press(int player, int button) {
        // Works on a copy because a handler may subscribe or unsubscribe while it runs, which
        // would upset the loop over the live map. A handler removed during a press therefore still
        // runs in that press.
        auto copy = handlers;
        for (auto& [id, h] : copy)
            if (h.first == std::make_pair(player, button)) h.second();
    }
    int HandlersOn(int player, int button) const {
        int n = 0;
        for (auto& [id, h] : handlers) n += h.first == std::make_pair(player, button);
        return n;
    }
    bool IsRemapInProcess() const override { return remapping; }
    bool IsRemapperEnabled() const override { return remapperScreen; }
    bool IsMusicFading() const override { return fading; }
    std::shared_ptr<const Engine::AudioClip> MusicClip(int id) const override {
        // Negative ids and ids past the end give a null clip.
        return id >= 0 && id < static_cast<int>(clips.size()) ? clips[static_cast<std::size_t>(id)] : nullptr;
    }
    int MusicClipCount() const override { return static_cast<int>(clips.size()); }
    std::shared_ptr<const Engine::AudioClip> CurrentMusicClip() const override { return current; }
    float MusicPosition() const override { return position; }
    void MCrossFade(float, std::shared_ptr<const Engine::AudioClip> clip, int, float start) override {
        // The start is cut to whole seconds: 2.9 is logged as "at 2".
        log.push_back("crossfade " + (clip ? clip->Name() : std::string("none")) + " at " + std::to_string(static_cast<int>(start)));
        // Asking for the clip already playing is logged but starts no fade. Fading does not end by
        // itself; the test clears the flag.
        if (clip != current) fading = true;
        current = std::move(clip);
    }
    void MFadeOut(float, int) override {
        log.push_back("fadeout");
        // Must be read before the clip is cleared: with nothing playing there is nothing to fade.
        fading = current != nullptr;
        current = nullptr;
    }
    int SfxCount() const override { return 8; }
    void PlaySfx(int id, float volume) override {
        // Volume is logged in whole percent, so id 3 at 0.5 reads "sfx 3 50".
        log.push_back("sfx " + std::to_string(id) + " " + std::to_string(static_cast<int>(volume * 100)));
    }
    Engine::AudioMixer* Mixer() override { return mixer.get(); }
    void CursorVisibility(bool state) override { cursor = state; }
    bool CursorVisible() const override { return cursor; }
    std::vector<Engine::SceneObject*> MenuCameraGroups() override { return cameras; }
    std::vector<Engine::Ref<Engine::SceneObject>> vehicleRefs;
    std::vector<Engine::SceneObject*> VehiclesInScenes() override {
        std::vector<Engine::SceneObject*> live;
        // The reference is tested before it is followed; inactive vehicles are left out and the
        // order is kept.
        for (auto& v : vehicleRefs)
            if (v && v->ActiveInHierarchy()) live.push_back(v.Get());
        return live;
    }
    bool InitVehicle(Engine::SceneObject& vehicle, int whichInit, int, int) override {
        // Keeps only the vehicle's address and the init number; the other two arguments are
        // dropped.
        inits.emplace_back(&vehicle, whichInit);
        return true;
    }
};

} // namespace Arcade::Testing
