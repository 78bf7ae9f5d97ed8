// Patterns and replacement templates over text: any pattern compiles or says where it fails, any
// template parses or says where it fails, and a replacement never runs past its limits or
// returns a text that breaks the outcome's promise. Replacing every match by itself ("$0") gives
// back the text as it was, however the matches fall (empty ones, surrogate pairs, lone halves).
//
// The input is UTF-16LE: pattern, U+0000, template, U+0000, text. Missing parts are empty.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "rules/pattern.h"
#include "rules/pattern_matcher.h"
#include "rules/replacement_template.h"

namespace pomvane::fuzz {
namespace {

std::u16string_view Part(std::u16string_view input, int index) {
    for (int i = 0; i < index; ++i) {
        const size_t zero = input.find(u'\0');
        if (zero == std::u16string_view::npos) return {};
        input.remove_prefix(zero + 1);
    }
    return input.substr(0, input.find(u'\0'));
}

void CheckOutcome(const PatternReplacement& result, std::u16string_view text) {
    switch (result.outcome) {
        case PatternOutcome::kReplaced: Require(result.replaced > 0, "a replacement counts"); break;
        case PatternOutcome::kNoMatch:
        case PatternOutcome::kGaveUp:
        case PatternOutcome::kTooLarge:
            Require(result.replaced == 0 && result.text.empty(), "no result without a match");
            break;
    }
    Require(result.replaced <= text.size() + 1, "no more matches than places between units");
}

}  // namespace
}  // namespace pomvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pomvane;
    using namespace pomvane::fuzz;

    const std::u16string input = Utf16FromBytes(data, size);
    const std::u16string_view source = Part(input, 0);
    const std::u16string_view templateText = Part(input, 1);
    const std::u16string_view text = Part(input, 2);

    PatternError error;
    const auto pattern = Pattern::Compile(source, error);
    if (!pattern) {
        Require(!error.message.empty(), "a pattern that fails says why");
        Require(error.offset <= source.size(), "a pattern fails within itself");
        return 0;
    }
    // Lower limits than the program's keep each input quick; the paths are the same.
    PatternLimits limits;
    limits.matchLimit = 100'000;
    limits.heapLimitKib = 4 * 1024;
    PatternMatcher matcher(limits);

    const auto itself = ReplacementTemplate::Parse(u"$0", *pattern, error);
    Require(itself.has_value(), "the whole match is always there");
    const PatternReplacement same = matcher.ReplaceAll(*pattern, *itself, text);
    CheckOutcome(same, text);
    if (same.outcome == PatternOutcome::kReplaced) {
        Require(same.text == text, "replacing every match by itself changes nothing");
    }

    const auto replacement = ReplacementTemplate::Parse(templateText, *pattern, error);
    if (!replacement) {
        Require(!error.message.empty(), "a template that fails says why");
        Require(error.offset < templateText.size(), "a template fails within itself");
        return 0;
    }
    CheckOutcome(matcher.ReplaceAll(*pattern, *replacement, text), text);

    const auto deletion = ReplacementTemplate::Parse(u"", *pattern, error);
    const PatternReplacement deleted = matcher.ReplaceAll(*pattern, *deletion, text);
    CheckOutcome(deleted, text);
    Require(deleted.text.size() <= text.size(), "deleting never grows the text");
    return 0;
}
