#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pomvane {

struct PreparedRule;
struct PassTools;

// Where a rule's find text must stand for the rule to fire.
enum class MatchKind { kWhole, kHead, kMiddle, kPattern };

// What a firing rule does with what it matched.
enum class MatchEffect {
    // Its replacement goes on the clipboard, and the rules below still see the text from before.
    kReplaceClip,
    // Its replacement takes the matched units' place in the text, which passes on to the rules
    // below.
    kEditText,
};

// What a rule made of the pass's working text.
struct RuleMatch {
    enum Result {
        kNone,    // the rule does not fire
        kFound,   // the rule fires
        kGaveUp,  // the rule ran out of its limits and leaves the text as it was
    } result = kNone;
    // The units replaced, and what takes their place (for kEditText kinds)...
    std::size_t at = 0;
    std::size_t length = 0;
    std::u16string_view replacement;
    // ...or the whole text the working text becomes, which the pass may take.
    std::u16string* newText = nullptr;
    // How many matches the rule replaced.
    std::size_t count = 0;
};

// Looks for the rule in the working text. The tools answer first-occurrence searches over that
// text as the pass edits it, and run patterns under their limits.
using FindMatch = RuleMatch (*)(const PreparedRule& rule, const std::u16string& text,
                                PassTools& tools);

// One match kind: the label the editor, the grid and the rule file show for it, what a firing
// rule of the kind does, and how it finds its text. Adding a kind is adding a row to kMatchKinds.
struct MatchKindRow {
    MatchKind kind;
    std::u16string_view label;
    MatchEffect effect;
    FindMatch find;
};

// Every match kind in the order the editor offers them; the first is the editor's default.
extern const std::array<MatchKindRow, 4> kMatchKinds;

const MatchKindRow& RowOf(MatchKind kind);

// The match kind a label names exactly; none for any other text, and a rule without one never
// fires.
std::optional<MatchKind> MatchKindOf(std::u16string_view label);

// The label stored and shown for a kind.
std::u16string LabelOf(MatchKind kind);

}  // namespace pomvane
