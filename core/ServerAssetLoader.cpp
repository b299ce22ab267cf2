/*
 * Checks for newer content catalogues, applies them and measures what is still to download.
 * CheckForUpdatesAsync collects the catalogue names and hands them to UpdateCatalogsAsync; its
 * result is true only if that second step succeeds. Each operation is awaited through a local copy
 * of its handle, and the two catalogue steps release theirs once finished. The size query's handle
 * stays stored until ReleaseHandles.
 */
#include "core/ServerAssetLoader.h"

#include <exception>

#include "engine/content/ContentSystem.h"
#include "engine/log/Debug.h"
#include "engine/log/Exceptions.h"

using Engine::OperationStatus;

ServerAssetLoader::ServerAssetLoader(Engine::ContentSystem* content)
    : _content(content ? content : Engine::ContentSystem::Current()) {
    // Without a given or a current content system construction fails, so the methods use _content
    // with no null check.
    if (!_content) throw Engine::ArgumentNullException("content");
}

Engine::Task<bool> ServerAssetLoader::CheckForUpdatesAsync() {
    std::vector<std::string> catalogs;
    try {
        _checkForUpdatesHandle = _content->CheckForCatalogUpdates();
        // The wait and the release go through this copy, so a later check that overwrites the
        // field does not change which operation is handled here.
        auto check = _checkForUpdatesHandle;
        co_await check.Task();
        if (check.IsValid() && check.Status() == OperationStatus::Succeeded && !check.Result().empty()) {
            catalogs = check.Result();
        }
        // Released once complete, as every check of this loader; the stored handle then reads invalid.
        if (check.IsValid()) _content->Release(check);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Ошибка при проверке обновлений: ") + e.what());
        co_return false;
    }
    if (catalogs.empty()) {
        Engine::Debug::Log("Нет доступных обновлений каталога или хендл недействителен.");
        co_return false;
    }
    Engine::Debug::Log("Обновления каталога доступны.");
    try {
        // Awaited inside the try, so an exception thrown during the update is logged here and the
        // method returns false.
        co_return co_await UpdateCatalogsAsync(std::move(catalogs));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Ошибка при проверке обновлений: ") + e.what());
    }
    co_return false;
}

Engine::Task<bool> ServerAssetLoader::UpdateCatalogsAsync(std::vector<std::string> catalogsToUpdate) {
    auto update = _content->UpdateCatalogs(std::move(catalogsToUpdate));
    co_await update.Task();
    // Read before the release, after which the handle can no longer be asked.
    const OperationStatus status = update.Status();
    _content->Release(update); // nothing keeps an update's handle
    if (status == OperationStatus::Succeeded) {
        Engine::Debug::Log("Каталоги успешно обновлены.");
        co_return true;
    }
    Engine::Debug::LogError("Не удалось обновить каталоги.");
    co_return false;
}

Engine::Task<std::int64_t> ServerAssetLoader::CheckDownloadSizeAsync(std::string address) {
    _downloadSizeHandle = _content->GetDownloadSizeAsync(address);
    auto query = _downloadSizeHandle;
    co_await query.Task();
    _totalDownloadSize = query.Result();
    if (_totalDownloadSize < 1)
        Engine::Debug::Log(address + " уже закеширован локально.");
    else
        Engine::Debug::Log("Общий размер загрузки для " + address + ": " + std::to_string(_totalDownloadSize) +
                           " байт.");
    co_return _totalDownloadSize;
}

void ServerAssetLoader::ReleaseHandles() {
    // The validity tests skip handles that were never started or are already released, so repeated
    // calls do nothing more.
    if (_downloadDependenciesHandle.IsValid()) _content->Release(_downloadDependenciesHandle);
    if (_downloadSizeHandle.IsValid()) _content->Release(_downloadSizeHandle);
    if (_checkForUpdatesHandle.IsValid()) _content->Release(_checkForUpdatesHandle);
}
