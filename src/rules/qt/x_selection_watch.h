#pragma once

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

private:
    struct Disconnect {
        void operator()(xcb_connection_t* connection) const;
    };
    using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

    XSelectionWatch(Connection connection, std::uint8_t notifyEvent);

    Connection connection_;
    // The event code of the server's selection report (XFixes numbers its events from a base the
    // server hands out).
    std::uint8_t notifyEvent_;
    std::uint32_t changes_ = 0;
};

}  // namespace pomvane
