#include "ui/win32/rep_form.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <utility>

#include "base/program_name.h"
#include "base/scoped_flag.h"
#include "base/win32/dispatch.h"
#include "base/win32/system_message.h"
#include "base/win32/wide_text.h"
#include "store/rule_file.h"
#include "store/settings.h"
#include "ui/tray_behaviour.h"
#include "ui/usable_sizes.h"
#include "ui/win32/dpi.h"
#include "ui/win32/resource_ids.h"
#include "ui/win32/window_names.h"

namespace pomvane {

namespace {

constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTimerIntervalMs = 1000;
constexpr UINT_PTR kSettleTimerId = 2;
constexpr int kGridId = 200;
constexpr int kClientWidth = 692;
constexpr int kClientHeight = 267;
// Below this the window shows no rule: the toolbar's buttons, the editor, and the grid's header
// with one row.
constexpr int kMinClientWidth = 160;
constexpr int kMinClientHeight = 148;
constexpr int kFontHeight = 11;
// No WS_CLIPCHILDREN: group boxes paint only their frame and rely on the parent for the rest.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kExStyle = 0;

const std::u16string kGridHint = u"ダブルクリックで有効/無効を切り替え";
const std::array<int, kColCount> kInitialColWidths = {1, 300, 300, 100, 100};

// The settings' window bounds from an outer window rectangle.
void SetBounds(WindowSettings& settings, const RECT& rect) {
    settings.top = rect.top;
    settings.left = rect.left;
    settings.height = rect.bottom - rect.top;
    settings.width = rect.right - rect.left;
}

}  // namespace

TRepForm::TRepForm(RepFormServices services)
    : services_(std::move(services)),
      clipboard_(services_.applicationWindow),
      settleTimer_(kSettleTimerId),
      taskbarList_(services_.taskbarLists),
      taskbarButton_(taskbarList_, services_.applicationWindowPort, services_.screen,
                     services_.sleeper) {
    selection_.SetOnSelectCell(
        [this](int col, int row) { commands_.StringGridSelectCell(col, row); });
    selection_.SetOnDblClick([this] { commands_.StringGridDblClick(); });
    grid_.SetOnKey([this](EditorKey key) { OnKey(KeyFocus::kGrid, key); });
    editor_.SetOnToolBarKey([this](EditorKey key) { OnKey(KeyFocus::kToolBar, key); });
}

TRepForm::~TRepForm() { Destroy(); }

bool TRepForm::Create() {
    const HINSTANCE instance = services_.instance;
    bigIcon_.Reset(static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_POMVANE),
                                                 IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                 GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR)));
    const WindowClass windowClass = {kMainWindowClass, LoadCursorW(nullptr, IDC_ARROW),
                                     reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)};
    // Owned by the application window, so the window has no taskbar button of its own; the
    // taskbar list gives it one while it is shown.
    if (!CreateWindowOf(instance, windowClass, kExStyle, Wide(kProgramName), kStyle,
                        services_.applicationWindow)) {
        return false;
    }
    errorBox_.SetOwner(Handle());
    dpi_ = DpiForWindow(Handle());
    LoadIcons();
    const SIZE outer = OuterSizeForClient(Scale(kClientWidth, dpi_), Scale(kClientHeight, dpi_),
                                          kStyle, kExStyle, dpi_);
    SetWindowPos(Handle(), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);

    editor_.Create(Handle(), instance);
    grid_.Create(Handle(), instance, kGridId);
    grid_.SetDpi(dpi_);
    grid_.SetHint(kGridHint);
    ApplyFont();
    Layout();

    engine_ = std::make_unique<RewriteEngine>(
        table_, clipboard_, services_.sleeper,
        RewriteEngine::Inputs{[this] { return tray_ && tray_->Stopped(); },
                              [this](int index) { return editor_.RadioItemText(index); }});
    SetTimer(Handle(), kTimerId, kTimerIntervalMs, nullptr);
    ListenToClipboard();

    bool showMainForm = TrayIconStartup();
    tray_ = std::make_unique<TrayIcon>(
        TrayIcon::Handlers{[this] { ShowMainForm(); }, [this] { Close(); },
                           [this] { PostMessageW(Handle(), WM_NULL, 0, 0); }});
    if (!tray_->Create(instance, trayIcon_.Get())) {
        // Without its icon the program could be neither reached nor ended: show the window
        // instead, and say why.
        ShowErrorMessage(Handle(), SystemMessage(GetLastError()));
        showMainForm = true;
    }

    sequences_.FormCreate(*this);
    grid_.Refresh();
    if (showMainForm) ShowMainForm();
    return true;
}

// The small icons drawn for this resolution, not a big image shrunk: the caption's and the
// notification area's. The images stay alive while the window and the icon show them.
void TRepForm::LoadIcons() {
    const int size = SmallIconSize(dpi_);
    auto load = [&] {
        return UniqueIcon(static_cast<HICON>(LoadImageW(
            services_.instance, MAKEINTRESOURCEW(IDI_POMVANE), IMAGE_ICON, size, size, 0)));
    };
    UniqueIcon small = load();
    UniqueIcon tray = load();
    // The icons are the window's rather than its class's, so they are freed with the window.
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.Get()));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.Get()));
    if (tray_) tray_->SetIcon(tray.Get());
    smallIcon_ = std::move(small);
    trayIcon_ = std::move(tray);
}

// ---- creation steps -------------------------------------------------------------------------

void TRepForm::CreateTaskbarList() { taskbarList_.InitTaskbarList(); }

void TRepForm::UseMenuFontFace() {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        fontFace_ = FromWide(metrics.lfMenuFont.lfFaceName,
                             wcsnlen(metrics.lfMenuFont.lfFaceName, LF_FACESIZE));
    }
    ApplyFont();
}

void TRepForm::SetGridShape() {
    table_.SetRowCount(4);
    grid_.Refresh();
}

void TRepForm::SetInitialColWidths() {
    for (int col = 0; col < kColCount; ++col) grid_.SetColWidth(col, kInitialColWidths[col]);
}

void TRepForm::SetHeaderTexts() {
    table_.AssignRow(0, RuleTable::Fields(kHeaderTexts.begin(), kHeaderTexts.end()));
    grid_.SetHeaderTexts();
}

void TRepForm::ReadSettings() {
    RECT rect;
    GetWindowRect(Handle(), &rect);
    WindowSettings settings;
    SetBounds(settings, rect);
    GetColumnWidths(settings);
    const WindowSettings designed = settings;
    pomvane::ReadSettings(SettingsFilePath(), services_.files, services_.ansi, settings);

    const SIZE minimum = MinimumOuterSize();
    settings.width = UsableWindowLength(settings.width, minimum.cx, designed.width);
    settings.height = UsableWindowLength(settings.height, minimum.cy, designed.height);
    MoveWindow(Handle(), settings.left, settings.top, settings.width, settings.height, FALSE);
    pendingMaximize_ = settings.maximised;
    for (size_t i = 0; i < settings.columnWidths.size(); ++i) {
        grid_.SetColWidth(static_cast<int>(i) + 1, UsableColumnWidth(settings.columnWidths[i]));
    }
}

void TRepForm::BringOntoMonitor() {
    // A window that is to open maximised is neither tested nor moved.
    if (!pendingMaximize_) KeepOnScreen(services_.screen, Handle());
}

RuleFileState TRepForm::LoadRules() {
    const RuleFileState state =
        LoadRuleFileInto(table_, RuleFilePath(), services_.files, services_.ansi);
    grid_.Refresh();
    return state;
}

void TRepForm::NormalizeLoadedStatuses() {
    NormalizeStatuses(table_);
    grid_.Refresh();
}

// ---- closing steps --------------------------------------------------------------------------

void TRepForm::RemoveTaskbarButton() { taskbarList_.DeleteTaskbarTab(Handle()); }

bool TRepForm::RuleFileExists() { return services_.files.FileExists(RuleFilePath()); }

void TRepForm::BackUpRules() {
    CopyWholeFile(services_.files, RuleFilePath(), services_.userDataDir + kRuleFileBackupName);
}

void TRepForm::WriteRules() {
    SaveRuleFile(table_.RowsBelowHeader(), RuleFilePath(), services_.files);
}

void TRepForm::WriteSettings() {
    WindowSettings settings;
    // A window minimised to the tray keeps its normal bounds, which are what it comes back to.
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    GetWindowPlacement(Handle(), &placement);
    RECT rect;
    if (IsIconic(Handle())) {
        rect = placement.rcNormalPosition;
    } else {
        GetWindowRect(Handle(), &rect);
    }
    settings.maximised = IsZoomed(Handle()) || pendingMaximize_ ||
                         (IsIconic(Handle()) && (placement.flags & WPF_RESTORETOMAXIMIZED));
    SetBounds(settings, rect);
    GetColumnWidths(settings);
    pomvane::WriteSettings(SettingsFilePath(), services_.files, services_.ansi, settings);
}

SIZE TRepForm::MinimumOuterSize() const {
    return OuterSizeForClient(Scale(kMinClientWidth, dpi_), Scale(kMinClientHeight, dpi_), kStyle,
                              kExStyle, dpi_);
}

// The settings keep the widths of the rule columns, which follow the fixed column 0.
void TRepForm::GetColumnWidths(WindowSettings& settings) const {
    for (size_t i = 0; i < settings.columnWidths.size(); ++i) {
        settings.columnWidths[i] = grid_.ColWidth(static_cast<int>(i) + 1);
    }
}

std::u16string TRepForm::RuleFilePath() const {
    return pomvane::RuleFilePath(services_.userDataDir);
}

std::u16string TRepForm::SettingsFilePath() const {
    return pomvane::SettingsFilePath(services_.userDataDir);
}

// ---- window behaviour -----------------------------------------------------------------------

void TRepForm::ApplyFont() {
    // The window's font: the menu font's face at 11 pixels, scaled for the monitor.
    LOGFONTW logFont = {};
    logFont.lfHeight = -Scale(kFontHeight, dpi_);
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfQuality = DEFAULT_QUALITY;
    fontFace_.copy(reinterpret_cast<char16_t*>(logFont.lfFaceName),
                   std::min<size_t>(fontFace_.size(), LF_FACESIZE - 1));
    UniqueFont font(CreateFontIndirectW(&logFont));
    editor_.SetFont(font.Get());
    grid_.SetFont(font.Get());
    font_ = std::move(font);  // the old font goes once no control uses it
}

void TRepForm::Layout() {
    RECT client;
    GetClientRect(Handle(), &client);
    const int used = editor_.Layout(client.right, dpi_);
    MoveWindow(grid_.Handle(), 0, used, client.right,
               std::max(0, static_cast<int>(client.bottom) - used), TRUE);
}

void TRepForm::ShowMainForm() {
    // Shown from the icon, the window is ready for typing a rule: the focus is in the find edit.
    lastFocus_ = editor_.EditClipHandle();
    if (IsIconic(Handle())) {
        ShowWindow(Handle(), SW_RESTORE);
    } else if (!IsWindowVisible(Handle())) {
        ShowWindow(Handle(), pendingMaximize_ ? SW_SHOWMAXIMIZED : SW_SHOW);
        pendingMaximize_ = false;
    } else {
        SetForegroundWindow(Handle());
        return;  // already visible: no show event, and the focus stays where the user left it
    }
    taskbarButton_.FormShow(Handle());
    SetForegroundWindow(Handle());
    SetFocus(lastFocus_);
}

void TRepForm::HideToTray() {
    if (!IsWindowVisible(Handle())) return;
    ShowWindow(Handle(), SW_HIDE);
    taskbarButton_.FormHide(Handle());
}

void TRepForm::Close() {
    if (sequences_.FormCloseQuery(*this)) DestroyWindow(Handle());
}

void TRepForm::TimerTimer() {
    // The guard spans the tick's error box too, so that ticks falling due meanwhile are dropped
    // rather than stacked up behind the box.
    if (inTick_) return;
    ScopedFlag guard(inTick_);
    Dispatch(Handle(), [this] {
        engine_->TimerTimer();
        return LRESULT{0};
    });
}

KeyFocus TRepForm::FocusNow() const {
    const HWND focus = GetFocus();
    return focus && focus == grid_.Handle() ? KeyFocus::kGrid : editor_.FocusOf(focus);
}

void TRepForm::OnKey(KeyFocus focus, EditorKey key) {
    const KeyCommand command = CommandForKey(focus, key);
    switch (command) {
        case KeyCommand::kHideWindow: HideToTray(); return;
        case KeyCommand::kFocusPreviousButton: editor_.MoveButtonFocus(-1); return;
        case KeyCommand::kFocusNextButton: editor_.MoveButtonFocus(+1); return;
        default:
            if (RunEditorKeyCommand(command, commands_, editor_.FocusedButton())) grid_.Refresh();
            return;
    }
}

void TRepForm::ListenToClipboard() {
    settleTimer_.SetWindow(Handle());
    // Without the listener the once-a-second tick still does all the work, only later; so a
    // refusal here is no reason to stop.
    listening_ = AddClipboardFormatListener(Handle()) != FALSE;
}

void TRepForm::OnCommand(int id, int code) {
    switch (id) {
        // The message loop turns Enter and Esc into these, as a dialog's would.
        case IDOK: OnKey(FocusNow(), EditorKey::kEnter); return;
        case IDCANCEL: OnKey(FocusNow(), EditorKey::kEscape); return;
        case EditorControls::kAddId: commands_.TBAddClick(); break;
        case EditorControls::kEditId: commands_.TBEditClick(); break;
        case EditorControls::kDelId: commands_.TBDelClick(); break;
        case EditorControls::kClearId: commands_.TBClearClick(); break;
        case EditorControls::kEditClipId:
        case EditorControls::kEditRepId:
            if (code == EN_CHANGE) commands_.EditRepChange();
            return;
        default: return;
    }
    grid_.Refresh();
}

LRESULT TRepForm::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_TIMER:
            if (wParam == kTimerId) TimerTimer();
            if (wParam == settleTimer_.Id()) settle_.SettleElapsed();
            return 0;
        case WM_CLIPBOARDUPDATE:
            // Our own writes come back here too; their tick finds the text equal to MClip.
            settle_.ClipboardChanged();
            return 0;
        case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
        case WM_NOTIFY: {
            LRESULT result = 0;
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            if (grid_.HandleNotify(header, result)) return result;
            if (editor_.HandleNotify(header, result)) return result;
            break;
        }
        case WM_SIZE:
            if (wParam == SIZE_MINIMIZED) {
                // Minimised some other way than by the minimize box (say, by showing the desktop).
                HideToTray();
            } else {
                Layout();
            }
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_MINIMIZE) {
                // Minimising sends the window to the notification area in its normal or
                // maximised state, which the icon's click brings back.
                HideToTray();
                return 0;
            }
            break;
        case WM_MOVE:
            taskbarButton_.WMMove(Handle(), IsWindowVisible(Handle()) != FALSE, MMonNo);
            return 0;
        case WM_DPICHANGED: {
            dpi_ = HIWORD(wParam);
            ApplyFont();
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
            const SIZE minimum = MinimumOuterSize();
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = {minimum.cx, minimum.cy};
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
        case WM_CLOSE: Close(); return 0;
        case WM_QUERYENDSESSION:
            // The session ends: the same closing sequence as the close box. A failed step keeps
            // the window, and with it the user's unsaved rules, alive.
            sessionEnding_ = sequences_.FormCloseQuery(*this);
            return sessionEnding_ ? TRUE : FALSE;
        case WM_ENDSESSION:
            if (wParam && sessionEnding_) DestroyWindow(Handle());
            return 0;
        case WM_DESTROY:
            if (listening_) RemoveClipboardFormatListener(Handle());
            listening_ = false;
            settleTimer_.Stop();
            KillTimer(Handle(), kTimerId);
            taskbarButton_.FormDestroy();
            tray_.reset();  // the icon leaves the notification area with the window
            PostQuitMessage(0);
            return 0;
        default: break;
    }
    return Default(msg, wParam, lParam);
}

}  // namespace pomvane
