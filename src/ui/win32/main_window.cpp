#include "ui/win32/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>

#include "base/program_name.h"
#include "base/win32/common_controls.h"
#include "base/win32/system_message.h"
#include "base/win32/unique_gdi.h"
#include "base/win32/wide_text.h"
#include "shell/win32/application_win32.h"
#include "ui/command_table.h"
#include "ui/win32/dpi.h"
#include "ui/win32/key_chord.h"
#include "ui/win32/normal_position.h"
#include "ui/win32/resource_ids.h"
#include "ui/win32/window_names.h"
#include "ui/window_metrics.h"
#include "ui/window_texts.h"

namespace pomvane {

namespace {

constexpr UINT_PTR kTickTimerId = 1;
constexpr UINT_PTR kSettleTimerId = 2;
// Posted by the first show, so that the taskbar-list object is made once the window is drawn.
// (WM_APP + 1 is the application's key message.)
constexpr UINT kTaskbarDueMessage = WM_APP + 2;
constexpr int kGridId = 200;
constexpr int kTrialEditId = 300;
using M = WindowMetrics;
// No WS_CLIPCHILDREN: group boxes paint only their frame and rely on the parent for the rest.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kExStyle = 0;

Box BoxOf(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

MainWindow::MainWindow(MainWindowServices services)
    : services_(std::move(services)),
      clipboard_(services_.applicationWindow),
      tickTimer_(kTickTimerId),
      settleTimer_(kSettleTimerId),
      controller_({services_.userDataDir, services_.files, services_.ansi, clipboard_,
                   services_.sleeper, tickTimer_, settleTimer_, kClipboardSettleMs},
                  *this, editorRelay_),
      taskbarTab_(services_.taskbarLists),
      taskbarButton_(taskbarTab_, services_.applicationWindowPort, services_.screen,
                     services_.sleeper) {
    grid_.SetOnContextMenu([this](POINT at) { ShowGridMenu(at); });
    grid_.SetOnRowsDropped([this](int before) { controller_.OnRowsDropped(before); });
    grid_.SetOnColumnResized(
        [this](int column, int keptWidth) { controller_.OnColumnResized(column, keptWidth); });
}

MainWindow::~MainWindow() { Destroy(); }

bool MainWindow::Create() {
    const HINSTANCE instance = services_.instance;
    const WindowClass windowClass = {kMainWindowClass, LoadCursorW(nullptr, IDC_ARROW),
                                     reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)};
    // Owned by the application window, so the window has no taskbar button of its own; the
    // taskbar list gives it one while it is shown.
    if (!CreateWindowOf(instance, windowClass, kExStyle, Wide(kProgramName), kStyle,
                        services_.applicationWindow)) {
        return false;
    }
    dpi_ = DpiForWindow(Handle());
    LoadIcons();
    const OuterSize designed = DesignedSize();
    SetWindowPos(Handle(), nullptr, 0, 0, designed.width, designed.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);

    tickTimer_.SetWindow(Handle());
    settleTimer_.SetWindow(Handle());
    // Without the listener the once-a-second tick still does all the work, only later; so a
    // refusal here is no reason to stop.
    listening_ = AddClipboardFormatListener(Handle()) != FALSE;

    tray_ = std::make_unique<TrayIcon>(
        TrayIcon::Handlers{[this] { controller_.OnIconClick(); },
                           [this](Command command) { return controller_.CanRun(command); },
                           [this](Command command) { return controller_.Checked(command); },
                           [this](Command command) { controller_.Run(command); },
                           [this] { PostMessageW(Handle(), WM_NULL, 0, 0); }});
    if (!tray_->Create(instance, trayIcon_.Get())) {
        // Without its icon the program could be neither reached nor ended from the notification
        // area: the controller shows the window instead, and the box says why.
        ShowErrorBox(ErrorBoxText(SystemMessage(GetLastError())), kProgramName);
        tray_.reset();
    }
    // A close or the end of the session while a box waited (this one, or one of the creation
    // sequence) has ended the program without writing: Start then does nothing, and the window
    // is gone.
    controller_.Start();
    return Handle() != nullptr;
}

void MainWindow::MakeControls() {
    if (HasControls()) return;
    CommonControls::Load();
    bigIcon_.Reset(static_cast<HICON>(LoadImageW(services_.instance, MAKEINTRESOURCEW(IDI_POMVANE),
                                                 IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                 GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR)));
    LoadIcons();
    editor_.Create(Handle(), services_.instance);
    grid_.Create(Handle(), services_.instance, kGridId);
    grid_.SetDpi(dpi_);
    grid_.SetHint(kGridHint);
    ApplyFont();
    Layout();
    // The controls take what the editor holds, and the grid the rules as they are now.
    editorRelay_.Attach(editor_);
    controller_.Editor().Refresh();
}

// The small icons drawn for this resolution, not a big image shrunk: the caption's and the
// notification area's. The images stay alive while the window and the icon show them.
void MainWindow::LoadIcons() {
    const int size = SmallIconSize(dpi_);
    auto load = [&](int id) {
        return UniqueIcon(static_cast<HICON>(
            LoadImageW(services_.instance, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0)));
    };
    UniqueIcon tray = load(IDI_POMVANE);
    UniqueIcon pausedTray = load(IDI_POMVANE_PAUSED);
    // The window's own icons only once it is to be seen: a hidden window shows none. They are
    // the window's rather than its class's, so they are freed with the window.
    UniqueIcon small;
    if (bigIcon_) {
        small = load(IDI_POMVANE);
        SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.Get()));
        SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.Get()));
    }
    // The old images go only once the window and the icon show the new ones.
    std::swap(trayIcon_, tray);
    std::swap(pausedTrayIcon_, pausedTray);
    ShowTrayLook();
    smallIcon_ = std::move(small);
}

void MainWindow::ShowPaused(bool paused) {
    paused_ = paused;
    ShowTrayLook();
}

void MainWindow::ShowTrayLook() {
    if (!tray_) return;
    tray_->SetLook(paused_ ? pausedTrayIcon_.Get() : trayIcon_.Get(), paused_ ? kPausedTip : u"");
}

// ---- the view -------------------------------------------------------------------------------

void MainWindow::ShowErrorBox(const std::u16string& text, const std::u16string& caption) {
    MessageBoxW(Handle(), Wide(text), Wide(caption), MB_OK | MB_ICONERROR);
}

// The taskbar-list object pulls the shell's taskbar code and the common controls into the
// process, about 2 MiB: it is made when the window first shows, the only time it is used.
void MainWindow::PrepareTaskbar() { taskbarWanted_ = true; }

void MainWindow::PrepareTaskbarOnce() {
    if (!taskbarWanted_) return;
    taskbarWanted_ = false;
    taskbarTab_.Prepare();
}

void MainWindow::RemoveTaskbarButton() { taskbarTab_.Remove(Handle()); }

void MainWindow::UseMenuFont() {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        fontFace_ = FromWide(metrics.lfMenuFont.lfFaceName,
                             wcsnlen(metrics.lfMenuFont.lfFaceName, LF_FACESIZE));
    }
    if (HasControls()) ApplyFont();
}

SIZE MainWindow::OuterSizeForClientAtDpi(int width, int height) const {
    return OuterSizeForClient(Scale(width, dpi_), Scale(height, dpi_), kStyle, kExStyle, dpi_);
}

OuterSize MainWindow::DesignedSize() const {
    const SIZE size = OuterSizeForClientAtDpi(M::kClientWidth, M::kClientHeight);
    return {size.cx, size.cy};
}

OuterSize MainWindow::MinimumSize() const {
    const SIZE size = OuterSizeForClientAtDpi(M::kMinClientWidth, M::kMinClientHeight);
    return {size.cx, size.cy};
}

Box MainWindow::NormalBounds() const { return BoxOf(NormalBoundsOnScreen(Handle())); }

void MainWindow::SetNormalBounds(const Box& bounds) {
    MoveWindow(Handle(), bounds.left, bounds.top, bounds.width, bounds.height, FALSE);
}

void MainWindow::KeepOnScreen() { pomvane::KeepOnScreen(services_.screen, Handle()); }

bool MainWindow::IsMaximised() const {
    if (IsZoomed(Handle())) return true;
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    GetWindowPlacement(Handle(), &placement);
    return IsIconic(Handle()) && (placement.flags & WPF_RESTORETOMAXIMIZED);
}

void MainWindow::Show(bool maximised) {
    MakeControls();
    ShowWindow(Handle(), maximised ? SW_SHOWMAXIMIZED : SW_SHOW);
    if (taskbarWanted_) {
        // The shell's taskbar code takes a while to load the first time: the window is drawn
        // first, and gets its button a moment later.
        PostMessageW(Handle(), kTaskbarDueMessage, 0, 0);
        return;
    }
    taskbarButton_.OnShown(Handle());
}

void MainWindow::Restore() {
    ShowWindow(Handle(), SW_RESTORE);
    taskbarButton_.OnShown(Handle());
}

void MainWindow::Hide() {
    ShowWindow(Handle(), SW_HIDE);
    taskbarButton_.OnHidden(Handle());
}

KeyFocus MainWindow::Focus() const {
    const HWND focus = GetFocus();
    if (focus && focus == grid_.Handle()) return KeyFocus::kGrid;
    if (focus && focus == trial_.edit) return KeyFocus::kTrialEdit;
    return editor_.FocusOf(focus);
}

void MainWindow::CreateTrialBox() {
    // Made on first use, after the grid, so it comes last in the tab order: a window that never
    // tries a text pays nothing for the box.
    auto child = [&](const wchar_t* cls, const std::u16string& text, DWORD style, int id,
                     DWORD exStyle) {
        return CreateWindowExW(exStyle, cls, Wide(text), WS_CHILD | style, 0, 0, 0, 0, Handle(),
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               services_.instance, nullptr);
    };
    trial_.label = child(L"STATIC", kTrialLabel, SS_CENTERIMAGE, 0, 0);
    trial_.edit = child(L"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP, kTrialEditId, WS_EX_CLIENTEDGE);
    trial_.arrow = child(L"STATIC", u"→", SS_CENTER | SS_CENTERIMAGE, 0, 0);
    trial_.result = child(L"EDIT", u"", ES_AUTOHSCROLL | ES_READONLY, 0, WS_EX_CLIENTEDGE);
    trial_.fired = child(L"STATIC", u"", SS_CENTERIMAGE | SS_ENDELLIPSIS, 0, 0);
    for (HWND control : {trial_.label, trial_.edit, trial_.arrow, trial_.result, trial_.fired}) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    }
}

void MainWindow::ShowTrialBox(bool shown) {
    if (!trial_.edit) {
        if (!shown) return;
        MakeControls();
        CreateTrialBox();
    }
    trialShown_ = shown;
    for (HWND control : {trial_.label, trial_.edit, trial_.arrow, trial_.result, trial_.fired}) {
        ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
    }
    Layout();
    if (shown) {
        SetFocus(trial_.edit);
    } else if (GetFocus() == nullptr || !IsWindowVisible(GetFocus())) {
        SetFocus(grid_.Handle());
    }
}

void MainWindow::ShowTrial(const std::u16string& result, const std::u16string& fired) {
    if (!trial_.edit) return;
    SetWindowTextW(trial_.result, Wide(result));
    SetWindowTextW(trial_.fired, Wide(fired));
    // A report that names more rules than fit takes room from the two texts.
    RECT client;
    GetClientRect(Handle(), &client);
    RECT shown;
    GetWindowRect(trial_.fired, &shown);
    if (shown.right - shown.left != TrialReportWidth(client.right) - Scale(4, dpi_)) {
        Layout();
        // The controls moved within the row, over what the others had drawn: all of it again.
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

// As wide as its text, like the Linux window's label, but at least 140 pixels and at most a third
// of the window.
int MainWindow::TrialReportWidth(int clientWidth) const {
    const int least = Scale(140, dpi_);
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(trial_.fired)) + 1, L'\0');
    text.resize(GetWindowTextW(trial_.fired, text.data(), static_cast<int>(text.size())));
    const WindowDC dc(trial_.fired);
    const HGDIOBJ before = SelectObject(dc.Get(), font_.Get());
    SIZE size = {};
    GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc.Get(), before);
    return std::clamp(static_cast<int>(size.cx) + Scale(12, dpi_), least,
                      std::max(least, clientWidth / 3));
}

void MainWindow::FocusFindEdit() {
    if (!HasControls()) return;
    lastFocus_ = editor_.FindEditHandle();
    SetFocus(lastFocus_);
}

// ---- drawing --------------------------------------------------------------------------------

void MainWindow::ApplyFont() {
    // The window's font: the menu font's face at 11 pixels, scaled for the monitor.
    LOGFONTW logFont = {};
    logFont.lfHeight = -Scale(M::kFontHeight, dpi_);
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfQuality = DEFAULT_QUALITY;
    fontFace_.copy(reinterpret_cast<char16_t*>(logFont.lfFaceName),
                   std::min<size_t>(fontFace_.size(), LF_FACESIZE - 1));
    UniqueFont font(CreateFontIndirectW(&logFont));
    editor_.SetFont(font.Get());
    grid_.SetFont(font.Get());
    for (HWND control : {trial_.label, trial_.edit, trial_.arrow, trial_.result, trial_.fired}) {
        if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
    }
    font_ = std::move(font);  // the old font goes once no control uses it
}

void MainWindow::Layout() {
    if (!HasControls()) return;
    RECT client;
    GetClientRect(Handle(), &client);
    const int used = editor_.Layout(client.right, dpi_);
    const int trial = trialShown_ ? Scale(M::kTrialHeight, dpi_) : 0;
    const int gridHeight = std::max(0, static_cast<int>(client.bottom) - used - trial);
    MoveWindow(grid_.Handle(), 0, used, client.right, gridHeight, TRUE);
    if (!trialShown_) return;
    // 試す [text] → [result] 適用: …, the two texts sharing what the labels leave.
    const int top = used + gridHeight + Scale(2, dpi_);
    const int height = trial - Scale(4, dpi_);
    const int label = Scale(32, dpi_);
    const int arrow = Scale(20, dpi_);
    const int fired = TrialReportWidth(client.right);
    const int text = std::max(0, (static_cast<int>(client.right) - label - arrow - fired) / 2);
    int x = 0;
    MoveWindow(trial_.label, x, top, label, height, TRUE);
    MoveWindow(trial_.edit, x += label, top, text, height, TRUE);
    MoveWindow(trial_.arrow, x += text, top, arrow, height, TRUE);
    MoveWindow(trial_.result, x += arrow, top, text, height, TRUE);
    MoveWindow(trial_.fired, x += text + Scale(4, dpi_), top, fired - Scale(4, dpi_), height, TRUE);
}

// ---- messages -------------------------------------------------------------------------------

bool MainWindow::OnKeyDown(WPARAM key, LPARAM flags) {
    const std::optional<KeyChord> chord = ChordOf(key);
    if (!chord) return false;
    const KeyFocus focus = Focus();
    const bool repeated = (flags & (1 << 30)) != 0;
    if (!controller_.OnKey(focus, *chord, repeated)) return false;
    if (focus == KeyFocus::kGrid) grid_.ShowCurrentRow();
    return true;
}

void MainWindow::ShowGridMenu(POINT at) {
    UniqueMenu menu(CreatePopupMenu());
    for (Command command : CommandsOf(kGridMenuLayout)) {
        const UINT state = controller_.CanRun(command) ? MF_ENABLED : MF_GRAYED;
        AppendMenuW(menu.Get(), MF_STRING | state, static_cast<UINT_PTR>(command) + 1,
                    Wide(RowOf(command).caption));
    }
    const int chosen = TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0,
                                      Handle(), nullptr);
    if (chosen > 0) controller_.Run(static_cast<Command>(chosen - 1));
}

void MainWindow::OnCommand(int id, int code) {
    if (const std::optional<Command> button = EditorControls::CommandOfId(id)) {
        controller_.Run(*button);
        return;
    }
    switch (id) {
        case kTrialEditId:
            if (code == EN_CHANGE) {
                const int length = GetWindowTextLengthW(trial_.edit);
                std::wstring text(static_cast<size_t>(length) + 1, L'\0');
                GetWindowTextW(trial_.edit, text.data(), length + 1);
                text.resize(static_cast<size_t>(length));
                controller_.OnTrialTextChanged(FromWide(text));
            }
            return;
        case EditorControls::kFindEditId:
        case EditorControls::kReplacementEditId:
            if (code == EN_CHANGE) controller_.OnEditChanged();
            return;
        default:
            // The check and the buttons follow the kind as they follow the texts.
            if (EditorControls::IsRadioId(id) && code == BN_CLICKED) controller_.OnEditChanged();
            return;
    }
}

LRESULT MainWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_TIMER:
            if (wParam == tickTimer_.Id()) controller_.OnTick();
            if (wParam == settleTimer_.Id()) controller_.OnSettleElapsed();
            return 0;
        case WM_CLIPBOARDUPDATE:
            // Our own writes come back here too; their tick finds the text it wrote.
            controller_.OnClipboardChanged();
            return 0;
        case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
        case kOwnKeyMessage: return OnKeyDown(wParam, lParam) ? 1 : 0;
        case kTaskbarDueMessage:
            // A failure is shown once, over the window, which then goes without a button.
            PrepareTaskbarOnce();
            if (IsWindowVisible(Handle())) taskbarButton_.OnShown(Handle());
            return 0;
        case WM_NOTIFY: {
            LRESULT result = 0;
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            if (grid_.HandleNotify(header, result)) return result;
            if (editor_.HandleNotify(header, result)) return result;
            break;
        }
        case WM_SIZE:
            // Minimised some other way than by the minimize box (say, by showing the desktop).
            if (wParam == SIZE_MINIMIZED) {
                controller_.OnMinimised();
            } else {
                Layout();
            }
            return 0;
        case WM_SYSCOMMAND:
            // Minimising sends the window to the notification area in its normal or maximised
            // state, which the icon's click brings back.
            if ((wParam & 0xFFF0) == SC_MINIMIZE && controller_.OnMinimised()) return 0;
            break;
        case WM_MOVE:
            taskbarButton_.OnMoved(Handle(), IsWindowVisible(Handle()) != FALSE, monitorNo_);
            return 0;
        case WM_DPICHANGED: {
            dpi_ = HIWORD(wParam);
            if (HasControls()) ApplyFont();
            LoadIcons();
            grid_.SetDpi(dpi_);
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(Handle(), nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            Layout();
            return 0;
        }
        case WM_GETMINMAXINFO: {
            // The user cannot drag the window smaller than a size the next start would accept.
            const OuterSize minimum = MinimumSize();
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = {minimum.width, minimum.height};
            return 0;
        }
        case WM_ACTIVATE:
            // As a dialog does: the control that had the focus gets it back on return, rather
            // than the window itself, which takes no keys.
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
            } else if (lastFocus_ && IsWindow(lastFocus_) && !HIWORD(wParam)) {
                SetFocus(lastFocus_);
                return 0;
            }
            break;
        case WM_CLOSE: controller_.OnCloseRequested(); return 0;
        case WM_QUERYENDSESSION:
            // The session ends: the same closing sequence as the close box. A failed step keeps
            // the window, and with it the user's unsaved rules, alive.
            sessionEnding_ = controller_.OnSessionEnding();
            return sessionEnding_ ? TRUE : FALSE;
        case WM_ENDSESSION:
            if (wParam && sessionEnding_) controller_.OnSessionEnded();
            return 0;
        case WM_DESTROY:
            if (listening_) RemoveClipboardFormatListener(Handle());
            listening_ = false;
            settleTimer_.Stop();
            tickTimer_.Stop();
            taskbarButton_.OnDestroyed();
            tray_.reset();  // the icon leaves the notification area with the window
            PostQuitMessage(0);
            return 0;
        default: break;
    }
    return Default(msg, wParam, lParam);
}

}  // namespace pomvane
