# Sourced by the window tests that play the game on a virtual display: starts Xvfb, starts and
# stops the game on it, clicks and presses keys through XTEST, and cleans up on exit.
# The caller sets `name` (for messages) before sourcing.
set -euo pipefail

work="$(mktemp -d)"
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill -KILL "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill -TERM "$xvfb" 2>/dev/null || true
  [ -n "$xvfb" ] && wait "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "$name: $*" >&2
  if [ -s "$work/game.err" ]; then
    echo "--- game stderr ---" >&2
    cat "$work/game.err" >&2
  fi
  exit 1
}

need_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
  done
}

# Xvfb picks a free display itself and writes its number to fd 3.
start_display() {
  need_tools Xvfb
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb did not report its display"
  export DISPLAY=":$(head -n 1 "$work/display")"
}

# start_game EXE CONTENT SETTINGS: the game in its window (the stage fills the screen at
# 1280 x 720, so stage points are screen points), on a fresh store, stderr kept.
start_game() {
  mkdir -p "$work/store"
  "$1" --content "$2" --settings "$3" --store "$work/store" >"$work/game.out" 2>"$work/game.err" &
  game=$!
}

game_running() { kill -0 "$game" 2>/dev/null; }

# Asked to end as a window manager would; it must close by itself with exit 0.
stop_game() {
  kill -TERM "$game"
  for _ in $(seq 100); do
    game_running || break
    sleep 0.1
  done
  game_running && fail "the game did not close within 10 s of being asked to"
  local rc=0
  wait "$game" || rc=$?
  game=""
  [ "$rc" -eq 0 ] || fail "the game exited with $rc when closed"
}

point() { xdotool mousemove "$1" "$2"; }
click() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool click 1
}
press_key() { xdotool key "$1"; }
screenshot() { import -window root "$1" || fail "no screenshot could be taken"; }
# The number of pixels in which two screenshots differ.
pixels_differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
