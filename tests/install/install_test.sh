#!/usr/bin/env bash
# Installs Quorvane into a temporary prefix, validates its desktop entry, AppStream
# metainfo and MIME types, and starts the installed program as an ordinary user
# (not root) with a temporary home under its own X server: the bundled form comes
# up, read from the shipped folder, a Submit lands in that user's Outbox (the
# administrator's Outbox folder, from the administrator's settings), and nothing is
# written under the prefix. Then the shipped form is updated, and it reaches that
# user at the next start even from a full copy of the old one in the user's
# settings, as earlier versions made at the first start; the copy stays as it was.
# The installed program opens its windows from the window module and prints
# through its printing module, both opened from the installed library folder, the
# printing module only when it prints.
# usage: install_test.sh <build folder> <version>
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
id=org.quorvane.Quorvane

fail() { echo "FAIL: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || fail "$1 is missing (QUORVANE_TEST_PACKAGES=1 scripts/setup.sh)"; }
for tool in desktop-file-validate appstreamcli update-mime-database xdg-mime mimetype Xvfb xdotool setpriv pdftotext; do
  need "$tool"
done

tmp=$(mktemp -d /tmp/quorvane-install.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
chmod 755 "$tmp"  # the user below must reach the prefix and its own home in here

# ---- install ----
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/quorvane share/quorvane/QUORVANE.INI share/quorvane/page.png share/quorvane/title.png \
         share/quorvane/quorvane.html share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/mime/packages/$id.xml share/man/man1/quorvane.1.gz share/icons/hicolor/scalable/apps/$id.svg; do
  [ -s "$prefix/$f" ] || fail "not installed: $f"
done
[ -s "$prefix/share/quorvane/translations/quorvane_de.qm" ] || fail "not installed: the German translation"
for size in 16 24 32 48 64 128 256; do
  [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size}x${size} icon"
done
module=$(find "$prefix" -name libquorvane_print.so)
[ "$(wc -l <<<"$module")" -eq 1 ] && [ -s "$module" ] || fail "the printing module is not installed once: '$module'"
# Showing a form needs none of the printing libraries: only the module links them.
! ldd "$prefix/bin/quorvane" | grep -E 'libcups|libQt6PrintSupport' || fail "the program links the printing libraries"
ldd "$module" | grep libcups >/dev/null || fail "the printing module does not link CUPS"
# The commands without a window need no Qt at all: the windows are a module too,
# installed beside the printing module.
window=$(find "$prefix" -name libquorvane_window.so)
[ "$window" = "$(dirname "$module")/libquorvane_window.so" ] && [ -s "$window" ] ||
  fail "the window module is not installed once beside the printing module: '$window'"
! ldd "$prefix/bin/quorvane" | grep libQt6 || fail "the program links Qt"
ldd "$window" | grep libQt6Widgets >/dev/null || fail "the window module does not link Qt Widgets"
# Checking or composing a form needs none of the mail libraries: messages are built
# by a module of their own, installed beside the others.
mail=$(find "$prefix" -name libquorvane_mail.so)
[ "$mail" = "$(dirname "$module")/libquorvane_mail.so" ] && [ -s "$mail" ] ||
  fail "the mail module is not installed once beside the printing module: '$mail'"
! ldd "$prefix/bin/quorvane" | grep -E 'libgmime|libglib|libgobject|libgio' || fail "the program links the mail libraries"
ldd "$mail" | grep libgmime >/dev/null || fail "the mail module does not link GMime"

# ---- desktop entry, metainfo, man page ----
desktop-file-validate "$prefix/share/applications/$id.desktop"
grep -qx 'Exec=quorvane %f' "$prefix/share/applications/$id.desktop" || fail "Exec does not pass the file"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
zgrep -q '^\.TH QUORVANE 1 .*Quorvane '"$version" "$prefix/share/man/man1/quorvane.1.gz" || fail "man page"

# ---- MIME types, in a data folder of their own ----
mimedata=$tmp/mimedata
mkdir -p "$mimedata/mime/packages"
cp "$prefix/share/mime/packages/$id.xml" "$mimedata/mime/packages/"
update-mime-database "$mimedata/mime" >/dev/null 2>&1  # it notes that the folder is not a standard one
printf '[Script]\r\nFormTitle=x\r\n' > "$tmp/FORM.QVM"
printf '[Script]\r\nFormTitle=x\r\n' > "$tmp/form.qvm"
printf '[Page 2]\r\nPage2.33=x\r\n' > "$tmp/saved.qvd"
for pair in "FORM.QVM application/x-quorvane-form" "form.qvm application/x-quorvane-form" \
            "saved.qvd application/x-quorvane-data"; do
  set -- $pair
  got=$(cd "$tmp" && XDG_DATA_HOME="$mimedata" XDG_DATA_DIRS="$mimedata" XDG_CURRENT_DESKTOP= xdg-mime query filetype "$1")
  [ "$got" = "$2" ] || fail "$1 is '$got', not $2"
done

# A double-click on either kind of file starts the program from the menu entry.
mkdir -p "$mimedata/applications"
cp "$prefix/share/applications/$id.desktop" "$mimedata/applications/"
update-desktop-database "$mimedata/applications"
for type in application/x-quorvane-form application/x-quorvane-data; do
  got=$(XDG_DATA_HOME="$mimedata" XDG_DATA_DIRS="$mimedata" XDG_CONFIG_HOME="$tmp/noconfig" XDG_CONFIG_DIRS="$tmp/noconfig" \
        XDG_CURRENT_DESKTOP= xdg-mime query default "$type")
  [ "$got" = "$id.desktop" ] || fail "$type opens with '$got', not $id.desktop"
done

# ---- the installed program without a display ----
[ "$("$prefix/bin/quorvane" --version)" = "Quorvane $version" ] || fail "--version"
"$prefix/bin/quorvane" --help | grep -q -- '--version' || fail "--help"
set +e
"$prefix/bin/quorvane" --no-such-option 2>"$tmp/err"
rc=$?
set -e
[ $rc -eq 2 ] || fail "an unknown option ends with $rc, not 2"
grep -q -- '--no-such-option' "$tmp/err" || fail "the unknown option is not named"
printf '[Page 2]\r\nPage2.33=Ada\r\n[Email Section 2]\r\nSection=Contact\r\nItem33=Name: Ada\r\n[Page 3]\r\nPage3.22=True\r\n[Page 7]\r\nPage7.26=A desk by the window\r\n' > "$tmp/print.qvd"
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/quorvane" --print "$tmp/printed.pdf" \
  "$prefix/share/quorvane/QUORVANE.INI" "$tmp/print.qvd" >"$tmp/print.log" 2>&1 ||
  { cat "$tmp/print.log" >&2; fail "the installed program does not print"; }
pdftotext "$tmp/printed.pdf" - | grep -q 'Name: Ada' || fail "the printed form lacks its entries"

# ---- the installed program, started by an ordinary user ----
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: starting the program as another user needs root; the checks above passed"
  exit 77
fi
# The X server below runs as that user; its socket folder must be there for anyone.
mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix
user=nobody
uid=$(id -u $user)
gid=$(id -g $user)
home=$tmp/home
mkdir -p "$home"
chown "$uid:$gid" "$home"
# A command prefix, not a function: started with & its pid is the program's own
# (setpriv and env exec into it), so the clean-up ends what was started.
# The administrator's settings, where $XDG_CONFIG_DIRS points (the machine's own
# /etc/xdg is left out of the test): an Outbox folder of the site's for everyone.
mkdir -p "$tmp/xdg/quorvane"
printf '[Mail]\r\nOutbox=Site Outbox\r\n' > "$tmp/xdg/quorvane/QUORVANE.INI"
chmod -R a+rX "$tmp/xdg"
as_user=(setpriv --reuid="$uid" --regid="$gid" --clear-groups
  env -i PATH=/usr/bin:/bin HOME="$home" USER=$user LANG=C.UTF-8
  XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state" XDG_DATA_HOME="$home/data"
  XDG_CONFIG_DIRS="$tmp/xdg" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=xcb)
before=$(cd "$prefix" && find . -printf '%p %s %T@\n' | sort)

"${as_user[@]}" mkdir -m 700 -p "$home/run"
# The window tests' X servers take the lowest free displays (Xvfb -displayfd counts
# up from :0) and come and go while this runs. One of them that is just giving up a
# display still answers on it for a moment, so a server of ours handed that display
# looks up and then vanishes under the program. Ours therefore runs far above them,
# on a display no lock or socket names, and is known as ours by its own screen size.
# -noreset keeps it from resetting when the readiness probe below disconnects.
display=
for n in $(shuf -i 600-699 -n 12); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  "${as_user[@]}" Xvfb ":$n" -noreset -screen 0 1031x769x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
  xvfb=$!
  pids+=($xvfb)
  for _ in $(seq 1 100); do
    kill -0 "$xvfb" 2>/dev/null || break
    if [ "$("${as_user[@]}" DISPLAY=":$n" xdotool getdisplaygeometry 2>/dev/null)" = "1031 769" ]; then
      display=$n
      break 2
    fi
    sleep 0.1
  done
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
done
[ -n "$display" ] || { cat "$tmp/xvfb.log" >&2; fail "the X server did not start"; }
as_user+=(DISPLAY=":$display")
# Starts the installed program as the user and waits for its main window to carry
# the title given (once the splash has gone): sets quorvane and window.
start_program() {
  "${as_user[@]}" "$prefix/bin/quorvane" >"$tmp/quorvane.log" 2>&1 &
  quorvane=$!
  pids+=($quorvane)
  window=
  for _ in $(seq 1 100); do
    window=$("${as_user[@]}" xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { cat "$tmp/quorvane.log" >&2; fail "$2"; }
}
start_program 'IT Service Request' "the bundled form did not come up"
# The form is read from the shipped file: nothing of it is copied to the user.
[ ! -e "$home/config/quorvane/QUORVANE.INI" ] || fail "the first start made a settings file of the user's"

# F12 is File > Submit. The default transport writes the message into the Outbox.
"${as_user[@]}" xdotool windowfocus --sync "$window" key F12
# The form was never walked to its last page, so the program asks first; Yes submits.
sleep 2
"${as_user[@]}" xdotool key alt+y
eml=
for _ in $(seq 1 100); do
  eml=$(find "$home/data/quorvane/Site Outbox" -name '*.eml' 2>/dev/null | head -1) || true
  [ -n "$eml" ] && break
  sleep 0.1
done
[ -n "$eml" ] || { cat "$tmp/quorvane.log" >&2; fail "Submit wrote nothing into the administrator's Outbox folder"; }
grep -q '^Subject: IT Service Request' "$eml" || fail "the message is not the bundled form's: $(head -20 "$eml")"
[ -e "$home/state/quorvane/SCRATCH1.TXT" ] || fail "no scratch store in the user's state folder"

after=$(cd "$prefix" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the program wrote under the prefix: $(diff <(echo "$before") <(echo "$after"))"

# ---- an update of the shipped form reaches the user ----
# Enter closes the box that tells where the form was saved; Ctrl+Q is File > Exit.
"${as_user[@]}" xdotool key Return
sleep 1
"${as_user[@]}" xdotool windowfocus --sync "$window" key ctrl+q
for _ in $(seq 1 100); do kill -0 "$quorvane" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$quorvane" 2>/dev/null || fail "File > Exit did not end the program"
# The user had started an earlier version, which copied the whole shipped file.
old=$home/config/quorvane/QUORVANE.INI
"${as_user[@]}" cp "$prefix/share/quorvane/QUORVANE.INI" "$old"
cp "$old" "$tmp/copy.ini"
sed -i 's/^FormTitle=IT Service Request\r$/FormTitle=IT Service Request 2\r/' "$prefix/share/quorvane/QUORVANE.INI"
grep -q '^FormTitle=IT Service Request 2' "$prefix/share/quorvane/QUORVANE.INI" || fail "the shipped form was not updated"
start_program 'IT Service Request 2' "the updated shipped form did not reach the user"
# The copy is kept byte for byte; at most a note of its edition is added to its [Settings].
cmp -s <(head -c "$(stat -c %s "$tmp/copy.ini")" "$old") "$tmp/copy.ini" || fail "the user's copy was changed"
echo "install test passed"
