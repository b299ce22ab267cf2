#pragma once
// A reference to one text of the localisation tables (table name and entry key), as data assets
// and popup definitions hold it; the text itself is looked up in the selected locale when asked.
#include <string>

namespace Engine {

template <typename T>
class Task;

struct LocalizedText {
    std::string Table;
    std::string Entry;

    bool IsEmpty() const { return Table.empty() || Entry.empty(); }
    // The text in the selected locale, or the entry key (with a warning) when it has none.
    // An empty reference gives an empty text.
    std::string GetLocalizedText() const;
    // The same text as a task (completed when returned); main thread only.
    Task<std::string> GetLocalizedTextAsync() const;

    bool operator==(const LocalizedText&) const = default;
};

} // namespace Engine
