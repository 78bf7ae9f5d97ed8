# Sourced by the run scripts.
#
#   wait_closing_on_signal PID COMMAND...
#     Waits for the program PID to end. Ctrl+C or TERM does not kill it: COMMAND asks it to
#     close, so it runs its closing sequence and saves its rules and settings as "終了" does, and
#     then it is given 30 s to end by itself.
wait_closing_on_signal() {
  local program=$1
  shift
  local interrupted=0
  trap 'interrupted=1' INT TERM
  while kill -0 "$program" 2>/dev/null; do
    wait "$program" 2>/dev/null || true
    [ "$interrupted" = 1 ] && break
  done
  [ "$interrupted" = 1 ] && kill -0 "$program" 2>/dev/null || return 0

  echo
  echo "Closing Pomvane as \"終了\" does: saving its rules and settings..."
  "$@" </dev/null >/dev/null 2>&1 || true
  local i
  for i in $(seq 300); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$program" 2>/dev/null; then
    echo "Pomvane did not close within 30 s (an error box may be open on its desktop); ending it." >&2
  else
    echo "Pomvane closed."
  fi
}
