#pragma once

namespace pomvane {

// The list view keeps a column's width in 16 bits; a wider one comes back as something else.
inline constexpr int kMaxColumnWidth = 32767;

// A window length the settings hold, made usable: one at or below zero, or below the smallest
// length the window works at, opens at the designed length instead (else the window opens as a
// sliver and that sliver is saved again at closing). Any usable length stays exactly as stored.
int UsableWindowLength(int stored, int minimum, int designed);

// A column width the settings hold, at most what the list view can keep. Widths of 0 and below
// stay: they hide the column, as the user may have chosen.
int UsableColumnWidth(int stored);

}  // namespace pomvane
