/*
 * Reads the task catalogue from JSON and registers the template that builds the task service
 * object around it. The file is read when an object is built, not at registration, so each object
 * gets its own catalogue. A failed read is logged and the components are added all the same.
 */
#include "meta/tasks/TaskService.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/format/JsonWriter.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "meta/tasks/TaskManager.h"
#include "meta/tasks/TaskResetManager.h"
#include "meta/tasks/TaskSystem.h"

std::optional<TaskDatabaseSO> TaskService::LoadCatalog(const std::string& path, std::string* error) {
    auto text = Engine::Files::ReadAllText(path);
    if (!text) {
        if (error) *error = text.Error;
        return std::nullopt;
    }
    nlohmann::ordered_json doc;
    std::string reason;
    TaskDatabaseSO database;
    // The second step runs only if the first succeeds, so the reason comes from whichever one
    // failed.
    if (!Engine::JsonWriter::TryParse(*text, doc, &reason) || !TasksFromJson(doc, database.tasks, &reason)) {
        if (error) *error = path + ": " + reason;
        return std::nullopt;
    }
    for (const TaskData& t : database.tasks)
        if (t.taskActionType == TaskActionType::CustomAction && t.customActionId.empty())
            Engine::Debug::LogWarning("[TaskManager] Task " + std::to_string(t.id) + " '" + t.title +
                                      "' is a custom action without an action name: every report without one advances it");
    return database;
}

void TaskService::RegisterTemplate(Engine::ContentRegistry& registry, const std::string& contentRoot) {
    const std::string path = Engine::Files::Combine(contentRoot, CatalogPath);
    // The builder runs after this method has returned, so it holds its own copy of the path.
    registry.RegisterTemplate("TaskSystem", [path](Engine::SceneObject& root) {
        std::string error;
        std::optional<TaskDatabaseSO> catalog = LoadCatalog(path, &error);
        if (!catalog) Engine::Debug::LogError("[TaskManager] No task catalogue: " + error);
        // The facade adds the manager and the reset manager when it is created; inside a creation
        // batch that comes later, so the manager it will find is added here. It loads when it starts.
        root.AddComponent<TaskSystem>();
        TaskManager* manager = root.GetComponent<TaskManager>();
        if (!manager) manager = &root.AddComponent<TaskManager>();
        // Must happen before the manager loads, because its active list points into this
        // catalogue.
        if (catalog) manager->SetDatabase(std::move(*catalog));
        if (!root.GetComponent<TaskResetManager>()) root.AddComponent<TaskResetManager>();
    });
}
