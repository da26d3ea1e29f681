#include "window/CloseRequest.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

constexpr const char* kDeleteWindow = "WM_DELETE_WINDOW";

struct Search {
    Window window;
    Atom deleteWindow;
    bool found;
};

// Takes no event: notes whether one of them is the request.
Bool noteCloseRequest(Display*, XEvent* event, XPointer searchPointer)
{
    Search& search = *reinterpret_cast<Search*>(searchPointer);
    search.found = search.found || (event->type == ClientMessage && event->xclient.window == search.window &&
                                    static_cast<Atom>(event->xclient.data.l[0]) == search.deleteWindow);
    return False;
}

} // namespace

bool CloseRequest::isPending()
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == None) {
        return false;
    }
    Search search{window, XInternAtom(display, kDeleteWindow, True), false};
    if (search.deleteWindow == None) {
        return false;
    }
    // Reads what has arrived without waiting, and runs the note over every queued event.
    XEvent unused;
    XCheckIfEvent(display, &unused, noteCloseRequest, reinterpret_cast<XPointer>(&search));
    return search.found;
}
