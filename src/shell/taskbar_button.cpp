/*
 * Keeps the main window's taskbar button in step with the window: the tab holds one shell object
 * from Prepare to Release and a flag guarding Add, and the handlers call it on show, hide, destroy
 * and a change of monitor.
 */
#include "shell/taskbar_button.h"

namespace pomvane {

void TaskbarTab::Prepare() {
    shellObject_ = factory_.Create();
    tabAdded_ = false;
}

void TaskbarTab::Release() {
    shellObject_.reset();
    tabAdded_ = false;
}

void TaskbarTab::Add(WindowHandle window) {
    // The flag stops a repeated show from adding a second button.
    if (!shellObject_ || tabAdded_) return;
    shellObject_->Initialise();
    shellObject_->AddTab(window);
    shellObject_->ActivateTab(window);
    tabAdded_ = true;
}

void TaskbarTab::Remove(WindowHandle window) {
    if (!shellObject_) return;
    shellObject_->Initialise();
    shellObject_->DeleteTab(window);
    tabAdded_ = false;
}

void TaskbarButton::OnShown(WindowHandle window) {
    appWindow_.Hide();
    list_.Add(window);
}

void TaskbarButton::OnHidden(WindowHandle window) { list_.Remove(window); }

void TaskbarButton::OnDestroyed() { list_.Release(); }

void TaskbarButton::OnMoved(WindowHandle window, bool visible, int& monitor) {
    if (!visible) return;
    const int n = GetMonitorNo(screen_, window);
    if (n == monitor) return;
    monitor = n;
    list_.Remove(window);
    sleeper_.Sleep(kMonitorChangePauseMs);
    list_.Add(window);
}

}  // namespace pomvane
