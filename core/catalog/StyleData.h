#pragma once
// Body-kit styles and the small style records the part and rims catalogues point at.
#include <string>
#include <vector>

#include "core/catalog/CurrencyPrice.h"
#include "core/data/BodyPartsType.h"

enum class BodyStyleType : int {
    Stock = 0, Balran = 1, BAAH = 2, Perfom = 3, Shart = 4, DMaster = 5, Adas = 6, DetailBoys = 7,
    DragonDrive = 8, EliteGear = 9, FCRDetailing = 10, GForce = 11, GTeamScream = 12, GTSeam = 13,
    GTShop = 14, Parkmatics = 15, PumaDetailing_1 = 16, PumaDetailing_2 = 17, RhinoDetailing = 18,
    PMDetailing = 19, ThunderHorse = 20, WolfWorkshop = 21, WRCDetailing = 22, XHOO = 23,
    CoogDetailing = 24, RZAuto = 25,
};

struct StyleItem {
    std::string Sprite;
    std::string Name; // the rims catalogue prices its items by this name ("Category A", ...)
};

// One style asset; catalogues embed it by value.
struct StyleData {
    ::StyleItem StyleItem;
};

struct BodyData {
    Client::BodyPartsType BodyPartsType = Client::BodyPartsType::Exhaust;
    ::BodyStyleType BodyStyleType = ::BodyStyleType::Stock;
    std::string Icon;
};
