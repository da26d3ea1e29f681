#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/Picture.h"
#include "support/TempDir.h"

struct _XDisplay;
union _XEvent;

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
    // Forgets the frames shown so far.
    void forgetFrames();
    // Counts the frames shown since they were last forgotten, for as long as
    // going holds but no longer than timeout, and those already on their way then.
    int framesWhile(const std::function<bool()>& going, std::chrono::milliseconds timeout);

    Picture capture(unsigned long window) const;

    // Asks the window to close, as a window manager's close button does.
    void requestClose(unsigned long window) const;

private:
    void startServer();
    void sync() const;
    // Counts the frames shown while more, asked with the count so far, holds.
    int countFrames(const std::function<bool(int)>& more);
    // Whether the event is the report of one frame: a change of the whole window.
    bool isFrame(const _XEvent& event) const;

    TempDir m_logs;
    std::unique_ptr<ChildProcess> m_server;
    std::string m_name;
    _XDisplay* m_display = nullptr;
    int m_damageEventBase = 0;
    unsigned long m_damage = 0;
};
