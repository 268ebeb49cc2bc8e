#!/usr/bin/env bash
# Starts the real program under Xvfb with a document, checks the window's title, that the canvas draws the first
# view on its light paper and that Ctrl+wheel over the canvas zooms out (more paper shows), asks the window to
# close and expects a clean exit (with zenity installed, a file dialog first waits over the window, which keeps
# its picture); then starts it again, changes the document and expects a termination signal
# to leave it running, asking about the unsaved changes.
# Usage: window_smoke.sh <velmorand> <send_close_request> <document.quindar>
set -euo pipefail
program=$1
close_request=$2
document=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# GTK, the portal and Mesa write into the home and runtime folders: keep them private.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
export GSETTINGS_BACKEND=memory
# In a sanitizer build: the GL driver is loaded and unloaded at run time, so what it keeps until exit cannot be
# traced to a library that a suppression could name. The unit tests watch our own code for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
program=$1 close_request=$2 document=$3 work=$4
expected="$(basename "$document") - Velmorand"
pid=""
fail() { echo "smoke: $*" >&2; cat "$work/out.txt" >&2; kill "$pid" 2>/dev/null || true; exit 1; }
# Starts the program on the document and waits for its window: sets pid and window.
start_program() {
  "$program" "$document" >"$work/out.txt" 2>&1 &
  pid=$!
  window=""
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name ' - Velmorand$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && return
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window was mapped"
    sleep 0.2
  done
  fail "no window was mapped"
}

start_program
title=$(xdotool getwindowname "$window")
[ "$title" = "$expected" ] || fail "title is '$title', expected '$expected'"

# Pixels of the canvas's paper colour in a screenshot of the window.
paper() {
  import -window "$window" "$work/$1.png"
  convert "$work/$1.png" -fill black +opaque "#FAFAFA" -fill white -opaque "#FAFAFA" -format '%[fx:round(mean*w*h)]' info:
}
# A slow machine (or a sanitizer build) may take a while for the first frames: wait for the paper, then a few more.
before=0
for _ in $(seq 60); do
  before=$(paper before)
  [ "$before" -gt 20000 ] && break
  sleep 0.5
done
[ "$before" -gt 20000 ] || fail "no canvas paper on screen ($before pixels)"
sleep 1
before=$(paper before)
# The canvas area: the rows and columns where the paper colour runs for more than a twentieth of the window
# (the palette's icons hold a few pixels of that colour too). The view's drawing shows there as colours and ink.
convert "$work/before.png" -fill black +opaque "#FAFAFA" -fill white -opaque "#FAFAFA" "$work/paper.png"
paper_run() {  # paper_run <rows|columns>: the first and the last of them with a run of paper
  local size
  if [ "$1" = rows ]; then size="1x$(identify -format '%h' "$work/paper.png")!"; else
    size="$(identify -format '%w' "$work/paper.png")x1!"; fi
  convert "$work/paper.png" -scale "$size" -depth 16 txt:- | awk -F'[,:() ]+' -v axis="$1" \
    'NR > 1 && $4 > 65535 / 20 { at = axis == "rows" ? $2 : $1; if (first == "") first = at; last = at }
     END { print first, last }'
}
read -r top bottom < <(paper_run rows)
read -r left right < <(paper_run columns)
canvas="$((right - left + 1))x$((bottom - top + 1))+$left+$top"
convert "$work/before.png" -crop "$canvas" +repage "$work/canvas.png"
colours=$(convert "$work/canvas.png" -format '%k' info:)
ink=$(convert "$work/canvas.png" -fill white -fuzz 12% -opaque "#FAFAFA" -fill black +opaque white \
  -format '%[fx:round((1-mean)*w*h)]' info:)
[ "$colours" -gt 40 ] && [ "$ink" -gt 2000 ] || fail "the view looks empty ($colours colours, $ink pixels of ink in $canvas)"

# The canvas lies in the middle of the default layout.
xdotool mousemove --window "$window" 600 330
sleep 0.5
xdotool keydown ctrl
xdotool click --repeat 8 --delay 60 5
xdotool keyup ctrl
after=0
for _ in $(seq 20); do
  sleep 0.5
  after=$(paper after)
  [ "$after" -gt "$before" ] && break
done
[ "$after" -gt "$before" ] || fail "zooming out showed no more paper ($before, then $after pixels)"

# While a file dialog waits, the window keeps its picture: the paper shows again where the dialog was.
xdotool key ctrl+o
dialog=""
for _ in $(seq 100); do
  dialog=$(xdotool search --onlyvisible --name '^Openen$' 2>/dev/null | head -1 || true)
  [ -n "$dialog" ] && break
  sleep 0.2
done
if [ -n "$dialog" ]; then
  sleep 1
  xdotool windowmove "$dialog" 1300 800
  sleep 1
  shown=$(paper shown)
  xdotool windowfocus "$dialog" key Escape
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Openen$' >/dev/null 2>&1 || break
    sleep 0.2
  done
  [ "$shown" -gt 20000 ] || fail "the window lost its picture while a file dialog waited ($shown pixels of paper)"
  dialog_note=", kept its picture under a file dialog"
fi

"$close_request" "$window" || fail "could not send the close request"
for _ in $(seq 150); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$pid" 2>/dev/null && fail "the window did not close on a close request"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"

# A termination signal (logout, kill) with unsaved changes asks through the gate instead of ending the program.
start_program
sleep 1
xdotool mousemove --window "$window" 600 330 click 1
sleep 0.3
xdotool key ctrl+a
sleep 0.3
xdotool key Delete
changed=""
for _ in $(seq 50); do
  changed=$(xdotool getwindowname "$window")
  [ "$changed" != "$expected" ] && break
  sleep 0.2
done
[ "$changed" != "$expected" ] || fail "deleting the selection left the title '$changed'"
kill -TERM "$pid"
sleep 3
kill -0 "$pid" 2>/dev/null || fail "a termination signal ended the program with unsaved changes"
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
echo "smoke: '$title', paper $before then $after pixels, canvas $canvas with $colours colours and $ink pixels of ink," \
  "closed with status 0${dialog_note:-}; with unsaved changes ('$changed') a termination signal left the program asking"
INSIDE

xvfb-run -a -s "-screen 0 1400x900x24" bash "$work/inside.sh" "$program" "$close_request" "$document" "$work"
