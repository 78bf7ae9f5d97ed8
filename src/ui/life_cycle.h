#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "store/ansi_code_page.h"
#include "store/file_system.h"
#include "store/settings.h"
#include "ui/column_widths.h"
#include "ui/main_window_sequences.h"
#include "ui/main_window_view.h"
#include "ui/rule_editor.h"
#include "ui/window_presenter.h"

namespace pomvane {

// The program's start and end: what the start loads (settings, then rules), and what a close
// keeps (a backup where the user's own file is at stake, the rules, the settings), with the
// decisions that keep a close from losing rules or trapping the program.
class LifeCycle : private CreationSteps, private ClosingSteps {
public:
    struct Services {
        std::u16string userDataDir;  // ends in its separator
        FileSystem& files;
        const AnsiCodePage& ansi;
    };

    // `onEnd` ends the program once a close has let it.
    LifeCycle(Services services, MainWindowView& view, RuleEditor& editor, WindowPresenter& window,
              std::function<void()> onEnd);

    // Runs the creation sequence once the view's controls exist. False when the program ended
    // before or during it (a close while a start-up box waited).
    bool Start();

    // The close box, "終了", or a request to end from outside. The program ends unless a
    // closing step failed; then the window stays with everything it holds.
    void OnCloseRequested();
    // The session ends: the closing steps run, and true says the program may end. When the
    // session really does end, OnSessionEnded ends the program without running them again.
    bool OnSessionEnding();
    void OnSessionEnded();
    // Until the closing sequence has let the program end.
    bool Ended() const { return ended_; }

    int ColumnWidth(int column) const { return columnWidths_[column]; }
    // The user dragged a rule column to this width (kept at 96 dpi).
    void OnColumnResized(int column, int keptWidth);

private:
    void End();
    bool RunClosing();
    // Something the closing could not keep where it belongs, for the box at its end.
    void AddClosingNote(const std::u16string& note);
    // True when something that is no file (a folder) stands at the path.
    bool NoFileAt(const std::u16string& path) const;

    // Creation steps.
    void CreateTaskbarList() override;
    void UseMenuFontFace() override;
    void SetGridShape() override;
    void SetInitialColWidths() override;
    void ReadSettings() override;
    void BringOntoMonitor() override;
    RuleFileState LoadRules() override;
    void NormalizeLoadedStatuses() override;

    // Closing steps.
    void RemoveTaskbarButton() override;
    bool RuleFileExists() override;
    void BackUpRules() override;
    void WriteRules() override;
    void WriteSettings() override;

    std::u16string RuleFilePath() const;
    std::u16string SettingsFilePath() const;

    Services services_;
    MainWindowView& view_;
    RuleEditor& editor_;
    WindowPresenter& window_;
    std::function<void()> onEnd_;
    MainWindowSequences sequences_;
    std::array<int, kColCount> columnWidths_ = kInitialColumnWidths;
    // The settings as the file gave them, then as a closing last wrote them; none when it was
    // not read.
    std::optional<WindowSettings> settingsStored_;
    // Where a closing kept the user's own rule file before writing over it, when it had to.
    std::u16string backupKept_;
    // What this closing could not keep where it belongs.
    std::u16string closingNotes_;
    // From construction until the creation sequence has run to its end or stopped: a close
    // meanwhile (say, while a start-up error box waits, or before the sequence began) ends the
    // program without writing, since neither file was read.
    bool starting_ = true;
    bool ended_ = false;
};

}  // namespace pomvane
