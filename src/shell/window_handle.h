#pragma once

namespace pomvane {

// A platform window as the shell's logic names it: the native handle, passed through untouched.
// A Windows HWND converts to it implicitly; only the adapters turn it back.
using WindowHandle = void*;

}  // namespace pomvane
