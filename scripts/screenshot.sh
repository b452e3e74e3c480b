#!/bin/sh
# Takes screenshots of the program's windows under Xvfb into docs/: the main window on each
# tab, the era picker's candidate list, and the era list window. Builds first; installs its own
# tools when missing.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
for tool in imagemagick xdotool xclip; do
    dpkg-query -W -f='${Status}' "$tool" 2>/dev/null | grep -q 'install ok installed' ||
        DEBIAN_FRONTEND=noninteractive apt-get install -y "$tool"
done
scripts/build.sh >/dev/null
cmake --build build --target control_places >/dev/null

work=$(mktemp -d)
program= server=
trap 'kill $program $server 2>/dev/null || true; rm -rf "$work"' EXIT
cp build/bin/nenrin "$work/"
mkdir "$work/data"
cp build/bin/data/JapCalData.dat build/bin/data/JapCalStart.dat "$work/data/"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
while [ ! -s "$work/display" ]; do sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

# Where the program lays out the controls clicked below, on this display.
build/tests/control_places tab:TabSheet1 BtnShowCalData tab:TabDate EditDateText >"$work/places"
second_tab=$(sed -n 1p "$work/places")
list_button=$(sed -n 2p "$work/places")
date_tab=$(sed -n 3p "$work/places")
date_line=$(sed -n 4p "$work/places")

"$work/nenrin" &
program=$!
main=$(xdotool search --sync --name '^Nenrin Ver\.' | head -n 1)
xdotool windowmove "$main" 250 150
sleep 0.5
import -window "$main" docs/main-window.png

# $second_tab and $list_button are "x y", two words.
# shellcheck disable=SC2086
xdotool mousemove --window "$main" $second_tab click 1
sleep 0.3
import -window "$main" docs/main-window-history.png

# The era picker's candidate list, with romaji typed into the picker. The tab bar keeps the focus
# when a tab is clicked; the year field and then the picker come next in the tab order.
xdotool key Tab Tab
xdotool type --delay 50 tenpyou
xdotool key Down Down
sleep 0.3
import -window "$main" docs/era-picker-candidates.png
xdotool key Escape

# The date tab, with a date pasted into its free-form line.
# shellcheck disable=SC2086
xdotool mousemove --window "$main" $date_tab click 1
sleep 0.3
# shellcheck disable=SC2086
xdotool mousemove --window "$main" $date_line click 1
printf '%s' '慶応四年九月八日' | xclip -selection clipboard 2>/dev/null && xdotool key ctrl+v ||
    xdotool type --delay 50 'H1.1.8'
sleep 0.3
import -window "$main" docs/main-window-date.png

# shellcheck disable=SC2086
if xdotool mousemove --window "$main" $list_button click 1 && sleep 0.5 &&
    list=$(xdotool search --onlyvisible --name '^和暦情報一覧$' | head -n 1) && [ -n "$list" ]; then
    import -window "$list" docs/era-list-window.png
fi
echo "Screenshots written to docs/"
