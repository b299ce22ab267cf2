/*
 * Stores one frame per car in each recorded physics step and writes stored frames back onto the
 * same cars. Capture and ApplyFrame mirror each other, so a value added to one needs its line in
 * the other. One currentFrame indexes all the frame lists, and the first list's length stands for
 * all of them. StopRecording sets totalFrames, the limit that Playback checks.
 */
#include "race/scene/Recorder.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "race/scene/VehicleLights.h"
#include "race/vehicle/Nitro.h"
#include "race/vehicle/VehicleController.h"

RecordableObject Recorder::CreateRecordableObject(Engine::Transform& transform) {
    RecordableObject object;
    object.transform = &transform;
    object.rigidbody = transform.GetComponent<Engine::Rigidbody>();
    object.vehicleController = transform.GetComponent<Client::VehicleController>();
    object.nitro = transform.GetComponent<Client::Nitro>();
    object.vehicleLights = transform.GetComponent<Client::VehicleLights>();
    return object;
}

// Add cars before recording starts. A car added 50 steps later has a list 50 frames shorter, so
// the same index would mean a different moment.
void Recorder::AddRecordableObject(Engine::Transform& transform) {
    recordableObjects.push_back(CreateRecordableObject(transform));
}

void Recorder::StopRecording() {
    record = false;
    // The last index, not the count: 100 frames give 99.
    totalFrames = GetTotalFrames();
}

// Playback goes on from wherever currentFrame stands; a caller that wants the beginning sets it to
// 0 first.
void Recorder::StartPlayback() {
    playback = true;
    playbackSpeed = 1;
}

int Recorder::GetTotalFrames() const {
    if (recordableObjects.empty() || recordableObjects.front().frameData.empty()) return 0;
    return static_cast<int>(recordableObjects.front().frameData.size()) - 1;
}

ReplayFrameData Recorder::Capture(const RecordableObject& object) {
    ReplayFrameData frame;
    if (Engine::Transform* t = object.transform.Get()) {
        frame.position = t->Position();
        frame.rotation = t->Rotation();
    }
    if (Engine::Rigidbody* body = object.rigidbody.Get()) {
        frame.velocity = body->Velocity();
        frame.angularVelocity = body->AngularVelocity();
    }
    if (Client::VehicleController* car = object.vehicleController.Get()) {
        frame.throttle = car->throttleInput();
        frame.steer = car->steerInput();
        frame.brake = car->brakeInput();
        frame.handbrake = car->handbrakeInput();
        frame.engineRPM = car->engineRPM;
        frame.gear = car->currentGear;
    }
    if (Client::Nitro* nitro = object.nitro.Get()) {
        frame.nitroCapacity = nitro->capacity;
        frame.nitroActive = nitro->nitroActive;
    }
    if (Client::VehicleLights* lights = object.vehicleLights.Get()) frame.lightsOn = lights->headlightsOn;
    return frame;
}

void Recorder::Record() {
    // Every object gets a frame, even one whose car is gone, so all lists keep the same length.
    for (RecordableObject& object : recordableObjects) object.frameData.push_back(Capture(object));
}

bool Recorder::ApplyFrame(RecordableObject& object, int frame) const {
    // Speeds other than 1 can step past either end, so the index is checked for each object.
    if (frame < 0 || frame >= static_cast<int>(object.frameData.size())) return false;
    const ReplayFrameData& f = object.frameData[static_cast<std::size_t>(frame)];
    if (Engine::Transform* t = object.transform.Get()) t->SetPositionAndRotation(f.position, f.rotation);
    if (Engine::Rigidbody* body = object.rigidbody.Get()) {
        // At normal speed the bodies keep driving on the recorded velocities; otherwise they are placed.
        body->SetIsKinematic(playbackSpeed != 1);
        body->SetVelocity(f.velocity);
        body->SetAngularVelocity(f.angularVelocity);
    }
    if (Client::VehicleController* car = object.vehicleController.Get()) {
        car->setThrottleInput(f.throttle);
        car->setSteerInput(f.steer);
        car->setBrakeInput(f.brake);
        car->setHandbrakeInput(f.handbrake);
        car->engineRPM = f.engineRPM;
        car->currentGear = f.gear;
    }
    if (Client::Nitro* nitro = object.nitro.Get()) {
        nitro->capacity = f.nitroCapacity;
        nitro->nitroActive = f.nitroActive;
    }
    if (Client::VehicleLights* lights = object.vehicleLights.Get()) lights->headlightsOn = f.lightsOn;
    return true;
}

void Recorder::Playback() {
    // PhysicsStep still advances currentFrame after this stop, so it does not rest on the last
    // frame.
    if (currentFrame > totalFrames) {
        playback = false;
        return;
    }
    for (RecordableObject& object : recordableObjects) ApplyFrame(object, currentFrame);
}

void Recorder::Playback(RecordableObject& recordableObject) { ApplyFrame(recordableObject, currentFrame); }

void Recorder::SkipToLastFrame() {
    // Uses totalFrames as StopRecording last set it, not the current length of the lists.
    for (RecordableObject& object : recordableObjects) ApplyFrame(object, totalFrames);
}

// Records first, then plays. From frame 0, a speed of 2 applies frames 0, 2, 4 and so on; 0
// applies the same frame again, and -1 walks back.
void Recorder::PhysicsStep() {
    if (record) Record();
    if (playback) {
        Playback();
        currentFrame += playbackSpeed;
    }
}
