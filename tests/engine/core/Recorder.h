#pragma once
// A component that writes each lifecycle callback it receives into a shared event list.
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace Engine::Testing {

using EventLog = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(EventLog& log, std::string label) : log_(&log), label_(std::move(label)) {}

    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void PhysicsStep() override {
        if (notePhysicsStep) Note("PhysicsStep");
    }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnPause(bool paused) override { Note(paused ? "Pause:true" : "Pause:false"); }
    void OnQuit() override { Note("Quit"); }

    // Off by default: whether a frame has a physics step depends on the time carried over.
    bool notePhysicsStep = false;
    const std::string& Label() const { return label_; }
    void Note(const std::string& what) { log_->push_back(label_ + "." + what); }

private:
    EventLog* log_; // does not own; the test's list outlives the world
    std::string label_;
};

// Events of the list that start with `label + "."`, without the label.
inline std::vector<std::string> EventsOf(const EventLog& log, const std::string& label) {
    std::vector<std::string> events;
    for (const std::string& e : log)
        if (e.rfind(label + ".", 0) == 0) events.push_back(e.substr(label.size() + 1));
    return events;
}

} // namespace Engine::Testing
