#include "engine/math/Random.h"

namespace Engine {

RandomSource& Random::Source() {
    // A fixed seed until someone calls InitState: runs are reproducible by default.
    static RandomSource source(0);
    return source;
}

} // namespace Engine
