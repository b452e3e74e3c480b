#!/bin/sh
# Installs the Debian 12 packages that are missing: with "program", only what building and
# running the program need; without, also what the tests, fuzz targets and benchmarks need.
# Recommended packages stay out (a desktop theme, GTK, graphics drivers, systemd): what the
# program needs at run time is named here, Qt's X11 platform plugin (qt6-qpa-plugins), the
# Japanese font and Qt's own translations, which Debian only recommends; for the tests, xauth,
# which xvfb-run needs and xvfb only recommends, and locales, whose sources the Wine prefix's
# Japanese locale is made from.
set -eu

program="cmake ninja-build g++ qt6-base-dev libicu-dev qt6-qpa-plugins qt6-translations-l10n fonts-ipafont-gothic"
tests="pkg-config libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils appstream \
clang libclang-rt-14-dev xvfb xauth locales libx11-dev libxtst-dev python3 \
clang-format lintian dpkg-dev file man-db at-spi2-core dbus-x11 python3-pyatspi openbox \
g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest wine64 fonts-wine"

case "${1:-all}" in
program) packages=$program ;;
all) packages="$program $tests" ;;
*) echo "usage: $0 [program]" >&2; exit 2 ;;
esac

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing="$missing $package"
    fi
done

if [ -n "$missing" ]; then
    echo "Installing:$missing"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi
