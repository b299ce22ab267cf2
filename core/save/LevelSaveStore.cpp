#include "core/save/LevelSaveStore.h"

#include <exception>
#include <string>

#include "core/save/BinarySaveSystem.h"
#include "engine/log/Debug.h"

LevelSaveStore::LevelSaveStore() : LevelSaveStore(std::make_unique<BinarySaveSystem>()) {}

LevelSaveStore::LevelSaveStore(std::unique_ptr<ISaveSystem> saveSystem) : saveSystem_(std::move(saveSystem)) {}

LevelSaveStore::~LevelSaveStore() = default;

Client::LevelSaveData* LevelSaveStore::Get() {
    if (!record_ && saveSystem_ && !unreadable_) {
        try {
            record_ = saveSystem_->Load();
        } catch (const std::exception& e) {
            // Once is enough: it stays unreadable until a new record replaces it.
            unreadable_ = true;
            Engine::Debug::LogError(std::string("[Data] The level save cannot be read: ") + e.what());
        }
    }
    return record_ ? &*record_ : nullptr;
}

Client::LevelSaveData& LevelSaveStore::Replace(Client::LevelSaveData data) {
    record_ = std::move(data);
    unreadable_ = false;
    Write();
    return *record_;
}

bool LevelSaveStore::Write() {
    if (!record_ || !saveSystem_) return false;
    try {
        saveSystem_->Save(*record_);
        return true;
    } catch (const std::exception& e) {
        // The record stays in memory; the next write tries again.
        Engine::Debug::LogError(std::string("[Data] The level save could not be written: ") + e.what());
        return false;
    }
}
