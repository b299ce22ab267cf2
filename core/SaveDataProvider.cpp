#include "core/SaveDataProvider.h"

#include "core/GameSession.h"
#include "core/IPaintStore.h"
#include "core/data/SaveUserData.h"
#include "core/data/SavedCarContainer.h"
#include "engine/io/Clock.h"
#include "engine/log/Debug.h"

SaveDataProvider::SaveDataProvider(GameSession& session)
    : _session(session), _paintingSystem(session.PaintingSystem) {}

Server::SaveUserData SaveDataProvider::BuildSaveUserData() {
    Client::ColorTextMap carColors;
    Client::CarPartTextMap partColors;
    Client::CarPartTextMap partMaterials;
    Client::FullCarColors catalogueColors;
    if (_paintingSystem) {
        carColors = _paintingSystem->GetSerializedCarColors();
        partColors = _paintingSystem->GetSerializedCarPartColors();
        partMaterials = _paintingSystem->GetSerializedCarPartMaterials();
        catalogueColors = _paintingSystem->GetCatalogueColors();
        _paintingSystem->SavePartColors();
        _paintingSystem->SavePartMaterials();
    } else {
        Engine::Debug::LogWarning("[SaveDataProvider] No painting system: the record carries no paint");
    }

    Server::SaveUserData data;
    data.Currency.Coins = _session.Coins();
    data.Currency.Gems = _session.Gems();
    data.Currency.Fuels = _session.Fuels();
    data.Currency.Reputations = _session.Reputations();

    auto& garage = data.Garage;
    garage.Cars.clear();
    if (auto* container = _session.SavedCarContainer()) {
        for (const auto& car : container->Cars()) {
            // Every member is a value here, so a copy is the fresh record with the same parts
            // and tuning that the saved form asks for.
            garage.Cars.push_back(car);
        }
    }
    garage.LastActiveCar = _session.SelectedCarIndex();
    garage.SelectedCarIndex = _session.CarIndex();
    garage.LastActiveRim = _session.SelectedRimsIndex();
    // Kept: a record built without it would reset the player's style choice at every save.
    garage.SelectedCarStyleIndex = _session.SelectedCarStyleIndex();
    garage.OptimizedPaint = Client::OptimizedPaintData::FromFullData(carColors, partColors, partMaterials, &catalogueColors);
    // The earlier paint forms stay empty in a record built for saving.
    garage.CarColors.Clear();
    garage.CarPartColors.Clear();
    garage.CarPartMaterials.Clear();

    if (const auto* loaded = _session.GameSessionData()) {
        data.ReputationAward = loaded->ReputationAward;
        data.DevMode = loaded->DevMode;
    }
    data.LastLoginTimestamp = Engine::Clock::UtcNow().ToUnixTimeSeconds();
    return data;
}
