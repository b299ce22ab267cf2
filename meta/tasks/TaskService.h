#pragma once
// The task catalogue shipped as content ("catalog/TaskDatabase.json", the catalogue's JSON form)
// and the object template "TaskSystem" that carries the facade, the manager with that catalogue
// and the reset manager.
#include <optional>
#include <string>

#include "meta/tasks/TaskData.h"

namespace Engine {
class ContentRegistry;
}

class TaskService {
public:
    static constexpr const char* CatalogPath = "catalog/TaskDatabase.json";

    // Nothing, with the reason in `error`, when the file is missing or not a task list. A custom
    // action task without an action name is kept (it advances on every report without a name) but
    // logged as a warning.
    static std::optional<TaskDatabaseSO> LoadCatalog(const std::string& path, std::string* error = nullptr);

    // Registers the template "TaskSystem" over `<contentRoot>/catalog/TaskDatabase.json`. Without a
    // readable catalogue the service still comes up, with no tasks, and the reason is logged.
    static void RegisterTemplate(Engine::ContentRegistry& registry, const std::string& contentRoot);
};
