#!/usr/bin/env bash
# valgrind memcheck of the conversion driver on a mid-size export: no
# errors and no definite leaks.
set -euo pipefail
valgrind=$1
convert=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  printf '"Anrede";"Nachname";"Strasse";"Ort";"BLZ";"Kontonummer";"Kommentar"\r\n'
  for i in $(seq 1 20000); do
    printf '"Herr";"M\x9fller %d";"Hauptstra\xa7e %d";"K\x9aln";"%08d";"%d";"Kunde \xdb"\r\n' \
      "$i" "$i" $((i % 7 == 0 ? 0 : i)) "$i"
  done
} >"$work/export.csv"
"$valgrind" --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
  --show-leak-kinds=definite -q "$convert" "$work/export.csv" "$work/out.tab"
test "$(wc -l <"$work/out.tab")" -eq $((20000 - 20000 / 7))
echo "memcheck: clean"
