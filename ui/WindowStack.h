#pragma once
// What the five window stacks share: an ordered list of windows set in the scene (the first entry is
// the home window), the window shown now and the one shown before it. A one-level history, not a
// real stack: neither reference is ever cleared by the stack, and "back" returns either home or to
// that one previous window.
//
// TView is the stack's kind of window (BaseWindowView, BaseSidePanelView or BaseSettingView): it
// has Open, OpenImmediately, Close and CloseImmediately. Windows are held by handle, so a window
// destroyed with its scene reads as absent. Main thread only.
#include <string>
#include <typeinfo>
#include <vector>

#include "core/utils/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/log/Debug.h"

template <typename TView>
class WindowStack : public Engine::Component {
public:
    std::vector<Engine::Ref<TView>> _windowViews;
    Engine::Ref<TView> _currentWindowView;
    Engine::Ref<TView> _previousWindowView;

    TView* CurrentWindow() const { return _currentWindowView.Get(); }
    TView* PreviousWindow() const { return _previousWindowView.Get(); }
    // The first entry, or null for an empty list.
    TView* HomeWindow() const { return _windowViews.empty() ? nullptr : _windowViews.front().Get(); }
    void AddWindow(TView& view) { _windowViews.emplace_back(&view); }

protected:
    // `logPrefix` starts the line for a class missing from the list ("[Windows Manager]").
    explicit WindowStack(const char* logPrefix) : logPrefix_(logPrefix) {}
    WindowStack(const WindowStack&) = default;

    // The first entry that is a T (the class or one derived from it); list order breaks ties.
    template <typename T>
    T* Find() const {
        for (const auto& ref : _windowViews)
            if (auto* found = dynamic_cast<T*>(ref.Get())) return found;
        return nullptr;
    }

    // Opens the first T. With `closeCurrent` the current window is closed first (a popup page stays
    // open beneath). A class missing from the list opens the home window over the current one,
    // leaving the current window open and the previous one unchanged. True when a T was found.
    template <typename T>
    bool OpenCore(bool closeCurrent) {
        T* found = Find<T>();
        if (found == nullptr) {
            Engine::Debug::LogError(std::string(logPrefix_) + " Window hasn't initialized " +
                                    HelvarExtensions::ShortTypeName(typeid(T)));
            if (TView* home = HomeWindow()) {
                _currentWindowView = home;
                home->Open();
            }
            return false;
        }
        if (TView* current = CurrentWindow()) {
            _previousWindowView = current;
            if (closeCurrent) current->Close();
        }
        _currentWindowView = found;
        found->Open();
        return true;
    }

    template <typename T>
    T* GetCore() const {
        if (T* found = Find<T>()) return found;
        Engine::Debug::LogError("[Windows Manager] Window hasn't initialized");
        return nullptr;
    }

    // Closes the current window and opens the home window; false (nothing done) without a previous
    // window. The previous window stays recorded.
    bool BackCore() {
        if (PreviousWindow() == nullptr) return false;
        if (TView* current = CurrentWindow()) current->Close();
        if (TView* home = HomeWindow()) {
            _currentWindowView = home;
            home->Open();
        }
        return true;
    }

    // Closes the current window and opens the previous one, which then is current and previous both.
    void BackPreviewsCore() {
        TView* previous = PreviousWindow();
        if (previous == nullptr) return;
        if (TView* current = CurrentWindow()) current->Close();
        _currentWindowView = previous;
        previous->Open();
    }

    // Every entry in list order; current and previous stay recorded.
    void CloseAllCore() {
        for (const auto& ref : _windowViews)
            if (TView* view = ref.Get()) view->CloseImmediately();
    }

    // The home window becomes current and opens without the analytics event.
    void OpenHomeImmediately() {
        if (TView* home = HomeWindow()) {
            _currentWindowView = home;
            home->OpenImmediately();
        }
    }

private:
    const char* logPrefix_;
};
