/*
 * Decodes and encodes through the base UTF-8 routines, with lenient decoding.
 */
#include "store/ansi_code_page.h"

#include "base/utf8.h"

namespace pomvane {

std::u16string Utf8AnsiCodePage::Decode(std::string_view bytes) const {
    return DecodeUtf8Lenient(bytes);
}

std::string Utf8AnsiCodePage::Encode(std::u16string_view text) const { return EncodeUtf8(text); }

}  // namespace pomvane
