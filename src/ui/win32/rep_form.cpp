#include "ui/win32/rep_form.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <utility>

#include "shell/win32/wide_text.h"
#include "store/rule_file.h"
#include "store/settings.h"
#include "ui/tray_behaviour.h"
#include "ui/win32/dispatch.h"
#include "ui/win32/dpi.h"
#include "ui/win32/resource_ids.h"

namespace pomvane {

namespace {

constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTimerIntervalMs = 1000;
constexpr int kGridId = 200;
constexpr int kClientWidth = 692;
constexpr int kClientHeight = 267;
constexpr int kFontHeight = 11;
// No WS_CLIPCHILDREN: group boxes paint only their frame and rely on the parent for the rest.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kExStyle = 0;

const std::u16string kCaption = u"Pomvane";
const std::u16string kGridHint = u"ダブルクリックで有効/無効を切り替え";
const std::array<int, kColCount> kInitialColWidths = {1, 300, 300, 100, 100};

// Runs for the length of one timer tick, its error box included, so that ticks falling due
// meanwhile are dropped rather than stacked up behind the box.
class TickGuard {
public:
    explicit TickGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~TickGuard() { flag_ = false; }
    TickGuard(const TickGuard&) = delete;
    TickGuard& operator=(const TickGuard&) = delete;

private:
    bool& flag_;
};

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
      taskbarList_(services_.taskbarLists),
      taskbarButton_(taskbarList_, services_.applicationWindowPort, services_.screen,
                     services_.sleeper) {
    selection_.SetOnSelectCell([this](int col, int row) { commands_.StringGridSelectCell(col, row); });
    selection_.SetOnDblClick([this] { commands_.StringGridDblClick(); });
}

TRepForm::~TRepForm() {
    if (hwnd_) DestroyWindow(hwnd_);
    if (font_) DeleteObject(font_);
}

bool TRepForm::Create() {
    const HINSTANCE instance = services_.instance;
    bigIcon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_POMVANE), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXICON),
                                             GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    smallIcon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_POMVANE), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = WndProc;
    wc.hInstance = instance;
    wc.hIcon = bigIcon_;
    wc.hIconSm = smallIcon_;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);

    // Owned by the application window, so the window has no taskbar button of its own; the
    // taskbar list gives it one while it is shown.
    hwnd_ = CreateWindowExW(kExStyle, kClassName, Wide(kCaption), kStyle, 0, 0, 0, 0,
                            services_.applicationWindow, nullptr, instance, this);
    if (!hwnd_) return false;
    errorBox_.SetOwner(hwnd_);
    dpi_ = DpiForWindow(hwnd_);
    const SIZE outer = OuterSizeForClient(Scale(kClientWidth, dpi_), Scale(kClientHeight, dpi_),
                                          kStyle, kExStyle, dpi_);
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);

    editor_.Create(hwnd_, instance);
    grid_.Create(hwnd_, instance, kGridId);
    grid_.SetHint(kGridHint);
    ApplyFont();
    Layout();

    engine_ = std::make_unique<RewriteEngine>(
        table_, clipboard_, services_.sleeper,
        RewriteEngine::Inputs{[this] { return tray_ && tray_->Stopped(); },
                              [this](int index) { return editor_.RadioItemText(index); }});
    SetTimer(hwnd_, kTimerId, kTimerIntervalMs, nullptr);

    bool showMainForm = true;
    TrayIconStartup(showMainForm);
    tray_ = std::make_unique<TrayIcon>(
        instance, smallIcon_,
        TrayIcon::Handlers{[this] { ShowMainForm(); }, [this] { Close(); },
                           [this] { PostMessageW(hwnd_, WM_NULL, 0, 0); }});

    sequences_.FormCreate(*this);
    grid_.Refresh();
    if (showMainForm) ShowMainForm();
    return true;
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

// The list view draws its cell texts itself and its header in the desktop theme's style.
void TRepForm::SetGridDrawing() {}

void TRepForm::SetGridShape() {
    table_.SetRowCount(4);
    grid_.Refresh();
}

// Every column gets its own width in the next steps, so there is no default to keep.
void TRepForm::SetDefaultColWidth() {}

// Row 0 is the list view's header and column 0 the one-pixel spacer: both are fixed by
// construction and the selection model never makes them current.
void TRepForm::SetFixedRowAndCol() {}

void TRepForm::SetInitialColWidths() {
    for (int col = 0; col < kColCount; ++col) grid_.SetColWidth(col, kInitialColWidths[col]);
}

// Grid lines, whole-row and range selection and column sizing are how the view is built; cells
// are never edited in place.
void TRepForm::SetGridOptions() {}

void TRepForm::SetHeaderTexts() {
    table_.AssignRow(0, RuleTable::Fields(kHeaderTexts.begin(), kHeaderTexts.end()));
    grid_.SetHeaderTexts();
}

void TRepForm::ReadSettings() {
    RECT rect;
    GetWindowRect(hwnd_, &rect);
    WindowSettings settings;
    SetBounds(settings, rect);
    for (int i = 0; i < 4; ++i) settings.columnWidths[i] = grid_.ColWidth(i + 1);
    pomvane::ReadSettings(SettingsFilePath(), services_.files, services_.ansi, settings);

    MoveWindow(hwnd_, settings.left, settings.top, settings.width, settings.height, FALSE);
    pendingMaximize_ = settings.maximised;
    for (int i = 0; i < 4; ++i) grid_.SetColWidth(i + 1, settings.columnWidths[i]);
}

void TRepForm::BringOntoMonitor() {
    // A window that is to open maximised is neither tested nor moved.
    if (!pendingMaximize_) KeepOnScreen(services_.screen, hwnd_);
}

bool TRepForm::LoadRules() {
    RuleFileLoad outcome = RuleFileLoad::NotRun;
    LoadRuleFile(table_, RuleFilePath(), services_.files, services_.ansi, outcome);
    grid_.Refresh();
    return outcome == RuleFileLoad::Loaded;
}

void TRepForm::NormalizeLoadedStatuses() {
    NormalizeStatuses(table_);
    grid_.Refresh();
}

// ---- closing steps --------------------------------------------------------------------------

void TRepForm::RemoveTaskbarButton() { taskbarList_.DeleteTaskbarTab(hwnd_); }

bool TRepForm::RuleFileExists() { return services_.files.FileExists(RuleFilePath()); }

void TRepForm::BackUpRules() {
    CopyWholeFile(services_.files, RuleFilePath(), services_.userDataDir + kRuleFileBackupName);
}

void TRepForm::WriteRules() { SaveRuleFile(table_, RuleFilePath(), services_.files); }

void TRepForm::WriteSettings() {
    WindowSettings settings;
    // A window minimised to the tray keeps its normal bounds, which are what it comes back to.
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    GetWindowPlacement(hwnd_, &placement);
    RECT rect;
    if (IsIconic(hwnd_)) {
        rect = placement.rcNormalPosition;
    } else {
        GetWindowRect(hwnd_, &rect);
    }
    settings.maximised = IsZoomed(hwnd_) || pendingMaximize_ ||
                         (IsIconic(hwnd_) && (placement.flags & WPF_RESTORETOMAXIMIZED));
    SetBounds(settings, rect);
    for (int i = 0; i < 4; ++i) settings.columnWidths[i] = grid_.ColWidth(i + 1);
    pomvane::WriteSettings(SettingsFilePath(), services_.files, services_.ansi, settings);
}

std::u16string TRepForm::RuleFilePath() const { return pomvane::RuleFilePath(services_.userDataDir); }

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
    HFONT font = CreateFontIndirectW(&logFont);
    editor_.SetFont(font);
    grid_.SetFont(font);
    if (font_) DeleteObject(font_);
    font_ = font;
}

void TRepForm::Layout() {
    RECT client;
    GetClientRect(hwnd_, &client);
    const int used = editor_.Layout(client.right, dpi_);
    MoveWindow(grid_.Handle(), 0, used, client.right, std::max(0, static_cast<int>(client.bottom) - used), TRUE);
}

void TRepForm::ShowMainForm() {
    if (IsIconic(hwnd_)) {
        ShowWindow(hwnd_, SW_RESTORE);
    } else if (!IsWindowVisible(hwnd_)) {
        ShowWindow(hwnd_, pendingMaximize_ ? SW_SHOWMAXIMIZED : SW_SHOW);
        pendingMaximize_ = false;
    } else {
        SetForegroundWindow(hwnd_);
        return;  // already visible: no show event
    }
    taskbarButton_.FormShow(hwnd_);
    SetForegroundWindow(hwnd_);
}

void TRepForm::HideToTray() {
    if (!IsWindowVisible(hwnd_)) return;
    ShowWindow(hwnd_, SW_HIDE);
    taskbarButton_.FormHide(hwnd_);
}

void TRepForm::Close() {
    if (sequences_.FormCloseQuery(*this)) DestroyWindow(hwnd_);
}

void TRepForm::TimerTimer() {
    if (inTick_) return;
    TickGuard guard(inTick_);
    Dispatch(hwnd_, [this] {
        engine_->TimerTimer();
        return LRESULT{0};
    });
}

void TRepForm::OnCommand(int id, int code) {
    switch (id) {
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

LRESULT TRepForm::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_TIMER:
            if (wParam == kTimerId) TimerTimer();
            return 0;
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_NOTIFY: {
            LRESULT result = 0;
            if (grid_.HandleNotify(*reinterpret_cast<const NMHDR*>(lParam), result)) return result;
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
            taskbarButton_.WMMove(hwnd_, IsWindowVisible(hwnd_) != FALSE, MMonNo);
            return 0;
        case WM_DPICHANGED: {
            dpi_ = HIWORD(wParam);
            ApplyFont();
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            Layout();
            return 0;
        }
        case WM_CLOSE:
            Close();
            return 0;
        case WM_QUERYENDSESSION:
            // The session ends: the same closing sequence as the close box. A failed step keeps
            // the window, and with it the user's unsaved rules, alive.
            sessionEnding_ = sequences_.FormCloseQuery(*this);
            return sessionEnding_ ? TRUE : FALSE;
        case WM_ENDSESSION:
            if (wParam && sessionEnding_) DestroyWindow(hwnd_);
            return 0;
        case WM_DESTROY:
            KillTimer(hwnd_, kTimerId);
            taskbarButton_.FormDestroy();
            tray_.reset();  // the icon leaves the notification area with the window
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

LRESULT CALLBACK TRepForm::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<TRepForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TRepForm*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    return Dispatch(hwnd, [&] { return self->Handle(msg, wParam, lParam); });
}

}  // namespace pomvane
