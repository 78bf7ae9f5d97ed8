/*
 * Turns settings text into sections of ordered lines and back again. Parse builds the section list
 * with SectionIndex. The Read calls find a section with SectionIndex and the last matching pair
 * with KeyIndex; the Write calls use the same lookups and append whatever is missing. Text writes
 * the list out, and ParseIniInteger is the one number format behind ReadInteger and ReadBool.
 */
#include "store/ini_file.h"

#include <algorithm>
#include <cstdint>

#include "store/text_file.h"

namespace pomvane {

namespace {

// Every code unit up to U+0020 counts as blank, control characters and NUL included, not only
// space and tab.
bool IsBlank(char16_t c) { return c <= u' '; }

std::u16string_view TrimLeft(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

std::u16string_view TrimRight(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::u16string_view Trim(std::u16string_view text) { return TrimRight(TrimLeft(text)); }

// Letters beyond ASCII are compared as they are: the program's own names are ASCII, and a
// locale-dependent fold would make the same file read differently on different systems.
char16_t UpperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c; }

// The sizes are compared first because std::equal with three iterators reads as many units of b as
// a has.
bool SameName(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char16_t x, char16_t y) { return UpperAscii(x) == UpperAscii(y); });
}

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// std::to_string gives only ASCII digits and a leading "-", so widening each char keeps the text:
// -42 becomes u"-42".
std::u16string DecimalText(int32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::optional<int32_t> ParseIniInteger(std::u16string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }

    bool hex = false;
    if (!text.empty() && (text.front() == u'$' || text.front() == u'x' || text.front() == u'X')) {
        hex = true;
        text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        hex = true;
        text.remove_prefix(2);
    }
    // A sign or prefix with no digits after it, such as "-" or "0x", is rejected here.
    if (text.empty()) return std::nullopt;

    if (hex) {
        uint64_t value = 0;
        for (char16_t c : text) {
            const int digit = HexDigit(c);
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
            // The check runs after every digit, so the running value never passes 36 bits and
            // cannot overflow; "$100000000" fails at its ninth digit.
            if (value > 0xFFFFFFFFu) return std::nullopt;
        }
        // The 32 bits are the number's two's-complement form; a sign before it negates that.
        uint32_t bits = static_cast<uint32_t>(value);
        // Unsigned wrap-around does the negation: "-$1" gives bits 0xFFFFFFFF, read as -1, and
        // "$FFFFFFFF" with no sign gives -1 too.
        if (negative) bits = 0u - bits;
        return static_cast<int32_t>(bits);
    }

    int64_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        // One past INT32_MAX is let through so that "-2147483648" can be negated below;
        // "2147483648" without a sign is then turned away by the INT32_MAX check.
        if (value > int64_t{1} << 31) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

IniFile IniFile::Parse(std::u16string_view text) {
    IniFile ini;
    Section* current = nullptr;
    for (std::u16string_view raw : SplitLines(text)) {
        const std::u16string_view line = Trim(raw);
        // Blank lines and ";" comments are dropped for good, so Text never writes them back.
        if (line.empty() || line.front() == u';') continue;
        // "[]" counts as a section with an empty name, while "[a]b" does not end in "]" and is
        // read as a key or a bare line.
        if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
            const std::u16string_view name = Trim(line.substr(1, line.size() - 2));
            const std::optional<size_t> index = ini.SectionIndex(name);
            if (index) {
                // A repeated header reopens the earlier section, so the lines that follow join
                // that section's end.
                current = &ini.sections_[*index];
            } else {
                ini.sections_.push_back(Section{std::u16string(name), {}});
                // current is set again after each push_back, since growing the vector may move the
                // sections and leave an older pointer dangling.
                current = &ini.sections_.back();
            }
            continue;
        }
        if (current == nullptr) continue;
        // The split is at the first "=" only, so "a=b=c" gives name "a" and value "b=c"; the line
        // is already trimmed, so only the inner sides need trimming.
        const size_t equals = line.find(u'=');
        if (equals == std::u16string_view::npos) {
            current->lines.push_back(Line{std::u16string(line), {}, false});
        } else {
            current->lines.push_back(Line{std::u16string(TrimRight(line.substr(0, equals))),
                                          std::u16string(TrimLeft(line.substr(equals + 1))), true});
        }
    }
    return ini;
}

std::optional<size_t> IniFile::SectionIndex(std::u16string_view name) const {
    for (size_t i = 0; i < sections_.size(); ++i) {
        if (SameName(sections_[i].name, name)) return i;
    }
    return std::nullopt;
}

std::optional<size_t> IniFile::KeyIndex(const Section& section, std::u16string_view key) {
    // The loop counts down, so the last of duplicate keys wins; i-- > 0 tests before decrementing,
    // which stops the unsigned index after 0.
    for (size_t i = section.lines.size(); i-- > 0;) {
        const Line& line = section.lines[i];
        if (line.isPair && SameName(line.name, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::u16string> IniFile::ReadString(std::u16string_view section,
                                                  std::u16string_view key) const {
    const std::optional<size_t> sectionIndex = SectionIndex(section);
    if (!sectionIndex) return std::nullopt;
    const Section& found = sections_[*sectionIndex];
    const std::optional<size_t> keyIndex = KeyIndex(found, key);
    if (!keyIndex) return std::nullopt;
    return found.lines[*keyIndex].value;
}

int32_t IniFile::ReadInteger(std::u16string_view section, std::u16string_view key,
                             int32_t defaultValue) const {
    const std::optional<std::u16string> value = ReadString(section, key);
    if (!value) return defaultValue;
    // Text that ParseIniInteger rejects, such as " 5" or "abc", gives the default, just as a
    // missing key does.
    return ParseIniInteger(*value).value_or(defaultValue);
}

bool IniFile::ReadBool(std::u16string_view section, std::u16string_view key,
                       bool defaultValue) const {
    // Any nonzero number is true: "2" and "-1" read as true, and "0" as false.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(std::u16string_view section, std::u16string_view key,
                          std::u16string_view value) {
    const std::optional<size_t> sectionIndex = SectionIndex(section);
    if (!sectionIndex) sections_.push_back(Section{std::u16string(section), {}});
    // The reference is taken only after the push_back, so it cannot point into storage that the
    // push_back moved.
    Section& found = sectionIndex ? sections_[*sectionIndex] : sections_.back();
    if (const std::optional<size_t> keyIndex = KeyIndex(found, key)) {
        found.lines[*keyIndex].value = value;
        return;
    }
    found.lines.push_back(Line{std::u16string(key), std::u16string(value), true});
}

void IniFile::WriteInteger(std::u16string_view section, std::u16string_view key, int32_t value) {
    WriteString(section, key, DecimalText(value));
}

void IniFile::WriteBool(std::u16string_view section, std::u16string_view key, bool value) {
    WriteString(section, key, value ? u"1" : u"0");
}

std::u16string IniFile::Text() const {
    std::u16string text;
    for (const Section& section : sections_) {
        text += u"[";
        text += section.name;
        text += u"]\r\n";
        for (const Line& line : section.lines) {
            text += line.name;
            if (line.isPair) {
                text += u"=";
                text += line.value;
            }
            text += u"\r\n";
        }
        // Parse drops this empty line again, so writing the file and reading it back adds no blank
        // lines.
        text += u"\r\n";
    }
    return text;
}

}  // namespace pomvane
