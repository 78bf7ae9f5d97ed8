#include "ui/column_widths.h"

#include <cstdint>

namespace pomvane {

namespace {

// a * b / c rounded half away from zero, in 64 bits so no figure from a settings file overflows.
int MulDivRounded(int a, int b, int c) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

int ColumnWidthOnScreen(int keptWidth, int dpi) {
    if (keptWidth <= 0 || dpi <= 0) return keptWidth <= 0 ? 0 : keptWidth;
    return MulDivRounded(keptWidth, dpi, kColumnDesignDpi);
}

int ColumnWidthKept(int screenWidth, int dpi) {
    if (dpi <= 0) return screenWidth;
    return MulDivRounded(screenWidth, kColumnDesignDpi, dpi);
}

}  // namespace pomvane
