#include "store/comma_text.h"

#include <algorithm>
#include <utility>

namespace pomvane {

namespace {

constexpr char16_t kDelimiter = u',';
constexpr char16_t kQuote = u'"';

// U+0001 to U+0020 separate items outside quotes; U+0000 ends the line and never gets here.
bool IsBlank(char16_t c) { return c <= u' '; }

// Only these force quotes; U+00A0, U+3000 and every other character stand bare.
bool NeedsQuotes(std::u16string_view item) {
    return std::any_of(item.begin(), item.end(),
                       [](char16_t c) { return c <= u' ' || c == kQuote || c == kDelimiter; });
}

void AppendField(std::u16string_view item, std::u16string& out) {
    if (!NeedsQuotes(item)) {
        out += item;
        return;
    }
    out += kQuote;
    for (char16_t c : item) {
        if (c == kQuote) out += kQuote;
        out += c;
    }
    out += kQuote;
}

}  // namespace

void AppendCommaText(std::span<const std::u16string> items, std::u16string& out) {
    if (items.size() == 1 && items[0].empty()) {
        out += u"\"\"";
        return;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += kDelimiter;
        AppendField(items[i], out);
    }
}

std::u16string EncodeCommaText(std::span<const std::u16string> items) {
    std::u16string line;
    AppendCommaText(items, line);
    return line;
}

void DecodeCommaText(std::u16string_view line,
                     const std::function<void(std::u16string&& item)>& append) {
    // Nothing after a U+0000 is read, so the line simply ends there.
    line = line.substr(0, line.find(u'\0'));
    const size_t end = line.size();
    size_t p = 0;
    const auto skipBlanks = [&] {
        while (p < end && IsBlank(line[p])) ++p;
    };

    skipBlanks();
    while (p < end) {
        std::u16string item;
        if (line[p] == kQuote) {
            ++p;
            for (;;) {
                const size_t quote = line.find(kQuote, p);
                if (quote == std::u16string_view::npos) {
                    // Unclosed: the item takes the rest of the line.
                    item += line.substr(p);
                    p = end;
                    break;
                }
                item += line.substr(p, quote - p);
                p = quote + 1;
                if (p < end && line[p] == kQuote) {
                    item += kQuote;
                    ++p;
                    continue;
                }
                break;
            }
        } else {
            const size_t start = p;
            while (p < end && !IsBlank(line[p]) && line[p] != kDelimiter) ++p;
            item.assign(line.substr(start, p - start));
        }
        append(std::move(item));
        skipBlanks();
        if (p < end && line[p] == kDelimiter) {
            // A delimiter that ends the line stands for one more, empty, item; one followed by
            // blanks only does not.
            if (p + 1 == end) append(std::u16string());
            ++p;
            skipBlanks();
        }
    }
}

std::vector<std::u16string> DecodeCommaText(std::u16string_view line) {
    std::vector<std::u16string> items;
    DecodeCommaText(line, [&](std::u16string&& item) { items.push_back(std::move(item)); });
    return items;
}

}  // namespace pomvane
