#pragma once
// Ready-made tweens of engine state. Each is targeted at the component it moves, so it dies quietly
// with it, and Tweens::Kill(&component) stops it.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/TweenHandle.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Transform;

TweenHandle DOMove(Transform& transform, Vector3 endValue, float duration);
TweenHandle DOLocalMove(Transform& transform, Vector3 endValue, float duration);
TweenHandle DOScale(Transform& transform, Vector3 endValue, float duration);
TweenHandle DOScale(Transform& transform, float endValue, float duration);
// Local Euler angles in degrees, interpolated per axis.
TweenHandle DOLocalRotate(Transform& transform, Vector3 endEuler, float duration);
TweenHandle DOFade(CanvasGroup& group, float endAlpha, float duration);
TweenHandle DOFade(Graphic& graphic, float endAlpha, float duration);
TweenHandle DOColor(Graphic& graphic, Color endValue, float duration);
TweenHandle DOFillAmount(Image& image, float endValue, float duration);
TweenHandle DOAnchorPos(RectTransform& rect, Vector2 endValue, float duration);
TweenHandle DOSizeDelta(RectTransform& rect, Vector2 endValue, float duration);

} // namespace Engine
