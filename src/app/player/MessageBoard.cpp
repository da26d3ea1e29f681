/*
 * An empty m_until marks a lasting message, which neither the clock nor acted() removes; a timed
 * one goes by either.
 */
#include "app/player/MessageBoard.h"

void MessageBoard::show(const std::string& text, double now)
{
    m_text = text;
    m_until = now + kShownSeconds;
    m_shown = true;
}

void MessageBoard::showLasting(const std::string& text)
{
    m_text = text;
    m_until.reset();
    m_shown = true;
}

void MessageBoard::acted()
{
    if (m_until) {
        m_shown = false;
    }
}

void MessageBoard::takeDown(const std::string& text)
{
    // Comparing the text keeps a newer message up when the end of an older one is announced late.
    if (m_shown && m_text == text) {
        m_shown = false;
    }
}

std::optional<std::string> MessageBoard::current(double now) const
{
    if (!m_shown || (m_until && now >= *m_until)) {
        return std::nullopt;
    }
    return m_text;
}
