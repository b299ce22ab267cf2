#pragma once
// Fluent helpers: each runs an action on its first argument (maybe under a condition) and hands
// the argument back, so calls chain.
#include <type_traits>

namespace HelvarExtensions {

class BuilderSyntaxExtensions {
public:
    template <class T, class Action>
    static T& With(T& self, Action action) {
        action(self);
        return self;
    }
    // `when` may be a bool, a condition without argument (called once) or a condition on the value.
    template <class T, class Action, class Condition>
    static T& With(T& self, Action action, Condition when) {
        if (Holds(self, when)) action(self);
        return self;
    }

    // The action may take the value or nothing.
    template <class T, class Condition, class Action>
    static T& When(T& self, Condition when, Action action) {
        if (Holds(self, when)) {
            if constexpr (std::is_invocable_v<Action&, T&>) {
                action(self);
            } else {
                action();
            }
        }
        return self;
    }

    template <class Action>
    static bool IfAction(bool can, Action action) {
        if (can) action();
        return can;
    }
    template <class Action>
    static bool ElseAction(bool can, Action action) {
        if (!can) action();
        return can;
    }

private:
    template <class T, class Condition>
    static bool Holds(T& self, Condition& when) {
        if constexpr (std::is_same_v<std::decay_t<Condition>, bool>) {
            return when;
        } else if constexpr (std::is_invocable_r_v<bool, Condition&, T&>) {
            return when(self);
        } else {
            return when();
        }
    }
};

} // namespace HelvarExtensions
