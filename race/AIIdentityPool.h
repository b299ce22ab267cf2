#pragma once
// Hands out the identities of one race's computer drivers from the scene's identity asset, each at
// most once. When the asset is missing, empty or used up, a numbered stand-in is given instead and
// the shortage is logged, so a badly filled scene still races.
#include <cstddef>
#include <vector>

#include "race/CompetitiorInformation.h"

struct AICompetitors;

namespace Engine {
class RandomSource;
}

class AIIdentityPool {
public:
    // Copies the identities; the asset may be null.
    explicit AIIdentityPool(const AICompetitors* asset);

    // A uniformly drawn identity not handed out before; "Opponent N" (N counting the draws from 1)
    // with the default country and no avatar when none is left.
    CompetitiorInformation Draw(Engine::RandomSource& random);
    std::size_t Remaining() const { return pool_.size(); }

private:
    std::vector<CompetitiorInformation> pool_;
    int draws_ = 0;
};
