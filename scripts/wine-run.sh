#!/bin/sh
# Runs a Windows program of the build under Wine (64-bit), headless, in a Wine prefix of its own
# (made on first use, which takes about 20 s) with one wineserver kept running across runs, so
# that each later run starts in a fraction of a second. NENRIN_WINEPREFIX names another prefix.
# The prefix shows programs as a Japanese user sees them: code page 932 from a Japanese locale
# of its own (no system setting is touched), Wine's Tahoma and Marlett for the window frames,
# and the Japanese Windows fonts' names answered by the IPA Gothic fonts.
# NENRIN_WINE_DESKTOP=WIDTHxHEIGHT shows the prefix's programs in a virtual desktop of that
# size, whose windows have Wine's own title bars (for screenshots), and whose windows hide at
# once (on a bare X server Wine waits 2 s for a window manager that is not there). A prefix's
# wineserver keeps the desktop it has: a prefix made with one keeps it, and a change takes
# effect once the wineserver has ended (WINEPREFIX=... wineserver -k).
# The program writes to files that are then copied out: Wine's services, started by the first
# program that needs them, would otherwise hold the caller's output open after the program ended.
set -eu
prefix=${NENRIN_WINEPREFIX:-${TMPDIR:-/tmp}/nenrin-wine-$(id -u)}
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$prefix"
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# The Japanese locale: the system's when it has one, else one made once beside the prefix (see
# below). A locale counts as made only once the C library takes it.
locales="$prefix.locale"
systemJapanese() { locale -a 2>/dev/null | grep -qix 'ja_JP.utf-\{0,1\}8'; }
localeWorks() { [ "$(LOCPATH="$1" LC_ALL=ja_JP.UTF-8 locale charmap 2>/dev/null)" = UTF-8 ]; }
# Made in a folder of its own and renamed into place once it works, so that a run cut short
# leaves no half-made locale that a later run would take for a finished one.
makeLocale() {
    systemJapanese || localeWorks "$locales" && return
    made=$(mktemp -d "$locales.XXXXXX")
    localedef -i ja_JP -f UTF-8 "$made/ja_JP.UTF-8" >"$made.log" 2>&1 || true
    if localeWorks "$made"; then
        rm -rf "$locales" "$made.log"
        mv "$made" "$locales"
        return
    fi
    echo "wine-run.sh: localedef -i ja_JP -f UTF-8 made no working Japanese locale" \
        "(Debian's locales package has its source):" >&2
    cat "$made.log" >&2
    rm -rf "$made" "$made.log"
    return 1
}
(
    flock 9
    makeLocale
) 9>"$prefix.lock"
systemJapanese || export LOCPATH="$locales"
unset LC_ALL LC_CTYPE LC_MESSAGES
export LANG=ja_JP.UTF-8

# What a new prefix gets once Wine has made it; a prefix made before is given it on its next run,
# and so is one whose registry lost it (a wineserver that was killed saves none of its changes).
setup() {
    fonts="$prefix/drive_c/windows/Fonts"
    for font in tahoma.ttf tahomabd.ttf marlett.ttf; do
        for folder in /usr/share/wine/fonts /usr/lib/wine/fonts; do
            [ -f "$folder/$font" ] && cp "$folder/$font" "$fonts/" && break
        done
    done
    reg="$prefix/nenrin-fonts.reg"
    # regedit reads UTF-16 with a byte-order mark for names beyond ASCII.
    {
        printf '\357\273\277Windows Registry Editor Version 5.00\r\n\r\n'
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
        printf '"ＭＳ Ｐゴシック"="IPAPゴシック"\r\n"ＭＳ ゴシック"="IPAゴシック"\r\n'
        printf '"MS PGothic"="IPAPゴシック"\r\n"MS Gothic"="IPAゴシック"\r\n"MS UI Gothic"="IPAPゴシック"\r\n\r\n'
        printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n'
        printf '"MS Shell Dlg"="IPAPゴシック"\r\n"MS Shell Dlg 2"="IPAPゴシック"\r\n\r\n'
    } | iconv -f UTF-8 -t UTF-16LE >"$reg"
    /usr/lib/wine/wine64 regedit /S "$reg" >/dev/null 2>&1 </dev/null
    rm -f "$reg"
    touch "$prefix/.nenrin-japanese"
}
# Given, or made moments ago: the wineserver writes its registry to the files within a minute.
japaneseSetUp() {
    [ -f "$prefix/.nenrin-japanese" ] || return 1
    [ "$(find "$prefix/.nenrin-japanese" -mmin -1)" ] || grep -q 'Fonts\\\\Replacements' "$prefix/user.reg"
}

# The prefix's virtual desktop: written at each run that asks for one (a registry change made
# just before the wineserver ends may never reach its files), and taken away at the first run
# after them that does not.
desktop() {
    if [ -n "$1" ]; then
        reg="$prefix/nenrin-desktop.reg"
        printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\r\n"Desktop"="Default"\r\n\r\n' >"$reg"
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n"Default"="%s"\r\n\r\n' "$1" >>"$reg"
        /usr/lib/wine/wine64 regedit /S "$reg" >/dev/null 2>&1 </dev/null
        rm -f "$reg"
        touch "$prefix/.nenrin-desktop"
    elif [ -f "$prefix/.nenrin-desktop" ]; then
        /usr/lib/wine/wine64 reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1 </dev/null || true
        rm -f "$prefix/.nenrin-desktop"
    fi
}

# One run makes the prefix; the others wait for it. The lock is not handed down: the wineserver
# and the services live on after the run.
(
    flock 9
    server() { /usr/lib/wine/wineserver "$@" >/dev/null 2>&1 </dev/null 9>&- || true; }
    server -p
    made=
    if [ ! -f "$prefix/system.reg" ]; then
        /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 </dev/null 9>&-
        made=yes
    fi
    japaneseSetUp || setup 9>&-
    desktop "${NENRIN_WINE_DESKTOP:-}" 9>&-
    # A wineserver keeps the kind of desktop that it first made: the one that made the prefix,
    # before the desktop was asked for, starts again.
    if [ -n "$made" ] && [ -n "${NENRIN_WINE_DESKTOP:-}" ]; then
        server -k
        server -w
        server -p
    fi
) 9>"$prefix.lock"
status=0
/usr/lib/wine/wine64 "$@" >"$out" 2>"$err" || status=$?
cat "$out"
cat "$err" >&2
exit "$status"
