#pragma once
// The skin share as the game's scenes carry it: the share manager and the car-skin component on
// one object, configured from where the composition root says skins are stored for this device
// (the data folder's store, or an S3-compatible store through addresses the backend signs).
// Without such a store a scene carries no skin share, and the bake's hand-over says it cannot
// upload.
//
//   SkinShare::SetDeviceSettings([&] { return settings; });   // the composition root
//   SkinShare::AddSkinShare(sceneRoot, *SkinShare::DeviceSettings());
#include <functional>
#include <optional>

#include "online/skins/TextureShareManager.h"

namespace Engine {
class SceneObject;
}

namespace SkinShare {

// The device's skin store settings, or nullopt when it shares no skins; an empty source clears it.
void SetDeviceSettings(std::function<std::optional<SkinShareSettings>()> source);
std::optional<SkinShareSettings> DeviceSettings();

// A "TextureShare" object under `parent` with a configured manager and the car-skin component.
// Null when another manager is the active one (it stays, as a second one gives way to it).
TextureShareManager* AddSkinShare(Engine::SceneObject& parent, const SkinShareSettings& settings,
                                  Platform::MultiplayerClient* client = nullptr);

} // namespace SkinShare
