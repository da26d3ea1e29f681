#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// How a child process is started: where it runs, which variables it gets on top
// of this process's environment, where its output goes and which one extra file
// descriptor it inherits.
struct ChildOptions {
    std::filesystem::path workingDirectory;
    std::vector<std::pair<std::string, std::string>> environment;
    std::filesystem::path outputFile = "/dev/null";
    std::filesystem::path errorFile = "/dev/null";
    int inheritedDescriptor = -1;
};

// A program started with fork and exec, never through a shell. A child still
// running when the object goes is killed, so a failing test leaves nothing behind.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& arguments, const ChildOptions& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    bool running();

    // The exit status once the child has ended (128 + the signal number when a
    // signal ended it), or nothing when it still runs after timeout.
    std::optional<int> wait(std::chrono::milliseconds timeout);

    void signal(int number) const;

private:
    bool reap(int options);

    pid_t m_pid;
    std::optional<int> m_status;
};

// The whole content of a file, such as one a child wrote its output to.
std::string readFile(const std::filesystem::path& file);

// Runs a program to its end and returns its standard output (the options' output
// file is replaced), or nothing when it exits with a status other than 0; throws
// when it outlives timeout.
std::optional<std::string> runToCompletion(const std::vector<std::string>& arguments, ChildOptions options,
                                           std::chrono::milliseconds timeout);
