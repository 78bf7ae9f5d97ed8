#pragma once

namespace pomvane {

// A window length the settings hold, made usable: one at or below zero, or below the smallest
// length the window works at, opens at the designed length instead (else the window opens as a
// sliver and that sliver is saved again at closing). Any usable length stays exactly as stored.
int UsableWindowLength(int stored, int minimum, int designed);

}  // namespace pomvane
