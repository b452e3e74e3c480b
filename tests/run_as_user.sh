#!/bin/sh
# Runs a test program as an ordinary user. As root, it runs as nobody, from a copy in a folder
# that nobody may enter, since the build folder may lie where only root can reach.
set -eu
if [ "$(id -u)" != 0 ]; then
    exec "$@"
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
program="$folder/$(basename "$1")"
cp "$1" "$program"
shift
chmod 755 "$folder" "$program"
cd "$folder"
status=0
setpriv --reuid=nobody --regid=nogroup --clear-groups "$program" "$@" || status=$?
exit "$status"
