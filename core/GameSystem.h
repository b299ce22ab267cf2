#pragma once
// Holds the car catalogue for every screen and installer that needs the car list. A component of
// the object template "GameSystem"; the catalogue is set on the template and never changed by code.
#include "engine/core/Component.h"

struct CarShopData;

namespace Engine {
class ContentRegistry;
class ContentSystem;
} // namespace Engine

class GameSystem : public Engine::Component {
public:
    static constexpr const char* TemplateKey = "GameSystem";
    static constexpr const char* CarDataKey = "CarShopData";

    // Not owned: the catalogue is a data asset the content system keeps for the run. Null only
    // when the catalogue could not be loaded.
    CarShopData* CarData = nullptr;

    // The template "GameSystem": one object carrying a GameSystem whose CarData is the data asset
    // "CarShopData", loaded from the content system current when the template is built.
    static void RegisterTemplate(Engine::ContentRegistry& registry);
};
