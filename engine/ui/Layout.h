#pragma once
// Layout requests of the screens. Nothing is laid out here; the calls are recorded so that tests
// can see a screen asked for its layout after changing its content.
#include <cstddef>

#include "engine/core/Object.h"

namespace Engine {

class RectTransform;

class Layout {
public:
    static void Rebuild(RectTransform& layoutRoot);
    static void MarkForRebuild(RectTransform& layoutRoot);

    // How many times each kind of request named the object.
    static int ForcedRebuildCount(const RectTransform& layoutRoot);
    static int MarkedRebuildCount(const RectTransform& layoutRoot);
    static void ClearRecords();
};

} // namespace Engine
