#pragma once

#include "ui/main_window_view.h"

namespace pomvane {

// When the main window shows, hides and takes the focus. It lives in the notification area:
// minimising and Esc hide it there and a click on the icon brings it back, unless there is no
// notification area to bring it back from.
class WindowPresenter {
public:
    explicit WindowPresenter(MainWindowView& view) : view_(view) {}

    // The first show opens the window maximised (the settings said so).
    void OpenMaximised(bool maximised) { openMaximised_ = maximised; }
    // Maximised, or to be opened maximised by the first show.
    bool Maximised() const { return view_.IsMaximised() || openMaximised_; }

    // Once the program has started: without its icon the program could be neither reached nor
    // ended, so the window shows instead.
    void ShowUnlessItCanHide();
    // The notification-area icon was clicked.
    void OnIconClick();
    // The window was minimised, by its box or by the desktop. True when it went to the
    // notification area instead.
    bool OnMinimised();
    // Esc: to the notification area, or to the taskbar when there is none.
    void HideWindow();

private:
    MainWindowView& view_;
    bool openMaximised_ = false;
};

}  // namespace pomvane
