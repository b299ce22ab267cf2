#include "ui/PlayerNames.h"

#include "engine/math/Random.h"

namespace PlayerNames {

namespace {
Claim& CurrentClaim() {
    static Claim claim;
    return claim;
}
std::string Draw() { return "Player" + std::to_string(Engine::Random::Range(10000, 99999)); }
} // namespace

std::string Generate() {
    std::string name = Draw();
    const Claim& claim = CurrentClaim();
    if (!claim) return name;
    // Ninety thousand names: a free one comes within a few draws unless the server is gone,
    // when the last draw is taken as it is.
    for (int attempt = 0; attempt < 64 && !claim(name); ++attempt) name = Draw();
    return name;
}

std::string OrGenerated(const std::string& displayName) {
    if (displayName.find_first_not_of(" \t\r\n") != std::string::npos) return displayName;
    static const std::string generated = Generate();
    return generated;
}

void SetClaim(Claim claim) { CurrentClaim() = std::move(claim); }

} // namespace PlayerNames
