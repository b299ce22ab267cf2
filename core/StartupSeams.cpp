/*
 * Holds the installed task list and backend check as plain pointers, null until set; callers must
 * test Current() for null before using it.
 */
#include "core/StartupSeams.h"

namespace {
IStartupTasks* currentTasks = nullptr;
IBackendStartupCheck* currentCheck = nullptr;
} // namespace

IStartupTasks* IStartupTasks::Current() {
    return currentTasks;
}

void IStartupTasks::SetCurrent(IStartupTasks* tasks) {
    currentTasks = tasks;
}

IBackendStartupCheck* IBackendStartupCheck::Current() {
    return currentCheck;
}

void IBackendStartupCheck::SetCurrent(IBackendStartupCheck* check) {
    currentCheck = check;
}
