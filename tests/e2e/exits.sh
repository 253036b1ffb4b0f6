#!/usr/bin/env bash
# The ways out of the program that are no conversion, and a cancelled open
# dialog, which must leave the program as it was.
# Usage: exits.sh PROGRAM ende|ctrl_q|open_cancelled
set -uo pipefail
test_name=exits_${2:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
source "$here/gestures.sh"
e2e_setup "$1"
case=${2:-}

start_program
case $case in
ende)
    press_ende
    expect_exit 0 "\"Ende\"" ;;
ctrl_q)
    focus "$main_window"
    keys ctrl+q
    expect_exit 0 "Ctrl+Q" ;;
open_cancelled)
    # Twice: the second press must open the dialog again. The first time, a
    # name that does not exist comes first: Qt's own warning, in German,
    # keeps the dialog open.
    for attempt in 1 2; do
        focus "$main_window"
        press_file_button
        wait_window open_dialog "Öffnen"
        if ((attempt == 1)); then
            enter_path "$open_dialog" "$HOME/fehlt.csv"
            wait_window warning "Öffnen" "$open_dialog"
            expect_box_text "$warning" \
                $'fehlt.csv\nDie Datei konnte nicht gefunden werden.\nStellen Sie sicher, dass der Dateiname richtig ist.' \
                "the open dialog's warning"
            dismiss "$warning"
            window_gone "$open_dialog" && fail "the open dialog closed after a name that does not exist"
        fi
        focus "$open_dialog"
        keys Escape
        wait_gone "$open_dialog" "the open dialog to close on Escape"
        sleep 0.5
        program_running || fail "the program ended after the cancelled open dialog"
        other=$(new_window '.*' "$main_window") && fail "a window \"$(timeout 5 xdotool getwindowname "$other")\" opened after the cancel"
        [[ -n $(new_window "$TITLE") ]] || fail "the main window is gone after the cancel"
        note "cancel $attempt: window still open"
    done
    [[ -z $(ls -A "$HOME") ]] || fail "the cancel left files behind: $(ls -A "$HOME")"
    end_with_ende ;;
*) fail "unknown case '$case'" ;;
esac
echo "ok: $case"
