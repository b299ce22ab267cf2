#pragma once
// Sequence helpers in the style of query operators.
#include <algorithm>
#include <iterator>
#include <type_traits>
#include <vector>

namespace HelvarExtensions {

class LinqExtensions {
public:
    template <class Range>
    static bool IsEmpty(const Range& sequence) {
        return std::begin(sequence) == std::end(sequence);
    }

    template <class T>
    static std::vector<T> Yield(const T& item) {
        return {item};
    }

    // Set difference with one item: the distinct elements in order of first occurrence, without
    // `item`. Duplicates are dropped too.
    template <class Range, class T>
    static auto Except(const Range& list, const T& item) {
        using E = std::decay_t<decltype(*std::begin(list))>;
        std::vector<E> result;
        for (const auto& element : list) {
            if (element == item) continue;
            if (std::find(result.begin(), result.end(), element) != result.end()) continue;
            result.push_back(element);
        }
        return result;
    }
};

} // namespace HelvarExtensions
