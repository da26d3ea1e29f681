#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>

// A one-line progress bar for a long search: how many strokes of the current
// stage are done, the rate since the start and the time left, redrawn at most
// a few times a second. Threads may report work at the same time. A hidden bar
// draws nothing; the course command shows one only when both standard output
// and standard error are terminals.
class ProgressBar {
public:
    using Clock = std::chrono::steady_clock;

    ProgressBar(std::ostream& out, bool shown);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    static bool onTerminal();

    // A new stage of total units of work, named by label; the time left is
    // never shown beyond deadline.
    void begin(const std::string& label, std::size_t total, std::optional<Clock::time_point> deadline);
    // The stage has more work than first planned.
    void grow(std::size_t more);
    void advance(std::size_t done);
    // Clears the line.
    void end();

private:
    void draw();
    std::string line() const;

    std::ostream& m_out;
    const bool m_shown;
    const Clock::time_point m_started;
    std::mutex m_drawing;
    std::string m_label;
    std::atomic<std::size_t> m_total{0};
    std::atomic<std::size_t> m_done{0};
    std::atomic<std::size_t> m_doneBefore{0};
    std::optional<Clock::time_point> m_deadline;
    Clock::time_point m_lastDrawn;
    bool m_drawn = false;
};
