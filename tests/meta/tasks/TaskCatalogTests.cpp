// The shipped task catalogue and the catalogue's JSON form.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/format/JsonWriter.h"
#include "engine/io/Files.h"
#include "meta/tasks/TaskService.h"
#include "meta/tasks/TallyonEditorHandler.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

// Positions and ids are both pinned here: the tasks at index 0 and 3 must also carry ids 0 and 3,
// so inserting a task ahead of them in the catalogue fails this test, while appending more is
// fine.
TEST(TaskCatalogTest, ShippedCatalogueHasTheCheckInAndTheDriftTask) {
    Engine::Testing::TestWorld world;
    std::string error;
    // The path is built from the source directory, so the catalogue is read where it is maintained
    // rather than from a copy next to the test binary.
    auto db = TaskService::LoadCatalog(std::string(VANTOR_SOURCE_DIR) + "/content/" + TaskService::CatalogPath, &error);
    ASSERT_TRUE(db) << error;
    // An assertion rather than an expectation, because index 3 is read below and a shorter list
    // would be read past its end.
    ASSERT_GE(db->tasks.size(), 4u);
    EXPECT_EQ(db->tasks[0].id, 0);
    EXPECT_EQ(db->tasks[0].taskType, TaskType::Daily);
    EXPECT_EQ(db->tasks[0].taskActionType, TaskActionType::CustomAction);
    EXPECT_EQ(db->tasks[0].customActionId, "Check-In");
    EXPECT_EQ(db->tasks[3].id, 3);
    EXPECT_EQ(db->tasks[3].taskActionType, TaskActionType::DriftTime);
    // A custom action without an action name would show up here as a warning, as the next test
    // demonstrates.
    EXPECT_EQ(world.Log().Count(Engine::LogType::Warning), 0u);
}

TEST(TaskCatalogTest, CustomTaskWithoutAnActionNameIsKeptButWarnedAbout) {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    const std::string path = folder.File("tasks.json");
    // The number 7 is read as the custom action type, which the warning below confirms, and
    // customActionId is left out on purpose. The id is also 7, but it is there only to be named in
    // the message.
    ASSERT_TRUE(Engine::Files::WriteAllText(path, R"([{"id": 7, "title": "Any", "taskActionType": 7}])"));
    auto db = TaskService::LoadCatalog(path);
    ASSERT_TRUE(db);
    ASSERT_EQ(db->tasks.size(), 1u);
    EXPECT_EQ(db->tasks[0].neededValue, 1); // missing members keep the defaults
    EXPECT_TRUE(world.Log().Contains(Engine::LogType::Warning, "Task 7 'Any' is a custom action without an action name"));

    // Valid JSON with an object at the root: the load has to refuse it for its shape, not for a
    // syntax error. The earlier call passed no error string, so that argument is optional.
    ASSERT_TRUE(Engine::Files::WriteAllText(path, R"({"tasks": []})"));
    std::string error;
    EXPECT_FALSE(TaskService::LoadCatalog(path, &error));
    EXPECT_NE(error.find("not a JSON array"), std::string::npos);
}

TEST(TaskCatalogTest, AuthoringExportWritesEveryMemberAndReadsBack) {
    // The clock has to be set before the record is made, since a new record takes its event dates
    // from it. 10:00 UTC at -3 hours gives the 07:00 with offset -03:00 expected in the text.
    Engine::Testing::ScopedClock clock(Engine::DateTime(2024, 3, 6, 10, 0, 0, Engine::DateTimeKind::Utc),
                                       Engine::TimeSpan::FromHours(-3));
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    TaskDatabaseSO db;
    db.tasks.emplace_back();
    db.tasks[0].id = 4;
    db.tasks[0].awardItem.WheelIds = {2};
    db.SaveToJson();
    const std::string text = Engine::Files::ReadAllText(folder.PersistentDataPath() + "/Tasks.json").ValueOr("");
    // Zero, false and null members are expected in this file, whereas the progress file leaves out
    // members such as a zero currentValue. Enums are written as numbers.
    for (const char* member : {"\"currentValue\": 0", "\"taskType\": 0", "\"isCompleted\": false", "\"IconPath\": null",
                               "\"eventStartDate\": \"2024-03-06T07:00:00.0000000-03:00\""})
        EXPECT_NE(text.find(member), std::string::npos) << member;
    // A second, empty database does the reading, so a load that did nothing could not pass on
    // values left from the save.
    TaskDatabaseSO back;
    back.LoadFromJson();
    ASSERT_EQ(back.tasks.size(), 1u);
    EXPECT_EQ(back.tasks[0].id, 4);
    EXPECT_EQ(back.tasks[0].awardItem.WheelIds, std::vector<int>{2});
    EXPECT_EQ(back.tasks[0].eventStartDate, db.tasks[0].eventStartDate);
}

// The authoring handler goes through the progress store: the file and its backup, read back whole.
TEST(TaskCatalogTest, TheAuthoringHandlerWritesTheAchievementsFileWithItsBackupAndReadsItBack) {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    TallyonEditorHandler handler;
    // With no file yet the load gives an empty list instead of failing.
    EXPECT_TRUE(handler.LoadAchievementFile().empty());
    std::vector<TaskData> tasks(2);
    tasks[0].id = 7;
    tasks[1].id = 8;
    // A value other than the default, so the last check can tell a restored value from a freshly
    // made record.
    tasks[1].currentValue = 3;
    ASSERT_TRUE(handler.SaveAchievementsFromEditor(tasks));
    // One save is enough to produce the backup; it does not wait for a second save to have an
    // older file to copy.
    EXPECT_TRUE(Engine::Files::Exists(folder.PersistentDataPath() + "/Tasks-Backup.json"));
    const std::vector<TaskData> back = handler.LoadAchievementFile();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].id, 8);
    EXPECT_EQ(back[1].currentValue, 3);
}

} // namespace
