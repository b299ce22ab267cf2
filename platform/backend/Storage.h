#pragma once
// The file storage of one backend client: one bucket, addressed by path or by its "bucket://" address.
#include <string_view>

#include "platform/backend/StorageReference.h"

namespace Platform {

class CloudBackend;

class Storage {
public:
    // Does not own `backend`, which owns this object.
    explicit Storage(CloudBackend& backend) : backend_(backend) {}

    StorageReference RootReference() const { return StorageReference(backend_, ""); }
    StorageReference GetReference(std::string_view path) const { return StorageReference(backend_, path); }
    // "bucket://<bucket>" or "bucket://<bucket>/<path>" of this backend's bucket; any other address gives
    // a reference whose requests fail with InvalidPath.
    StorageReference ReferenceFromAddress(std::string_view url) const;

private:
    CloudBackend& backend_;
};

} // namespace Platform
