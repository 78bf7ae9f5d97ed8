#include "ui/main_window_controller.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/scoped_flag.h"
#include "rules/rule_trial.h"
#include "store/rule_file.h"
#include "ui/command_table.h"
#include "ui/rule_moves.h"
#include "ui/tray_behaviour.h"
#include "ui/usable_sizes.h"
#include "ui/window_texts.h"

namespace pomvane {

MainWindowController::MainWindowController(Services services, MainWindowView& view,
                                           EditorViewPort& editor)
    : services_(std::move(services)),
      view_(view),
      commands_(table_, selection_, editor),
      engine_([this] { return RulesOf(table_); }, services_.clipboard, services_.sleeper,
              [this] { return stopped_; }),
      settle_(
          services_.settleTimer, [this] { OnTick(); }, services_.settleMs) {
    selection_.SetOnSelectCell([this](int, int row) { commands_.OnCurrentRowChanging(row); });
    selection_.SetOnDblClick([this] { ToggleEnabled(); });
}

void MainWindowController::Start() {
    // A close before the start ended the program: its window is gone.
    if (ended_) return;
    sequences_.FormCreate(*this);
    starting_ = false;
    if (ended_) return;
    view_.ShowRules();
    // Without its icon the program could be neither reached nor ended: the window shows instead.
    if (!TrayIconStartup() && view_.HasNotificationArea()) return;
    OnIconClick();
}

// ---- input ----------------------------------------------------------------------------------

void MainWindowController::OnTick() {
    // The guard spans the tick's error box too, so that ticks falling due meanwhile are dropped
    // rather than stacked up behind the box.
    if (inTick_ || ended_) return;
    ScopedFlag guard(inTick_);
    ReportErrors(view_, [this] { engine_.TimerTimer(); });
}

void MainWindowController::OnEditChanged() { commands_.OnTextChanged(); }

bool MainWindowController::CanRun(Command command) const { return RowOf(command).canRun(*this); }

void MainWindowController::Run(Command command) {
    const CommandRow& row = RowOf(command);
    if (row.canRun(*this)) row.run(*this);
}

bool MainWindowController::Checked(Command command) const {
    const CommandRow& row = RowOf(command);
    return row.checked && row.checked(*this);
}

bool MainWindowController::OnKey(KeyFocus focus, KeyChord chord, bool repeated) {
    const CommandRow* row = CommandForKey(focus, chord);
    if (!row) return false;
    if (!repeated || row->repeats) Run(row->command);
    return true;
}

// ---- what the commands do -------------------------------------------------------------------

void MainWindowController::PressButton(Command button) {
    ChangeTable([&] { commands_.Press(button); });
}

bool MainWindowController::CanMoveRules(int step) const {
    const GridRect rect = selection_.Selection();
    // The empty row stays last.
    if (step < 0) return rect.top > kFixedRows && rect.bottom <= LastMovableRow(table_);
    return rect.top >= kFixedRows && rect.bottom < LastMovableRow(table_);
}

void MainWindowController::MoveRules(int step) {
    ChangeTable([&] { MoveSelectedRules(table_, selection_, step); });
}

bool MainWindowController::HasCurrentRule() const { return selection_.Row() >= kFixedRows; }

void MainWindowController::ToggleEnabled() {
    ChangeTable([this] { commands_.ToggleEnabled(); });
}

void MainWindowController::Undo() {
    if (const std::optional<TableState> state = history_.Undo(StateNow())) Restore(*state);
}

void MainWindowController::Redo() {
    if (const std::optional<TableState> state = history_.Redo(StateNow())) Restore(*state);
}

void MainWindowController::ToggleTrial() {
    trialShown_ = !trialShown_;
    view_.ShowTrialBox(trialShown_);
    if (trialShown_) ShowTrial();
}

void MainWindowController::PressMarkedButton() {
    if (const std::optional<Command> button = view_.MarkedButton()) Run(*button);
}

template <typename Change>
void MainWindowController::ChangeTable(Change&& change) {
    TableState before = StateNow();
    change();
    const auto rows = table_.RowsBelowHeader();
    if (!std::equal(rows.begin(), rows.end(), before.rows.begin(), before.rows.end())) {
        // A change that filled the editor too (修正) takes it back with the rows, so that the
        // rule does not stand in both places.
        if (before.editor == commands_.Contents()) before.editor.reset();
        history_.Changed(std::move(before));
    }
    view_.ShowRules();
    if (trialShown_) ShowTrial();
}

void MainWindowController::OnTrialTextChanged(const std::u16string& text) {
    trialText_ = text;
    if (trialShown_) ShowTrial();
}

void MainWindowController::ShowTrial() {
    const Trial trial = TryRules(RulesOf(table_), trialText_);
    std::u16string fired = trial.fired.empty() ? kTrialNoneFired : kTrialFired;
    for (std::size_t i = 0; i < trial.fired.size(); ++i) {
        if (i > 0) fired += u" → ";
        // Rules are numbered as the grid's rows are.
        for (char c : std::to_string(trial.fired[i] + kFixedRows))
            fired += static_cast<char16_t>(c);
    }
    view_.ShowTrial(trial.result, fired);
}

TableState MainWindowController::StateNow() const {
    const auto rows = table_.RowsBelowHeader();
    return {std::vector<RuleRow>(rows.begin(), rows.end()), selection_.Selection(),
            selection_.Row(), commands_.Contents()};
}

void MainWindowController::Restore(const TableState& state) {
    table_.ReplaceRowsBelowHeader(state.rows);
    const GridRect rect = state.selection;
    // The current row at the end of the selection it had.
    if (state.currentRow == rect.top) {
        selection_.SetSelection({rect.right, rect.bottom, rect.left, rect.top});
    } else {
        selection_.SetSelection(rect);
    }
    // The buttons follow the restored current row as they follow a click on it.
    commands_.OnCurrentRowChanging(selection_.Row());
    if (state.editor) commands_.SetContents(*state.editor);
    view_.ShowRules();
    if (trialShown_) ShowTrial();
}

void MainWindowController::OnRowsDropped(int before) {
    ChangeTable([&] { MoveSelectedRulesTo(table_, selection_, before); });
}

void MainWindowController::OnColumnResized(int column, int keptWidth) {
    if (column > kFixedColumn && column < kColCount) columnWidths_[column] = keptWidth;
}

void MainWindowController::OnIconClick() {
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

bool MainWindowController::OnMinimised() {
    if (!view_.HasNotificationArea()) return false;
    view_.Hide();
    return true;
}

void MainWindowController::HideWindow() {
    if (!view_.IsShown()) return;
    // Without the icon a hidden window could never come back: it goes to the taskbar instead.
    if (view_.HasNotificationArea()) {
        view_.Hide();
    } else if (!view_.IsMinimised()) {
        view_.Minimise();
    }
}

void MainWindowController::OnCloseRequested() {
    if (ended_ || !RunClosing()) return;
    ended_ = true;
    view_.EndProgram();
}

bool MainWindowController::OnSessionEnding() { return ended_ || RunClosing(); }

void MainWindowController::OnSessionEnded() {
    if (ended_) return;
    ended_ = true;
    view_.EndProgram();
}

bool MainWindowController::RunClosing() {
    // Nothing was read yet, so nothing of the user's can be lost, and a write now would put an
    // empty table over rules that were never loaded.
    if (starting_) return true;
    closingNotes_.clear();
    const bool closes = sequences_.FormCloseQuery(*this);
    // What could not go where it belongs is said once, in one box, as the program ends; had a
    // step kept the window, its box has said it already.
    if (closes && !closingNotes_.empty()) ShowErrorText(view_, closingNotes_);
    return closes;
}

void MainWindowController::AddClosingNote(const std::u16string& note) {
    if (!closingNotes_.empty()) closingNotes_ += u"\n";
    closingNotes_ += note;
}

bool MainWindowController::NoFileAt(const std::u16string& path) const {
    return services_.files.PathExists(path) && !services_.files.FileExists(path);
}

// ---- creation steps -------------------------------------------------------------------------

void MainWindowController::CreateTaskbarList() { view_.PrepareTaskbar(); }

void MainWindowController::UseMenuFontFace() { view_.UseMenuFont(); }

void MainWindowController::SetGridShape() {
    table_.SetRowCount(4);
    view_.ShowRules();
}

void MainWindowController::SetInitialColWidths() {
    columnWidths_ = kInitialColumnWidths;
    for (int col = kFindColumn; col < kColCount; ++col)
        view_.ShowColumnWidth(col, columnWidths_[col]);
}

void MainWindowController::SetHeaderTexts() {
    table_.AssignRow(0, RuleTable::Fields(kHeaderTexts.begin(), kHeaderTexts.end()));
    view_.ShowRules();
}

void MainWindowController::ReadSettings() {
    const OuterSize designed = view_.DesignedSize();
    const Box bounds = view_.NormalBounds();
    WindowSettings settings;
    settings.left = bounds.left;
    settings.top = bounds.top;
    settings.width = designed.width;
    settings.height = designed.height;
    for (size_t i = 0; i < settings.columnWidths.size(); ++i) {
        settings.columnWidths[i] = columnWidths_[i + 1];
    }
    pomvane::ReadSettings(SettingsFilePath(), services_.files, services_.ansi, settings);
    settingsStored_ = settings;

    // A length too small to work with opens at the designed one, else the window opens as a
    // sliver and that sliver is saved again at closing.
    const OuterSize minimum = view_.MinimumSize();
    view_.SetNormalBounds({settings.left, settings.top,
                           UsableWindowLength(settings.width, minimum.width, designed.width),
                           UsableWindowLength(settings.height, minimum.height, designed.height)});
    openMaximised_ = settings.maximised;
    const WindowSettings usable = WithinLimits(settings);
    for (size_t i = 0; i < usable.columnWidths.size(); ++i) {
        const int col = static_cast<int>(i) + 1;
        columnWidths_[col] = usable.columnWidths[i];
        view_.ShowColumnWidth(col, columnWidths_[col]);
    }
}

void MainWindowController::BringOntoMonitor() {
    // A window that is to open maximised is neither tested nor moved.
    if (!openMaximised_) view_.KeepOnScreen();
}

RuleFileState MainWindowController::LoadRules() {
    const RuleFileState state =
        LoadRuleFileInto(table_, RuleFilePath(), services_.files, services_.ansi);
    view_.ShowRules();
    return state;
}

void MainWindowController::NormalizeLoadedStatuses() {
    NormalizeStatuses(table_);
    view_.ShowRules();
}

// ---- closing steps --------------------------------------------------------------------------

void MainWindowController::RemoveTaskbarButton() { view_.RemoveTaskbarButton(); }

bool MainWindowController::RuleFileExists() { return services_.files.FileExists(RuleFilePath()); }

void MainWindowController::BackUpRules() {
    // Never over an earlier backup: that may be the only copy of the user's rules.
    backupKept_ =
        KeepBackup(services_.files, RuleFilePath(), services_.userDataDir + kRuleFileBackupName);
}

void MainWindowController::WriteRules() {
    try {
        SaveRuleFile(table_.RowsBelowHeader(), RuleFilePath(), services_.files);
    } catch (const PlatformError& error) {
        // Something that is no file where the rule file was (a folder made since the start,
        // say) would keep every closing from ending: the rules go to a new file beside it.
        if (NoFileAt(RuleFilePath())) {
            const std::u16string kept =
                KeepCopy(services_.files, RuleFileBytes(table_.RowsBelowHeader()),
                         services_.userDataDir + kRuleFileBackupName);
            AddClosingNote(error.Message() + u"\n" + SavedInsteadText(RuleFilePath(), kept));
            return;
        }
        // The box that keeps the window open also says where the user's own rules are now.
        if (backupKept_.empty()) throw;
        throw PlatformError(error.Message() + u"\n" + BackupKeptText(RuleFilePath(), backupKept_));
    }
}

void MainWindowController::WriteSettings() {
    WindowSettings settings;
    const Box bounds = view_.NormalBounds();
    settings.left = bounds.left;
    settings.top = bounds.top;
    settings.width = bounds.width;
    settings.height = bounds.height;
    settings.maximised = view_.IsMaximised() || openMaximised_;
    for (size_t i = 0; i < settings.columnWidths.size(); ++i) {
        settings.columnWidths[i] = columnWidths_[i + 1];
    }
    try {
        pomvane::WriteSettings(SettingsFilePath(), services_.files, services_.ansi, settings);
        settingsStored_ = settings;
    } catch (const PlatformError& error) {
        // Something that is no file where the settings belong (a folder) holds none and takes
        // none: only the window's sizes are lost, which is no reason to keep the program.
        if (NoFileAt(SettingsFilePath())) {
            AddClosingNote(error.Message() + u"\n" + kSettingsNotSavedText);
            return;
        }
        // A settings file the user made read-only would otherwise keep the program from ever
        // ending; when it already holds these very settings there is nothing to lose.
        if (settingsStored_ && KeepsTheSame(settings, *settingsStored_)) return;
        if (closingNotes_.empty()) throw;
        throw PlatformError(closingNotes_ + u"\n" + error.Message());
    }
}

std::u16string MainWindowController::RuleFilePath() const {
    return pomvane::RuleFilePath(services_.userDataDir);
}

std::u16string MainWindowController::SettingsFilePath() const {
    return pomvane::SettingsFilePath(services_.userDataDir);
}

}  // namespace pomvane
