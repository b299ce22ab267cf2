#pragma once
// The part-type tiles of the body-kit and paint screens.
#include <string>
#include <vector>

#include "core/data/BodyPartsType.h"

struct DetailItem {
    std::string Sprite;
    std::string Name; // a key of the localisation table "MainMenu"
    Client::BodyPartsType Type = Client::BodyPartsType::Exhaust;
};

struct DetailData {
    std::vector<DetailItem> Items;
};
