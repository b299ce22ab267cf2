#pragma once
// What a database listener is told: the kind of change and the node or child it concerns.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/backend/Snapshot.h"

namespace Platform {

enum class DatabaseEventKind { ValueChanged, ChildAdded, ChildChanged, ChildRemoved };

struct DatabaseEventArgs {
    DatabaseEventKind Kind = DatabaseEventKind::ValueChanged;
    Platform::Snapshot Snapshot;        // the node (value) or the child (child events; the old child on removal)
    std::string PreviousChildName; // child events: the key before it in the listener's order, or empty
};

// Runs on the main thread.
using DatabaseEventHandler = std::function<void(const DatabaseEventArgs&)>;
using ListenerId = std::uint64_t;

} // namespace Platform
