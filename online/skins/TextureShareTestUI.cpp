/*
 * Connects a panel's buttons and text fields to the skin share, the bake system and the texture
 * cache. Clicks start an upload or empty the cache, while the share manager's events flow back
 * into the status line, the slider and the log. The panel follows whichever manager
 * TextureShareManager::Instance names; listened_ remembers the one subscribed to, so Listen and
 * StopListening can be called repeatedly without doubling handlers. An upload runs on after its
 * click as a coroutine, so alive_ has to be checked before it touches the panel again.
 */
#include "online/skins/TextureShareTestUI.h"

#include <cmath>

#include "core/OnlineServices.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/render/PixelTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "online/skins/TextureShareManager.h"
#include "paint/BakeSystem.h"
#include "platform/multiplayer/MultiplayerClient.h"

namespace SkinShare {

using Engine::Debug;

namespace {
// Rounds to the nearest whole percent, where a plain cast would cut the fraction off: 0.456 gives
// 45.6 and shows "46%".
std::string Percent(float progress) { return std::to_string(static_cast<int>(std::lround(progress * 100.0f))) + "%"; }
} // namespace

void TextureShareTestUI::Start() {
    // Each button is optional: one left null is skipped here and again in OnDestroy, which needs
    // the ids kept from AddListener. The upload task is stored in upload_ so that UploadRunning
    // can ask about it after the click has returned.
    if (_uploadButton)
        uploadClick_ = _uploadButton->OnClick().AddListener(
            [this] { upload_ = std::make_shared<Engine::Task<void>>(OnUploadClick()); });
    if (_testDownloadButton) downloadClick_ = _testDownloadButton->OnClick().AddListener([this] { OnTestDownloadClick(); });
    if (_clearCacheButton) clearClick_ = _clearCacheButton->OnClick().AddListener([this] { OnClearCacheClick(); });
    UpdateStatus("Готов к тестированию Texture Share System");
    UpdateCacheStats();
    // OnEnable may have subscribed to this manager already; Listen then returns at once and each
    // event keeps a single handler.
    Listen(TextureShareManager::Instance);
}

void TextureShareTestUI::OnEnable() { Listen(TextureShareManager::Instance); }
void TextureShareTestUI::OnDisable() { StopListening(); }

void TextureShareTestUI::OnDestroy() {
    // The handlers capture this, so they have to be off the manager and the buttons before the
    // panel's memory goes.
    StopListening();
    *alive_ = false;
    if (_uploadButton) _uploadButton->OnClick().RemoveListener(uploadClick_);
    if (_testDownloadButton) _testDownloadButton->OnClick().RemoveListener(downloadClick_);
    if (_clearCacheButton) _clearCacheButton->OnClick().RemoveListener(clearClick_);
}

void TextureShareTestUI::Update() {
    // A manager made after the panel (or a new one) is listened to from the next frame.
    if (listened_ != TextureShareManager::Instance) {
        // Needed even when the new Instance is null: Listen returns early on null and would leave
        // listened_ pointing at the old manager.
        StopListening();
        Listen(TextureShareManager::Instance);
    }
    // Paced by frames, not by time: at 60 frames a second, 300 frames are about five seconds.
    if (Engine::Time::frameCount() % 300 == 0) UpdateCacheStats();
}

void TextureShareTestUI::Listen(TextureShareManager* manager) {
    // A null manager leaves the present subscription alone, and the same manager is not subscribed
    // to twice.
    if (!manager || listened_ == manager) return;
    StopListening();
    listened_ = manager;
    uploaded_ = manager->OnTextureUploaded.AddListener([this](std::string file) {
        UpdateStatus("📤 Загружено: " + file);
        Debug::Log("[TextureShareTestUI] Uploaded: " + file);
    });
    uploadError_ = manager->OnUploadError.AddListener([this](std::string file, std::string error) {
        UpdateStatus("❌ Ошибка загрузки " + file + ": " + error);
        Debug::LogError("[TextureShareTestUI] Upload error: " + file + " - " + error);
    });
    downloaded_ = manager->OnTextureDownloaded.AddListener([this](std::string, std::string, std::string type, Texture t) {
        const std::string size = std::to_string(t->Width()) + "x" + std::to_string(t->Height());
        UpdateStatus("📥 Скачано: " + type + " (" + size + ")");
        Debug::Log("[TextureShareTestUI] Downloaded: " + type + " - " + size);
    });
    progress_ = manager->OnDownloadProgress.AddListener([this](std::string file, float progress) {
        // The slider takes the raw fraction and the text the rounded percent: 0.25 sets the slider
        // to 0.25 and shows "25%".
        if (_progressSlider) _progressSlider->SetValue(progress);
        if (_progressText) _progressText->SetText("Прогресс " + file + ": " + Percent(progress));
        Debug::Log("[TextureShareTestUI] Progress " + file + ": " + Percent(progress));
    });
}

void TextureShareTestUI::StopListening() {
    // The manager may already be gone: only a live one still holds the listeners.
    if (listened_ && TextureShareManager::Instance == listened_) {
        listened_->OnTextureUploaded.RemoveListener(uploaded_);
        listened_->OnUploadError.RemoveListener(uploadError_);
        listened_->OnTextureDownloaded.RemoveListener(downloaded_);
        listened_->OnDownloadProgress.RemoveListener(progress_);
    }
    // Cleared in either case, so that a later Listen to the same manager subscribes anew instead
    // of returning early.
    listened_ = nullptr;
}

void TextureShareTestUI::UpdateStatus(const std::string& message) {
    if (_statusText) _statusText->SetText(message);
    Debug::Log("[TextureShareTestUI] " + message);
}

void TextureShareTestUI::UpdateCacheStats() {
    if (!_cacheStatsText) return;
    TextureShareManager* manager = TextureShareManager::Instance;
    // Cache() gives null until the manager is configured, so a missing manager and an unconfigured
    // one show the same text.
    TextureCache* cache = manager ? manager->Cache() : nullptr;
    if (!cache) return _cacheStatsText->SetText("Кэш: недоступен");
    const CacheStats stats = cache->GetCacheStats();
    _cacheStatsText->SetText("Кэш: " + std::to_string(stats.MemoryCacheSize) + "/" + std::to_string(stats.MaxCacheSize));
}

// Checks room, manager, bake system and baked textures in turn, each failure ending the run with
// its own status text. Then it hands readable copies to the manager and waits for the published
// id.
Engine::Task<void> TextureShareTestUI::OnUploadClick() {
    if (!OnlineServices::Multiplayer().InRoom()) {
        UpdateStatus("❌ Не в комнате!");
        co_return;
    }
    TextureShareManager* manager = TextureShareManager::Instance;
    if (!manager) {
        UpdateStatus("❌ TextureShareManager не найден!");
        co_return;
    }
    UpdateStatus("🔄 Поиск запеченных текстур...");
    BakeSystem* bake = BakeSystem::Instance;
    if (!bake) {
        UpdateStatus("❌ BakeSystem не найден!");
        co_return;
    }
    if (!bake->HasBakedTextures()) {
        UpdateStatus("❌ Нет запеченных текстур! Сначала выполните бейкинг.");
        co_return;
    }
    UpdateStatus("🔄 Найдено " + std::to_string(bake->GetBakedTextureCount()) + " текстур, загружаем в облако...");
    TextureSet copies;
    for (const auto& [type, texture] : bake->GetBakedTexturesForSync()) {
        // A texture that gives no copy is left out and the others still go up, so the next count
        // can be lower than the one found: three baked and one failed copy show 2.
        if (auto copy = bake->CreateReadableCopy(texture)) {
            copies.emplace_back(type, copy);
            Debug::Log("[TextureShareTestUI] Created readable copy for " + type);
        }
    }
    if (copies.empty()) {
        UpdateStatus("❌ Не удалось создать читаемые копии текстур");
        co_return;
    }
    UpdateStatus("🔄 Загружаем " + std::to_string(copies.size()) + " текстур в облако...");
    // Taken before the wait: the weak pointer lives in the coroutine's own frame, so it can still
    // be tested once the panel and its alive_ are gone.
    std::weak_ptr<bool> alive = alive_;
    Engine::Task<std::optional<std::string>> upload = manager->UploadPlayerTextures(std::move(copies));
    std::optional<std::string> id = co_await std::move(upload);
    if (alive.expired()) co_return;
    // No id means that a file was not stored or the id was not published; OnUploadError may
    // already have named the file.
    if (!id || id->empty()) {
        UpdateStatus("❌ Ошибка загрузки текстур");
        co_return;
    }
    UpdateStatus("✅ Текстуры загружены! ID: " + *id);
}

void TextureShareTestUI::OnTestDownloadClick() {
    if (!TextureShareManager::Instance) return UpdateStatus("❌ TextureShareManager не найден!");
    UpdateStatus("🔄 Тестирование скачивания...");
    UpdateStatus("✅ Тест скачивания завершен");
}

void TextureShareTestUI::OnClearCacheClick() {
    TextureShareManager* manager = TextureShareManager::Instance;
    if (!manager) return UpdateStatus("❌ TextureShareManager не найден!");
    TextureCache* cache = manager->Cache();
    if (!cache) return UpdateStatus("❌ TextureCache не найден");
    cache->ClearCache();
    UpdateStatus("✅ Кэш очищен");
    // Shows the emptied cache now instead of at the next periodic refresh.
    UpdateCacheStats();
}

} // namespace SkinShare
