#!/usr/bin/env bash
# Saves through the conversion driver that must not pass for saved: a sync
# that fails (FAILING_SYNC, a library preloaded into the driver, fails every
# sync), and a named pipe or a device at the destination. Each ends non-zero
# with the message and leaves the folder exactly as it was. A file that
# cannot be synced at all (EINVAL, EROFS) is saved.
# Usage: failing_saves.sh CONVERT_FILE FAILING_SYNC
set -uo pipefail
convert=$1
failing_sync=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# The system's reasons as the C library words them.
export LC_ALL=C
# The preloaded library comes before the sanitizers' runtime, which would
# otherwise refuse to start.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0

pass() { echo "ok    $1"; }
flunk() { echo "FAIL  $1: $2"; failures=$((failures + 1)); }

printf 'Nachname;BLZ;Kontonummer\r\nMeier;37050198;123\r\nSchulz;00000000;1\r\n' >"$work/export.csv"
records=$'CLIENT\tMeier\t123\t37050198\t\t\t\t \n'
old=$'CLIENT\talt\t1\t2\t3\t4\t5\t \n'

# listing FOLDER: every entry with its kind, size and content, the old
# destination's included; a pipe or a device is never opened.
listing() {
  local entry
  for entry in "$1"/* "$1"/.[!.]*; do
    [[ -e $entry || -L $entry ]] || continue
    stat -c '%n %F %s %t,%T' "$entry"
    [[ -f $entry ]] && md5sum <"$entry"
  done
}

# refused NAME DESTINATION MESSAGE [ENV...]: the driver, with ENV, must end
# with 1 and MESSAGE and leave the destination's folder as it was.
refused() {
  local name=$1 destination=$2 message=$3
  shift 3
  local before
  before=$(listing "$(dirname "$destination")")
  env "$@" timeout 20 "$convert" "$work/export.csv" "$destination" >/dev/null 2>"$work/$name.err"
  local rc=$?
  if [[ $rc -ne 1 ]]; then flunk "$name" "exit $rc ($(head -c 200 "$work/$name.err"))"; return; fi
  if ! grep -qxF -- "$message" "$work/$name.err"; then
    flunk "$name" "message: $(head -c 300 "$work/$name.err")"; return
  fi
  local after
  after=$(listing "$(dirname "$destination")")
  if [[ $after != "$before" ]]; then
    flunk "$name" "the folder changed:"$'\n'"before: $before"$'\n'"after:  $after"; return
  fi
  pass "$name"
}

# saved NAME DESTINATION [ENV...]: the driver, with ENV, must save the
# records at DESTINATION and leave nothing beside it.
saved() {
  local name=$1 destination=$2
  shift 2
  env "$@" timeout 20 "$convert" "$work/export.csv" "$destination" 2>"$work/$name.err"
  local rc=$?
  if [[ $rc -ne 0 ]]; then flunk "$name" "exit $rc ($(head -c 200 "$work/$name.err"))"; return; fi
  if grep -q 'cannot be preloaded' "$work/$name.err"; then flunk "$name" "nothing preloaded"; return; fi
  if [[ "$(cat "$destination"; echo .)" != "$records." ]]; then flunk "$name" "not the records"; return; fi
  if [[ $(ls -A "$(dirname "$destination")") != "$(basename "$destination")" ]]; then
    flunk "$name" "left beside it: $(ls -A "$(dirname "$destination")")"; return
  fi
  pass "$name"
}

# A sync that fails with EIO, over an earlier client file and as a new file.
mkdir "$work/eio" "$work/eio_new"
printf '%s' "$old" >"$work/eio/KLIENTEN.TAB"
for folder in eio eio_new; do
  refused "sync_fails_$folder" "$work/$folder/KLIENTEN.TAB" \
    "Die Datei $work/$folder/KLIENTEN.TAB kann nicht gespeichert werden: Input/output error" \
    LD_PRELOAD="$failing_sync" FAILING_SYNC_ERRNO=5
done
# EINVAL and EROFS: the file cannot be synced at all.
for code in 22 30; do
  mkdir "$work/unsyncable_$code"
  printf '%s' "$old" >"$work/unsyncable_$code/KLIENTEN.TAB"
  saved "sync_unsupported_$code" "$work/unsyncable_$code/KLIENTEN.TAB" \
    LD_PRELOAD="$failing_sync" FAILING_SYNC_ERRNO="$code"
done

# A named pipe, straight and behind a link.
mkdir "$work/pipe"
mkfifo "$work/pipe/KLIENTEN.TAB"
ln -s "$work/pipe/KLIENTEN.TAB" "$work/pipe/verweis.tab"
refused pipe "$work/pipe/KLIENTEN.TAB" \
  "Die Datei $work/pipe/KLIENTEN.TAB kann nicht angelegt werden: Es ist keine gewöhnliche Datei."
refused link_to_pipe "$work/pipe/verweis.tab" \
  "Die Datei $work/pipe/verweis.tab kann nicht angelegt werden: Es ist keine gewöhnliche Datei."
# A null device of the test's own, never the system's: only root may make
# one, and only root could have the system's replaced.
mkdir "$work/device"
if mknod "$work/device/KLIENTEN.TAB" c 1 3 2>/dev/null; then
  refused device "$work/device/KLIENTEN.TAB" \
    "Die Datei $work/device/KLIENTEN.TAB kann nicht angelegt werden: Es ist keine gewöhnliche Datei."
else
  echo "skip  device: this user may not make a device node"
fi

echo "failing saves: $failures failed"
exit $((failures > 0))
