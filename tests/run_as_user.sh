#!/bin/sh
# Runs a test program as an ordinary user. As root, it runs as nobody, from a copy in a folder
# that nobody may enter, since the build folder may lie where only root can reach. Where root
# may mount, the run also gets a small file system of its own that a test can fill, named in
# NENRIN_SMALL_DISK (in a mount namespace of this run alone, so it goes with the run).
set -eu
if [ "$(id -u)" != 0 ]; then
    exec "$@"
fi
if [ -z "${NENRIN_OWN_MOUNTS:-}" ] && unshare --mount --propagation private true 2>/dev/null; then
    NENRIN_OWN_MOUNTS=1 exec unshare --mount --propagation private "$0" "$@"
fi
folder=$(mktemp -d)
trap 'umount "$folder/disk" 2>/dev/null || true; rm -rf "$folder"' EXIT
program="$folder/$(basename "$1")"
cp "$1" "$program"
shift
chmod 755 "$folder" "$program"
if [ -n "${NENRIN_OWN_MOUNTS:-}" ] && mkdir "$folder/disk" &&
    mount -t tmpfs -o size=256k,mode=0777 nenrin-small-disk "$folder/disk" 2>/dev/null; then
    export NENRIN_SMALL_DISK="$folder/disk"
fi
cd "$folder"
status=0
setpriv --reuid=nobody --regid=nogroup --clear-groups "$program" "$@" || status=$?
exit "$status"
