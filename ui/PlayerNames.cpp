#include "ui/PlayerNames.h"

#include "engine/math/Random.h"

namespace PlayerNames {

std::string Generate() { return "Player" + std::to_string(Engine::Random::Range(10000, 99999)); }

std::string OrGenerated(const std::string& displayName) {
    if (displayName.find_first_not_of(" \t\r\n") != std::string::npos) return displayName;
    static const std::string generated = Generate();
    return generated;
}

} // namespace PlayerNames
