// The backend start-up check publishes the client's handles only when it is available.
#include <gtest/gtest.h>

#include "core/ConnectionFyrlo.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/DatabaseReference.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

class Fyrlo : public ::testing::Test {
protected:
    // The handles are static and would carry over into the next test. This body runs before the
    // members are destroyed, so the pointer into the backend is gone before the backend is.
    ~Fyrlo() override {
        ConnectionFyrlo::AuthorizationPlayer = nullptr;
        ConnectionFyrlo::DatabaseReference.reset();
    }
    // The order of these members matters: the store needs the folder and the backend needs the
    // store. They are torn down in reverse.
    Engine::Testing::TempFolder folder;
    Platform::BackendStore store{Platform::BackendStoreOptions{folder.File("backend")}};
    Platform::CloudBackend backend{store};
    Engine::Testing::TestWorld world;
};

TEST_F(Fyrlo, AvailablePublishesTheHandles) {
    ConnectionFyrlo connection(backend);
    connection.InitializeFyrlo();
    // A frame is stepped between the request and the checks, which gives the result of the
    // dependency check a chance to arrive.
    world.StepFrame();
    EXPECT_EQ(ConnectionFyrlo::AuthorizationPlayer, &backend.GetAuth());
    ASSERT_NE(ConnectionFyrlo::DatabaseReference, nullptr);
    EXPECT_EQ(ConnectionFyrlo::DatabaseReference->Path(), "");
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "[Fyrlo] Success initialize dependencies"));
}

TEST_F(Fyrlo, UnavailableLogsErrorAndPublishesNothing) {
    // The status has to be set before InitializeFyrlo() asks for it. Both handles must then stay
    // null, and the message is looked for at Info level.
    backend.SetDependencyStatus(Platform::DependencyStatus::UnavailableOther);
    ConnectionFyrlo connection(backend);
    connection.InitializeFyrlo();
    world.StepFrame();
    EXPECT_EQ(ConnectionFyrlo::AuthorizationPlayer, nullptr);
    EXPECT_EQ(ConnectionFyrlo::DatabaseReference, nullptr);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "Error"));
}

} // namespace
