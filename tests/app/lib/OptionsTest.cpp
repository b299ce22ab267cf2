#include "app/lib/Options.h"

#include <gtest/gtest.h>

using Vantor::ParseOptions;

TEST(Options, ReadsEveryOption) {
    auto r = ParseOptions({"--data", "d", "--frames", "10", "--seed", "7", "--device-id", "abc", "--verbose"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->dataFolder, "d");
    EXPECT_EQ(r.options->frames, 10);
    EXPECT_EQ(r.options->seed, 7u);
    EXPECT_EQ(r.options->deviceId, "abc");
    EXPECT_TRUE(r.options->verbose);
}

TEST(Options, SubcommandTakesTheRestAsArguments) {
    auto r = ParseOptions({"--seconds", "2.5", "race", "--mode", "Circuit"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->seconds.value(), 2.5);
    EXPECT_EQ(r.options->command, "race");
    EXPECT_EQ(r.options->arguments, (std::vector<std::string>{"--mode", "Circuit"}));
}

TEST(Options, BadOptionsAreRefusedWithAReason) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frames"}, {"--frames", "x"}, {"--frames", "-3"}, {"--seconds", "nan"},
        {"--seed", "1.5"}, {"--data", ""}, {"--bogus"},
    };
    for (const auto& args : cases) {
        auto r = ParseOptions(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
}
