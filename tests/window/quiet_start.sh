#!/usr/bin/env bash
# A start without a sound device prints at most one line on stderr, and every line is the
# game's own ("orvanel: ..."): the audio libraries' own complaints stay silent. Played twice:
# with the machine's own audio set-up, and with ALSA asked for a device that does not exist.
#
# usage: quiet_start.sh ORVANEL CONTENT_DIR SETTINGS
name=quiet_start
source "$(dirname "$0")/xvfb_session.sh"

exe="${1:?usage: quiet_start.sh ORVANEL CONTENT_DIR SETTINGS}"
content="${2:?}"
settings="${3:?}"

start_display

check_start() {
  local what="$1"
  start_game "$exe" "$content" "$settings"
  sleep 4
  game_running || fail "$what: the game ended by itself"
  stop_game
  local lines
  lines="$(wc -l <"$work/game.err")"
  [ "$lines" -le 1 ] || fail "$what: the start printed $lines lines on stderr"
  if grep -qv '^orvanel: ' "$work/game.err"; then
    fail "$what: a line on stderr is not the game's own"
  fi
}

check_start "the machine's audio"
SDL_AUDIODRIVER=alsa AUDIODEV=orvanel-no-such-device check_start "ALSA without its device"
echo "$name: ok"
