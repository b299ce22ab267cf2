/*
 * Samples the car on each step and stores its sideways offset and speed under the nearest track
 * node's index in the layout's profile. Start finds the track, competitor and rigid body, then
 * creates the switch panel and hands it this recorder. RecordStep does nothing until the track,
 * its profile, the car and its body are all present. While one node stays nearest, each step
 * writes again, so the last sample stands.
 */
#include "race/scene/TrackRecorder.h"

#include "engine/content/ContentSystem.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "race/RaceCompetitor.h"
#include "race/scene/TrackRecorderPanel.h"
#include "race/track/TrackLayout.h"
#include "race/track/TrackNode.h"
#include "race/track/TrackNodeProfile.h"

namespace {
TrackNode* NodeAt(const TrackLayout* layout, int index) {
    if (!layout || index < 0 || index >= static_cast<int>(layout->nodes.size())) return nullptr;
    Engine::Transform* node = layout->nodes[static_cast<std::size_t>(index)].Get();
    return node ? node->GetComponent<TrackNode>() : nullptr;
}
} // namespace

void TrackRecorder::Start() {
    track = Engine::Object::FindInScene<TrackLayout>();
    competitor = GetComponent<RaceCompetitor>();
    rigid = GetComponent<Engine::Rigidbody>();
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    const Engine::SceneObject* panelTemplate =
        content ? content->LoadTemplate("Editor/Templates/TrackRecorderPanel") : nullptr;
    if (!panelTemplate) {
        Engine::Debug::LogWarning(
            "The template for this component(s) was not found! Please consider re-importing the Pelorun.", this);
        return;
    }
    Engine::SceneObject& panel = Engine::Object::Instantiate(*panelTemplate);
    if (TrackRecorderPanel* p = panel.GetComponentInChildren<TrackRecorderPanel>(true)) p->recorder = this;
}

float TrackRecorder::GetRacingLineForIndex(int index) const {
    const TrackNode* node = NodeAt(track.Get(), index);
    return node ? node->racingLineOffset : 0.0f;
}

float TrackRecorder::GetTargetSpeedForIndex(int index) const {
    const TrackNode* node = NodeAt(track.Get(), index);
    return node ? node->targetSpeed : 0.0f;
}

void TrackRecorder::RecordStep() {
    TrackLayout* layout = track.Get();
    RaceCompetitor* car = competitor.Get();
    Engine::Rigidbody* body = rigid.Get();
    if (!layout || !layout->profile || !car || !body) return;
    Engine::Transform* nearest = car->GetNearestNode();
    TrackNode* node = nearest ? nearest->GetComponent<TrackNode>() : nullptr;
    if (!node) return;
    // The profile is keyed by position in layout->nodes, so the node has to be found there; if it
    // is listed twice, the last position is used.
    int index = -1;
    for (std::size_t i = 0; i < layout->nodes.size(); ++i)
        if (layout->nodes[i].Get() == nearest) index = static_cast<int>(i);
    if (index < 0) return; // a node of another route: nothing to write
    TrackNodeProfile& profile = *layout->profile;
    // A new row starts from the node's current values, so recording just one of the two leaves the
    // other at its existing setting.
    if (!profile.HasIndex(index)) profile.nodeData.push_back({index, node->racingLineOffset, node->targetSpeed});
    if (recordRacingLine) {
        // In the node's local space x is the signed sideways offset, whichever way the road
        // points.
        const float x = nearest->InverseTransformPoint(GetTransform().Position()).x;
        profile.SetRacingLineForIndex(index, x);
        node->racingLineOffset = x;
    }
    // The factor 3.6 converts metres per second to kilometres per hour, so 20 is stored as 72; the
    // magnitude drops direction, so reversing also gives a positive speed.
    if (recordTargetSpeed) profile.SetTargetSpeedForIndex(index, body->Velocity().Magnitude() * 3.6f);
}
