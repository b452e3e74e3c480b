#!/bin/sh
# nenrin.exe from the unpacked zip, started and closed under Wine: a copy in a folder it may write
# keeps its settings in its data\, one in a folder it may not write in the prefix's
# %APPDATA%\Nenrin\, leaving its folder as it was.
#   windows_settings_place_test.sh ZIP WINE_RUN PREFIX
# Wine run as root writes in any folder, so the folder it may not write is a read-only bind
# mount, in a mount namespace of the test's own, with the prefix's wineserver started inside it:
# the wineserver is what opens the files.
set -eu
zip=$1 wine_run=$2 prefix=$3
if [ -z "${NENRIN_OWN_MOUNTS:-}" ]; then
    if ! unshare --mount --propagation private true 2>/dev/null; then
        echo "skipped: no mount namespace of its own here"
        exit 77
    fi
    NENRIN_OWN_MOUNTS=1 exec unshare --mount --propagation private "$0" "$@"
fi
export WINEPREFIX="$prefix" NENRIN_WINEPREFIX="$prefix" WINEDEBUG=-all
folder=$(mktemp -d)
mkdir -p "$prefix"
# A wineserver left from another run would open the files outside this namespace.
/usr/lib/wine/wineserver -k 2>/dev/null || true
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; umount "$folder/closed" 2>/dev/null || true; rm -rf "$folder"' EXIT
for copy in open closed; do
    mkdir "$folder/$copy"
    (cd "$folder/$copy" && python3 -m zipfile -e "$zip" .)
done
mount --bind "$folder/closed" "$folder/closed"
mount -o remount,bind,ro "$folder/closed"

# Starts the copy's nenrin.exe on a display of its own and closes its window as a user does
# (WM_CLOSE, sent until the program has ended, since the first may come before the window).
run_copy() {
    xvfb-run -a sh -c '
        sh "$1" cmd /c exit
        /usr/lib/wine/wine64 "$2" &
        program=$!
        for attempt in $(seq 60); do
            kill -0 $program 2>/dev/null || break
            /usr/lib/wine/wine64 taskkill /IM nenrin.exe >/dev/null 2>&1 || true
            sleep 1
        done
        if kill -0 $program 2>/dev/null; then
            echo "FAIL: nenrin.exe did not close" >&2
            kill -9 $program
        fi
        wait $program || true' sh "$wine_run" "$folder/$1/nenrin/nenrin.exe"
}

appdata="$prefix/drive_c/users/$(id -un)/AppData/Roaming"
status=0
for copy in open closed; do
    rm -rf "$appdata/Nenrin"
    run_copy $copy
    case $copy in
    open) expected="$folder/open/nenrin/data/setting.ini" unexpected="$appdata/Nenrin/setting.ini" ;;
    closed) expected="$appdata/Nenrin/setting.ini" unexpected="$folder/closed/nenrin/data/setting.ini" ;;
    esac
    if ! grep -q '^\[Window\]' "$expected" 2>/dev/null || ! grep -q '^\[Tab\]' "$expected"; then
        echo "FAIL: the $copy copy wrote no settings to $expected" >&2
        status=1
    fi
    if [ -e "$unexpected" ]; then
        echo "FAIL: the $copy copy wrote $unexpected" >&2
        status=1
    fi
done
[ "$(ls "$folder/closed/nenrin/data")" = "$(printf 'JapCalData.dat\nJapCalStart.dat')" ] || {
    echo "FAIL: the closed copy's data folder changed" >&2
    status=1
}
[ $status = 0 ] && echo "settings in data\\ of a copy that may write there, else in %APPDATA%\\Nenrin"
exit $status
