#pragma once

#include <optional>

#include <CLI/CLI.hpp>

#include "platform/ExitStatus.h"

// Parses a tool's command line by app's options. "--help" prints the usage on
// standard output and ends the tool with status 0; a wrong argument prints what
// is wrong and the usage on standard error and ends it with ExitStatus::kUsage.
// Returns the status to end with, or nothing when the tool goes on.
std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv);
