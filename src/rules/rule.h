#pragma once

#include <optional>
#include <string>
#include <utility>

#include "rules/match_kind.h"

namespace pomvane {

// One rule as the user thinks of it.
struct Rule {
    Rule() = default;
    Rule(std::u16string find, std::u16string replacement = {},
         std::optional<MatchKind> match = std::nullopt, bool enabled = false)
        : find(std::move(find)),
          replacement(std::move(replacement)),
          match(match),
          enabled(enabled) {}

    std::u16string find;
    std::u16string replacement;
    // None for a condition this program does not know: such a rule never fires.
    std::optional<MatchKind> match;
    bool enabled = false;

    // What the rule's line in the rule file held beyond the fields above, kept so that a line
    // this program does not fully understand (a blank line, one written by another version) is
    // written back exactly as it was read.
    struct Kept {
        std::u16string lead;       // the field before the find text
        std::u16string condition;  // the condition's text while `match` is none
        std::u16string status;     // the status's text while the rule is not enabled
        bool operator==(const Kept&) const = default;
    } kept;

    bool operator==(const Rule&) const = default;
};

}  // namespace pomvane
