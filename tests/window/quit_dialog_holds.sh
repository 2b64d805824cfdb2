#!/usr/bin/env bash
# The quit dialog holds the page, in the window: on the level-select page Back (Escape) shows
# it, and a click behind it on the strip's arrow changes nothing on the screen. Once "no" has
# closed it, the same click pages the strip (so the clicks do reach the game).
#
# usage: quit_dialog_holds.sh ORVANEL CONTENT_DIR SETTINGS [SHOT_DIR]
#   SHOT_DIR keeps the screenshots (default: a temporary folder, removed at the end).
name=quit_dialog_holds
source "$(dirname "$0")/xvfb_session.sh"

exe="${1:?usage: quit_dialog_holds.sh ORVANEL CONTENT_DIR SETTINGS [SHOT_DIR]}"
content="${2:?}"
settings="${3:?}"
shots="${4:-$work}"
mkdir -p "$shots"
need_tools xdotool import compare

# Stage points (the window fills the 1280 x 720 screen): the title page's play button, the
# level-select page's arrow `nextlevel` (beside the dialog's box, not under it), and the
# dialog's no button.
play=(640 340)
arrow=(170 350)
no=(760 445)

start_display
start_game "$exe" "$content" "$settings"
sleep 12  # the loading page, the intro, the title page (a sanitizer build loads slowly)
game_running || fail "the game ended before the title page"
click "${play[@]}"
sleep 3  # the level-select page, its banner in place

point "${arrow[@]}"
sleep 0.5
screenshot "$shots/page.png"
press_key Escape
sleep 1
screenshot "$shots/dialog.png"
[ "$(pixels_differing "$shots/page.png" "$shots/dialog.png")" != 0 ] ||
  fail "Escape did not show the quit dialog"

click "${arrow[@]}"
sleep 2  # longer than the strip's page step
screenshot "$shots/clicked-behind.png"
behind="$(pixels_differing "$shots/dialog.png" "$shots/clicked-behind.png")"
[ "$behind" = 0 ] || fail "a click behind the quit dialog changed $behind pixels"

click "${no[@]}"
sleep 1.5  # the dialog's fade
point "${arrow[@]}"
sleep 0.5
screenshot "$shots/closed.png"
click "${arrow[@]}"
sleep 2
screenshot "$shots/paged.png"
[ "$(pixels_differing "$shots/closed.png" "$shots/paged.png")" != 0 ] ||
  fail "with the dialog closed, a click on the arrow did not page the strip"

stop_game
echo "$name: ok"
