/*
 * Turns lists of layer table entries into bit masks for the camera on the same object, once at
 * start; an empty list or an absent table leaves the camera's own mask as it was.
 */
#include "arcade/vehicles/camera/CameraMarkers.h"

#include "arcade/vehicles/car/RaceLinks.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace Arcade {

bool CamInitParams::MaskOf(const std::vector<int>& entries, int& mask) {
    const auto& layerOf = RaceLinks::Current().layerOfEntry;
    if (!layerOf) return false;
    mask = 0;
    for (int entry : entries) {
        const int layer = layerOf(entry);
        // Layers 0 and 8 give 1 + 256 = 257; a layer outside 0 to 31 has no bit and is skipped.
        if (layer >= 0 && layer < 32) mask |= 1 << layer;
    }
    return true;
}

void CamInitParams::Start() {
    Engine::Camera* camera = GetComponent<Engine::Camera>();
    if (!camera) return;
    int mask = 0;
    if (!cullingMaskList.empty() && MaskOf(cullingMaskList, mask)) camera->SetCullingMask(mask);
    if (!volumeMaskList.empty() && MaskOf(volumeMaskList, mask)) camera->SetVolumeLayerMask(mask);
}

void VehicleCamPresetTag::OnCreate() { Engine::Object::Destroy(&GetSceneObject()); }

} // namespace Arcade
