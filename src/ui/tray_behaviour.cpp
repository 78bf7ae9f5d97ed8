#include "ui/tray_behaviour.h"

namespace pomvane {

TrayAction TrayClicks::Handle(TrayMouse input) {
    switch (input) {
        case TrayMouse::kLeftDown: leftPressed_ = true; return TrayAction::kNone;
        case TrayMouse::kLeftUp:
            // A release whose press began elsewhere is no click on the icon.
            if (!leftPressed_) return TrayAction::kNone;
            leftPressed_ = false;
            return TrayAction::kClick;
        case TrayMouse::kLeftDoubleClick:
            // Stands in for the double-click's second press, which is no new click: its release
            // finds no press and raises nothing.
            return TrayAction::kNone;
        case TrayMouse::kRightDown: return TrayAction::kOpenMenu;
    }
    return TrayAction::kNone;
}

}  // namespace pomvane
