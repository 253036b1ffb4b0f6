#!/usr/bin/env bash
# Runs the conversion driver on hostile exports. Each must either convert
# correctly or end with a clear message; none may hang or crash.
# Usage: hostile_exports.sh CONVERT_FILE [--large]
set -uo pipefail
convert=$1
large=${2:-}
work=$(mktemp -d)
# A tmpfs takes a sparse file of any size, where ext4 stops at 16 TiB.
huge=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work" "$huge"' EXIT
failures=0

pass() { echo "ok    $1"; }
flunk() { echo "FAIL  $1: $2"; failures=$((failures + 1)); }

# Every record: CLIENT, six fields, one blank; eight TAB-separated fields.
well_formed() {
  awk -F'\t' 'NF != 8 || $1 != "CLIENT" || $8 != " " || $4 == "00000000" { bad = 1 }
              END { exit bad }' "$1"
}

# converts NAME RECORDS [BYTES]: converts $work/NAME.csv and checks each
# record, or for a huge file only the count, the start and the size.
converts() {
  local name=$1 records=$2 out="$work/$1.tab"
  if ! timeout 120 "$convert" "$work/$name.csv" "$out" 2>"$work/$name.err"; then
    flunk "$name" "exit $? ($(head -c 200 "$work/$name.err"))"
    return
  fi
  local lines
  lines=$(wc -l <"$out")
  if [[ $lines -ne $records ]]; then flunk "$name" "$lines records, expected $records"; return; fi
  if [[ -z ${3:-} ]] && ! well_formed "$out"; then flunk "$name" "malformed record"; return; fi
  if [[ -n ${3:-} ]] && [[ $(head -c 7 "$out") != $'CLIENT\t' || $(stat -c %s "$out") -ne $3 ]]; then
    flunk "$name" "$(stat -c %s "$out") bytes, expected $3"; return
  fi
  pass "$name"
}

# converts_to NAME REFERENCE: converts $work/NAME.csv within 20 s, where a
# cost that grew with the square of the export would take minutes, to
# exactly the client file REFERENCE.
converts_to() {
  local name=$1 reference=$2 out="$work/$1.tab"
  timeout 20 "$convert" "$work/$name.csv" "$out" 2>"$work/$name.err"
  local rc=$?
  if [[ $rc -ne 0 ]]; then flunk "$name" "exit $rc ($(head -c 200 "$work/$name.err"))"; return; fi
  if ! cmp -s "$out" "$reference"; then flunk "$name" "not the reference client file"; return; fi
  pass "$name"
}

# refuses NAME PATH PATTERN: must end non-zero, promptly, with the message.
refuses() {
  local name=$1 path=$2 pattern=$3
  timeout 20 "$convert" "$path" "$work/$name.tab" 2>"$work/$name.err"
  local rc=$?
  if [[ $rc -eq 0 || $rc -eq 124 || $rc -gt 128 ]]; then flunk "$name" "exit $rc"; return; fi
  if ! grep -q -- "$pattern" "$work/$name.err"; then
    flunk "$name" "message: $(head -c 200 "$work/$name.err")"; return
  fi
  if [[ -e "$work/$name.tab" ]]; then flunk "$name" "wrote a client file"; return; fi
  pass "$name"
}

# Every byte value, NUL included, in a data line and in the header.
{
  printf 'Nachname;BLZ;Ort;'; printf '\x00\x01\xff'; printf '\n'
  for i in $(seq 0 255); do printf "\\x$(printf %02x "$i")"; done | tr '\r\n' '  '
  printf ';12345678;x\n'
  for i in $(seq 0 255); do printf "\\x$(printf %02x "$i")"; done
  printf '\n'
} >"$work/every_byte.csv"
# The line of all bytes holds CR and LF itself, so count the reader's way.
converts every_byte 4

# Lines of nothing but semicolons.
{ printf ';;;;;;\n'; for _ in 1 2 3; do printf ';;;;;;;;;;;;\n'; done; printf ';\n'; } >"$work/semicolons.csv"
converts semicolons 4

# A header of 50,000 columns, the known ones at the far end.
{
  seq -f 'c%g' 1 49994 | tr '\n' ';'; printf 'Nachname;BLZ;Kontonummer;Strasse;Ort;Kommentar\n'
  line=$(printf ';%.0s' $(seq 1 49994))
  for i in $(seq 1 200); do printf '%sName%d;%08d;1;Weg;Ort;k\n' "$line" "$i" "$i"; done
} >"$work/wide_header.csv"
converts wide_header 200

# A header of 400,000 fields over 400,000 short lines, in both orders: the
# known names first, then only empty lines; or the known names last, then
# lines of two fields. Neither line reaches a known column, so each gives
# the empty record.
semicolons() { head -c "$1" /dev/zero | tr '\0' ';'; }
crlf_lines() { awk -v n="$1" -v line="$2" 'BEGIN { for (i = 0; i < n; i++) printf "%s\r\n", line }'; }
{ printf 'Nachname;BLZ'; semicolons 400000; printf '\r\n'; crlf_lines 400000 ''; } >"$work/long_header_empty_lines.csv"
{ semicolons 400000; printf 'Nachname;BLZ\r\n'; crlf_lines 400000 'a;1'; } >"$work/long_header_names_last.csv"
awk 'BEGIN { for (i = 0; i < 400000; i++) print "CLIENT\t\t\t\t\t\t\t " }' >"$work/empty_records.tab"
converts_to long_header_empty_lines "$work/empty_records.tab"
converts_to long_header_names_last "$work/empty_records.tab"

# Gone between the dialog and the reading, a folder, a pipe.
refuses vanished "$work/does-not-exist.csv" "ist nicht vorhanden"
mkdir "$work/folder.csv"
refuses folder "$work/folder.csv" "Ordner"
mkfifo "$work/pipe.csv"
refuses pipe "$work/pipe.csv" "keine gewöhnliche Datei"
# A file that claims 2^63 - 1 bytes and holds none: its lines could never be
# held in memory.
if truncate -s 9223372036854775807 "$huge/huge.csv"; then
  refuses huge "$huge/huge.csv" "Der Arbeitsspeicher reicht nicht aus."
else
  flunk huge "no folder here takes a sparse file of 2^63 - 1 bytes"
fi

if [[ $large == --large ]]; then
  # One line of 200 MB.
  { printf 'Nachname;BLZ\n'; head -c 200000000 /dev/zero | tr '\0' 'a'; printf ';1\n'; } \
    >"$work/long_line.csv"
  # CLIENT, the name, then six TABs, the bank code, the blank and LF.
  converts long_line 1 $((7 + 200000000 + 2 + 1 + 4 + 2))
fi

echo "hostile exports: $failures failed"
exit $((failures > 0))
