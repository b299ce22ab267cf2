#pragma once
// The device's native file picker and image cropper, as seams. The embedded stand-ins answer with
// a scripted file and crop the largest centred square, as a player who accepts the defaults would.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/PixelTexture.h"
#include "engine/tasks/Task.h"

class IFilePicker {
public:
    virtual ~IFilePicker() = default;
    virtual bool IsBusy() const = 0;
    // The permission answer as text ("Granted", "Denied").
    virtual std::string PermissionResult() const = 0;
    // The path of the picked file of one of `types`; nothing when the player cancels.
    virtual Engine::Task<std::optional<std::string>> PickFileAsync(std::vector<std::string> types) = 0;

    // The embedded picker unless set. Not owned.
    static IFilePicker& Current();
    static void SetCurrent(IFilePicker* picker);
};

class IImageCropper {
public:
    virtual ~IImageCropper() = default;
    // The cropped picture; null when the player cancels.
    virtual Engine::Task<std::shared_ptr<Engine::PixelTexture>> CropAsync(std::shared_ptr<Engine::PixelTexture> image) = 0;

    static IImageCropper& Current();
    static void SetCurrent(IImageCropper* cropper);
};

// Answers the next pick with NextPath (nothing: cancelled).
class ScriptedFilePicker final : public IFilePicker {
public:
    std::optional<std::string> NextPath;
    bool Busy = false;
    std::vector<std::string> LastTypes;

    bool IsBusy() const override { return Busy; }
    std::string PermissionResult() const override { return "Granted"; }
    Engine::Task<std::optional<std::string>> PickFileAsync(std::vector<std::string> types) override;
};

class CenterSquareCropper final : public IImageCropper {
public:
    bool Cancel = false;
    Engine::Task<std::shared_ptr<Engine::PixelTexture>> CropAsync(std::shared_ptr<Engine::PixelTexture> image) override;
};
