// The course makers' command: checks, traces, solves, pictures, builds and
// imports courses with the game's own classes. `minigolf-course --help` lists
// the verbs; every verb answers --help.
#include "command/CourseCommand.h"

int main(int argc, char** argv)
{
    return runCourseCommand(argc, argv);
}
