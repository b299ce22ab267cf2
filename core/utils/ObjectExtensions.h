#pragma once
// Null fallback for pointers.
namespace HelvarExtensions {

class ObjectExtensions {
public:
    // A plain pointer test: an engine object that was destroyed but is still pointed at counts as
    // present.
    template <class T>
    static T* IfNull(T* value, T* newValue) {
        return value != nullptr ? value : newValue;
    }
};

} // namespace HelvarExtensions
