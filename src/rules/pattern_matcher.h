#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "rules/pattern.h"
#include "rules/replacement_template.h"

namespace pomvane {

struct PatternMatcherState;

// Clips longer than this (in UTF-16 code units: 2 MiB in memory, 1 MiB of plain ASCII text) are
// not given to pattern rules at all; the literal rules still handle them. Above it even a pattern
// that behaves needs tens of milliseconds per rule, and a clip that big is a file, not a snippet.
inline constexpr std::size_t kPatternTextLimit = 1024 * 1024;

// How much work one pattern rule may do on one clip before it gives up and leaves the text as it
// was. PCRE2 counts the first three per search for the next match (the JIT uses the match limit
// and its own stack; the interpreter all of match, depth and heap); the time budget bounds the
// whole rule, however many matches it finds, and is checked after each one.
struct PatternLimits {
    std::uint32_t matchLimit = 1'000'000;
    std::uint32_t depthLimit = 10'000;
    std::uint32_t heapLimitKib = 20 * 1024;
    std::size_t jitStackBytes = 4 * 1024 * 1024;
    std::chrono::nanoseconds timeBudget = std::chrono::milliseconds(50);
};

enum class PatternOutcome {
    kReplaced,  // at least one match, `text` holds the result
    kNoMatch,
    kGaveUp,    // a limit was reached: the rule leaves the text as it was
    kTooLarge,  // longer than kPatternTextLimit: not searched
};

struct PatternReplacement {
    PatternOutcome outcome = PatternOutcome::kNoMatch;
    std::size_t replaced = 0;  // matches replaced
    std::u16string text;       // the result, when replaced
};

// Replaces every match of a pattern by its template. One matcher serves every pattern rule of a
// pass, pass after pass: it keeps the match settings and the JIT's stack between them.
class PatternMatcher {
public:
    explicit PatternMatcher(const PatternLimits& limits = {});
    ~PatternMatcher();
    PatternMatcher(const PatternMatcher&) = delete;
    PatternMatcher& operator=(const PatternMatcher&) = delete;

    // Every non-overlapping match, left to right; after an empty match the search goes on one
    // whole character further, so it neither loops nor splits a surrogate pair.
    PatternReplacement ReplaceAll(const Pattern& pattern, const ReplacementTemplate& replacement,
                                  std::u16string_view text);

private:
    std::unique_ptr<PatternMatcherState> state_;
};

}  // namespace pomvane
