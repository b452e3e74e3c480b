#!/bin/sh
# The run command on a machine without a graphical session: it says so in Japanese and English
# and ends with a failure, before it installs or builds anything. With a display it goes on to
# the installing step. Runs a copy of scripts/run.sh whose other scripts only record that they
# were called.
set -eu
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/scripts"
cp "$source/scripts/run.sh" "$work/scripts/"
mkdir -p "$work/platform/widgets"
cp "$source/platform/widgets/nodisplay.txt" "$work/platform/widgets/"
cat >"$work/scripts/install-deps.sh" <<'STUB'
#!/bin/sh
echo "install-deps $*" >>"$(dirname "$0")/../called"
exit 3
STUB
chmod +x "$work/scripts/install-deps.sh"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

status=0
env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-0 sh "$work/scripts/run.sh" >"$work/out" 2>"$work/err" </dev/null ||
    status=$?
[ "$status" != 0 ] || fail "without a display the run command ended with status 0"
grep -q '画面がありません' "$work/err" || fail "no Japanese message without a display: $(cat "$work/err")"
grep -q 'no display' "$work/err" || fail "no English message without a display: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "the message went to standard output: $(cat "$work/out")"
[ ! -e "$work/called" ] || fail "it went on to $(cat "$work/called")"
[ ! -e "$work/build" ] || fail "it set up a build folder"

# With a display the check lets it go on; the stub ends the run at the installing step.
status=0
env DISPLAY=:99 sh "$work/scripts/run.sh" >/dev/null 2>&1 </dev/null || status=$?
[ "$status" = 3 ] || fail "with a display the run command ended with status $status before installing"
[ "$(cat "$work/called" 2>/dev/null)" = "install-deps program" ] || fail "with a display it did not install"

[ "$failures" = 0 ] || exit 1
echo "without a display the run command says so and stops; with one it goes on"
