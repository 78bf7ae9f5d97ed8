#pragma once

#include <windows.h>

#include <string>

namespace pomvane {

// The system's own text for an error code, without the trailing line break, as error boxes show it.
std::u16string SystemMessage(DWORD error);

}  // namespace pomvane
