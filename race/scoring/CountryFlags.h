#pragma once
// Data asset: the flag picture of each country, shown beside competitors' names and in the
// standings. One shared copy, loaded from the built-in resources on first use.
#include <memory>
#include <vector>

#include "race/scoring/Country.h"

namespace Engine {
struct Sprite;
}

struct Flags {
    Country country = Country::Other;
    std::shared_ptr<const Engine::Sprite> flag; // may be none
};

class CountryFlags {
public:
    std::vector<Flags> flags;

    // The shared asset "CountryFlags" of the current content system; null when there is none (the
    // next call tries again). The content system keeps the asset loaded; when the current content
    // system changes, the asset is looked up again in the new one.
    static CountryFlags* Instance();
    // Forgets the shared asset (tests, shutdown of the content system).
    static void ResetInstance();

    // The first entry of the country that has a picture; null when none has.
    std::shared_ptr<const Engine::Sprite> GetFlag(Country country) const;

private:
    static CountryFlags* _instance; // does not own; the content system holds the asset
};
