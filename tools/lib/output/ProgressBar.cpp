/*
 * Counts work in atomics so that threads can report without waiting, and draws under a mutex, at
 * most once per interval. begin moves the last stage's count into a running sum, so the rate
 * covers all stages while the figures show the current one.
 */
#include "output/ProgressBar.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(200);
constexpr int kBarWidth = 24;
constexpr char kDoneMark = '#';
constexpr char kLeftMark = '.';
constexpr const char* kClearLine = "\r\033[K";

double secondsBetween(ProgressBar::Clock::time_point from, ProgressBar::Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

} // namespace

ProgressBar::ProgressBar(std::ostream& out, bool shown) : m_out(out), m_shown(shown), m_started(Clock::now()) {}

ProgressBar::~ProgressBar()
{
    end();
}

bool ProgressBar::onTerminal()
{
    return isatty(STDOUT_FILENO) != 0 && isatty(STDERR_FILENO) != 0;
}

void ProgressBar::begin(const std::string& label, std::size_t total, std::optional<Clock::time_point> deadline)
{
    const std::lock_guard<std::mutex> lock(m_drawing);
    // The exchange reads and empties the counter in one step, so work reported meanwhile lands in
    // the old sum or the new stage and is not lost.
    m_doneBefore += m_done.exchange(0);
    m_label = label;
    m_total = total;
    m_deadline = deadline;
}

void ProgressBar::grow(std::size_t more)
{
    m_total += more;
}

void ProgressBar::advance(std::size_t done)
{
    m_done += done;
    if (!m_shown) {
        return;
    }
    // A thread that finds another drawing leaves the line to it.
    std::unique_lock<std::mutex> lock(m_drawing, std::try_to_lock);
    if (lock.owns_lock() && Clock::now() - m_lastDrawn >= kRedrawInterval) {
        draw();
    }
}

void ProgressBar::end()
{
    const std::lock_guard<std::mutex> lock(m_drawing);
    // A bar that was never drawn writes nothing here, and a second call does nothing.
    if (m_drawn) {
        m_out << kClearLine << std::flush;
        m_drawn = false;
    }
}

void ProgressBar::draw()
{
    m_lastDrawn = Clock::now();
    m_out << kClearLine << line() << std::flush;
    m_drawn = true;
}

std::string ProgressBar::line() const
{
    // An empty stage counts as one unit, which avoids a division by zero.
    const std::size_t total = std::max<std::size_t>(m_total, 1);
    // Capped, so that the bar cannot overflow its width nor total - done wrap below zero.
    const std::size_t done = std::min<std::size_t>(m_done, total);
    // Multiplied first, as done / total alone would be 0 in whole numbers: 50 of 200 gives 24 * 50
    // / 200 = 6 marks.
    const int filled = static_cast<int>(kBarWidth * done / total);
    const double elapsed = secondsBetween(m_started, m_lastDrawn);
    const double rate = elapsed > 0.0 ? static_cast<double>(m_doneBefore + m_done) / elapsed : 0.0;
    double left = rate > 0.0 ? static_cast<double>(total - done) / rate : 0.0;
    if (m_deadline) {
        // A deadline already past shows 0 seconds, not a negative time.
        left = std::min(left, std::max(0.0, secondsBetween(m_lastDrawn, *m_deadline)));
    }
    char figures[128];
    std::snprintf(figures, sizeof figures, "] %zu/%zu strokes, %.0f strokes/s, %.0f s left", done, total, rate,
                  std::ceil(left));
    return m_label + " [" + std::string(static_cast<std::size_t>(filled), kDoneMark) +
           std::string(static_cast<std::size_t>(kBarWidth - filled), kLeftMark) + figures;
}
