#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/Picture.h"
#include "support/TempDir.h"

struct _XDisplay;

// An X server of its own (Xvfb) for one program under test: no other test's
// window can cover it, take its pointer or slow its frames. Holds one client
// connection that watches, photographs and closes windows; keys and the mouse
// go through xdotool, as a user's would.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // The value of DISPLAY that reaches this server.
    const std::string& name() const { return m_name; }

    // Runs xdotool on this server; its output, or nothing when it failed.
    std::optional<std::string> xdotool(const std::vector<std::string>& arguments) const;

    // From now on counts the frames shown in window.
    void watch(unsigned long window);
    // Waits until count frames have been shown since the call; false on timeout.
    bool waitForFrames(int count, std::chrono::milliseconds timeout);
    // How many frames are shown from the call until interval has passed.
    int framesDuring(std::chrono::milliseconds interval);

    Picture capture(unsigned long window) const;

    // Asks the window to close, as a window manager's close button does.
    void requestClose(unsigned long window) const;

private:
    void startServer();
    void sync() const;
    // Counts the frames shown until deadline, stopping early once there are limit of them.
    int countFramesUntil(std::chrono::steady_clock::time_point deadline, int limit);

    TempDir m_logs;
    std::unique_ptr<ChildProcess> m_server;
    std::string m_name;
    _XDisplay* m_display = nullptr;
    int m_damageEventBase = 0;
    unsigned long m_damage = 0;
};
