/*
 * Runs a two-phase cycle from Tick: a burn that counts _currentNitroTimer down, and otherwise a
 * wait followed by regeneration that counts _regenerateTime up. InitializeCar must come first,
 * because without a car there is no add-on to regenerate from. The nitro item's NitroStarted event
 * reaches OnNitroStarted, which only sets the timer and a flag; the next Tick does the burning.
 * Both phases write the add-on's amount, and Tick ends by passing that value on to the gauge.
 */
#include "race/ai/NitroSystem.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/CarEngine.h"
#include "platform/vehiclekit/KitSettings.h"
#include "platform/vehiclekit/Nitrous.h"
#include "race/ai/NitroItem.h"

using Platform::VehicleKit::KitSettings;

// Sets the level before CountCheck, which derives the maximum from it. Charges and timers keep
// their values, so a new car does not start a new count.
void NitroSystem::InitializeCar(Platform::VehicleKit::CarController* car, float nitroLevel, INitroFlames* flames) {
    _carController = car;
    _exhaustFlames = flames;
    nitroLevel_ = nitroLevel;
    Platform::VehicleKit::Nitrous* nitrous = CarNitrous();
    if (NitroItem* item = _nitroItem.Get()) item->GetSceneObject().SetActive(nitrous != nullptr);
    if (!nitrous) return;
    nitrous->manageAmount = false; // the charges are counted here
    CountCheck();
}

Platform::VehicleKit::Nitrous* NitroSystem::CarNitrous() const {
    Platform::VehicleKit::CarController* car = _carController.Get();
    return car ? car->GetNitrous() : nullptr;
}

float NitroSystem::RegenerationSeconds() const {
    Platform::VehicleKit::Nitrous* n = CarNitrous();
    return n ? n->RegenerationSeconds() : 0.0f;
}

void NitroSystem::CountCheck() {
    // The cast drops the fraction, so a level of 2.9 gives 2 charges; a negative level gives none.
    _maxNitro = static_cast<int>(nitroLevel_);
    if (_maxNitro < 0) _maxNitro = 0;
    if (Engine::Text* label = _nitroCountLabel.Get()) label->SetText(std::to_string(_nitroCount));
    Engine::Debug::Log("We have " + std::to_string(_maxNitro) + " nitros", this);
    for (int i = 0; i < _maxNitro && i < static_cast<int>(_nitrosInSpeedometer.size()); ++i) {
        Engine::Image* icon = _nitrosInSpeedometer[static_cast<std::size_t>(i)].Get();
        if (!icon) continue;
        icon->GetSceneObject().SetActive(true);
        Engine::Color c = icon->GetColor();
        c.a = 0.3f;
        icon->SetColor(c);
    }
}

void NitroSystem::Trigger(std::string_view name) {
    if (_animator) _animator->SetTrigger(name);
}

// The listener captures this, so it has to be removed again in OnDisable. An id of 0 means nothing
// is registered.
void NitroSystem::OnEnable() {
    if (NitroItem* item = _nitroItem.Get())
        listener_ = item->NitroStarted.AddListener([this](float fill) { OnNitroStarted(fill); });
}

void NitroSystem::OnDisable() {
    if (NitroItem* item = _nitroItem.Get(); item && listener_) item->NitroStarted.RemoveListener(listener_);
    listener_ = 0;
}

void NitroSystem::OnNitroStarted(float /*fill*/) {
    // The first burn lasts the share of a charge the gauge has filled. Right after a charge was added
    // the progress is back at 0 although a whole charge is waiting: burn that charge in full rather
    // than spending it in no time; likewise when the add-on cannot regenerate (no time to divide by).
    float regeneration = RegenerationSeconds();
    float share = regeneration > 0.0f ? _regenerateTime / regeneration : 1.0f;
    if (share <= 0.0f || share > 1.0f) share = 1.0f;
    // With 4 of 10 regeneration seconds done and a 3 second burn, the share is 0.4 and the first
    // charge lasts 1.2 seconds.
    _currentNitroTimer = share * _timeForActiveNitro;
    Trigger("Click");
    if (NitroItem* item = _nitroItem.Get()) item->DisableNitro();
    _isNitroStarted = true;
}

void NitroSystem::Update() { Tick(Engine::Time::deltaTime()); }

void NitroSystem::Tick(float dt) {
    Platform::VehicleKit::Nitrous* nitrous = CarNitrous();
    // The flag alone is not enough: a start without a charge falls through to the wait and
    // regeneration below.
    if (_isNitroStarted && _nitroCount > 0) {
        KitSettings::SetMobileNitroPressed(true);
        _currentNitroTimer -= dt;
        if (nitrous) {
            nitrous->amount = _timeForActiveNitro > 0.0f ? _currentNitroTimer / _timeForActiveNitro : 0.0f;
            if (Platform::VehicleKit::CarController* car = _carController.Get())
                if (auto* engine = car->GetEngine()) engine->torqueMultiplier = nitrous->torqueMultiplier;
        }
        if (_exhaustFlames) _exhaustFlames->Show();
        if (_currentNitroTimer <= 0.0f) {
            _nitroCount -= 1;
            CountCheck();
            // Only the last charge ends the burn and restarts the wait. Earlier ones refill the
            // timer, so one press burns the whole stock.
            if (_nitroCount <= 0) {
                _isNitroStarted = false;
                if (_exhaustFlames) _exhaustFlames->Hide();
                _regenerateDelay = 0.0f;
                KitSettings::SetMobileNitroPressed(false);
                _regenerateTime = 0.0f;
                Trigger("Idle");
            } else {
                _currentNitroTimer = _timeForActiveNitro;
            }
        }
    } else if (_regenerateDelay < _regenerateDelayTimer) {
        _regenerateDelay += dt;
    } else if (nitrous) {
        float regeneration = RegenerationSeconds();
        // Progress starts at 0, so passing this test means the regeneration time is positive and
        // the division below is valid.
        if (_regenerateTime < regeneration) {
            // Cancels a start that came with no charge to burn; otherwise the burn would begin by
            // itself once a charge was ready.
            _isNitroStarted = false;
            _regenerateTime += dt;
            nitrous->amount = _regenerateTime / regeneration;
        }
        // At the maximum the progress is not reset, so the gauge stays full until the next burn.
        if (_regenerateTime >= regeneration && _nitroCount < _maxNitro) {
            _regenerateTime = 0.0f;
            // The count before the increment is the index of the new charge's icon: going from 1
            // to 2 charges lights icon 1. Either list may be shorter than the number of charges.
            if (_nitroCount < static_cast<int>(_nitrosInSpeedometer.size())) {
                if (_nitroCount < static_cast<int>(_iconAnimators.size()) && _iconAnimators[static_cast<std::size_t>(_nitroCount)])
                    _iconAnimators[static_cast<std::size_t>(_nitroCount)]->SetTrigger("Activate");
                if (Engine::Image* icon = _nitrosInSpeedometer[static_cast<std::size_t>(_nitroCount)].Get()) {
                    Engine::Color c = icon->GetColor();
                    c.a = 1.0f;
                    icon->SetColor(c);
                }
            }
            _nitroCount += 1;
            Trigger("Activate");
            if (Engine::Text* label = _nitroCountLabel.Get()) label->SetText(std::to_string(_nitroCount));
        }
    }
    NitroItem* item = _nitroItem.Get();
    if (_nitroCount <= 0) {
        if (item) item->DisableNitro();
        Trigger("Idle");
    } else if (item) {
        item->EnableNitro();
    }
    if (item && nitrous) item->ChangeFill(nitrous->amount);
}
