#pragma once
// Small queries on collections. A collection is anything with begin()/end(); "may be null" forms
// take a pointer.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/RandomSource.h"

namespace HelvarExtensions {

class CollectionsExtensions {
public:
    // Position of the first element equal to `item`; -1 when none.
    template <class Range, class T>
    static int IndexOf(const Range& collection, const T& item) {
        int index = 0;
        for (const auto& element : collection) {
            if (element == item) return index;
            ++index;
        }
        return -1;
    }

    template <class Collection>
    static bool IsNullOrEmpty(const Collection* collection) {
        return collection == nullptr || std::empty(*collection);
    }
    template <class Collection>
    static bool IsNullOrEmpty(const Collection& collection) {
        return std::empty(collection);
    }
    template <class Collection>
    static bool IsNotNullOrEmpty(const Collection* collection) {
        return !IsNullOrEmpty(collection);
    }
    template <class Collection>
    static bool IsNotNullOrEmpty(const Collection& collection) {
        return !std::empty(collection);
    }
    // Only the first element is looked at.
    template <class Range>
    static bool IsNotEmpty(const Range& sequence) {
        return std::begin(sequence) != std::end(sequence);
    }

    // Stops at the first match.
    template <class Range, class Predicate>
    static bool Exist(const Range& collection, Predicate predicate) {
        for (const auto& element : collection)
            if (predicate(element)) return true;
        return false;
    }

    // A uniformly drawn element (from the shared random source unless one is given). A null
    // sequence gives the element type's default; an empty one is an out-of-range error.
    template <class Range>
    static auto GetRandom(const Range* sequence) {
        using T = std::decay_t<decltype(*std::begin(*sequence))>;
        if (sequence == nullptr) return T{};
        return GetRandom(*sequence, Engine::Random::Source());
    }
    template <class Range>
    static auto GetRandom(const Range& sequence) {
        return GetRandom(sequence, Engine::Random::Source());
    }
    template <class Range>
    static auto GetRandom(const Range& sequence, Engine::RandomSource& random) {
        using T = std::decay_t<decltype(*std::begin(sequence))>;
        const std::vector<T> items(std::begin(sequence), std::end(sequence));
        if (items.empty()) throw std::out_of_range("Index was outside the bounds of the array.");
        return items[static_cast<std::size_t>(random.Range(0, static_cast<int>(items.size())))];
    }

    // One element; a null pointer gives an empty array, never a missing one.
    template <class T>
    static std::vector<T> AsArray(const T& instance) {
        if constexpr (std::is_pointer_v<T>) {
            if (instance == nullptr) return {};
        }
        return {instance};
    }

    template <class Array>
    static bool IsFirst(const Array&, int index) {
        return index == 0;
    }
    template <class Array>
    static bool IsLast(const Array& array, int index) {
        return static_cast<long long>(index) + 1 == static_cast<long long>(std::size(array));
    }
};

} // namespace HelvarExtensions
