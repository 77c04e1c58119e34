#!/usr/bin/env bash
# Installs the Debian packages Quorvane needs (only those missing) and builds it in build/.
# Needs root, or sudo for apt-get.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libgl-dev
  libcurl4-openssl-dev libgmime-3.0-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xdg-utils
)
# Printing: jobs for a CUPS queue are handed to CUPS directly, so a refused job is told.
packages+=(libcups2-dev)
# The windows in the user's language: lupdate and lrelease with their CMake functions, and Qt's own translations.
packages+=(qt6-l10n-tools qt6-tools-dev qt6-translations-l10n)
# Encrypted mail: GPGME's headers (the library itself is loaded when a form is first
# encrypted) and gpg, which GPGME drives.
packages+=(libgpgme-dev gpg)
if [ "${QUORVANE_TEST_PACKAGES:-0}" = 1 ]; then
  # What the tests talk to: a real SMTP server, a real CUPS queue and pdftotext.
  packages+=(python3 python3-aiosmtpd openssl cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils)
  # The mail's data part is checked against its published schema by a real validator.
  packages+=(python3-jsonschema)
  # Typed fields are tested in a German locale too (decimal comma, day.month.year).
  packages+=(locales)
  # The fuzz targets (scripts/fuzz.sh): clang and its libFuzzer and sanitizer runtimes.
  packages+=(clang-14 libclang-rt-14-dev)
  # The style check (scripts/check-format.sh) formats with clang-format.
  packages+=(clang-format)
  # The window tests run a real X server with a window manager that draws title bars.
  packages+=(xvfb openbox)
  # ...and a session bus with the accessibility bus, asked with gdbus as assistive tools ask.
  packages+=(dbus at-spi2-core libglib2.0-bin)
  # The install test (desktop entry, metainfo and MIME checks; the installed program under
  # its own X server, driven by key presses) and the package test (cpack's dpkg-shlibdeps).
  packages+=(desktop-file-utils appstream shared-mime-info libfile-mimeinfo-perl xdg-utils xvfb xdotool dpkg-dev file)
  # The package test holds the .deb to Debian's policy checker.
  packages+=(lintian)
  # The Wayland test runs the program on Qt's Wayland platform under a headless Weston.
  packages+=(qt6-wayland weston)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq || true
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The German locale the typed fields' tests read their separator and date order from.
if [ "${QUORVANE_TEST_PACKAGES:-0}" = 1 ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  "${as_root[@]}" locale-gen >/dev/null
fi

# ccache, when installed, makes rebuilding unchanged sources (a switched branch, a clean build folder) near instant.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" ${QUORVANE_CMAKE_ARGS:-}
# Targets named on the command line are built alone (run.sh needs only the program).
if [ $# -gt 0 ]; then
  cmake --build build --target "$@"
else
  cmake --build build
fi
