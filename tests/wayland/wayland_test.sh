#!/usr/bin/env bash
# Runs the program natively on Wayland: a headless Weston of its own, the program
# on Qt's Wayland platform (no X display to fall back on), the bundled form walked
# from page 1 to page 3 and submitted, and the message found in the Outbox.
# Headless Weston takes no injected input, so the walk goes through the program's
# accessibility interface (tests/wayland/atspi_walk.py), as a screen reader would
# drive it. The program names its window with the desktop entry's id, by which a
# Wayland shell finds its name and icon.
# usage: wayland_test.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
id=org.quorvane.Quorvane

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in weston dbus-daemon gdbus python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (QUORVANE_TEST_PACKAGES=1 scripts/setup.sh)"
done
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "$launcher is missing (QUORVANE_TEST_PACKAGES=1 scripts/setup.sh)"
[ -f "$source_dir/data/$id.desktop" ] || fail "no desktop entry $id.desktop"

tmp=$(mktemp -d /tmp/quorvane-wayland.XXXXXX)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# The compositor's runtime folder, the user's alone as the protocol asks.
run=$tmp/run
mkdir -m 700 "$run"
socket=quorvane-test-$$
# Newer Westons name the backend "headless"; Weston 10 (Debian 12) only by its module.
started=
for backend in headless headless-backend.so; do
  XDG_RUNTIME_DIR=$run weston --backend=$backend --socket=$socket --idle-time=0 >"$tmp/weston.log" 2>&1 &
  weston=$!
  for _ in $(seq 1 100); do
    kill -0 "$weston" 2>/dev/null || break
    [ -S "$run/$socket" ] && { started=1; break; }
    sleep 0.1
  done
  [ -n "$started" ] && { pids+=("$weston"); break; }
  kill "$weston" 2>/dev/null || true
  wait "$weston" 2>/dev/null || true
done
[ -n "$started" ] || { cat "$tmp/weston.log" >&2; fail "Weston did not start"; }

# A session bus with the accessibility bus on it.
dbus-daemon --session --nofork --nopidfile --address="unix:path=$tmp/bus" >"$tmp/dbus.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do [ -S "$tmp/bus" ] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/bus"
env -u DISPLAY -u WAYLAND_DISPLAY "$launcher" --launch-immediately >"$tmp/atspi.log" 2>&1 &
pids+=($!)
a11y=
for _ in $(seq 1 100); do
  a11y=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress \
         2>/dev/null | sed -n "s/^('\(.*\)',)$/\1/p") || true
  [ -n "$a11y" ] && break
  sleep 0.1
done
[ -n "$a11y" ] || { cat "$tmp/atspi.log" >&2; fail "the accessibility bus did not start"; }

# A portable copy of the program: its files stay in its own folder.
app=$tmp/app
mkdir "$app"
cp "$build/quorvane" "$build/libquorvane_window.so" "$build/libquorvane_print.so" "$build/libquorvane_mail.so" "$build/QUORVANE.INI" "$source_dir"/examples/*.png "$app/"
env -u DISPLAY HOME="$tmp" XDG_RUNTIME_DIR="$run" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  WAYLAND_DEBUG=client "$app/quorvane" >"$tmp/quorvane.log" 2>&1 &
pids+=($!)

python3 "$here/atspi_walk.py" "$a11y" "Ada Wayland" ||
  { grep -v '^\[' "$tmp/quorvane.log" | tail -20 >&2; fail "the form could not be walked and submitted"; }

eml=$(find "$app/Outbox" -name '*.eml' 2>/dev/null | head -1) || true
[ -n "$eml" ] || fail "Submit wrote nothing into the Outbox"
grep -q '^Subject: IT Service Request' "$eml" || fail "the message is not the bundled form's: $(head -20 "$eml")"
grep -q '^Name: Ada Wayland' "$eml" || fail "the message lacks the name typed on page 2: $(cat "$eml")"

# The windows were Wayland surfaces named with the desktop entry's id.
grep -q "xdg_toplevel@[0-9]*\.set_title(\"IT Service Request\")" "$tmp/quorvane.log" ||
  fail "the main window was not a Wayland window"
app_ids=$(grep -o 'set_app_id("[^"]*")' "$tmp/quorvane.log" | sort -u)
[ "$app_ids" = "set_app_id(\"$id\")" ] || fail "the windows do not all carry the app id $id: $app_ids"
echo "wayland test passed"
