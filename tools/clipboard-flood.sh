#!/usr/bin/env bash
# Floods the X clipboard with copies while the program rewrites them and counts the copies it
# overwrote: the Windows program under Wine (default) or a native Linux program (--native PATH),
# on a private virtual display. A regression script, not a test: it measures what a race does.
# Arguments go to tools/clipboard-flood.py (see --help there): -n COUNT, -r ROUNDS, --min-gap,
# --max-gap, --grace, --seed N, --native PATH; --exe PATH to flood another .exe.
exec "$(dirname "$0")/on-private-display.sh" clipboard-flood.py "$@"
