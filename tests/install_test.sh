#!/bin/sh
# Installs the build into a temporary prefix and checks what a Linux desktop needs of it.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.nenrin.Nenrin
for file in lib/nenrin/nenrin lib/nenrin/data/JapCalData.dat share/applications/$id.desktop \
    share/icons/hicolor/scalable/apps/$id.svg share/metainfo/$id.metainfo.xml; do
    [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
[ -x "$prefix/lib/nenrin/nenrin" ] || { echo "the program is not executable"; exit 1; }
[ -L "$prefix/bin/nenrin" ] && [ "$(readlink -f "$prefix/bin/nenrin")" = "$(readlink -f "$prefix/lib/nenrin/nenrin")" ] ||
    { echo "bin/nenrin does not lead to the program"; exit 1; }
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
echo "installed files, desktop entry and metadata are valid"
