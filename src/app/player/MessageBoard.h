#pragma once

#include <optional>
#include <string>

// The one message the player's window shows about what just happened (a fall,
// a holed ball, a pause, the round's end): it stays until the player's next
// action or for a while, whichever comes first; a lasting one (a pause) stays
// until it is taken down. Times are seconds on any clock the caller keeps.
class MessageBoard {
public:
    // How long a message stays without an action.
    static constexpr double kShownSeconds = 8.0;

    void show(const std::string& text, double now);
    void showLasting(const std::string& text);
    // The player acted: a message that was for the moment goes.
    void acted();
    // Takes down the message if it is this one (a pause that ended, say).
    void takeDown(const std::string& text);

    // The message to show at time now; nothing once it has gone.
    std::optional<std::string> current(double now) const;

private:
    std::string m_text;
    std::optional<double> m_until;
    bool m_shown = false;
};
