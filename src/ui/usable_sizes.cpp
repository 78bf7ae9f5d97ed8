#include "ui/usable_sizes.h"

#include <algorithm>

namespace pomvane {

int UsableWindowLength(int stored, int minimum, int designed) {
    return stored > 0 && stored >= minimum ? stored : designed;
}

int UsableColumnWidth(int stored) { return std::min(stored, kMaxColumnWidth); }

}  // namespace pomvane
