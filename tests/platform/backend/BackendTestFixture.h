#pragma once
// A backend store in a temporary folder with a running main loop, and helpers to finish tasks.
#include <gtest/gtest.h>

#include <memory>

#include "engine/tasks/Task.h"
#include "platform/backend/Auth.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/Database.h"
#include "platform/backend/Storage.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Platform::Testing {

class BackendTest : public ::testing::Test {
protected:
    BackendStoreOptions StoreOptions() const {
        BackendStoreOptions o;
        o.Folder = temp.File("backend");
        o.PasswordIterations = 8; // keeps tests quick; the digest is the same scheme
        return o;
    }

    std::unique_ptr<BackendStore> NewStore() { return std::make_unique<BackendStore>(StoreOptions()); }

    template <typename T>
    static T Get(Engine::Task<T>& task) {
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    template <typename T>
    static T Await(Engine::Task<T> task) {
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.Result();
    }

    static void AwaitVoid(Engine::Task<void> task) {
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        task.Result();
    }

    // Code of the exception a faulted task holds.
    template <typename E, typename T>
    static auto ErrorOf(Engine::Task<T>& task) -> decltype(std::declval<E>().ErrorCode()) {
        EXPECT_TRUE(task.IsFaulted());
        try {
            std::rethrow_exception(task.Exception());
        } catch (const E& e) {
            return e.ErrorCode();
        } catch (...) {
        }
        ADD_FAILURE() << "not the expected exception kind";
        return {};
    }

    Engine::Testing::TempFolder temp;
    Engine::Testing::TestWorld world;
};

} // namespace Platform::Testing
