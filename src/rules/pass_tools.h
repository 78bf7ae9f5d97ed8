#pragma once

#include <string>

#include "rules/pattern_matcher.h"
#include "rules/text_search.h"

namespace pomvane {

// What a pass lends its rules while they look at the working text: the first-occurrence finder
// over that text as the pass edits it, and the matcher that runs patterns under their limits,
// with room for a pattern rule's result.
struct PassTools {
    explicit PassTools(const PatternLimits& limits = {}) : matcher(limits) {}

    FirstOccurrenceFinder finder;
    PatternMatcher matcher;
    std::u16string patternResult;
};

}  // namespace pomvane
