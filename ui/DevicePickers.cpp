/*
 * Resolves each service to the object set by SetCurrent or, when that is null, to an embedded one
 * built on first use. The embedded services have their answer ready before they return the task.
 */
#include "ui/DevicePickers.h"

#include <algorithm>

namespace {

// Whoever sets one of these must set null before destroying it, or Current would return a dangling
// reference.
IFilePicker* currentPicker = nullptr;
IImageCropper* currentCropper = nullptr;

} // namespace

IFilePicker& IFilePicker::Current() {
    static ScriptedFilePicker embedded;
    return currentPicker ? *currentPicker : embedded;
}
void IFilePicker::SetCurrent(IFilePicker* picker) { currentPicker = picker; }

IImageCropper& IImageCropper::Current() {
    static CenterSquareCropper embedded;
    return currentCropper ? *currentCropper : embedded;
}
void IImageCropper::SetCurrent(IImageCropper* cropper) { currentCropper = cropper; }

Engine::Task<std::optional<std::string>> ScriptedFilePicker::PickFileAsync(std::vector<std::string> types) {
    LastTypes = std::move(types);
    // NextPath is not cleared, so later picks repeat the answer until it is changed.
    return Engine::Task<std::optional<std::string>>::FromResult(NextPath);
}

Engine::Task<std::shared_ptr<Engine::PixelTexture>> CenterSquareCropper::CropAsync(std::shared_ptr<Engine::PixelTexture> image) {
    if (Cancel || !image) return Engine::Task<std::shared_ptr<Engine::PixelTexture>>::FromResult(nullptr);
    const int side = std::min(image->Width(), image->Height());
    // A 101 by 60 image gives side 60, x 20 and y 0; the odd column is left on the right.
    const int x = (image->Width() - side) / 2, y = (image->Height() - side) / 2;
    auto cropped = Engine::PixelTexture::Create(side, side, "Cropped");
    cropped->SetPixels(image->GetPixels(x, y, side, side));
    return Engine::Task<std::shared_ptr<Engine::PixelTexture>>::FromResult(cropped);
}
