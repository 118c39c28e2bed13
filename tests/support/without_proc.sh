#!/usr/bin/env bash
# Runs a command where /proc is not there: in a mount namespace of its own with an empty file
# system over /proc. Exits 77 (skipped) where no mount namespace can be made (not root).
set -u
unshare --mount --propagation private true 2>/dev/null || { echo "no mount namespace here: skipped"; exit 77; }
exec unshare --mount --propagation private -- bash -c '
  mount -t tmpfs -o size=64k,mode=0555 none /proc || exit 77
  [ -e /proc/self ] && { echo "/proc is still there" >&2; exit 1; }
  exec "$@"' morli-without-proc "$@"
