#pragma once

#include <string>
#include <vector>

#include "rules/rule_list.h"
#include "store/ansi_code_page.h"
#include "store/file_system.h"
#include "ui/error_box.h"

namespace pomvane {

// The rule file as this run knows it.
enum class RuleFileState {
    kAbsent,         // there is none
    kLoaded,         // it holds what this run loaded or last wrote
    kLoadedForeign,  // loaded, but not from the program's own form: its encoding was a guess
    kNotLoaded,      // it exists but its load failed, or a creation step failed before the load
};

// The creation's load step on every platform: the rules of the rule file, when it exists, replace
// the list's. Throws PlatformError when the file cannot be read or decoded.
RuleFileState LoadRuleFileInto(RuleList& rules, const std::u16string& path, const FileSystem& files,
                               const AnsiCodePage& ansi);

// The main window's creation steps, in the order RunCreation runs them. Any step may throw
// PlatformError, which ends the sequence there: the window then keeps what the earlier steps set
// (say, the initial column widths when the rule file could not be read).
class CreationSteps {
public:
    virtual ~CreationSteps() = default;
    virtual void CreateTaskbarList() = 0;        // the shell's taskbar-list object
    virtual void UseMenuFontFace() = 0;          // the window font takes the menu font's face
    virtual void SetGridShape() = 0;             // three empty rows
    virtual void SetInitialColWidths() = 0;      // before the settings may override them
    virtual void ReadSettings() = 0;             // window bounds and state, widths of columns 1-4
    virtual void BringOntoMonitor() = 0;         // when the window lies off every monitor
    virtual RuleFileState LoadRules() = 0;       // the rule file when it exists
    virtual void NormalizeLoadedStatuses() = 0;  // after the load, whether or not it ran
};

// The main window's closing steps in the order RunClosing runs them, with what the rule file
// step needs to keep stored rules safe. Any of them may throw PlatformError.
class ClosingSteps {
public:
    virtual ~ClosingSteps() = default;
    virtual void RemoveTaskbarButton() = 0;
    virtual bool RuleFileExists() = 0;
    // Keeps the rule file as it is on disk beside it, as "StringRep.csv.bak" or, when that name
    // is taken, under the next free numbered name: an older backup may be the only copy of the
    // user's rules.
    virtual void BackUpRules() = 0;
    virtual void WriteRules() = 0;
    virtual void WriteSettings() = 0;
};

enum class RuleFileWrite { kNone, kWrite, kBackUpThenWrite };

// Whether closing writes the rule file. A file this run did not load is not replaced by rules the
// user left as they were after creation (they would be an empty or partial list); when the user
// did change them, their work is written but the old file is kept beside it first. A file loaded
// from another form than the program's own is kept beside it too, so that a wrong guess at its
// encoding never costs a rule.
RuleFileWrite DecideRuleFileWrite(RuleFileState state, bool rulesChanged);

// The creation and closing sequences of the main window. A PlatformError thrown by a step ends
// its sequence at that step and is shown in the error box.
class MainWindowSequences {
public:
    MainWindowSequences(const RuleList& rules, ErrorBoxPort& errorBox);

    // The window is created whether or not every step ran.
    void RunCreation(CreationSteps& steps);
    // Returns whether the window may close: false when a step failed, so the program keeps
    // running with the rules it has.
    bool RunClosing(ClosingSteps& steps);

private:
    std::vector<Rule> AllRules() const;

    const RuleList& rules_;
    ErrorBoxPort& errorBox_;
    // What the load step found; kNotLoaded until it has run.
    RuleFileState loaded_ = RuleFileState::kNotLoaded;
    // The rules as the creation sequence left them, then as each closing wrote them: what a
    // closing compares with to tell whether the user changed anything.
    std::vector<Rule> rulesAsStored_;
};

}  // namespace pomvane
