#pragma once

// The course makers' command: `minigolf-course VERB ...`. Returns the exit
// status: 0 done, 1 a course problem, 2 wrong arguments (with the usage).
int runCourseCommand(int argc, const char* const* argv);
