/*
 * Carries out the screen port with Qt: a window handle is cast to its QWidget, a monitor id is the
 * QScreen pointer's value, and rects take QRect's width and height as right and bottom edges.
 * Moves set the outer frame by taking the decoration off the client size.
 */
#include "shell/qt/screen_qt.h"

#include <QGuiApplication>
#include <QScreen>

namespace pomvane {

namespace {

MonitorId IdOf(QScreen* screen) { return reinterpret_cast<MonitorId>(screen); }

// x 10 and width 100 give right 110, one past the last pixel, unlike QRect's right(), which gives
// 109.
Rect ToRect(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

}  // namespace

void SetFrameBounds(QWidget& window, const Box& box) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    window.move(box.left, box.top);
    // Both sizes are read before the move; a frame 8 wider than its client and a box 800 wide
    // resize the client to 792.
    window.resize(box.width - (frame.width() - client.width()),
                  box.height - (frame.height() - client.height()));
}

bool ScreenQt::WindowRect(WindowHandle window, Rect& rect) {
    if (window == nullptr) return false;
    rect = ToRect(WidgetOf(window)->frameGeometry());
    return true;
}

bool ScreenQt::IsZoomed(WindowHandle window) { return WidgetOf(window)->isMaximized(); }

void ScreenQt::MoveWindow(WindowHandle window, const Box& box) {
    SetFrameBounds(*WidgetOf(window), box);
}

Rect ScreenQt::PrimaryWorkArea() {
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary != nullptr ? ToRect(primary->availableGeometry()) : Rect{};
}

TaskbarPosition ScreenQt::TaskbarPos() {
    TaskbarPosition none;
    // All bits set marks the taskbar side as none.
    none.side = ~std::uint32_t{0};
    return none;
}

MonitorId ScreenQt::MonitorFromPoint(std::int32_t x, std::int32_t y) {
    return IdOf(QGuiApplication::screenAt(QPoint(x, y)));
}

MonitorId ScreenQt::MonitorNearestWindow(WindowHandle window) {
    QScreen* screen = WidgetOf(window)->screen();
    return IdOf(screen != nullptr ? screen : QGuiApplication::primaryScreen());
}

std::vector<MonitorId> ScreenQt::Monitors() {
    std::vector<MonitorId> monitors;
    for (QScreen* screen : QGuiApplication::screens()) monitors.push_back(IdOf(screen));
    return monitors;
}

}  // namespace pomvane
