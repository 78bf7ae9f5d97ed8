/*
 * Translates a rule's replacement text into pcre2_substitute's extended syntax, checking each
 * group reference against the compiled pattern. Parse walks the text once, left to right. Every
 * group reference comes out as ${n}, and every "$" or "\" meant literally is doubled, so PCRE2
 * sees an escape only where the user wrote one. The first error stops the walk.
 */
#include "rules/replacement_template.h"

#include <string>

namespace pomvane {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

std::u16string Digits(int number) {
    std::u16string text;
    for (char c : std::to_string(number)) text += static_cast<char16_t>(c);
    return text;
}

// Writes text to be taken literally by pcre2_substitute's extended syntax.
void AppendLiteral(std::u16string& out, char16_t c) {
    // Doubling is how the extended syntax escapes "$" and "\"; every other character stands for
    // itself.
    if (c == u'$' || c == u'\\') out += c;
    out += c;
}

void AppendGroup(std::u16string& out, int number) { out += u"${" + Digits(number) + u"}"; }

}  // namespace

std::optional<ReplacementTemplate> ReplacementTemplate::Parse(std::u16string_view text,
                                                              const Pattern& pattern,
                                                              PatternError& error) {
    const int groups = pattern.CaptureCount();
    std::u16string out;
    out.reserve(text.size() + 8);
    std::size_t i = 0;
    // The offset recorded is where the failing escape or character begins.
    auto fail = [&](std::u16string message, std::size_t at) {
        error = {std::move(message), at};
        return std::nullopt;
    };
    while (i < text.size()) {
        const char16_t c = text[i];
        // At the end of the text `next` is NUL, which no escape accepts, so a trailing "$" or "\"
        // is written literally.
        const char16_t next = i + 1 < text.size() ? text[i + 1] : u'\0';
        if (IsHighSurrogate(c) && IsLowSurrogate(next)) {
            out += c;
            out += next;
            i += 2;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            return fail(u"the replacement has half of a surrogate pair", i);
        } else if (c == u'$' && (next == u'$' || next == u'&')) {
            if (next == u'$') {
                AppendLiteral(out, u'$');
            } else {
                AppendGroup(out, 0);
            }
            i += 2;
        } else if (c == u'$' && IsDigit(next)) {
            int number = next - u'0';
            std::size_t length = 2;
            // A second digit is taken only while it still names a group. With 3 groups, "$12" is
            // group 1 and then a literal "2"; with 12 groups it is group 12.
            if (i + 2 < text.size() && IsDigit(text[i + 2])) {
                const int two = number * 10 + (text[i + 2] - u'0');
                if (two <= groups) {
                    number = two;
                    length = 3;
                }
            }
            // Only a single digit can fail here, for example "$5" with 3 groups.
            if (number > groups) {
                return fail(u"the pattern has no group " + Digits(number), i);
            }
            AppendGroup(out, number);
            i += length;
        } else if (c == u'$' && next == u'{') {
            const std::size_t close = text.find(u'}', i + 2);
            if (close == std::u16string_view::npos) {
                return fail(u"\"${\" has no closing \"}\"", i);
            }
            const std::u16string_view name = text.substr(i + 2, close - i - 2);
            std::optional<int> number;
            // One or two digits are a group number, so "${05}" is group 5. Anything else, three
            // digits included, is looked up as a name.
            if (!name.empty() && name.size() <= 2 &&
                name.find_first_not_of(u"0123456789") == std::u16string_view::npos) {
                const int n =
                    name.size() == 1 ? name[0] - u'0' : (name[0] - u'0') * 10 + (name[1] - u'0');
                if (n <= groups) number = n;
            } else {
                number = pattern.GroupNumber(name);
            }
            // A number beyond the group count also ends here and is reported as an unknown name.
            if (!number) {
                return fail(u"the pattern has no group named \"" + std::u16string(name) + u"\"", i);
            }
            AppendGroup(out, *number);
            i = close + 1;
        } else if (c == u'\\' && next == u'n') {
            out += u'\n';
            i += 2;
        } else if (c == u'\\' && next == u't') {
            out += u'\t';
            i += 2;
        } else if (c == u'\\' && (next == u'\\' || next == u'U' || next == u'L' || next == u'E')) {
            // PCRE2 knows these three case escapes under the same names.
            out += c;
            out += next;
            i += 2;
        } else {
            // This covers any other character, including a "$" or "\" that starts no escape.
            AppendLiteral(out, c);
            ++i;
        }
    }
    return ReplacementTemplate(std::move(out));
}

}  // namespace pomvane
