#pragma once

#include <optional>
#include <string>

#include "rules/match_kind.h"

namespace pomvane {

// One rule as the user thinks of it.
struct Rule {
    std::u16string find;
    std::u16string replacement;
    std::optional<MatchKind> match;
    bool enabled = false;

    bool operator==(const Rule&) const = default;
};

}  // namespace pomvane
