#pragma once

#include <optional>
#include <string>

#include "rules/pattern_matcher.h"
#include "rules/text_search.h"

namespace pomvane {

// What a pass lends its rules while they look at the working text: the first-occurrence finder
// over that text as the pass edits it, and the matcher that runs patterns under their limits,
// with room for a pattern rule's result.
struct PassTools {
    explicit PassTools(const PatternLimits& limits = {}) : limits_(limits) {}

    // Made for the pass's first pattern rule: a pass of literal rules needs none of it.
    PatternMatcher& Matcher() {
        if (!matcher_) matcher_.emplace(limits_);
        return *matcher_;
    }

    FirstOccurrenceFinder finder;
    std::u16string patternResult;

private:
    PatternLimits limits_;
    std::optional<PatternMatcher> matcher_;
};

}  // namespace pomvane
