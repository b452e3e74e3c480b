#!/bin/sh
# Installs the Debian 12 packages that building, running and testing need, when missing.
set -eu

packages="cmake ninja-build g++ pkg-config qt6-base-dev qt6-qpa-plugins libicu-dev \
libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils appstream clang clang-format libclang-rt-14-dev xvfb libx11-dev libxtst-dev fonts-ipafont-gothic python3 \
lintian dpkg-dev file man-db \
at-spi2-core dbus-x11 python3-pyatspi"

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing="$missing $package"
    fi
done

if [ -n "$missing" ]; then
    echo "Installing:$missing"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
fi
