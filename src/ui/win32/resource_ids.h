#pragma once

// Resource identifiers shared by the resource script and the code.
#define IDI_POMVANE 1
// The notification-area icon while rewriting is paused.
#define IDI_POMVANE_PAUSED 2
