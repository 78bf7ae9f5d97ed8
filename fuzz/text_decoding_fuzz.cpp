// Text files in every encoding: any bytes decode without fault (or with the platform's decoding
// error), and what was decoded is written back in its encoding and reads the same again. The
// input serves twice: as a file's bytes, and read as UTF-16LE as a text to write.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/platform_error.h"
#include "base/utf8.h"
#include "fakes/fake_ansi_code_page.h"
#include "fuzz_support.h"
#include "store/ansi_code_page.h"
#include "store/text_file.h"

namespace pomvane::fuzz {
namespace {

std::optional<DecodedText> TryDecode(std::string_view bytes, const AnsiCodePage& ansi,
                                     UnmarkedUtf16 unmarked = UnmarkedUtf16::kAnyZeroByte) {
    try {
        return DecodeText(bytes, ansi, unmarked);
    } catch (const PlatformError& error) {
        Require(!error.Message().empty(), "a decoding error has a text");
        return std::nullopt;
    }
}

bool IsUnmarkedUtf16(TextEncoding encoding) {
    return encoding == TextEncoding::Utf16LeNoMark || encoding == TextEncoding::Utf16BeNoMark;
}

// Whatever a file decoded to, written back in the same encoding, decodes to the same text.
// Unmarked UTF-16 is known only by its zero bytes, so a text whose units have none (all CJK, say)
// or that holds U+0000 cannot be told apart again once written; such a text must still decode,
// and reads the same whenever its form is recognised.
// An odd last byte of UTF-16 is kept: it comes back followed by a zero, which may tip the balance
// of zero bytes of unmarked UTF-16 the same way.
void CheckFileRoundTrip(std::string_view bytes, const AnsiCodePage& ansi, bool sameEncoding,
                        UnmarkedUtf16 unmarked) {
    const std::optional<DecodedText> decoded = TryDecode(bytes, ansi, unmarked);
    if (!decoded) return;
    const std::string written = EncodeText(decoded->text, decoded->encoding, ansi);
    const std::optional<DecodedText> again = TryDecode(written, ansi, unmarked);
    Require(again.has_value(), "a file the program wrote decodes");
    if (IsUnmarkedUtf16(decoded->encoding) && again->encoding != decoded->encoding) return;
    Require(again->text == decoded->text, "a file written back reads the same text");
    if (sameEncoding) Require(again->encoding == decoded->encoding, "a file keeps its encoding");
}

void CheckUtf8(std::string_view bytes) {
    const std::optional<std::u16string> strict = DecodeUtf8Strict(bytes);
    const std::u16string lenient = DecodeUtf8Lenient(bytes);
    if (strict) {
        Require(*strict == lenient, "lenient decoding agrees with strict on well-formed UTF-8");
        Require(EncodeUtf8(*strict) == bytes, "well-formed UTF-8 encodes back to its bytes");
    } else {
        Require(lenient.find(u'\uFFFD') != std::u16string::npos,
                "ill-formed UTF-8 leaves a replacement character");
    }
    // The lenient result is well-formed, so it survives a strict round trip.
    const std::optional<std::u16string> relenient = DecodeUtf8Strict(EncodeUtf8(lenient));
    Require(relenient == lenient, "leniently decoded text survives UTF-8");
}

// Any text, lone surrogates included, survives both UTF-16 forms exactly.
void CheckUtf16Writes(std::u16string_view text, const AnsiCodePage& ansi) {
    for (const TextEncoding encoding : {TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
        const std::optional<DecodedText> decoded =
            TryDecode(EncodeText(text, encoding, ansi), ansi);
        Require(decoded.has_value(), "a UTF-16 file the program wrote decodes");
        Require(decoded->encoding == encoding, "a UTF-16 file keeps its encoding");
        Require(decoded->text == text, "a UTF-16 file keeps every code unit");
    }
    Require(EncodeUtf16LeText(text) == EncodeText(text, TextEncoding::Utf16Le, ansi),
            "both UTF-16LE writers give the same bytes");
    const std::optional<DecodedText> utf8 =
        TryDecode(EncodeText(text, TextEncoding::Utf8, ansi), ansi);
    Require(utf8.has_value() && utf8->encoding == TextEncoding::Utf8,
            "a UTF-8 file the program wrote decodes as UTF-8");
}

}  // namespace
}  // namespace pomvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pomvane;
    using namespace pomvane::fuzz;

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fakes::Latin1CodePage latin1;
    const Utf8AnsiCodePage utf8Ansi;

    for (const UnmarkedUtf16 unmarked :
         {UnmarkedUtf16::kAnyZeroByte, UnmarkedUtf16::kZeroHighBytes}) {
        CheckFileRoundTrip(bytes, latin1, true, unmarked);
        // A UTF-8 code page writes its mark, so an ANSI file comes back as UTF-8: same text only.
        CheckFileRoundTrip(bytes, utf8Ansi, false, unmarked);
    }
    CheckUtf8(bytes);

    const std::u16string text = Utf16FromBytes(data, size);
    CheckUtf16Writes(text, latin1);
    return 0;
}
