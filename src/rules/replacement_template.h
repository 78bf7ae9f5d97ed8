#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/pattern.h"

namespace pomvane {

// What a pattern rule writes in place of each match, parsed once against its pattern:
//
//   $1 … $99      a group's text ($10 is group 10 when the pattern has ten groups, else group 1
//                 and a "0"); a group that took no part in the match gives nothing
//   ${name}       a named group's text; ${12} works too
//   $0 or $&      the whole match
//   $$            a dollar; a "$" before anything else stands for itself
//   \n \t \\      line feed, tab, backslash; a "\" before anything else stands for itself
//   \U … \E       upper case up to \E (or the end), both what is written and the groups' text
//   \L … \E       lower case likewise
//
// Case changes use PCRE2's Unicode tables: one character to one character, in every plane
// (so Cyrillic, Greek and Deseret change, and kana, which has no case, stays). They do not
// do what needs more than that: "ß" becomes "ẞ" under \U (not "SS"), a
// final sigma is not told apart, and there is no language's own rule such as Turkish dotted and
// dotless i.
class ReplacementTemplate {
public:
    // A group that the pattern does not have, a name it does not define once, or a broken
    // surrogate pair is an error, with its offset in `text`.
    static std::optional<ReplacementTemplate> Parse(std::u16string_view text,
                                                    const Pattern& pattern, PatternError& error);

    // The same template in pcre2_substitute's extended syntax.
    const std::u16string& Pcre2Form() const { return pcre2Form_; }

private:
    explicit ReplacementTemplate(std::u16string pcre2Form) : pcre2Form_(std::move(pcre2Form)) {}

    std::u16string pcre2Form_;
};

}  // namespace pomvane
