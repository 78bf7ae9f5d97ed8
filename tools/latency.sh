#!/usr/bin/env bash
# Reaction time from a copy on the X side to the rewritten text being readable there, for the
# Windows program under Wine (default) or a native Linux program (--native PATH), on a private
# virtual display. Arguments go to tools/latency.py (see --help there): -n COUNT, --native PATH,
# --data-dir DIR, --timeout SECS, --idle SECS, --seed N; --exe PATH to time another .exe.
exec "$(dirname "$0")/on-private-display.sh" latency.py "$@"
