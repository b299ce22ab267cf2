/*
 * Checks that text logged through Debug reaches a living CapturingLogSink unchanged and at its own
 * level, and that a destroyed sink takes no further part.
 */
#include "engine/log/Debug.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Debug, CapturingSinkKeepsGameTextsExactly) {
    CapturingLogSink log;
    Debug::Log("[SaveSystem] Сохранение ✅");
    Debug::LogWarning("⚠️ warn");
    Debug::LogError("[SceneLoader] ❌ failed");
    EXPECT_TRUE(log.Has(LogType::Info, "[SaveSystem] Сохранение ✅"));
    EXPECT_TRUE(log.Has(LogType::Warning, "⚠️ warn"));
    EXPECT_TRUE(log.Contains(LogType::Error, "❌"));
    EXPECT_FALSE(log.Has(LogType::Error, "⚠️ warn"));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

TEST(Debug, SinkSeesNothingAfterItIsGone) {
    auto outer = std::make_unique<CapturingLogSink>();
    {
        CapturingLogSink inner;
        Debug::Log("both");
        EXPECT_EQ(inner.Size(), 1u);
    }
    Debug::Log("outer only");
    // Two: outer also received "both" while inner was alive, so a newer sink does not replace an
    // older one.
    EXPECT_EQ(outer->Size(), 2u);
}
