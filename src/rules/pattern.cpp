/*
 * Compiles find patterns with 16-bit PCRE2 and answers questions about the result. Compile sets
 * CR/LF/CRLF line ends and Unicode \R on a context, compiles, turns a failure into a message and
 * offset, then tries JIT; copies of a Pattern share one compiled code.
 */
#include "rules/pattern.h"

#include <new>

#include "rules/pattern_handles.h"

namespace pomvane {

std::u16string Pcre2Message(int code) {
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(code, buffer, std::size(buffer));
    // A negative result, from an unknown code or a message too long for 256 units, gives our
    // fallback text.
    if (length < 0) return u"unknown PCRE2 error";
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), length);
}

Pattern::Pattern(std::shared_ptr<const CompiledPattern> compiled)
    : compiled_(std::move(compiled)) {}

std::optional<Pattern> Pattern::Compile(std::u16string_view source, PatternError& error) {
    Pcre2CompileContext context(pcre2_compile_context_create(nullptr));
    // A failed context allocation is a lack of memory, not a fault in the pattern, so it throws
    // instead of filling `error`.
    if (!context) throw std::bad_alloc();
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANYCRLF);
    pcre2_set_bsr(context.get(), PCRE2_BSR_UNICODE);

    int code = 0;
    PCRE2_SIZE offset = 0;
    auto compiled = std::make_shared<CompiledPattern>();
    compiled->code.reset(pcre2_compile(Pcre2Text(source), source.size(),
                                       PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &code,
                                       &offset, context.get()));
    if (!compiled->code) {
        error = {Pcre2Message(code), offset};
        return std::nullopt;
    }
    // Without JIT (no support built in, or no executable memory) the interpreter gives the same
    // matches under the same limits, only slower.
    compiled->jitted = pcre2_jit_compile(compiled->code.get(), PCRE2_JIT_COMPLETE) == 0;
    return Pattern(std::move(compiled));
}

int Pattern::CaptureCount() const {
    uint32_t count = 0;
    pcre2_pattern_info(compiled_->code.get(), PCRE2_INFO_CAPTURECOUNT, &count);
    return static_cast<int>(count);
}

std::optional<int> Pattern::GroupNumber(std::u16string_view name) const {
    const std::u16string terminated(name);
    const int number =
        pcre2_substring_number_from_name(compiled_->code.get(), Pcre2Text(terminated));
    // PCRE2 answers a missing or non-unique name with a negative error code, and group numbers
    // start at 1.
    if (number <= 0) return std::nullopt;
    return number;
}

bool Pattern::Jitted() const { return compiled_->jitted; }

}  // namespace pomvane
