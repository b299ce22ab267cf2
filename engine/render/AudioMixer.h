#pragma once
// A mixer: groups, exposed float parameters (levels in decibels and the like) and snapshots.
//
// A parameter's value comes from the snapshots (blended during a transition) until game code sets it
// with SetFloat; from then on it holds the value set, whatever the snapshots do, until ClearFloat.
// Transitions run on scaled time, or on unscaled time with UpdateMode::UnscaledTime. Made through
// Create, as groups and snapshots keep a weak link back.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AudioMixerGroup.h"
#include "engine/render/AudioMixerSnapshot.h"

namespace Engine {

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    // A mixer with its "Master" group and a "Snapshot" snapshot, which is current.
    static std::shared_ptr<AudioMixer> Create(std::string name);

    const std::string& Name() const { return name_; }
    UpdateMode GetUpdateMode() const { return updateMode_; }
    void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }

    // --- groups ---
    // A group under the group at `parentPath` ("Master" when empty); the existing one when the
    // path is taken; null (with an error) when the parent does not exist.
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name, const std::string& parentPath = "Master");
    // Groups whose path contains `subPath` (every group for an empty one), in the order made.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;
    const std::shared_ptr<AudioMixerGroup>& MasterGroup() const { return groups_.front(); }

    // --- exposed parameters ---
    void ExposeParameter(const std::string& name, float defaultValue);
    // False when no parameter of that name is exposed.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    // Hands the parameter back to the snapshots; false when it is not exposed.
    bool ClearFloat(std::string_view name);
    std::vector<std::string> ExposedParameters() const;

    // --- snapshots ---
    std::shared_ptr<AudioMixerSnapshot> AddSnapshot(const std::string& name);
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(std::string_view name) const;
    // The snapshot of the last transition (the one blended towards while it runs).
    std::shared_ptr<AudioMixerSnapshot> CurrentSnapshot() const { return current_; }
    void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
    bool IsTransitioning() const;

private:
    explicit AudioMixer(std::string name) : name_(std::move(name)) {}
    double Now() const;
    // The snapshots' value of `name` at this moment.
    float SnapshotValue(const std::string& name) const;
    static float ValueIn(const AudioMixerSnapshot& s, const std::string& name, float fallback);

    struct Parameter {
        float defaultValue = 0.0f;
        bool overridden = false;
        float value = 0.0f; // while overridden
        float from = 0.0f;  // the blend's start value
    };

    std::string name_;
    UpdateMode updateMode_ = UpdateMode::Normal;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, Parameter, std::less<>> parameters_;
    std::vector<std::shared_ptr<AudioMixerSnapshot>> snapshots_;
    std::shared_ptr<AudioMixerSnapshot> current_;
    double transitionStart_ = 0.0;
    double transitionLength_ = 0.0;
};

} // namespace Engine
