/*
 * Picks the content folder in two steps: CurrentContentSearch gathers the candidates from the
 * process, and FindContent tests them in order and returns a root or an error. FindContent does
 * not read the environment itself, so it works on any ContentSearch it is given.
 */
#include "app/lib/ContentLocation.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/catalog/CatalogLoader.h"
#include "engine/io/Files.h"

#ifndef VANTOR_CONTENT_DIR
#define VANTOR_CONTENT_DIR ""
#endif

namespace Vantor {

namespace {

bool HoldsContent(const std::string& folder) {
    return Engine::Files::Exists(Engine::Files::Combine(folder, CatalogLoader::IndexPath));
}

} // namespace

ContentLocation FindContent(const ContentSearch& search) {
    // A bad override ends the search with an error instead of falling back to another folder.
    if (!search.overrideRoot.empty()) {
        if (Engine::Files::DirectoryExists(search.overrideRoot)) return {search.overrideRoot, {}};
        return {{}, "VANTOR_CONTENT_ROOT names no folder: " + search.overrideRoot};
    }
    std::string looked;
    auto consider = [&](const std::string& folder) {
        // Empty candidates stay out of the list, so with none at all the error says "no place".
        if (folder.empty()) return false;
        if (HoldsContent(folder)) return true;
        looked += (looked.empty() ? "" : ", ") + folder;
        return false;
    };
    if (!search.executable.empty()) {
        const std::string beside =
            Engine::Files::Combine(Engine::Files::GetDirectoryName(search.executable), "content");
        if (consider(beside)) return {beside, {}};
    }
    if (consider(search.configured)) return {search.configured, {}};
    return {{}, "No content folder (looked in " + (looked.empty() ? std::string("no place") : looked) +
                    "); set VANTOR_CONTENT_ROOT to the game's content folder"};
}

ContentSearch CurrentContentSearch() {
    ContentSearch search;
    if (const char* root = std::getenv("VANTOR_CONTENT_ROOT"); root) search.overrideRoot = root;
    std::error_code ec;
    // On failure ec is set instead of an exception thrown, executable stays empty and the folder
    // beside it is not tried.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) search.executable = self.string();
    search.configured = VANTOR_CONTENT_DIR;
    return search;
}

} // namespace Vantor
