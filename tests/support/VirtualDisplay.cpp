/*
 * Runs a private X server and observes one window on it through a single Xlib connection. The
 * constructor starts the server, learns its display number through a pipe, connects and looks up
 * the DAMAGE extension. After watch(), each change of the window arrives as an event in the
 * connection's queue; the counting methods drain that queue through countFrames() and isFrame(),
 * so frames counted once are gone for the next call. capture() and requestClose() use the same
 * connection, while xdotool runs as a separate process that is given the display's name.
 */
#include "support/VirtualDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace {

constexpr auto kServerStart = std::chrono::seconds(30);
constexpr auto kServerStop = std::chrono::seconds(5);
constexpr auto kToolTimeout = std::chrono::seconds(30);
// Longest single wait before a loop checks its condition again, and so about how late a timeout
// may be noticed.
constexpr int kPollMilliseconds = 10;
// Room for the player's 720 x 720 window and for the pointer to move around it.
constexpr const char* kScreen = "1024x900x24";
constexpr unsigned long kChannelMask = 0xFF;

// A window that is gone must fail the test, not end the whole test program.
int ignoreError(Display*, XErrorEvent*)
{
    // Xlib's default handler would print the error and exit; returning lets the failed call show
    // in its result instead.
    return 0;
}

int lowestBit(unsigned long mask)
{
    // Counts the zero bits below the lowest set one: 0xFF00 gives 8. An empty mask gives 0 instead
    // of looping forever.
    int shift = 0;
    while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

unsigned char channel(unsigned long pixel, unsigned long mask)
{
    return static_cast<unsigned char>((pixel & mask) >> lowestBit(mask));
}

bool eightBitChannels(const XImage& image)
{
    for (const unsigned long mask : {image.red_mask, image.green_mask, image.blue_mask}) {
        // Shifted down, the mask must be exactly 0xFF. A 5-bit channel such as 0xF800 leaves 0x1F
        // and is refused, since channel() would return values up to 31 only.
        if (mask >> lowestBit(mask) != kChannelMask) {
            return false;
        }
    }
    return true;
}

} // namespace

VirtualDisplay::VirtualDisplay()
{
    XSetErrorHandler(ignoreError);
    startServer();
    m_display = XOpenDisplay(m_name.c_str());
    if (m_display == nullptr) {
        throw std::runtime_error("cannot connect to the X server " + m_name);
    }
    int errorBase = 0;
    // The server assigns extension events their numbers at run time; isFrame() needs this base to
    // recognise damage reports.
    if (!XDamageQueryExtension(m_display, &m_damageEventBase, &errorBase)) {
        throw std::runtime_error("the X server " + m_name + " has no DAMAGE extension");
    }
}

VirtualDisplay::~VirtualDisplay()
{
    // The connection is closed while the server still runs; on a broken connection Xlib's I/O
    // error handler would end the test program.
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
    if (m_server) {
        m_server->signal(SIGTERM);
        m_server->wait(kServerStop);
    }
}

// Xvfb picks a free display number and writes it to a pipe once it accepts clients.
void VirtualDisplay::startServer()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe for the X server");
    }
    ChildOptions options;
    options.errorFile = m_logs.path() / "xvfb.log";
    options.inheritedDescriptor = ends[1];
    m_server = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", kScreen, "-nolisten",
                                 "tcp"},
        options);
    // The server must hold the only write end. With this copy open, a server that died would not
    // cause an end of file, and the loop below would wait until its deadline.
    close(ends[1]);
    std::string number;
    pollfd reader{ends[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + kServerStart;
    char c = 0;
    // The newline marks the number as complete: "12" and a newline become ":12", while a bare "1"
    // might be cut short. A closed pipe also wakes poll, and read then returns 0 and ends the
    // loop.
    while (std::chrono::steady_clock::now() < deadline && number.find('\n') == std::string::npos) {
        if (poll(&reader, 1, kPollMilliseconds) > 0) {
            if (read(ends[0], &c, 1) != 1) {
                break;
            }
            number += c;
        }
    }
    close(ends[0]);
    if (number.find('\n') == std::string::npos) {
        throw std::runtime_error("the X server did not start: " + readFile(options.errorFile));
    }
    m_name = ":" + number.substr(0, number.find('\n'));
}

std::optional<std::string> VirtualDisplay::xdotool(const std::vector<std::string>& arguments) const
{
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ChildOptions options;
    options.environment = {{"DISPLAY", m_name}};
    return runToCompletion(command, options, kToolTimeout);
}

void VirtualDisplay::sync() const
{
    // Waits until the server has handled all requests sent so far; False keeps the events that
    // arrive meanwhile in the queue.
    XSync(m_display, False);
}

void VirtualDisplay::watch(unsigned long window)
{
    // At this level each change is reported as it happens, with no need to subtract the damage
    // before the next report comes.
    m_damage = XDamageCreate(m_display, window, XDamageReportRawRectangles);
    sync();
}

// A frame reaches the window as one picture that covers it whole. Forgetting
// every report that came before the call leaves only frames put afterwards.
bool VirtualDisplay::waitForFrames(int count, std::chrono::milliseconds timeout)
{
    forgetFrames();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    return countFrames([&](int shown) { return shown < count && std::chrono::steady_clock::now() < deadline; }) >=
           count;
}

void VirtualDisplay::forgetFrames()
{
    // True discards the whole queue after the round trip, including events that arrive during it.
    XSync(m_display, True);
}

int VirtualDisplay::framesWhile(const std::function<bool()>& going, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int shown = countFrames([&](int) { return going() && std::chrono::steady_clock::now() < deadline; });
    // The round trip brings in reports the server had sent before going ended; the second count
    // then takes what is queued and stops when nothing is left.
    sync();
    return shown + countFrames([this](int) { return XPending(m_display) != 0; });
}

int VirtualDisplay::countFrames(const std::function<bool(int)>& more)
{
    int shown = 0;
    while (more(shown)) {
        // XNextEvent would block on an empty queue and keep more from being asked, so an idle
        // connection is polled briefly instead.
        if (XPending(m_display) == 0) {
            pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
            poll(&connection, 1, kPollMilliseconds);
            continue;
        }
        XEvent event;
        XNextEvent(m_display, &event);
        shown += isFrame(event) ? 1 : 0;
    }
    return shown;
}

bool VirtualDisplay::isFrame(const XEvent& event) const
{
    if (event.type != m_damageEventBase + XDamageNotify) {
        return false;
    }
    const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
    return damage.area.x == 0 && damage.area.y == 0 && damage.area.width == damage.geometry.width &&
           damage.area.height == damage.geometry.height;
}

Picture VirtualDisplay::capture(unsigned long window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes)) {
        throw std::runtime_error("the window is gone");
    }
    // The server refuses this request if part of the window lies off the screen; ignoreError()
    // lets the call return null for the check below.
    XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        throw std::runtime_error("cannot read the window's pixels; is all of it on the screen?");
    }
    if (!eightBitChannels(*image)) {
        XDestroyImage(image);
        throw std::runtime_error("the window's visual does not have 8 bits per colour");
    }
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(attributes.width) * static_cast<std::size_t>(attributes.height));
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            // With a red mask of 0xFF0000, a pixel 0x123456 gives red 0x12.
            const unsigned long pixel = XGetPixel(image, x, y);
            pixels.push_back({channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                              channel(pixel, image->blue_mask)});
        }
    }
    XDestroyImage(image);
    return Picture(attributes.width, attributes.height, std::move(pixels));
}

void VirtualDisplay::requestClose(unsigned long window) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window, whatever
    // events it has selected.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    sync();
}
