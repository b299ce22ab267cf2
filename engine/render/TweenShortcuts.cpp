/*
 * Builds tweens of component properties by pairing a getter with a setter and handing both to
 * Tweens::To. Each shortcut ends in Bind, which reaches the component through a Ref and sets it as
 * the tween's target. No property is read or written at the call itself: the getter gives the
 * start value once the tween starts, and the setter then takes the interpolated values.
 */
#include "engine/render/TweenShortcuts.h"

#include "engine/core/Transform.h"
#include "engine/render/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
// Getter and setter through a handle, so a tween that outlives its component touches nothing.
template <typename C, typename V, typename Get, typename Set>
TweenHandle Bind(C& component, V end, float duration, Get get, Set set) {
    // Captured by value in both lambdas, which live on after this call returns; a captured C&
    // would dangle once the component is destroyed.
    Ref<C> ref(&component);
    // V{} is only a filler for a dead component: the setter tests the same Ref, so nothing
    // computed from it is written.
    return Tweens::To(std::function<V()>([ref, get]() -> V { return ref ? get(*ref.Get()) : V{}; }),
                      std::function<void(V)>([ref, set](V v) {
                          if (ref) set(*ref.Get(), v);
                      }),
                      end, duration)
        .SetTarget(&component);
}
} // namespace

TweenHandle DOMove(Transform& t, Vector3 end, float duration) {
    return Bind(t, end, duration, [](Transform& x) { return x.Position(); }, [](Transform& x, Vector3 v) { x.SetPosition(v); });
}
TweenHandle DOLocalMove(Transform& t, Vector3 end, float duration) {
    return Bind(t, end, duration, [](Transform& x) { return x.LocalPosition(); },
                [](Transform& x, Vector3 v) { x.SetLocalPosition(v); });
}
TweenHandle DOScale(Transform& t, Vector3 end, float duration) {
    return Bind(t, end, duration, [](Transform& x) { return x.LocalScale(); }, [](Transform& x, Vector3 v) { x.SetLocalScale(v); });
}
// Only the end is uniform: from {1, 2, 4} to 2, each axis covers its own span and all meet at {2,
// 2, 2}.
TweenHandle DOScale(Transform& t, float end, float duration) { return DOScale(t, Vector3{end, end, end}, duration); }
// Each angle runs straight between the two numbers, not the short way round: a start read as 350
// with end 10 passes 180 halfway, not 0.
TweenHandle DOLocalRotate(Transform& t, Vector3 end, float duration) {
    return Bind(t, end, duration, [](Transform& x) { return x.LocalEulerAngles(); },
                [](Transform& x, Vector3 v) { x.SetLocalEulerAngles(v); });
}
TweenHandle DOFade(CanvasGroup& g, float end, float duration) {
    return Bind(g, end, duration, [](CanvasGroup& x) { return x.Alpha(); }, [](CanvasGroup& x, float v) { x.SetAlpha(v); });
}
TweenHandle DOFade(Graphic& g, float end, float duration) {
    return Bind(g, end, duration, [](Graphic& x) { return x.GetColor().a; },
                [](Graphic& x, float v) {
                    // The colour is read again at each step and only alpha replaced, so red, green
                    // and blue set meanwhile by other code are kept.
                    Color c = x.GetColor();
                    c.a = v;
                    x.SetColor(c);
                });
}
TweenHandle DOColor(Graphic& g, Color end, float duration) {
    return Bind(g, end, duration, [](Graphic& x) { return x.GetColor(); }, [](Graphic& x, Color v) { x.SetColor(v); });
}
TweenHandle DOFillAmount(Image& i, float end, float duration) {
    return Bind(i, end, duration, [](Image& x) { return x.FillAmount(); }, [](Image& x, float v) { x.SetFillAmount(v); });
}
TweenHandle DOAnchorPos(RectTransform& r, Vector2 end, float duration) {
    return Bind(r, end, duration, [](RectTransform& x) { return x.AnchoredPosition(); },
                [](RectTransform& x, Vector2 v) { x.SetAnchoredPosition(v); });
}
TweenHandle DOSizeDelta(RectTransform& r, Vector2 end, float duration) {
    return Bind(r, end, duration, [](RectTransform& x) { return x.SizeDelta(); },
                [](RectTransform& x, Vector2 v) { x.SetSizeDelta(v); });
}

} // namespace Engine
