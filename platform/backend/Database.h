#pragma once
// The realtime JSON database of one backend client.
#include <string_view>

#include "platform/backend/DatabaseReference.h"

namespace Platform {

class CloudBackend;

class Database {
public:
    // Does not own `backend`, which owns this object.
    explicit Database(CloudBackend& backend) : backend_(backend) {}

    DatabaseReference RootReference() const { return DatabaseReference(backend_, ""); }
    DatabaseReference GetReference(std::string_view path) const { return DatabaseReference(backend_, path); }

private:
    CloudBackend& backend_;
};

} // namespace Platform
