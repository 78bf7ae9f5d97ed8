#pragma once

#include <xcb/xproto.h>

#include <cstdint>
#include <memory>

struct xcb_connection_t;

namespace pomvane {

// Counts the owner changes of the X CLIPBOARD selection as the X server makes them. Every copy
// on X makes its program the selection's new owner, and the server reports each such change
// (XFixes) to whoever asked, whoever made it. The reports arrive on a connection of the watch's
// own: Qt's connection hands its events to Qt's event loop, which does not run while a rewrite
// pass does, so a count taken from there would stand still exactly when it matters.
class XSelectionWatch {
public:
    // A watch on the X server the application runs on; null when it runs on none (Wayland, the
    // offscreen platform), when the server cannot report selection changes, or when $DISPLAY,
    // which the watch follows, names another server than the one Qt was given (-display).
    static std::unique_ptr<XSelectionWatch> ForApplicationDisplay();

    ~XSelectionWatch();
    XSelectionWatch(const XSelectionWatch&) = delete;
    XSelectionWatch& operator=(const XSelectionWatch&) = delete;

    // The owner changes so far, as of this call: one round trip to the server, after which every
    // change it made before answering has been counted, ours included.
    std::uint32_t Changes();

    // Whether the selection's owner answers a request for its list of formats within
    // kOwnerAnswerMs; true also when nobody owns it (the server answers then). Qt waits seconds
    // for an owner's answer with its event loop stopped, and asks anew on every read, so an
    // owner that never answers would freeze the program for as long as it owns the clipboard.
    // Not for asking about a selection Qt owns itself: its answer needs the event loop.
    bool OwnerAnswers();

    static constexpr int kOwnerAnswerMs = 200;

private:
    struct Disconnect {
        void operator()(xcb_connection_t* connection) const;
    };
    using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

    // The watch's window, where reports and answers arrive, and the atoms it asks with.
    struct Requestor {
        xcb_window_t window;
        xcb_atom_t clipboard;
        xcb_atom_t targets;
        xcb_atom_t property;
    };

    XSelectionWatch(Connection connection, std::uint8_t notifyEvent, Requestor requestor);

    // Takes what has arrived from the server, counting owner changes; true when an answer to a
    // request for the selection came with it.
    bool TakeArrived();

    Connection connection_;
    // The event code of the server's selection report (XFixes numbers its events from a base the
    // server hands out).
    std::uint8_t notifyEvent_;
    Requestor requestor_;
    std::uint32_t changes_ = 0;
};

}  // namespace pomvane
