#!/bin/sh
# Builds the Debian package and checks it with lintian, which must report no error and no warning
# but the overridden ones. Then installs it, runs the installed command under Xvfb as a user who
# cannot write the install folder, finds its manual pages, and removes the package again.
# Installing needs root, and a nenrin package that was installed before is left alone.
set -eu
build=$1
installed_test=$2
work=$(mktemp -d)
chmod 755 "$work"
installed_here=false
cleanup() {
    if $installed_here; then
        DEBIAN_FRONTEND=noninteractive apt-get remove -y nenrin >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
deb=$(ls "$work"/nenrin_*.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# lintian unpacks the package it checks, so as root it runs as nobody, in the work folder and
# with it as its home: the build folder and root's home may be closed to nobody.
user=""
[ "$(id -u)" != 0 ] || user="setpriv --reuid=nobody --regid=nogroup --clear-groups"
echo "lintian $(lintian --print-version):"
status=0
report=$(cd "$work" && HOME=$work $user lintian --show-overrides --display-info "$deb" 2>&1) || status=$?
printf '%s\n' "$report"
# lintian fails on errors; a warning shows as a "W:" line (an overridden one as "O:").
if printf '%s\n' "$report" | grep -q '^[EW]: '; then
    echo "lintian found errors or warnings"
    exit 1
fi
if [ "$status" != 0 ]; then
    echo "lintian could not check the package (status $status), see its output above"
    exit 1
fi

if [ "$(id -u)" != 0 ]; then
    echo "skipped installing: installing a package needs root"
    exit 77
fi
before=$(dpkg-query -W -f='${db:Status-Status} ${Version}' nenrin 2>/dev/null || true)
case $before in
"" | not-installed* | config-files*) ;;
*)
    echo "skipped installing: nenrin ${before#* } was installed before; the test leaves it alone"
    exit 77
    ;;
esac
installed_here=true
DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" >/dev/null
"$installed_test"
for command in nenrin nenrin-conv; do
    for pair in C:/usr/share/man/man1/$command.1.gz ja:/usr/share/man/ja/man1/$command.1.gz; do
        language=${pair%%:*}
        found=$(man -L "$language" -w "$command")
        [ "$found" = "${pair#*:}" ] || { echo "man -L $language finds '$found'"; exit 1; }
    done
done
echo "man finds the English and the Japanese manual pages"
# The installed command, as an ordinary user, on the installed data.
converted=$(setpriv --reuid=nobody --regid=nogroup --clear-groups /usr/bin/nenrin-conv 1989-01-07 2>&1)
[ "$converted" = "昭和64年1月7日" ] || { echo "the installed nenrin-conv gives: $converted"; exit 1; }
echo "the installed nenrin-conv converts as nobody"
