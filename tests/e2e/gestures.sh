# Shared by the end-to-end tests and the screenshot: what a user does with
# the program's windows, and what they read there. Sourced after
# x_session.sh, never run.

readonly CONTENT_HEIGHT=193

# focus WINDOW: gives the window the keyboard; there is no window manager to
# do it.
focus() {
    timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null || timeout 5 xdotool windowfocus "$1"
    sleep 0.1
}

keys() { timeout 10 xdotool key --delay 30 "$@"; }

# window_size WINDOW: sets window_width and window_height. xdotool's report
# is read as data, line by line, never run as shell code.
window_size() {
    local key value
    window_width="" window_height=""
    while IFS='=' read -r key value; do
        case $key in
        WIDTH) window_width=$value ;;
        HEIGHT) window_height=$value ;;
        esac
    done < <(timeout 5 xdotool getwindowgeometry --shell "$1" 2>/dev/null)
    [[ $window_width =~ ^[0-9]+$ && $window_height =~ ^[0-9]+$ ]] \
        || fail "no size for window $1 (width '$window_width', height '$window_height')"
}

# press_content X Y W H: clicks the middle of a control given in content-area
# coordinates; the menu bar above the content area makes up the difference.
press_content() {
    window_size "$main_window"
    local menu_bar=$((window_height - CONTENT_HEIGHT))
    ((menu_bar >= 0 && menu_bar < 60)) || fail "main window is ${window_width}x${window_height}, not a content area of height $CONTENT_HEIGHT under a menu bar"
    timeout 10 xdotool mousemove --window "$main_window" $(($1 + $3 / 2)) $((menu_bar + $2 + $4 / 2)) click 1
}

press_file_button() { press_content 20 101 196 20; }
press_ende() { press_content 291 153 69 20; }

# enter_path DIALOG PATH: types a full path into the file dialog's name field
# (which has the focus when the dialog opens) and confirms it.
enter_path() {
    focus "$1"
    keys ctrl+a
    timeout 20 xdotool type --delay 8 "$2"
    sleep 0.2
    keys Return
}

# choose_files EXPORT DESTINATION: presses the file button, picks the export
# in the open dialog and types the destination into the save dialog; leaves
# the save dialog's id in save_dialog.
choose_files() {
    press_file_button
    wait_window open_dialog "Öffnen"
    enter_path "$open_dialog" "$1"
    wait_gone "$open_dialog" "the open dialog to accept the export"
    wait_window save_dialog "Sichern unter"
    enter_path "$save_dialog" "$2"
}

# say_yes BOX: answers a question with "Ja". Qt's German button reads "&Ja",
# and a message box takes its buttons' mnemonics without Alt.
say_yes() {
    focus "$1"
    keys j
    wait_gone "$1" "the question to close after \"Ja\""
}

# box_text BOX: the text of a message box, copied through the clipboard.
box_text() {
    window_size "$1"
    focus "$1"
    # The text starts at the top, right of the icon; the buttons are below.
    timeout 10 xdotool mousemove --window "$1" $((window_width / 2)) 20 click 1
    keys ctrl+a ctrl+c
    sleep 0.2
    timeout 5 xclip -o -selection clipboard 2>/dev/null
}

# expect_box_text BOX TEXT WHAT: fails unless the box WHAT reads exactly TEXT.
expect_box_text() {
    local text
    text=$(box_text "$1")
    [[ $text == "$2" ]] || fail "$3 reads '$text', expected '$2'"
    note "$3: ${text//$'\n'/ }"
}

# has_error_icon BOX: the box shows the red error icon at its left.
has_error_icon() {
    local share
    share=$(timeout 10 import -window "$1" png:- 2>/dev/null \
        | convert png:- -crop 70x70+0+0 +repage -fx '(r>0.6&&g<0.35&&b<0.35)?1:0' \
            -format '%[fx:mean]' info: 2>/dev/null)
    [[ -n $share ]] && awk -v s="$share" 'BEGIN { exit !(s > 0.05) }'
}

# dismiss BOX: Return presses the box's default button.
dismiss() {
    focus "$1"
    keys Return
    wait_gone "$1" "the message box to close"
}

# end_with_ende: the program still answers; "Ende" ends it with status 0.
end_with_ende() {
    program_running || fail "the program is no longer running"
    [[ -n $(new_window "$TITLE") ]] || fail "the main window is gone"
    focus "$main_window"
    press_ende
    expect_exit 0 "\"Ende\""
}
