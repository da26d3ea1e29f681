/*
 * Forks a child for work that may fail and brings its text back through a pipe. In the child,
 * answer sets the limits, calls the work and writes one tag byte plus the text; in the parent, run
 * reads until the pipe closes or the deadline passes, then reaps the child. The tag is believed
 * only when the child also exited with status 0, so a partial answer followed by a crash counts as
 * a failure.
 */
#include "import/SeparateProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "input/CourseProblem.h"

namespace {

// The first byte of the child's answer: what the rest of it is.
constexpr char kDone = 'D';
constexpr char kProblem = 'P';
constexpr std::size_t kChunk = 65536;

// A pipe may take only part of a long text at once, so each turn goes on from what was written. An
// interrupted write adds nothing and is tried again.
bool writeAll(int to, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(to, text.data() + written, text.size() - written);
        if (n < 0 && errno != EINTR) {
            return false;
        }
        written += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    return true;
}

// Everything until the writer closes the pipe; false when that takes beyond the deadline.
bool readAll(int from, std::chrono::steady_clock::time_point deadline, std::string& text)
{
    char chunk[kChunk];
    for (;;) {
        // Rounded up, so that a last 0.4 ms waits as 1 ms instead of counting as 0, which would
        // report a timeout too early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd waiting{from, POLLIN, 0};
        const int ready = left.count() > 0 ? poll(&waiting, 1, static_cast<int>(left.count())) : 0;
        if (ready == 0) {
            return false;
        }
        const ssize_t n = ready > 0 ? read(from, chunk, sizeof chunk) : -1;
        // Both the end of the pipe and a real error end the reading; run then judges by the exit
        // status whether the text counts. An interrupted poll or read comes round again with the
        // time that is left.
        if (n == 0 || (n < 0 && errno != EINTR)) {
            return true;
        }
        text.append(chunk, n > 0 ? static_cast<std::size_t>(n) : 0);
    }
}

void limit(int resource, rlim_t soft, rlim_t hard)
{
    const rlimit bound{soft, hard};
    setrlimit(resource, &bound);
}

// Runs in the child only and leaves by _exit, which skips the exit handlers and stream buffers
// that fork copied from the parent.
[[noreturn]] void answer(int to, const std::function<std::string()>& work, const std::string& failure,
                         const SeparateProcess::Limits& limits)
{
    // No console output and no core file from a child that fails.
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    prctl(PR_SET_DUMPABLE, 0);
    // The soft limit's signal names the cause; the hard one a second later kills for sure.
    limit(RLIMIT_CPU, static_cast<rlim_t>(limits.cpuSeconds), static_cast<rlim_t>(limits.cpuSeconds + 1));
    if (SeparateProcess::canLimitAddressSpace()) {
        const rlim_t bytes = static_cast<rlim_t>(limits.addressSpaceBytes);
        limit(RLIMIT_AS, bytes, bytes);
    }
    std::string text;
    try {
        text = kDone + work();
    } catch (const CourseProblem& problem) {
        text = kProblem + std::string(problem.what());
    } catch (const std::exception& error) {
        text = kProblem + failure + " (" + error.what() + ")";
    }
    // An answer cut short must not pass for a whole one.
    _exit(writeAll(to, text) ? 0 : 1);
}

std::string describe(int status)
{
    if (WIFSIGNALED(status)) {
        return strsignal(WTERMSIG(status));
    }
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

} // namespace

bool SeparateProcess::canLimitAddressSpace()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return true;
#endif
}

std::string SeparateProcess::run(const std::function<std::string()>& work, const std::string& failure,
                                 const Limits& limits)
{
    int ends[2];
    if (pipe(ends) != 0) {
        throw CourseProblem(failure + " (" + std::strerror(errno) + ")");
    }
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        answer(ends[1], work, failure, limits);
    }
    // While the parent held this end open, its own read would never see the pipe close.
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        throw CourseProblem(failure + " (" + std::strerror(errno) + ")");
    }
    std::string text;
    const bool inTime =
        readAll(ends[0], std::chrono::steady_clock::now() + std::chrono::seconds(limits.wallSeconds), text);
    close(ends[0]);
    if (!inTime) {
        // Must come before waitpid, which would otherwise wait for a child that may never end.
        kill(child, SIGKILL);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!inTime) {
        throw CourseProblem(failure + " (no answer within " + std::to_string(limits.wallSeconds) + " s)");
    }
    // Work that ends the child itself with status 0 leaves no text, so the empty check also guards
    // text[0].
    const bool answered = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !text.empty();
    if (answered && text[0] == kDone) {
        return text.substr(1);
    }
    if (answered && text[0] == kProblem) {
        throw CourseProblem(text.substr(1));
    }
    throw CourseProblem(failure + " (" + describe(status) + ")");
}
