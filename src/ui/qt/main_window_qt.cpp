#include "ui/qt/main_window_qt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QSessionManager>
#include <QSystemTrayIcon>
#include <QVBoxLayout>
#include <initializer_list>
#include <optional>
#include <utility>

#include "base/program_name.h"
#include "base/qt/qt_text.h"
#include "shell/qt/screen_qt.h"
#include "ui/command_table.h"
#include "ui/qt/key_chord_qt.h"
#include "ui/window_metrics.h"
#include "ui/window_texts.h"

namespace pomvane {

namespace {

using M = WindowMetrics;

QIcon IconOfSizes(const char* name, std::initializer_list<int> sizes) {
    QIcon icon;
    for (int size : sizes) {
        icon.addFile(QString(":/icons/%1x%1/apps/%2.png").arg(size).arg(QLatin1String(name)),
                     QSize(size, size));
    }
    return icon;
}

}  // namespace

MainWindowQt::MainWindowQt(MainWindowServices services)
    : services_(std::move(services)),
      controller_({services_.userDataDir, services_.files, services_.ansi, clipboard_,
                   services_.sleeper, tickTimer_, settleTimer_, kSelectionSettleMs},
                  *this, editorRelay_) {
    setObjectName("MainWindow");
}

MainWindowQt::~MainWindowQt() {
    qApp->removeEventFilter(this);
    tickTimer_.Stop();
    settleTimer_.Stop();
    // The controls go first: the grid's model reads the rules and the edits' handlers reach the
    // controller, which is a member and would otherwise be gone before QWidget deletes its
    // children.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void MainWindowQt::Create() {
    setWindowTitle(ToQString(kProgramName));
    icon_ = IconOfSizes("pomvane", {16, 20, 24, 32, 48, 256});
    move(0, 0);
    resize(M::kClientWidth, M::kClientHeight);
    ApplyFont();

    QObject::connect(&tickTimer_.Timer(), &QTimer::timeout, this, [this] { controller_.OnTick(); });
    // A clipboard change brings the next tick forward; the regular timer keeps its own pace.
    QObject::connect(&settleTimer_.Timer(), &QTimer::timeout, this,
                     [this] { controller_.OnSettleElapsed(); });
    QObject::connect(&clipboard_.Clipboard(), &QClipboard::dataChanged, this,
                     [this] { controller_.OnClipboardChanged(); });

    // The end of the session closes the window as its close box does.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, this,
                     [this](QSessionManager& manager) {
                         if (!controller_.OnSessionEnding()) {
                             manager.cancel();
                             return;
                         }
                         QMetaObject::invokeMethod(
                             this, [this] { controller_.OnSessionEnded(); }, Qt::QueuedConnection);
                     });

    tray_ = std::make_unique<TrayIconQt>(
        icon_, IconOfSizes("pomvane-paused", {16, 20, 24, 32, 48}),
        TrayIconQt::Handlers{[this] { controller_.OnIconClick(); },
                             [this](Command command) { return controller_.CanRun(command); },
                             [this](Command command) { return controller_.Checked(command); },
                             [this](Command command) { controller_.Run(command); }});
    // Without a notification area now, the icon still appears should one start later.
    tray_->Show();
    controller_.Start();
}

void MainWindowQt::MakeControls() {
    if (editor_) return;
    setWindowIcon(icon_);
    editor_ = std::make_unique<EditorControlsQt>(
        this, EditorControlsQt::Handlers{[this](Command button) { controller_.Run(button); },
                                         [this] { controller_.OnEditChanged(); }});
    grid_ =
        new RuleGridQt(controller_.Rules(), controller_.InForce(), controller_.Selection(), this);
    grid_->SetOnContextMenu([this](QPoint at) { ShowGridMenu(at); });
    grid_->SetOnRowsDropped([this](int before) { controller_.OnRowsDropped(before); });
    grid_->SetOnColumnResized(
        [this](int column, int keptWidth) { controller_.OnColumnResized(column, keptWidth); });
    for (int column = kFindColumn; column < kColCount; ++column) {
        grid_->SetColWidth(column, controller_.ColumnWidth(column));
    }
    grid_->setToolTip(ToQString(kGridHint));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(editor_->ToolBar());
    layout->addWidget(editor_->GroupBox());
    layout->addWidget(grid_, 1);
    setTabOrder(editor_->ToolBar(), editor_->GroupBox());
    setTabOrder(editor_->GroupBox(), grid_);
    // Before the focused control: the window's keys (Alt and the arrows, Esc, Space in the grid)
    // work from wherever their scope says, and what they leave goes on as usual.
    qApp->installEventFilter(this);
    // The controls take what the editor holds, and the grid the rules as they are now.
    editorRelay_.Attach(*editor_);
    controller_.Editor().Refresh();
}

// ---- the view -------------------------------------------------------------------------------

void MainWindowQt::ShowErrorBox(const std::u16string& text, const std::u16string& caption) {
    // A hidden owner would not bring the box forward; without one it still shows on its own.
    QMessageBox::critical(isVisible() ? this : nullptr, ToQString(caption), ToQString(text));
}

void MainWindowQt::UseMenuFont() {
    fontFamily_ = QApplication::font("QMenu").family();
    ApplyFont();
}

OuterSize MainWindowQt::DesignedSize() const {
    // The frame is known only once the window manager has framed the window; until then the
    // client size stands for it, and the first show fits the frame around it.
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    return {M::kClientWidth + frame.width() - client.width(),
            M::kClientHeight + frame.height() - client.height()};
}

OuterSize MainWindowQt::MinimumSize() const {
    const QSize client =
        minimumSizeHint().expandedTo(QSize(M::kMinClientWidth, M::kMinClientHeight));
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    return {client.width() + frame.width() - inner.width(),
            client.height() + frame.height() - inner.height()};
}

Box MainWindowQt::NormalBounds() const {
    // A maximised window keeps its normal bounds, which are what it comes back to; a hidden one
    // keeps the frame it last had.
    const QRect normal = isMaximized() ? normalGeometry() : geometry();
    const QRect frame = frameGeometry();
    const QMargins margins(geometry().x() - frame.x(), geometry().y() - frame.y(),
                           frame.right() - geometry().right(),
                           frame.bottom() - geometry().bottom());
    const QRect outer = normal.marginsAdded(margins);
    return {outer.x(), outer.y(), outer.width(), outer.height()};
}

void MainWindowQt::SetNormalBounds(const Box& bounds) {
    const QRect frame = frameGeometry();
    SetFrameBounds(*this, bounds);
    fitFramePending_ = bounds.width != frame.width() || bounds.height != frame.height();
}

void MainWindowQt::KeepOnScreen() { pomvane::KeepOnScreen(services_.screen, this); }

void MainWindowQt::Show(bool maximised) {
    MakeControls();
    if (maximised) {
        showMaximized();
    } else {
        show();
    }
}

void MainWindowQt::Restore() {
    // Back in its normal or maximised state, not as an icon.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
}

void MainWindowQt::BringToFront() {
    raise();
    activateWindow();
}

KeyFocus MainWindowQt::Focus() const {
    if (!editor_) return KeyFocus::kOther;
    // The window's own focus child, which is where its keys go even before it is active.
    const QWidget* focus = focusWidget();
    if (focus && focus == grid_) return KeyFocus::kGrid;
    if (focus && focus == trialEdit_) return KeyFocus::kTrialEdit;
    return editor_->FocusOf(focus);
}

void MainWindowQt::FocusFindEdit() {
    if (editor_) editor_->FindEdit()->setFocus(Qt::ActiveWindowFocusReason);
}

void MainWindowQt::ShowTrialBox(bool shown) {
    if (!trialBox_) {
        if (!shown) return;
        MakeControls();
        // Made on first use: a window that never tries a text pays nothing for the box.
        trialBox_ = new QWidget(this);
        trialBox_->setObjectName("TrialBox");
        auto* row = new QHBoxLayout(trialBox_);
        row->setContentsMargins(4, 2, 4, 2);
        row->addWidget(new QLabel(ToQString(kTrialLabel), trialBox_));
        trialEdit_ = new QLineEdit(trialBox_);
        trialEdit_->setObjectName("TrialEdit");
        row->addWidget(trialEdit_, 1);
        row->addWidget(new QLabel(QStringLiteral("→"), trialBox_));
        trialResult_ = new QLineEdit(trialBox_);
        trialResult_->setObjectName("TrialResult");
        trialResult_->setReadOnly(true);
        row->addWidget(trialResult_, 1);
        trialFired_ = new QLabel(trialBox_);
        trialFired_->setObjectName("TrialFired");
        row->addWidget(trialFired_);
        layout()->addWidget(trialBox_);
        QObject::connect(trialEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
            controller_.OnTrialTextChanged(FromQString(text));
        });
    }
    trialBox_->setVisible(shown);
    if (shown) {
        trialEdit_->setFocus(Qt::OtherFocusReason);
    } else if (focusWidget() == nullptr || !focusWidget()->isVisible()) {
        grid_->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindowQt::ShowTrial(const std::u16string& result, const std::u16string& fired) {
    if (!trialBox_) return;
    trialResult_->setText(ToQString(result));
    trialFired_->setText(ToQString(fired));
}

bool MainWindowQt::HasNotificationArea() const {
    return tray_ && QSystemTrayIcon::isSystemTrayAvailable();
}

void MainWindowQt::ShowPaused(bool paused) {
    if (tray_) tray_->ShowPaused(paused);
}

void MainWindowQt::EndProgram() {
    // The clipboard watcher has stopped its timers already: it ends before the window does.
    hide();
    if (tray_) tray_->Hide();  // the icon leaves the notification area with the window
    // Every event loop ends, a start-up error box's too, and the main loop does not start when
    // the end comes before it.
    QCoreApplication::exit(0);
}

// ---- drawing and events ---------------------------------------------------------------------

void MainWindowQt::ApplyFont() {
    // The menu font's face at 11 pixels; every control takes the window's font.
    QFont windowFont = font();
    if (!fontFamily_.isEmpty()) windowFont.setFamily(fontFamily_);
    windowFont.setPixelSize(M::kFontHeight);
    setFont(windowFont);
}

void MainWindowQt::ShowGridMenu(QPoint at) {
    QMenu menu(this);
    for (Command command : CommandsOf(kGridMenuLayout)) {
        QAction* action = menu.addAction(ToQString(RowOf(command).caption));
        action->setEnabled(controller_.CanRun(command));
        QObject::connect(action, &QAction::triggered, this,
                         [this, command] { controller_.Run(command); });
    }
    menu.exec(at);
}

bool MainWindowQt::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    // Keys of the window's own controls only: not of a menu or a box it opened.
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    const auto& press = static_cast<const QKeyEvent&>(*event);
    const std::optional<KeyChord> chord = ChordOf(press);
    return chord && controller_.OnKey(Focus(), *chord, press.isAutoRepeat());
}

void MainWindowQt::closeEvent(QCloseEvent* event) {
    // Once the closing has run, the program's end closes every window and this one goes.
    if (controller_.Ended()) {
        event->accept();
        return;
    }
    // The close box runs the closing; the window goes only with the program.
    event->ignore();
    controller_.OnCloseRequested();
}

void MainWindowQt::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && isVisible()) {
        // Hiding inside the state change would confuse the window manager, so the controller
        // hears of it at once after. The minimised flag stays while hidden: a state change now
        // would have the window manager take the window back in; the icon's click clears it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isMinimized() && isVisible()) controller_.OnMinimised();
            },
            Qt::QueuedConnection);
    }
}

void MainWindowQt::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FitFrameOnce();
}

void MainWindowQt::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitFrameOnce();
}

void MainWindowQt::FitFrameOnce() {
    if (!fitFramePending_ || !isVisible() || isMaximized()) return;
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    if (frame == client) return;  // the window manager has not told its frame yet
    fitFramePending_ = false;
    resize(client.width() - (frame.width() - client.width()),
           client.height() - (frame.height() - client.height()));
}

}  // namespace pomvane
