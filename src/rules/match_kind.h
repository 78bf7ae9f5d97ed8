#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pomvane {

class FirstOccurrenceFinder;

// Where a rule's find text must stand for the rule to fire.
enum class MatchKind { kWhole, kHead, kMiddle };

// What a firing rule does with what it matched.
enum class MatchEffect {
    // Its replacement goes on the clipboard, and the rules below still see the text from before.
    kReplaceClip,
    // Its replacement takes the matched units' place in the text, which passes on to the rules
    // below.
    kEditText,
};

// Where the rule's find text stands in the pass's working text; npos when the rule does not fire.
// The finder answers first-occurrence searches over that text as the pass edits it.
using FindMatch = std::size_t (*)(const std::u16string& text, const std::u16string& find,
                                  FirstOccurrenceFinder& finder);

// One match kind: the label the editor, the grid and the rule file show for it, what a firing
// rule of the kind does, and how it finds its text. Adding a kind is adding a row to kMatchKinds.
struct MatchKindRow {
    MatchKind kind;
    std::u16string_view label;
    MatchEffect effect;
    FindMatch find;
};

// Every match kind in the order the editor offers them; the first is the editor's default.
extern const std::array<MatchKindRow, 3> kMatchKinds;

const MatchKindRow& RowOf(MatchKind kind);

// The match kind a label names exactly; none for any other text, and a rule without one never
// fires.
std::optional<MatchKind> MatchKindOf(std::u16string_view label);

// The label stored and shown for a kind.
std::u16string LabelOf(MatchKind kind);

}  // namespace pomvane
