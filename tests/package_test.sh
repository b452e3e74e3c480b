#!/bin/sh
# Builds the Debian package, installs it, runs the installed command under Xvfb as a user who
# cannot write the install folder, and removes the package again. Needs root to install.
set -eu
build=$1
installed_test=$2
if [ "$(id -u)" != 0 ]; then
    echo "skipped: installing a package needs root"
    exit 77
fi
work=$(mktemp -d)
chmod 755 "$work"
cleanup() {
    DEBIAN_FRONTEND=noninteractive apt-get remove -y nenrin >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
deb=$(ls "$work"/nenrin_*.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" >/dev/null
"$installed_test"
