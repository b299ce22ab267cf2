/*
 * Resolves the value of each exposed parameter from an override or from a timed blend between
 * snapshots, and keeps the tree of groups as a flat list of paths. GetFloat returns the override
 * if there is one and otherwise asks SnapshotValue, which works out the blend from the clock on
 * each call, so no per-frame update is needed. TransitionTo freezes the present values as the
 * start of the next blend.
 */
#include "engine/render/AudioMixer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/log/Debug.h"

namespace Engine {

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    // The constructor is private, so make_shared cannot reach it. The shared_ptr must exist before
    // AddSnapshot runs, because weak_from_this is empty until then.
    std::shared_ptr<AudioMixer> mixer(new AudioMixer(std::move(name)));
    // Must be the first group added, as MasterGroup returns the front of the list.
    mixer->groups_.push_back(std::make_shared<AudioMixerGroup>("Master", "Master", mixer));
    mixer->current_ = mixer->AddSnapshot("Snapshot");
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name, const std::string& parentPath) {
    const std::string parent = parentPath.empty() ? "Master" : parentPath;
    // Parents are matched by full path, so a group below "Master/Music" needs that whole string,
    // not "Music".
    const auto found = std::find_if(groups_.begin(), groups_.end(), [&](const auto& g) { return g->Path() == parent; });
    if (found == groups_.end()) {
        Debug::LogError("[Audio] Mixer \"" + name_ + "\" has no group \"" + parent + "\" to put \"" + name + "\" under");
        return nullptr;
    }
    const std::string path = parent + "/" + name;
    for (const auto& g : groups_)
        if (g->Path() == path) return g;
    groups_.push_back(std::make_shared<AudioMixerGroup>(name, path, weak_from_this()));
    return groups_.back();
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const auto& g : groups_)
        if (g->Path().find(subPath) != std::string::npos) out.push_back(g);
    return out;
}

void AudioMixer::ExposeParameter(const std::string& name, float defaultValue) {
    // Exposing a name again replaces its default and blend start but leaves an override in force.
    Parameter& p = parameters_[name];
    p.defaultValue = defaultValue;
    p.from = defaultValue;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    it->second.overridden = true;
    it->second.value = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto it = parameters_.find(name);
    // On failure the caller's `value` is left untouched.
    if (it == parameters_.end()) return false;
    value = it->second.overridden ? it->second.value : SnapshotValue(it->first);
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    // The next read gives the blend's value at that moment, since transitions go on underneath an
    // override.
    it->second.overridden = false;
    return true;
}

std::vector<std::string> AudioMixer::ExposedParameters() const {
    std::vector<std::string> names;
    for (const auto& [name, p] : parameters_) names.push_back(name);
    return names;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(const std::string& name) {
    // Keeps names unique within the mixer, which lookup by name relies on.
    if (auto existing = FindSnapshot(name)) return existing;
    snapshots_.push_back(std::make_shared<AudioMixerSnapshot>(name, weak_from_this()));
    return snapshots_.back();
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(std::string_view name) const {
    for (const auto& s : snapshots_)
        if (s->Name() == name) return s;
    return nullptr;
}

double AudioMixer::Now() const {
    return updateMode_ == UpdateMode::UnscaledTime ? Time::realtimeSinceStartupAsDouble() : Time::timeAsDouble();
}

float AudioMixer::ValueIn(const AudioMixerSnapshot& s, const std::string& name, float fallback) {
    auto it = s.Values().find(name);
    return it == s.Values().end() ? fallback : it->second;
}

float AudioMixer::SnapshotValue(const std::string& name) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return 0.0f;
    const Parameter& p = it->second;
    // Read from the snapshot on each call, so a SetValue on the current one shows without a new
    // transition.
    const float to = current_ ? ValueIn(*current_, name, p.defaultValue) : p.defaultValue;
    // Covers a mixer that has made no transition and one made at once, and keeps the division
    // below from a zero length.
    if (transitionLength_ <= 0.0) return to;
    const double f = (Now() - transitionStart_) / transitionLength_;
    if (f >= 1.0) return to;
    if (f <= 0.0) return p.from;
    // Linear: from -20 to 0, one second into a four second blend, f is 0.25 and the result -15.
    return p.from + (to - p.from) * static_cast<float>(f);
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    auto target = FindSnapshot(snapshot.Name());
    // The address is compared as well as the name, so a snapshot of another mixer that shares the
    // name is refused.
    if (!target || target.get() != &snapshot) {
        Debug::LogError("[Audio] Snapshot \"" + snapshot.Name() + "\" is not a snapshot of mixer \"" + name_ + "\"");
        return;
    }
    // A transition that is under way goes on from where it is now.
    for (auto& [name, p] : parameters_) p.from = SnapshotValue(name);
    // Changed only after the loop above, because SnapshotValue still needs the old target, start
    // and length to find where each parameter stands.
    current_ = target;
    transitionStart_ = Now();
    transitionLength_ = seconds > 0.0f ? seconds : 0.0;
}

bool AudioMixer::IsTransitioning() const {
    return transitionLength_ > 0.0 && Now() - transitionStart_ < transitionLength_;
}

} // namespace Engine
