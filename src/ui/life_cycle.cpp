#include "ui/life_cycle.h"

#include <string>
#include <utility>

#include "rules/rule_texts.h"
#include "store/rule_file.h"
#include "ui/usable_sizes.h"
#include "ui/window_texts.h"

namespace pomvane {

LifeCycle::LifeCycle(Services services, MainWindowView& view, RuleEditor& editor,
                     WindowPresenter& window, std::function<void()> onEnd)
    : services_(std::move(services)),
      view_(view),
      editor_(editor),
      window_(window),
      onEnd_(std::move(onEnd)),
      sequences_(editor.Rules(), view) {}

bool LifeCycle::Start() {
    // A close before the start ended the program: its window is gone.
    if (ended_) return false;
    sequences_.RunCreation(*this);
    starting_ = false;
    return !ended_;
}

void LifeCycle::OnCloseRequested() {
    if (ended_ || !RunClosing()) return;
    End();
}

bool LifeCycle::OnSessionEnding() { return ended_ || RunClosing(); }

void LifeCycle::OnSessionEnded() {
    if (!ended_) End();
}

void LifeCycle::End() {
    ended_ = true;
    onEnd_();
}

void LifeCycle::OnColumnResized(int column, int keptWidth) {
    if (column > kFixedColumn && column < kColCount) columnWidths_[column] = keptWidth;
}

bool LifeCycle::RunClosing() {
    // Nothing was read yet, so nothing of the user's can be lost, and a write now would put an
    // empty list over rules that were never loaded.
    if (starting_) return true;
    closingNotes_.clear();
    const bool closes = sequences_.RunClosing(*this);
    // What could not go where it belongs is said once, in one box, as the program ends; had a
    // step kept the window, its box has said it already.
    if (closes && !closingNotes_.empty()) ShowErrorText(view_, closingNotes_);
    return closes;
}

void LifeCycle::AddClosingNote(const std::u16string& note) {
    if (!closingNotes_.empty()) closingNotes_ += u"\n";
    closingNotes_ += note;
}

bool LifeCycle::NoFileAt(const std::u16string& path) const {
    return services_.files.PathExists(path) && !services_.files.FileExists(path);
}

// ---- creation steps -------------------------------------------------------------------------

void LifeCycle::CreateTaskbarList() { view_.PrepareTaskbar(); }

void LifeCycle::UseMenuFontFace() { view_.UseMenuFont(); }

void LifeCycle::SetGridShape() { editor_.RulesToLoad().Assign(std::vector<Rule>(3)); }

void LifeCycle::SetInitialColWidths() {
    columnWidths_ = kInitialColumnWidths;
    for (int col = kFindColumn; col < kColCount; ++col)
        view_.ShowColumnWidth(col, columnWidths_[col]);
}

void LifeCycle::ReadSettings() {
    const OuterSize designed = view_.DesignedSize();
    const Box bounds = view_.NormalBounds();
    WindowSettings settings;
    settings.left = bounds.left;
    settings.top = bounds.top;
    settings.width = designed.width;
    settings.height = designed.height;
    for (size_t i = 0; i < settings.columnWidths.size(); ++i) {
        settings.columnWidths[i] = columnWidths_[kFindColumn + i];
    }
    pomvane::ReadSettings(SettingsFilePath(), services_.files, services_.ansi, settings);
    settingsStored_ = settings;

    // A length too small to work with opens at the designed one, else the window opens as a
    // sliver and that sliver is saved again at closing.
    const OuterSize minimum = view_.MinimumSize();
    view_.SetNormalBounds({settings.left, settings.top,
                           UsableWindowLength(settings.width, minimum.width, designed.width),
                           UsableWindowLength(settings.height, minimum.height, designed.height)});
    window_.OpenMaximised(settings.maximised);
    const WindowSettings usable = WithinLimits(settings);
    for (size_t i = 0; i < usable.columnWidths.size(); ++i) {
        const int col = kFindColumn + static_cast<int>(i);
        columnWidths_[col] = usable.columnWidths[i];
        view_.ShowColumnWidth(col, columnWidths_[col]);
    }
}

void LifeCycle::BringOntoMonitor() {
    // A window that is to open maximised is neither tested nor moved.
    if (!window_.Maximised()) view_.KeepOnScreen();
}

RuleFileState LifeCycle::LoadRules() {
    const RuleFileState state =
        LoadRuleFileInto(editor_.RulesToLoad(), RuleFilePath(), services_.files, services_.ansi);
    return state;
}

void LifeCycle::NormalizeLoadedStatuses() { EnableUnmarkedRules(editor_.RulesToLoad()); }

// ---- closing steps --------------------------------------------------------------------------

void LifeCycle::RemoveTaskbarButton() { view_.RemoveTaskbarButton(); }

bool LifeCycle::RuleFileExists() { return services_.files.FileExists(RuleFilePath()); }

void LifeCycle::BackUpRules() {
    // Never over an earlier backup: that may be the only copy of the user's rules.
    backupKept_ =
        KeepBackup(services_.files, RuleFilePath(), services_.userDataDir + kRuleFileBackupName);
}

void LifeCycle::WriteRules() {
    try {
        SaveRuleFile(FieldsOf(editor_.Rules().All()), RuleFilePath(), services_.files);
    } catch (const PlatformError& error) {
        // Something that is no file where the rule file was (a folder made since the start,
        // say) would keep every closing from ending: the rules go to a new file beside it.
        if (NoFileAt(RuleFilePath())) {
            const std::u16string kept =
                KeepCopy(services_.files, RuleFileBytes(FieldsOf(editor_.Rules().All())),
                         services_.userDataDir + kRuleFileBackupName);
            AddClosingNote(error.Message() + u"\n" + SavedInsteadText(RuleFilePath(), kept));
            return;
        }
        // The box that keeps the window open also says where the user's own rules are now.
        if (backupKept_.empty()) throw;
        throw PlatformError(error.Message() + u"\n" + BackupKeptText(RuleFilePath(), backupKept_));
    }
}

void LifeCycle::WriteSettings() {
    WindowSettings settings;
    const Box bounds = view_.NormalBounds();
    settings.left = bounds.left;
    settings.top = bounds.top;
    settings.width = bounds.width;
    settings.height = bounds.height;
    settings.maximised = window_.Maximised();
    for (size_t i = 0; i < settings.columnWidths.size(); ++i) {
        settings.columnWidths[i] = columnWidths_[kFindColumn + i];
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

std::u16string LifeCycle::RuleFilePath() const {
    return pomvane::RuleFilePath(services_.userDataDir);
}

std::u16string LifeCycle::SettingsFilePath() const {
    return pomvane::SettingsFilePath(services_.userDataDir);
}

}  // namespace pomvane
