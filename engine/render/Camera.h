#pragma once
// A camera's settings as game code reads and writes them; nothing is rendered.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace Engine {

class RenderTexture;

class Camera : public Component {
public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    // The first enabled camera tagged "MainCamera" of an active object, null when none.
    static Camera* Main();
    // Enabled cameras of active objects, by depth (lowest first), then in the order they were enabled.
    static std::vector<Camera*> AllCameras();

    // Degrees, vertical; clamped to 1e-5..179.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float value) { near_ = value; }
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float value) { far_ = value; }
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    int CullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    // The layers whose post-processing volumes affect this camera.
    int VolumeLayerMask() const { return volumeLayerMask_; }
    void SetVolumeLayerMask(int mask) { volumeLayerMask_ = mask; }
    ClearFlags GetClearFlags() const { return clearFlags_; }
    void SetClearFlags(ClearFlags flags) { clearFlags_ = flags; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float value) { orthographicSize_ = value; }
    // Width over height; 0 until set, which follows the screen.
    float Aspect() const { return aspect_; }
    void SetAspect(float value) { aspect_ = value; }
    bool AllowHDR() const { return allowHDR_; }
    void SetAllowHDR(bool value) { allowHDR_ = value; }
    bool AllowMSAA() const { return allowMSAA_; }
    void SetAllowMSAA(bool value) { allowMSAA_ = value; }
    // Viewport in 0..1 screen units.
    Rect ViewportRect() const { return rect_; }
    void SetViewportRect(Rect rect) { rect_ = rect; }
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }

    void OnEnable() override;

private:
    std::shared_ptr<RenderTexture> target_; // shared with whoever reads the picture
    Rect rect_{0, 0, 1, 1};
    Color background_{0.19f, 0.30f, 0.47f, 0.0f};
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    float orthographicSize_ = 5.0f;
    float aspect_ = 0.0f;
    int cullingMask_ = -1;
    int volumeLayerMask_ = 1;
    ClearFlags clearFlags_ = ClearFlags::Skybox;
    bool orthographic_ = false;
    bool allowHDR_ = true;
    bool allowMSAA_ = true;
    std::uint64_t enabledOrder_ = 0;
};

} // namespace Engine
