#!/usr/bin/env bash
# Builds the Debian package with CPack into a temporary folder and checks what it
# holds and what it depends on; apt accepts it here and the program from the
# package answers --version and prints through the printing module it carries.
# Lintian, Debian's policy checker, finds no error and no warning in it.
# (Installing it for real is left to a clean machine.)
# usage: deb_test.sh <build folder> <version>
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v lintian >/dev/null || fail "lintian is missing (QUORVANE_TEST_PACKAGES=1 scripts/setup.sh)"

tmp=$(mktemp -d /tmp/quorvane-deb.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1) ||
  { cat "$tmp/cpack.log" >&2; fail "cpack"; }
deb=$(find "$tmp/out" -maxdepth 1 -name 'quorvane_*.deb' | head -1)
[ -n "$deb" ] || fail "no .deb was made"

[ "$(dpkg-deb -f "$deb" Package)" = quorvane ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# dpkg-shlibdeps names the libraries the program and its printing module are linked with.
names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libcups2 libcurl4; do
  grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
id=org.quorvane.Quorvane
for f in ./usr/bin/quorvane ./usr/share/quorvane/QUORVANE.INI ./usr/share/quorvane/quorvane.html \
         ./usr/share/quorvane/page.png ./usr/share/quorvane/title.png \
         ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/mime/packages/$id.xml ./usr/share/man/man1/quorvane.1.gz \
         ./usr/share/doc/quorvane/copyright ./usr/share/doc/quorvane/changelog.gz \
         ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/icons/hicolor/256x256/apps/$id.png; do
  grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done
# The windows in German: the translation where the installed program looks for it.
grep -qxF ./usr/share/quorvane/translations/quorvane_de.qm <<<"$contents" || fail "the package lacks the German translation"
grep -qE '^\./usr/lib/([^/]+/)?quorvane/libquorvane_print\.so$' <<<"$contents" || fail "the package lacks the printing module"
grep -qE '^\./usr/lib/([^/]+/)?quorvane/libquorvane_mail\.so$' <<<"$contents" || fail "the package lacks the mail module"
# GMime comes only with the mail module, whose libraries the package still depends on.
dpkg-deb -f "$deb" Depends | grep -q libgmime-3.0 || fail "the package does not depend on GMime"
# Nothing of the build or the tests comes along.
! grep -E 'test_|bench_|\.a$|/include/' <<<"$contents" || fail "the package holds build files"

# Debian's policy, as lintian checks it: no E: (error) or W: (warning) line.
# A lintian that cannot run fails too.
if ! lintian --fail-on error,warning --no-tag-display-limit "$deb" >"$tmp/lintian.log" 2>&1 ||
   grep -qE '^[EW]: ' "$tmp/lintian.log"; then
  cat "$tmp/lintian.log" >&2
  fail "lintian finds fault with the package"
fi

# apt resolves the package's Depends against this system (a simulation: nothing is installed).
apt-get install -s "$deb" >"$tmp/apt.log" 2>&1 || { cat "$tmp/apt.log" >&2; fail "apt cannot install the package"; }
grep -q '^Inst quorvane ' "$tmp/apt.log" || { cat "$tmp/apt.log" >&2; fail "apt would not install the package"; }

dpkg-deb -x "$deb" "$tmp/root"
[ "$("$tmp/root/usr/bin/quorvane" --version)" = "Quorvane $version" ] || fail "the packaged program"
# The changelog's newest entry is of this version: one number for the program, the package and its papers.
zcat "$tmp/root/usr/share/doc/quorvane/changelog.gz" | head -1 | grep -qF "quorvane ($version) " ||
  fail "the changelog's newest entry is not of version $version"
zgrep -q '^\.TH QUORVANE 1 .*Quorvane '"$version" "$tmp/root/usr/share/man/man1/quorvane.1.gz" ||
  fail "the man page is not of version $version"
printf '[Page 2]\r\nPage2.33=Ada\r\n[Email Section 2]\r\nSection=Contact\r\nItem33=Name: Ada\r\n[Page 3]\r\nPage3.22=True\r\n[Page 7]\r\nPage7.26=A desk by the window\r\n' > "$tmp/print.qvd"
env -u DISPLAY -u WAYLAND_DISPLAY "$tmp/root/usr/bin/quorvane" --print "$tmp/printed.pdf" \
  "$tmp/root/usr/share/quorvane/QUORVANE.INI" "$tmp/print.qvd" >"$tmp/print.log" 2>&1 ||
  { cat "$tmp/print.log" >&2; fail "the packaged program does not print"; }
pdftotext "$tmp/printed.pdf" - | grep -q 'Name: Ada' || fail "the printed form lacks its entries"
echo "deb test passed: $(basename "$deb")"
