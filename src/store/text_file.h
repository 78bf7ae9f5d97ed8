#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/ansi_code_page.h"

namespace pomvane {

// How a text file's bytes stand for its text. A file names its encoding by its byte order mark;
// a file without one is in the system's ANSI code page.
enum class TextEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

// The decoding error of a UTF-8 file holding a byte sequence that is not UTF-8.
inline const std::u16string kNoMappingErrorText =
    u"Unicode 文字のマッピングがターゲットのマルチバイト コード ページに存在しません";

struct DecodedText {
    std::u16string text;
    TextEncoding encoding = TextEncoding::Ansi;
};

// Picks the encoding from the first bytes (EF BB BF, then FF FE, then FE FF, else ANSI), skips
// the mark and decodes the rest. UTF-8 is decoded strictly and throws PlatformError with
// kNoMappingErrorText on any ill-formed sequence; ANSI decoding never fails. An odd last byte
// of a UTF-16 file is no code unit and is dropped.
DecodedText DecodeText(std::string_view bytes, const AnsiCodePage& ansi);

// The bytes of a file in the given encoding, its byte order mark first. ANSI text gets none,
// except when the code page is UTF-8 itself: then the UTF-8 mark is written.
std::string EncodeText(std::u16string_view text, TextEncoding encoding, const AnsiCodePage& ansi);

// FF FE and the text's code units in little-endian order, unchanged (lone surrogates included).
std::string EncodeUtf16LeText(std::u16string_view text);

// The lines of a text, as views into it. A line ends at CR, at LF or at CR LF: after a line one
// CR is skipped if present and then one LF if present, so LF CR is two breaks. A break at the
// very end starts no further line, and an empty text has no lines.
std::vector<std::u16string_view> SplitLines(std::u16string_view text);

}  // namespace pomvane
