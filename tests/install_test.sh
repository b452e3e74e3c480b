#!/bin/sh
# Installs the build into a temporary prefix and checks what a Linux desktop needs of it.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.nenrin.Nenrin
pages="share/man/man1/nenrin.1.gz share/man/ja/man1/nenrin.1.gz share/man/man1/nenrin-conv.1.gz share/man/ja/man1/nenrin-conv.1.gz"
for file in lib/nenrin/nenrin lib/nenrin/nenrin-conv lib/nenrin/data/JapCalData.dat lib/nenrin/data/JapCalStart.dat share/applications/$id.desktop \
    share/icons/hicolor/scalable/apps/$id.svg share/metainfo/$id.metainfo.xml $pages \
    share/doc/nenrin/copyright share/doc/nenrin/changelog.gz share/lintian/overrides/nenrin; do
    [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
[ -x "$prefix/lib/nenrin/nenrin" ] || { echo "the program is not executable"; exit 1; }
for command in nenrin nenrin-conv; do
    [ -L "$prefix/bin/$command" ] &&
        [ "$(readlink -f "$prefix/bin/$command")" = "$(readlink -f "$prefix/lib/nenrin/$command")" ] ||
        { echo "bin/$command does not lead to the program"; exit 1; }
done
# The command, started through its link, finds the installed data beside the real program.
converted=$("$prefix/bin/nenrin-conv" 1989-01-07 平成31年4月30日)
[ "$converted" = "$(printf '昭和64年1月7日\n2019-04-30')" ] ||
    { echo "the installed nenrin-conv gives: $converted"; exit 1; }
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
# The manual pages format without a warning, as lintian formats them, and in a narrow terminal
# they still format (groff can loop for ever on some settings there).
for page in $pages; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$prefix/$page" \
        2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "$page: $warnings"; exit 1; }
    LC_ALL=C.UTF-8 MANWIDTH=30 timeout 20 man -l "$prefix/$page" >/dev/null 2>&1 ||
        { echo "$page does not format 30 columns wide"; exit 1; }
done
echo "installed files, desktop entry, metadata and manual pages are valid"
