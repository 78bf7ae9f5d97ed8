#include "ui/qt/rep_form_qt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSessionManager>
#include <QVBoxLayout>
#include <array>
#include <optional>
#include <utility>

#include "base/program_name.h"
#include "base/qt/dispatch_qt.h"
#include "base/qt/qt_text.h"
#include "base/scoped_flag.h"
#include "shell/qt/screen_qt.h"
#include "store/rule_file.h"
#include "ui/tray_behaviour.h"

namespace pomvane {

namespace {

constexpr int kClientWidth = 692;
constexpr int kClientHeight = 267;
constexpr int kFontPixels = 11;

const std::u16string kGridHint = u"ダブルクリックで有効/無効を切り替え";
const std::array<int, kColCount> kInitialColWidths = {1, 300, 300, 100, 100};

std::optional<EditorKey> EditorKeyOf(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return EditorKey::kEnter;
        case Qt::Key_Space: return EditorKey::kSpace;
        case Qt::Key_Delete: return EditorKey::kDelete;
        case Qt::Key_Escape: return EditorKey::kEscape;
        case Qt::Key_Left: return EditorKey::kLeft;
        case Qt::Key_Right: return EditorKey::kRight;
        case Qt::Key_Up: return EditorKey::kUp;
        case Qt::Key_Down: return EditorKey::kDown;
        default: return std::nullopt;
    }
}

}  // namespace

TRepForm::TRepForm(RepFormServices services) : services_(std::move(services)) {
    setObjectName("RepForm");
    editor_ = std::make_unique<EditorControlsQt>(
        this, EditorControlsQt::Handlers{[this](EditorButton button) { OnButton(button); },
                                         [this] { commands_->EditRepChange(); }});
    commands_ = std::make_unique<EditorCommands>(table_, selection_, *editor_);
    grid_ = new RuleGridQt(table_, selection_, this);
    selection_.SetOnSelectCell(
        [this](int col, int row) { commands_->StringGridSelectCell(col, row); });
    selection_.SetOnDblClick([this] { commands_->StringGridDblClick(); });
}

TRepForm::~TRepForm() {
    timer_.stop();
    settleTimer_.Stop();
    // The controls go first: the grid's model reads the table and the edits' handlers reach the
    // commands, which are members and would otherwise be gone before QWidget deletes its children.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void TRepForm::Create() {
    setWindowTitle(ToQString(kProgramName));
    QIcon appIcon;
    for (int size : {16, 20, 24, 32, 48, 256}) {
        appIcon.addFile(QString(":/icons/%1x%1/apps/pomvane.png").arg(size), QSize(size, size));
    }
    setWindowIcon(appIcon);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(editor_->ToolBar());
    layout->addWidget(editor_->GroupBox());
    layout->addWidget(grid_, 1);
    grid_->setToolTip(ToQString(kGridHint));
    setTabOrder(editor_->ToolBar(), editor_->GroupBox());
    setTabOrder(editor_->GroupBox(), grid_);
    move(0, 0);
    resize(kClientWidth, kClientHeight);
    ApplyFont();

    engine_ = std::make_unique<RewriteEngine>(
        table_, clipboard_, services_.sleeper,
        RewriteEngine::Inputs{[this] { return tray_ && tray_->Stopped(); },
                              [this](int index) { return editor_->RadioItemText(index); }});
    timer_.setInterval(kTimerIntervalMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { TimerTimer(); });
    timer_.start();
    // A clipboard change brings the next tick forward; the 1000 ms timer keeps its own pace.
    QObject::connect(&settleTimer_.Timer(), &QTimer::timeout, this,
                     [this] { settle_.SettleElapsed(); });
    QObject::connect(&clipboard_.Clipboard(), &QClipboard::dataChanged, this,
                     [this] { settle_.ClipboardChanged(); });

    // The end of the session closes the window as its close box does.
    QObject::connect(
        qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
            if (!sequences_.FormCloseQuery(*this)) {
                manager.cancel();
                return;
            }
            closed_ = true;
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        });

    bool showMainForm = TrayIconStartup();
    tray_ = std::make_unique<TrayIconQt>(
        appIcon, TrayIconQt::Handlers{[this] { ShowMainForm(); }, [this] { Close(); }});
    // Without a notification area the program could be neither reached nor ended: show the
    // window instead. The icon still appears should a notification area start later.
    if (!tray_->Show()) showMainForm = true;

    sequences_.FormCreate(*this);
    grid_->Refresh();
    if (showMainForm) ShowMainForm();
}

// ---- creation steps -------------------------------------------------------------------------

void TRepForm::CreateTaskbarList() {
    // Nothing to make: the window manager gives a shown window its taskbar entry and takes it
    // away when the window hides.
}

void TRepForm::UseMenuFontFace() {
    fontFamily_ = QApplication::font("QMenu").family();
    ApplyFont();
}

void TRepForm::SetGridShape() {
    table_.SetRowCount(4);
    grid_->Refresh();
}

void TRepForm::SetInitialColWidths() {
    for (int col = 0; col < kColCount; ++col) grid_->SetColWidth(col, kInitialColWidths[col]);
}

void TRepForm::SetHeaderTexts() {
    table_.AssignRow(0, RuleTable::Fields(kHeaderTexts.begin(), kHeaderTexts.end()));
    grid_->Refresh();
}

void TRepForm::ReadSettings() {
    const QRect frame = frameGeometry();
    WindowSettings settings;
    settings.left = frame.x();
    settings.top = frame.y();
    settings.width = frame.width();
    settings.height = frame.height();
    GetColumnWidths(settings);
    const WindowSettings before = settings;
    pomvane::ReadSettings(SettingsFilePath(), services_.files, services_.ansi, settings);

    SetFrameBounds(*this, {settings.left, settings.top, settings.width, settings.height});
    fitFramePending_ = settings.width != before.width || settings.height != before.height;
    pendingMaximize_ = settings.maximised;
    for (size_t i = 0; i < settings.columnWidths.size(); ++i) {
        grid_->SetColWidth(static_cast<int>(i) + 1, settings.columnWidths[i]);
    }
}

void TRepForm::BringOntoMonitor() {
    // A window that is to open maximised is neither tested nor moved.
    if (!pendingMaximize_) KeepOnScreen(services_.screen, this);
}

RuleFileState TRepForm::LoadRules() {
    const RuleFileState state =
        LoadRuleFileInto(table_, RuleFilePath(), services_.files, services_.ansi);
    grid_->Refresh();
    return state;
}

void TRepForm::NormalizeLoadedStatuses() {
    NormalizeStatuses(table_);
    grid_->Refresh();
}

// ---- closing steps --------------------------------------------------------------------------

void TRepForm::RemoveTaskbarButton() {
    // The window manager's entry goes with the window.
}

bool TRepForm::RuleFileExists() { return services_.files.FileExists(RuleFilePath()); }

void TRepForm::BackUpRules() {
    CopyWholeFile(services_.files, RuleFilePath(), services_.userDataDir + kRuleFileBackupName);
}

void TRepForm::WriteRules() {
    SaveRuleFile(table_.RowsBelowHeader(), RuleFilePath(), services_.files);
}

void TRepForm::WriteSettings() {
    WindowSettings settings;
    // A maximised window keeps its normal bounds, which are what it comes back to; a hidden one
    // keeps the frame it last had.
    const QRect normal = isMaximized() ? normalGeometry() : geometry();
    const QRect frame = frameGeometry();
    const QMargins margins(geometry().x() - frame.x(), geometry().y() - frame.y(),
                           frame.right() - geometry().right(),
                           frame.bottom() - geometry().bottom());
    const QRect outer = normal.marginsAdded(margins);
    settings.left = outer.x();
    settings.top = outer.y();
    settings.width = outer.width();
    settings.height = outer.height();
    settings.maximised = isMaximized() || pendingMaximize_;
    GetColumnWidths(settings);
    pomvane::WriteSettings(SettingsFilePath(), services_.files, services_.ansi, settings);
}

// The settings keep the widths of the rule columns, which follow the fixed column 0.
void TRepForm::GetColumnWidths(WindowSettings& settings) const {
    for (size_t i = 0; i < settings.columnWidths.size(); ++i) {
        settings.columnWidths[i] = grid_->ColWidth(static_cast<int>(i) + 1);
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
    // The menu font's face at 11 pixels; every control takes the window's font.
    QFont windowFont = font();
    if (!fontFamily_.isEmpty()) windowFont.setFamily(fontFamily_);
    windowFont.setPixelSize(kFontPixels);
    setFont(windowFont);
}

void TRepForm::ShowMainForm() {
    // Shown from the icon, the window is ready for typing a rule: the focus is in the find edit.
    // Already on screen, it keeps the focus where the user left it.
    const bool comingBack = isMinimized() || !isVisible();
    if (isMinimized()) {
        // Back in its normal or maximised state, not as an icon.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
    } else if (!isVisible()) {
        if (pendingMaximize_) {
            showMaximized();
        } else {
            show();
        }
        pendingMaximize_ = false;
    }
    raise();
    activateWindow();
    if (comingBack) editor_->EditClip()->setFocus(Qt::ActiveWindowFocusReason);
}

void TRepForm::HideToTray() {
    if (!isVisible()) return;
    // The minimised flag stays while hidden: a state change now would have the window manager
    // take the window back in. ShowMainForm clears it.
    hide();
}

void TRepForm::Close() {
    if (closed_) return;
    if (!sequences_.FormCloseQuery(*this)) return;
    closed_ = true;
    timer_.stop();
    settleTimer_.Stop();
    hide();
    tray_->Hide();  // the icon leaves the notification area with the window
    QCoreApplication::quit();
}

void TRepForm::ShowError(const std::u16string& text) {
    errorBox_.ShowErrorBox(ErrorBoxText(text), kProgramName);
}

void TRepForm::TimerTimer() {
    // The guard spans the tick's error box too, so that ticks falling due meanwhile are dropped
    // rather than stacked up behind the box.
    if (inTick_ || closed_) return;
    ScopedFlag guard(inTick_);
    DispatchQt([this](const std::u16string& text) { ShowError(text); },
               [this] { engine_->TimerTimer(); });
}

void TRepForm::OnButton(EditorButton button) {
    switch (button) {
        case EditorButton::kAdd: commands_->TBAddClick(); break;
        case EditorButton::kEdit: commands_->TBEditClick(); break;
        case EditorButton::kDel: commands_->TBDelClick(); break;
        case EditorButton::kClear: commands_->TBClearClick(); break;
    }
    grid_->Refresh();
}

KeyFocus TRepForm::FocusNow() const {
    // The window's own focus child, which is where its keys go even before it is active.
    const QWidget* focus = focusWidget();
    return focus && focus == grid_ ? KeyFocus::kGrid : editor_->FocusOf(focus);
}

void TRepForm::OnKey(KeyFocus focus, EditorKey key) {
    const KeyCommand command = CommandForKey(focus, key);
    switch (command) {
        case KeyCommand::kHideWindow: HideToTray(); return;
        case KeyCommand::kFocusPreviousButton: editor_->MoveButtonFocus(-1); return;
        case KeyCommand::kFocusNextButton: editor_->MoveButtonFocus(+1); return;
        default:
            if (RunEditorKeyCommand(command, *commands_, editor_->FocusedButton())) {
                grid_->Refresh();
            }
            return;
    }
}

void TRepForm::keyPressEvent(QKeyEvent* event) {
    const std::optional<EditorKey> key = EditorKeyOf(event->key());
    const KeyFocus focus = FocusNow();
    if (!key || CommandForKey(focus, *key) == KeyCommand::kNone) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A held Space would switch the rule back and forth.
    if (!(event->isAutoRepeat() && *key == EditorKey::kSpace && focus == KeyFocus::kGrid)) {
        OnKey(focus, *key);
    }
    event->accept();
}

void TRepForm::closeEvent(QCloseEvent* event) {
    // Once the closing sequence has run, the program's end closes every window and this one goes.
    if (closed_) {
        event->accept();
        return;
    }
    // The close box runs the closing sequence; the window goes only with the program.
    event->ignore();
    Close();
}

void TRepForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && isVisible()) {
        // Minimising sends the window to the notification area; hiding inside the state change
        // would confuse the window manager, so it follows at once after.
        QMetaObject::invokeMethod(
            this, [this] { HideToTray(); }, Qt::QueuedConnection);
    }
}

void TRepForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FitFrameOnce();
}

void TRepForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitFrameOnce();
}

void TRepForm::FitFrameOnce() {
    if (!fitFramePending_ || !isVisible() || isMaximized()) return;
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    if (frame == client) return;  // the window manager has not told its frame yet
    fitFramePending_ = false;
    resize(client.width() - (frame.width() - client.width()),
           client.height() - (frame.height() - client.height()));
}

}  // namespace pomvane
