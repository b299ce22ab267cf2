/*
 * Turns a popup definition's key into text references and, for the asynchronous calls, loads the
 * text and hands it to a callback.
 */
#include "ui/PopupLabelResolver.h"

#include "core/catalog/PopupData.h"
#include "engine/tasks/Task.h"

namespace {

// Both parameters are taken by value, so they live in the coroutine while it waits. If the load
// throws, the callback isn't called.
Engine::Task<void> Deliver(Engine::Task<std::string> text, std::function<void(const std::string&)> callback) {
    std::string value = co_await text;
    if (callback) callback(value);
}

// Returns without waiting for the text; the task is let go, so the callback is the only way to get
// the result.
void LoadAndDeliver(const Engine::LocalizedText& reference, std::function<void(const std::string&)> callback) {
    Deliver(reference.GetLocalizedTextAsync(), std::move(callback)).Forget();
}

} // namespace

Engine::LocalizedText PopupLabelResolver::GetTitle(const PopupDefinition& definition) {
    // A key of "sale" gives the entry "popup.sale.title".
    return {TableName, "popup." + definition.Key + ".title"};
}

Engine::LocalizedText PopupLabelResolver::GetDescription(const PopupDefinition& definition) {
    return {TableName, "popup." + definition.Key + ".desc"};
}

void PopupLabelResolver::GetTitleAsync(const PopupDefinition& definition,
                                       std::function<void(const std::string&)> callback) {
    LoadAndDeliver(GetTitle(definition), std::move(callback));
}

void PopupLabelResolver::GetDescAsync(const PopupDefinition& definition,
                                      std::function<void(const std::string&)> callback) {
    LoadAndDeliver(GetDescription(definition), std::move(callback));
}
