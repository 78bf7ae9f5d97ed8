#include "ui/main_window_sequences.h"

#include <optional>
#include <utility>

#include "rules/rule_texts.h"
#include "store/rule_file.h"

namespace pomvane {

RuleFileState LoadRuleFileInto(RuleList& rules, const std::u16string& path, const FileSystem& files,
                               const AnsiCodePage& ansi) {
    std::optional<LoadedRuleFile> loaded = ReadRuleFile(path, files, ansi);
    if (!loaded) return RuleFileState::kAbsent;
    rules.Assign(RulesFrom(loaded->rows));
    return loaded->ownForm ? RuleFileState::kLoaded : RuleFileState::kLoadedForeign;
}

RuleFileWrite DecideRuleFileWrite(RuleFileState state, bool rulesChanged) {
    switch (state) {
        case RuleFileState::kAbsent:
        case RuleFileState::kLoaded: return RuleFileWrite::kWrite;
        case RuleFileState::kLoadedForeign: return RuleFileWrite::kBackUpThenWrite;
        case RuleFileState::kNotLoaded:
            return rulesChanged ? RuleFileWrite::kBackUpThenWrite : RuleFileWrite::kNone;
    }
    return RuleFileWrite::kNone;
}

MainWindowSequences::MainWindowSequences(const RuleList& rules, ErrorBoxPort& errorBox)
    : rules_(rules), errorBox_(errorBox) {}

void MainWindowSequences::RunCreation(CreationSteps& steps) {
    ReportErrors(errorBox_, [&] {
        steps.CreateTaskbarList();
        steps.UseMenuFontFace();
        steps.SetGridShape();
        steps.SetInitialColWidths();
        steps.ReadSettings();
        steps.BringOntoMonitor();
        loaded_ = steps.LoadRules();
        steps.NormalizeLoadedStatuses();
    });
    rulesAsStored_ = AllRules();
}

bool MainWindowSequences::RunClosing(ClosingSteps& steps) {
    return ReportErrors(errorBox_, [&] {
        steps.RemoveTaskbarButton();
        // Unless this run wrote or read the file in its own form, what is on disk now counts: a
        // file absent at the load may have been made since, and one to be kept may be gone.
        RuleFileState state = loaded_;
        if (state != RuleFileState::kLoaded) {
            if (!steps.RuleFileExists()) {
                state = RuleFileState::kAbsent;
            } else if (state == RuleFileState::kAbsent) {
                state = RuleFileState::kNotLoaded;
            }
        }
        const bool changed = AllRules() != rulesAsStored_;
        const RuleFileWrite write = DecideRuleFileWrite(state, changed);
        if (write == RuleFileWrite::kBackUpThenWrite) steps.BackUpRules();
        if (write != RuleFileWrite::kNone) {
            try {
                steps.WriteRules();
            } catch (const PlatformError&) {
                // A file the user made read-only, say, would otherwise keep the program from
                // ever ending. The rules are what was read, so the file still holds every one
                // and there is nothing to report; changed rules keep the window and the box.
                if (changed) throw;
                steps.WriteSettings();
                return;
            }
            // The file now holds these rules in the program's own form; should a later step keep
            // the window open, the next close must not take this file for the old one and back
            // it up over the real copy, and must measure the user's changes (an undo, say)
            // against what the file holds now.
            loaded_ = RuleFileState::kLoaded;
            rulesAsStored_ = AllRules();
        }
        steps.WriteSettings();
    });
}

std::vector<Rule> MainWindowSequences::AllRules() const {
    return {rules_.All().begin(), rules_.All().end()};
}

}  // namespace pomvane
