#include "ui/window_presenter.h"

namespace pomvane {

void WindowPresenter::ShowUnlessItCanHide() {
    if (!view_.HasNotificationArea()) OnIconClick();
}

void WindowPresenter::OnIconClick() {
    // Coming back from hidden or minimised, the window is ready for typing a rule: the focus is
    // in the find edit. Already on screen, it only comes to the front and the focus stays where
    // the user left it.
    const bool comingBack = !view_.IsShown() || view_.IsMinimised();
    if (view_.IsMinimised()) {
        view_.Restore();
    } else if (!view_.IsShown()) {
        view_.Show(openMaximised_);
        openMaximised_ = false;
    }
    view_.BringToFront();
    if (comingBack) view_.FocusFindEdit();
}

bool WindowPresenter::OnMinimised() {
    if (!view_.HasNotificationArea()) return false;
    view_.Hide();
    return true;
}

void WindowPresenter::HideWindow() {
    if (!view_.IsShown()) return;
    // Without the icon a hidden window could never come back: it goes to the taskbar instead.
    if (view_.HasNotificationArea()) {
        view_.Hide();
    } else if (!view_.IsMinimised()) {
        view_.Minimise();
    }
}

}  // namespace pomvane
