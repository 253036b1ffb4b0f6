#!/usr/bin/env bash
# A whole conversion as a user makes it: the file button, the export chosen
# in the real open dialog, the destination typed into the real save dialog,
# "Fertig" dismissed; the program ends with status 0 and the client file
# holds the records. A file that stood there is replaced after Qt's own
# question, which must be asked, and answered, in German.
# Usage: conversion.sh PROGRAM new_file|replace_existing
set -uo pipefail
test_name=conversion_${2:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
source "$here/gestures.sh"
e2e_setup "$1"
case=${2:-}

export_file="$HOME/Finorama Export.csv"
destination=$HOME/Kontolux/KLIENTEN.TAB
mkdir -p "$HOME/Kontolux"
# Mac Roman with CR LF: "Müller", "Köln", "Hauptstraße"; quotes, a ";"
# inside quotes, a line with bank code 00000000 (dropped), a TAB in a value.
cp "$here/fixtures/export_mac_roman.csv" "$export_file"

case $case in
new_file) ;;
replace_existing)
    # Longer than the new content, so that a file only overwritten in place
    # would keep a tail of it.
    for i in $(seq 200); do echo "alter Inhalt $i"; done >"$destination" ;;
*) fail "unknown case '$case'" ;;
esac

start_program
choose_files "$export_file" "$destination"
if [[ $case == replace_existing ]]; then
    wait_window confirm "Sichern unter" "$save_dialog"
    expect_box_text "$confirm" $'Die Datei KLIENTEN.TAB existiert bereits.\nSoll sie überschrieben werden?' \
        "the question before replacing"
    say_yes "$confirm"
fi
wait_gone "$save_dialog" "the save dialog to accept the destination"

wait_window done_box "$TITLE" "$main_window"
expect_box_text "$done_box" Fertig "the box after the conversion"
! has_error_icon "$done_box" || fail "\"Fertig\" is shown with an error icon"
dismiss "$done_box"
expect_exit 0 "\"Fertig\""

cmp "$destination" "$here/fixtures/export_mac_roman.expected.tab" \
    || fail "the client file differs from the expected one: $(od -c "$destination" | head -5)"
leftovers=$(ls -A "$HOME/Kontolux")
[[ $leftovers == KLIENTEN.TAB ]] || fail "the destination folder holds: $leftovers"
echo "ok: $case"
