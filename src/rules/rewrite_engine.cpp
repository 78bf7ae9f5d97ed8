#include "rules/rewrite_engine.h"

#include <array>
#include <utility>

#include "rules/clipboard_access.h"
#include "rules/text_search.h"

namespace pomvane {

RewriteEngine::RewriteEngine(const RuleTable& table, ClipboardPort& clipboard, SleepPort& sleeper,
                             Inputs inputs)
    : table_(table), clipboard_(clipboard), sleeper_(sleeper), inputs_(std::move(inputs)) {}

void RewriteEngine::TimerTimer() {
    std::u16string text;
    ClipState state;
    if (GetClipText(clipboard_, sleeper_, text, state) && (text != MClip || takeNext_)) {
        // Recorded before the pass, also while stopped: text that arrives during a pause counts
        // as seen and is not rewritten when the pause ends.
        MClip = std::move(text);
        changeCount_ = state.changeCount;
        takeNext_ = false;
        // A private clip stays exactly as its owner placed it, formats and all: rewriting it would
        // put a copy on the clipboard that its owner can no longer clear.
        if (state.isPrivate) return;
        ReplaceClip();
    }
}

bool RewriteEngine::Write(std::u16string text) {
    // A late result must not land on a copy the user made after our read: that copy would be lost.
    if (SetClipTextIfUnchanged(clipboard_, sleeper_, text, changeCount_) ==
        GuardedWrite::kChanged) {
        takeNext_ = true;
        return false;
    }
    // MClip takes the result even when the write fails: the next tick then sees the clipboard's
    // old text as new and runs a full pass over it.
    MClip = std::move(text);
    return true;
}

void RewriteEngine::ReplaceClip() {
    if (inputs_.stopped && inputs_.stopped()) return;
    std::u16string working = MClip;
    FirstOccurrenceFinder finder;
    finder.Reset(working);
    const int n = table_.RowCount() - 1;
    if (n < 1) return;

    // Labels are read once: nothing can change them while the pass runs on the UI thread.
    std::array<std::u16string, 3> labels;
    for (int i = 0; i < 3; ++i) labels[i] = inputs_.conditionLabel(i);

    for (int r = 1; r <= n; ++r) {
        if (table_.Cells(kStatusColumn, r) != kStatusEnabled) continue;
        const std::u16string& find = table_.Cells(kFindColumn, r);
        const std::u16string& repl = table_.Cells(kReplaceColumn, r);
        const std::u16string& condition = table_.Cells(kConditionColumn, r);

        if (condition == labels[0]) {
            // A whole-text rule leaves the working text alone: the rules below still see the
            // text from before its replacement.
            if (working == find && !Write(repl)) return;
        } else if (condition == labels[1]) {
            if (!find.empty() && working.starts_with(find)) {
                working.replace(0, find.size(), repl);
                finder.Replaced(working, 0, find.size(), repl.size());
                if (!Write(working)) return;
            }
        } else if (condition == labels[2]) {
            // Only the first occurrence counts, and only when it is not at the start.
            const std::size_t at = finder.Find(find);
            if (at != std::u16string::npos && at > 0) {
                working.replace(at, find.size(), repl);
                finder.Replaced(working, at, find.size(), repl.size());
                if (!Write(working)) return;
            }
        }
    }
}

}  // namespace pomvane
