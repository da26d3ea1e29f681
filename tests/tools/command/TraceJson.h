#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/CommandRun.h"

// The course command's trace of one stroke on course, as the JSON object it
// prints; options are trace's own ("--angle", "255", ...).
inline nlohmann::json traceJson(const std::filesystem::path& course, const std::vector<std::string>& options)
{
    std::vector<std::string> arguments = {MINIGOLF_COURSE_BINARY, "trace", course.string(), "--json"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const CommandRun run = CommandRun::of(arguments);
    EXPECT_EQ(run.status, 0) << run.errors;
    return nlohmann::json::parse(run.output);
}
