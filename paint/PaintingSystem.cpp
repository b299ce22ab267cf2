#include "paint/PaintingSystem.h"

#include "core/GameSession.h"
#include "core/data/ColorUtils.h"
#include "core/data/SaveUserData.h"

namespace {

using Utils::ColorUtils::ColorUtils;

Server::SaveUserData* SessionRecord() {
    auto* session = GameSession::Instance();
    return session ? session->GameSessionData() : nullptr;
}

} // namespace

void PaintingSystem::Initialize() {
    carColors_.Clear();
    carPartColors_.Clear();
    carPartMaterials_.Clear();
    auto* record = SessionRecord();
    if (!record) return;
    for (const auto& car : record->Garage.Cars) {
        carColors_.Set(car.CarIndex, Engine::Color::white);
        auto& colours = carPartColors_[car.CarIndex];
        auto& materials = carPartMaterials_[car.CarIndex];
        for (auto type : Client::AllBodyPartsTypes) {
            colours.Set(type, Engine::Color::white);
            materials.Set(type, Client::OptimizedPaintData::DefaultMaterial);
        }
    }
}

void PaintingSystem::ApplySerializedColors(const Client::FullCarColors& colors) {
    for (const auto& [car, colour] : colors) carColors_.Set(car, colour);
    if (auto* record = SessionRecord())
        for (const auto& [car, colour] : carColors_) record->Garage.CarColors.Set(car, ColorUtils::ColorToString(colour));
}

void PaintingSystem::ApplySerializedPartColors(const Client::FullCarPartColors& partColors) {
    for (const auto& [car, parts] : partColors) carPartColors_.Set(car, parts);
    SavePartColors();
}

void PaintingSystem::ApplySerializedPartMaterials(const Client::FullCarPartMaterials& partMaterials) {
    for (const auto& [car, parts] : partMaterials) carPartMaterials_.Set(car, parts);
    SavePartMaterials();
}

Client::ColorTextMap PaintingSystem::GetSerializedCarColors() const {
    Client::ColorTextMap out;
    for (const auto& [car, colour] : carColors_) out.Set(car, ColorUtils::ColorToString(colour));
    return out;
}

Client::CarPartTextMap PaintingSystem::GetSerializedCarPartColors() const {
    Client::CarPartTextMap out;
    for (const auto& [car, parts] : carPartColors_) {
        auto& texts = out[car];
        for (const auto& [type, colour] : parts) texts.Set(type, ColorUtils::ColorToString(colour));
    }
    return out;
}

Client::CarPartTextMap PaintingSystem::GetSerializedCarPartMaterials() const {
    Client::CarPartTextMap out;
    for (const auto& [car, parts] : carPartMaterials_) {
        auto& texts = out[car];
        for (const auto& [type, material] : parts) texts.Set(type, material);
    }
    return out;
}

void PaintingSystem::SavePartColors() const {
    if (auto* record = SessionRecord()) record->Garage.CarPartColors = GetSerializedCarPartColors();
}

void PaintingSystem::SavePartMaterials() const {
    if (auto* record = SessionRecord()) record->Garage.CarPartMaterials = GetSerializedCarPartMaterials();
}
