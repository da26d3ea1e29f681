#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileWatcher.h"

// Reloads the course whenever one of its files changes, polled by a GLUT
// timer. A file that does not read is told once, on standard error, and the
// course played so far stays; the next change of the files tries again.
class CourseWatcher {
public:
    // Reads the course anew; false, with one line in problem, when a file does not read.
    using Reload = std::function<bool(std::string& problem)>;

    CourseWatcher(std::vector<std::filesystem::path> files, Reload reload);
    CourseWatcher(const CourseWatcher&) = delete;
    CourseWatcher& operator=(const CourseWatcher&) = delete;
    ~CourseWatcher();

    // Starts the polls; only one watcher polls at a time, until it goes.
    void start();

private:
    static void onTimer(int);
    void poll();

    FileWatcher m_files;
    Reload m_reload;
};
