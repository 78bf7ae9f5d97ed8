#include "rules/match_kind.h"

#include "rules/pass_tools.h"
#include "rules/prepared_rules.h"

namespace pomvane {

namespace {

// The rule's find text replaced once, at `at`.
RuleMatch FoundAt(const Rule& rule, std::size_t at) {
    return {RuleMatch::kFound, at, rule.find.size(), rule.replacement, nullptr, 1};
}

RuleMatch MatchWhole(const PreparedRule& prepared, const std::u16string& text, PassTools&) {
    return text == prepared.rule.find ? FoundAt(prepared.rule, 0) : RuleMatch{};
}

// An empty find text never fires a head rule: it would "replace" nothing at the start.
RuleMatch MatchHead(const PreparedRule& prepared, const std::u16string& text, PassTools&) {
    const std::u16string& find = prepared.rule.find;
    return !find.empty() && text.starts_with(find) ? FoundAt(prepared.rule, 0) : RuleMatch{};
}

// Only the first occurrence counts, and only when it is not at the start: the head is the head
// rule's.
RuleMatch MatchMiddle(const PreparedRule& prepared, const std::u16string&, PassTools& tools) {
    const std::size_t found = tools.finder.Find(prepared.rule.find);
    return found != std::u16string::npos && found > 0 ? FoundAt(prepared.rule, found) : RuleMatch{};
}

// Every match replaced by its template. A pattern that does not compile never fires, and a clip
// too large for patterns is left to the literal rules.
RuleMatch MatchPattern(const PreparedRule& prepared, const std::u16string& text, PassTools& tools) {
    if (!prepared.pattern || !prepared.replacement) return {};
    PatternReplacement result =
        tools.Matcher().ReplaceAll(*prepared.pattern, *prepared.replacement, text);
    switch (result.outcome) {
        case PatternOutcome::kReplaced: break;
        case PatternOutcome::kGaveUp: {
            RuleMatch gaveUp;
            gaveUp.result = RuleMatch::kGaveUp;
            return gaveUp;
        }
        case PatternOutcome::kNoMatch:
        case PatternOutcome::kTooLarge: return {};
    }
    tools.patternResult = std::move(result.text);
    return {RuleMatch::kFound, 0, 0, {}, &tools.patternResult, result.replaced};
}

}  // namespace

// The labels are what the rule file holds for each kind, so they never change.
const std::array<MatchKindRow, 4> kMatchKinds = {{
    {MatchKind::kWhole, u"完全", MatchEffect::kReplaceClip, MatchWhole},
    {MatchKind::kHead, u"先頭", MatchEffect::kEditText, MatchHead},
    {MatchKind::kMiddle, u"途中", MatchEffect::kEditText, MatchMiddle},
    {MatchKind::kPattern, u"正規表現", MatchEffect::kEditText, MatchPattern},
}};

const MatchKindRow& RowOf(MatchKind kind) {
    for (const MatchKindRow& row : kMatchKinds) {
        if (row.kind == kind) return row;
    }
    return kMatchKinds.front();  // unreachable: every kind has its row
}

std::optional<MatchKind> MatchKindOf(std::u16string_view label) {
    for (const MatchKindRow& row : kMatchKinds) {
        if (label == row.label) return row.kind;
    }
    return std::nullopt;
}

std::u16string LabelOf(MatchKind kind) { return std::u16string(RowOf(kind).label); }

}  // namespace pomvane
