// Comma text: any line decodes without fault and its items survive encoding; any list of items
// survives encoding and decoding unchanged.
//
// The input is UTF-16LE. The text before its first U+0000 is a line to decode; each U+0000
// starts one item of a list to encode (items never hold U+0000, so it is free as a separator).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "store/comma_text.h"

namespace pomvane::fuzz {
namespace {

std::vector<std::u16string> DecodeLine(std::u16string_view line) {
    std::vector<std::u16string> items = DecodeCommaText(line);
    // The appending form hands over the same items, one call each.
    std::vector<std::u16string> appended;
    DecodeCommaText(line, [&](std::u16string&& item) { appended.push_back(std::move(item)); });
    Require(appended == items, "both decoding forms give the same items");
    for (const std::u16string& item : items) {
        Require(item.find(u'\0') == std::u16string::npos, "a decoded item holds no U+0000");
    }
    return items;
}

}  // namespace
}  // namespace pomvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pomvane;
    using namespace pomvane::fuzz;

    const std::u16string input = Utf16FromBytes(data, size);
    const size_t firstZero = input.find(u'\0');
    const std::u16string_view line = std::u16string_view(input).substr(0, firstZero);

    const std::vector<std::u16string> decoded = DecodeLine(line);
    const std::u16string reencoded = EncodeCommaText(decoded);
    Require(DecodeLine(reencoded) == decoded, "decoded items survive encoding");

    std::vector<std::u16string> items;
    for (size_t start = firstZero; start != std::u16string::npos;) {
        const size_t next = input.find(u'\0', start + 1);
        items.push_back(
            input.substr(start + 1, next == std::u16string::npos ? next : next - start - 1));
        start = next;
    }
    const std::u16string encoded = EncodeCommaText(items);
    Require(encoded.find(u'\0') == std::u16string::npos, "an encoded line holds no U+0000");
    Require(DecodeLine(encoded) == items, "a list survives encoding and decoding");

    std::u16string appended = u"x";
    AppendCommaText(items, appended);
    Require(appended == u"x" + encoded, "appending adds exactly the encoded line");
    return 0;
}
