#pragma once

#include <windows.h>

namespace pomvane {

// How the program's windows are found from outside: the end-to-end driver looks them up by these
// class names and speaks to the tray window in its callback message.
inline constexpr wchar_t kMainWindowClass[] = L"TRepForm";
inline constexpr wchar_t kTrayWindowClass[] = L"PomvaneTrayIcon";
// The notification-area icon's mouse input arrives at the tray window as this message.
inline constexpr UINT kTrayCallbackMessage = WM_APP + 1;
// A toolbar button's control id is this plus its command's number, so that the driver presses
// buttons by command.
inline constexpr int kFirstToolBarCommandId = 1000;

}  // namespace pomvane
