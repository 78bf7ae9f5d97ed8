#include "shell/taskbar_button.h"

namespace pomvane {

void TaskBarList::InitTaskbarList() {
    taskbarIntf_ = factory_.Create();
    tabAdded_ = false;
}

void TaskBarList::FreeTaskbarList() {
    taskbarIntf_.reset();
    tabAdded_ = false;
}

void TaskBarList::AddTaskbarTab(WindowHandle window) {
    if (!taskbarIntf_ || tabAdded_) return;
    taskbarIntf_->HrInit();
    taskbarIntf_->AddTab(window);
    taskbarIntf_->ActivateTab(window);
    tabAdded_ = true;
}

void TaskBarList::DeleteTaskbarTab(WindowHandle window) {
    if (!taskbarIntf_) return;
    taskbarIntf_->HrInit();
    taskbarIntf_->DeleteTab(window);
    tabAdded_ = false;
}

void TaskbarButton::FormShow(WindowHandle window) {
    appWindow_.Hide();
    list_.AddTaskbarTab(window);
}

void TaskbarButton::FormHide(WindowHandle window) { list_.DeleteTaskbarTab(window); }

void TaskbarButton::FormDestroy() { list_.FreeTaskbarList(); }

void TaskbarButton::WMMove(WindowHandle window, bool visible, int& MMonNo) {
    if (!visible) return;
    const int n = GetMonitorNo(screen_, window);
    if (n == MMonNo) return;
    MMonNo = n;
    list_.DeleteTaskbarTab(window);
    sleeper_.Sleep(kMonitorChangePauseMs);
    list_.AddTaskbarTab(window);
}

}  // namespace pomvane
