#pragma once
// Easing curves of the tweens. Every curve starts exactly at 0 and ends exactly at 1; Back and
// Elastic overshoot in between.
namespace Engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

class Easing {
public:
    // `t` is the fraction of the tween's time, clamped to 0..1.
    static float Evaluate(Ease ease, float t);
};

} // namespace Engine
