#pragma once

// PCRE2's 16-bit library, on the rules' UTF-16 text as it stands, and an owner for each of its
// objects. Only the rules' own sources include this: the rest of the program sees Pattern.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <memory>
#include <string_view>

namespace pomvane {

template <auto Free>
struct Pcre2Free {
    template <typename T>
    void operator()(T* object) const {
        Free(object);
    }
};

using Pcre2Code = std::unique_ptr<pcre2_code, Pcre2Free<pcre2_code_free>>;
using Pcre2CompileContext =
    std::unique_ptr<pcre2_compile_context, Pcre2Free<pcre2_compile_context_free>>;
using Pcre2MatchData = std::unique_ptr<pcre2_match_data, Pcre2Free<pcre2_match_data_free>>;
using Pcre2MatchContext = std::unique_ptr<pcre2_match_context, Pcre2Free<pcre2_match_context_free>>;
using Pcre2JitStack = std::unique_ptr<pcre2_jit_stack, Pcre2Free<pcre2_jit_stack_free>>;

// A pattern compiled once, shared by every copy of the Pattern that holds it.
struct CompiledPattern {
    Pcre2Code code;
    bool jitted = false;
};

inline PCRE2_SPTR Pcre2Text(std::u16string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.data());
}

// PCRE2's message for an error code, as the user sees it.
std::u16string Pcre2Message(int code);

}  // namespace pomvane
