#pragma once

namespace pomvane {

// Mouse input on the notification-area icon, as its callback reports it.
enum class TrayMouse { kLeftDown, kLeftUp, kLeftDoubleClick, kRightDown };

// What the icon does for it.
enum class TrayAction { kNone, kClick, kOpenMenu };

// Turns the icon's mouse input into its click and menu: a click is a left press and release on
// the icon, raised at the release; a double-click raises only its first click; the menu opens at
// the right press.
class TrayClicks {
public:
    TrayAction Handle(TrayMouse input);

private:
    bool leftPressed_ = false;
};

}  // namespace pomvane
