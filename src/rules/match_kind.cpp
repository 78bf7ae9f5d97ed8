#include "rules/match_kind.h"

#include "rules/text_search.h"

namespace pomvane {

namespace {

constexpr std::size_t kNoMatch = std::u16string::npos;

std::size_t MatchWhole(const std::u16string& text, const std::u16string& find,
                       FirstOccurrenceFinder&) {
    return text == find ? 0 : kNoMatch;
}

// An empty find text never fires a head rule: it would "replace" nothing at the start.
std::size_t MatchHead(const std::u16string& text, const std::u16string& find,
                      FirstOccurrenceFinder&) {
    return !find.empty() && text.starts_with(find) ? 0 : kNoMatch;
}

// Only the first occurrence counts, and only when it is not at the start: the head is the head
// rule's.
std::size_t MatchMiddle(const std::u16string&, const std::u16string& find,
                        FirstOccurrenceFinder& finder) {
    const std::size_t found = finder.Find(find);
    return found != kNoMatch && found > 0 ? found : kNoMatch;
}

}  // namespace

// The labels are what the rule file holds for each kind, so they never change.
const std::array<MatchKindRow, 3> kMatchKinds = {{
    {MatchKind::kWhole, u"完全", MatchEffect::kReplaceClip, MatchWhole},
    {MatchKind::kHead, u"先頭", MatchEffect::kEditText, MatchHead},
    {MatchKind::kMiddle, u"途中", MatchEffect::kEditText, MatchMiddle},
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
