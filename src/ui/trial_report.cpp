/*
 * Builds the trial box's line: a heading picked by whether anything fired, the fired rules' row
 * numbers joined by arrows, a match count after each pattern rule, then the rules that gave up,
 * listed after their own heading.
 */
#include "ui/trial_report.h"

#include "ui/grid_columns.h"
#include "ui/window_texts.h"

namespace pomvane {

namespace {

std::u16string Number(std::size_t number) {
    std::u16string text;
    // The digits of to_string are ASCII, so each one widens to char16_t unchanged.
    for (char c : std::to_string(number)) text += static_cast<char16_t>(c);
    return text;
}

// Rules are numbered as the grid's rows are.
std::u16string RowNumber(std::size_t rule) { return Number(GridRowOf(static_cast<int>(rule))); }

}  // namespace

std::u16string TrialReport(const Trial& trial, std::span<const Rule> rules) {
    std::u16string report = trial.fired.empty() ? kTrialNoneFired : kTrialFired;
    for (std::size_t i = 0; i < trial.fired.size(); ++i) {
        const FiredRule& fired = trial.fired[i];
        if (i > 0) report += u" → ";
        report += RowNumber(fired.rule);
        // An index beyond the list gets no count, so the span is never read past its end.
        if (fired.rule < rules.size() && rules[fired.rule].match == MatchKind::kPattern) {
            report += kTrialCountOpen + Number(fired.count) + kTrialCountClose;
        }
    }
    for (std::size_t i = 0; i < trial.gaveUp.size(); ++i) {
        // The first rule that gave up brings its heading, and each later one a comma.
        report += i == 0 ? kTrialGaveUp : u", ";
        report += RowNumber(trial.gaveUp[i]);
    }
    return report;
}

}  // namespace pomvane
