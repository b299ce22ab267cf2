#include "core/utils/VectorExtensions.h"

namespace HelvarExtensions {

namespace {
constexpr float kRad2Deg = 57.29578f;

float AngleFrom(float dot, float sqrProduct) {
    const float denominator = Engine::Math::Sqrt(sqrProduct);
    if (denominator < 1e-15f) return 0.0f;
    return Engine::Math::Acos(Engine::Math::Clamp(dot / denominator, -1.0f, 1.0f)) * kRad2Deg;
}

template <class V>
float PathLength(const std::vector<V>& path) {
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) length += (path[i] - path[i - 1]).Magnitude();
    return length;
}
} // namespace

float Vector2Extensions::Angle(V from, V to) {
    return AngleFrom(V::Dot(from, to), from.SqrMagnitude() * to.SqrMagnitude());
}

float Vector2Extensions::GetLength(const std::vector<V>& path) { return PathLength(path); }

float Vector3Extensions::Angle(V from, V to) {
    return AngleFrom(V::Dot(from, to), from.SqrMagnitude() * to.SqrMagnitude());
}

Engine::Vector3 Vector3Extensions::Project(V vector, V normal) {
    const float sqrMag = normal.SqrMagnitude();
    if (sqrMag < Engine::Math::Epsilon) return V::zero;
    return normal * (V::Dot(vector, normal) / sqrMag);
}

Engine::Vector3 Vector3Extensions::ProjectOnPlane(V vector, V normal) {
    const float sqrMag = normal.SqrMagnitude();
    if (sqrMag < Engine::Math::Epsilon) return vector;
    return vector - normal * (V::Dot(vector, normal) / sqrMag);
}

float Vector3Extensions::GetLength(const std::vector<V>& path) { return PathLength(path); }

} // namespace HelvarExtensions
