#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/ansi_code_page.h"

namespace pomvane {

// How a text file's bytes stand for its text. A file names its encoding by its byte order mark;
// a file without one is recognised by its bytes (the NoMark forms) or else taken to be in the
// system's ANSI code page. A file is written back in the form it was read in.
enum class TextEncoding { Ansi, Utf8, Utf16Le, Utf16Be, Utf8NoMark, Utf16LeNoMark, Utf16BeNoMark };

// The decoding error of a UTF-8 file holding a byte sequence that is not UTF-8.
inline const std::u16string kNoMappingErrorText =
    u"Unicode 文字のマッピングがターゲットのマルチバイト コード ページに存在しません";

// How a file without a mark is taken for UTF-16. Hand-made rule files have always been taken so
// at any zero byte. A settings file is a line-oriented text of mostly ASCII keys and numbers, in
// which a single stray zero byte is a typing accident, not an encoding: it is UTF-16 only when at
// least half of its code units, in one byte order, have a zero high byte.
enum class UnmarkedUtf16 { kAnyZeroByte, kZeroHighBytes };

struct DecodedText {
    std::u16string text;
    TextEncoding encoding = TextEncoding::Ansi;
};

// Picks the encoding from the first bytes (EF BB BF, then FF FE, then FE FF), skips the mark and
// decodes the rest. Without a mark: zero bytes mean UTF-16 (these files never hold U+0000, which
// is the only way UTF-8 or ANSI text has a zero byte), little- or big-endian by where most of
// them stand, or as `unmarked` narrows it; else bytes above 7F that are well-formed UTF-8 mean
// UTF-8; else the ANSI code page.
// UTF-8 after its mark is decoded strictly and throws PlatformError with kNoMappingErrorText on
// any ill-formed sequence; the ANSI code page throws the same when it cannot convert the bytes.
// An odd last byte of a UTF-16 file (a file cut short, or one byte too many) is kept, not
// dropped: it becomes the code unit of that byte with a zero byte beside it (U+00xx), which shows
// in the text and is written back as the same byte followed by a zero, in either byte order.
DecodedText DecodeText(std::string_view bytes, const AnsiCodePage& ansi,
                       UnmarkedUtf16 unmarked = UnmarkedUtf16::kAnyZeroByte);

// The bytes of a file in the given encoding, its byte order mark first. ANSI text and the NoMark
// forms get none, except ANSI when the code page is UTF-8 itself: then the UTF-8 mark is written.
std::string EncodeText(std::u16string_view text, TextEncoding encoding, const AnsiCodePage& ansi);

// FF FE and the text's code units in little-endian order, unchanged (lone surrogates included).
std::string EncodeUtf16LeText(std::u16string_view text);

// The lines of a text, as views into it. A line ends at CR, at LF or at CR LF: after a line one
// CR is skipped if present and then one LF if present, so LF CR is two breaks. A break at the
// very end starts no further line, and an empty text has no lines.
std::vector<std::u16string_view> SplitLines(std::u16string_view text);

}  // namespace pomvane
