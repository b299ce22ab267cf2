/*
 * Holds the installed popups and race gate as plain pointers, null until set; a later SetCurrent
 * replaces the earlier one, and nothing here deletes them.
 */
#include "core/SceneLoaderSeams.h"

namespace {
IGamePopups* currentPopups = nullptr;
IRaceStartGate* currentGate = nullptr;
} // namespace

IGamePopups* IGamePopups::Current() {
    return currentPopups;
}

void IGamePopups::SetCurrent(IGamePopups* popups) {
    currentPopups = popups;
}

IRaceStartGate* IRaceStartGate::Current() {
    return currentGate;
}

void IRaceStartGate::SetCurrent(IRaceStartGate* gate) {
    currentGate = gate;
}
