#pragma once

// The statuses the game and the tools end with, the same for all of them.
namespace ExitStatus {

// The work is done (for the solver: a way into the cup was found).
constexpr int kSuccess = 0;
// A file could not be read or written, or the work could not be done.
constexpr int kFailure = 1;
// The command line was wrong; the usage says what it takes.
constexpr int kUsage = 2;

} // namespace ExitStatus
