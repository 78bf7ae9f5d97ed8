/*
 * Takes the stored length when it is positive and at least the minimum, otherwise the designed
 * one.
 */
#include "ui/usable_sizes.h"

namespace pomvane {

int UsableWindowLength(int stored, int minimum, int designed) {
    return stored > 0 && stored >= minimum ? stored : designed;
}

}  // namespace pomvane
