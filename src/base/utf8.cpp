/*
 * Converts text between UTF-16 and UTF-8 both ways. Both decoders walk the bytes through
 * ReadSequence, which checks one sequence at a time and says how far to move on. The strict
 * decoder stops at the first failure, while the lenient one writes one U+FFFD per ill-formed part
 * and carries on. AppendCodePoint turns each decoded value into one unit or a surrogate pair. The
 * encoder joins surrogate pairs itself, and no state is shared between calls.
 */
#include "base/utf8.h"

namespace pomvane {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Values from ReadSequence are at most U+10FFFF and never surrogates, so the split needs no check;
// e.g. U+1F600 minus 0x10000 is 0xF600, giving 0xD83D and 0xDE00.
void AppendCodePoint(char32_t c, std::u16string& out) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

// Reads one well-formed sequence at `pos`. On success stores the code point and its length;
// otherwise stores in `length` the size of the maximal ill-formed part (at least 1), which is
// what a lenient decoder replaces with one U+FFFD.
bool ReadSequence(std::string_view bytes, size_t pos, char32_t& codePoint, size_t& length) {
    const auto byteAt = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byteAt(pos);
    if (lead < 0x80) {
        codePoint = lead;
        length = 1;
        return true;
    }
    size_t need;
    char32_t value;
    // The allowed range of the second byte narrows for E0, ED, F0 and F4; that is where
    // overlong forms, surrogates and values above U+10FFFF are cut off.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only start overlong two-byte forms, so two-byte leads begin at C2; 80 to BF,
    // C0, C1 and F5 to FF all fall to the else branch as one-byte ill-formed parts.
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        length = 1;
        return false;
    }
    size_t i = 1;
    for (; i <= need; ++i) {
        // A sequence cut short by the end of input stops here, and `i` then counts the lead and
        // the valid continuation bytes; e.g. E3 81 at the end gives length 2 and one U+FFFD.
        if (pos + i >= bytes.size()) break;
        const unsigned char b = byteAt(pos + i);
        // Only the second byte uses the narrowed range; e.g. E0 80 fails at i == 1, so the
        // ill-formed part is the lead alone and the 80 is replaced on its own next.
        if (i == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) break;
        value = (value << 6) | (b & 0x3F);
    }
    if (i <= need) {
        length = i;
        return false;
    }
    codePoint = value;
    length = need + 1;
    return true;
}

}  // namespace

std::string EncodeUtf8(std::u16string_view text) {
    std::string out;
    // Three bytes per UTF-16 unit is the most any unit needs, since a surrogate pair takes four
    // bytes for two units.
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // A high surrogate followed by a low one is joined, and ++i skips the low one; any
            // other surrogate, lone or out of order, is written as U+FFFD, that is EF BF BD.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::optional<std::u16string> DecodeUtf8Strict(std::string_view bytes) {
    std::u16string out;
    // One UTF-16 unit per byte is the most decoding can produce, since a four-byte sequence gives
    // only two units.
    out.reserve(bytes.size());
    for (size_t pos = 0; pos < bytes.size();) {
        char32_t c;
        size_t length;
        if (!ReadSequence(bytes, pos, c, length)) return std::nullopt;
        AppendCodePoint(c, out);
        pos += length;
    }
    return out;
}

std::u16string DecodeUtf8Lenient(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (size_t pos = 0; pos < bytes.size();) {
        char32_t c;
        size_t length;
        if (ReadSequence(bytes, pos, c, length)) {
            AppendCodePoint(c, out);
        } else {
            out += kReplacement;
        }
        pos += length;
    }
    return out;
}

}  // namespace pomvane
