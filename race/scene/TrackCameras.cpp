/*
 * Collects the group's virtual cameras afresh on each call, keeping no list.
 */
#include "race/scene/TrackCameras.h"

#include "engine/render/VirtualCamera.h"

std::vector<Engine::VirtualCamera*> TrackCameras::GetVirtualTrackCameras() const {
    return GetComponentsInChildren<Engine::VirtualCamera>(false);
}
