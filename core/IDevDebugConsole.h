#pragma once
// The in-game log console for developer accounts, as the save code switches it. The console
// component of the interface shell registers itself as the current one.
class IDevDebugConsole {
public:
    virtual ~IDevDebugConsole() = default;
    virtual void ShowTool() = 0;
    virtual void HideTool() = 0;

    // Null when no console exists.
    static IDevDebugConsole* Current() { return current_; }
    // Not owned; the console clears it (nullptr) before it goes.
    static void SetCurrent(IDevDebugConsole* console) { current_ = console; }

private:
    static inline IDevDebugConsole* current_ = nullptr;
};
