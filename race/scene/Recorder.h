#pragma once
// Records cars once per physics step and plays the frames back onto them, one frame per step at
// `playbackSpeed` frames per step (0 paused, negative backwards). Frame indexes outside what an object
// holds are never read: such a step leaves that object alone.
#include <vector>

#include "engine/core/Component.h"
#include "race/scene/RecordableObject.h"

class Recorder : public Engine::Component {
public:
    Recorder() = default;
    Recorder(const Recorder&) = default;

    std::vector<RecordableObject> recordableObjects;
    bool record = false;
    bool playback = false;
    int currentFrame = 0;  // the frame applied next
    int totalFrames = 0;   // the last playable frame
    int playbackSpeed = 1; // frames per physics step

    void AddRecordableObject(Engine::Transform& transform);
    static RecordableObject CreateRecordableObject(Engine::Transform& transform);
    void StartRecording() { record = true; }
    void StopRecording();
    void StartPlayback();
    void StopPlayback() { playback = false; }
    // Frames of the first object minus one; 0 without objects or frames.
    int GetTotalFrames() const;
    int GetCurrentFrame() const { return currentFrame; }
    void Record();
    void Playback();
    void Playback(RecordableObject& recordableObject);
    void SkipToLastFrame();

    static ReplayFrameData Capture(const RecordableObject& object);
    // False (nothing applied) when the object holds no frame `frame`.
    bool ApplyFrame(RecordableObject& object, int frame) const;

protected:
    // The physics step: record, then play one frame and advance.
    void PhysicsStep() override;
};
