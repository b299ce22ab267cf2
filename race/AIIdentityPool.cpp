/*
 * Draws from a private copy of the asset's list, which shrinks with each identity given out, so
 * the asset stays unchanged.
 */
#include "race/AIIdentityPool.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/math/RandomSource.h"
#include "race/AICompetitors.h"

AIIdentityPool::AIIdentityPool(const AICompetitors* asset) {
    if (asset) pool_ = asset->aiCompetitors;
}

CompetitiorInformation AIIdentityPool::Draw(Engine::RandomSource& random) {
    // Counts successful draws too: with two identities, the third draw gives "Opponent 3".
    ++draws_;
    if (pool_.empty()) {
        CompetitiorInformation standIn;
        standIn.name = "Opponent " + std::to_string(draws_);
        Engine::Debug::LogError("[AICompetitors] No computer driver identity left for driver " + std::to_string(draws_) +
                                "; add identities to the scene's AICompetitors. Using \"" + standIn.name + "\".");
        return standIn;
    }
    // Indexing needs Range to exclude its upper bound.
    const int pick = random.Range(0, static_cast<int>(pool_.size()));
    CompetitiorInformation identity = std::move(pool_[static_cast<std::size_t>(pick)]);
    pool_.erase(pool_.begin() + pick);
    return identity;
}
