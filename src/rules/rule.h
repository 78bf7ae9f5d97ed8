#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pomvane {

// Where a rule's find text must stand for the rule to fire: the whole text, its head, or past its
// head (the first occurrence only).
enum class MatchKind { kWhole, kHead, kMiddle };

// Match-kind labels in the order of MatchKind; files and the grid hold the label, never a number.
inline const std::array<std::u16string, 3> kConditionLabels = {u"完全", u"先頭", u"途中"};

// The match kind a label names; none for any other text, and a rule without one never fires.
std::optional<MatchKind> MatchKindOf(std::u16string_view label);

// One rule as the user thinks of it.
struct Rule {
    std::u16string find;
    std::u16string replacement;
    std::optional<MatchKind> match;
    bool enabled = false;

    bool operator==(const Rule&) const = default;
};

}  // namespace pomvane
