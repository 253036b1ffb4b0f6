#!/usr/bin/env bash
# Saving the client file fails: on a full file system, on a read-only one,
# in a folder that does not exist, where a named pipe stands at the chosen
# place, and where the sync at the end fails. Each time the program shows an
# error box that names the file and the reason, keeps running with its
# window open, leaves a file that stood there as it was and leaves no
# temporary file behind.
# Usage: save_faults.sh PROGRAM CASE, CASE one of full_disk, full_disk_large,
#        read_only, read_only_new_file, missing_folder, named_pipe;
#        save_faults.sh PROGRAM failing_sync FAILING_SYNC, where FAILING_SYNC
#        is a library that, preloaded, makes every sync fail
set -uo pipefail
test_name=save_faults_${2:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
source "$here/gestures.sh"
case=${2:-}
case $case in
full_disk | full_disk_large | read_only | read_only_new_file) e2e_need_mounts "$@" ;;
missing_folder | named_pipe | failing_sync) ;;
*) echo "FAIL ($test_name): unknown case '$case'" >&2; exit 1 ;;
esac
e2e_setup "$1"

export_file=$HOME/export.csv
small_export() { cp "$here/fixtures/export_mac_roman.csv" "$export_file"; }
# numbered_export RECORDS: a plain export of RECORDS records, large enough to
# fill a small file system.
numbered_export() {
    awk -v n="$1" 'BEGIN {
        printf "Nachname;BLZ;Kontonummer;Strasse;Ort;Kommentar\r\n"
        for (i = 1; i <= n; i++)
            printf "Kunde%06d;37050198;%010d;Lange Strasse %d;Musterstadt;Kommentar %d\r\n", i, i, i, i
    }' >"$export_file"
}
old_content=$'CLIENT\tvorher\t1\t2\t3\t4\t5\t \n'

# The system's reason is worded by Qt where Qt knows the fault (a full disk,
# a missing file), in German from its translation; otherwise by the C
# library, in the test's C locale.
case $case in
full_disk | full_disk_large)
    # 64 KiB hold the old file but not the records: 6,000 (about 500 KB) go
    # out when the file is closed, 20,000 (about 1.7 MB) fail while the
    # records are still being written.
    folder=$work/full
    mount_tmpfs "$folder" size=64k
    printf '%s' "$old_content" >"$folder/KLIENTEN.TAB"
    records=6000
    [[ $case == full_disk_large ]] && records=20000
    numbered_export "$records"
    reason="Kein freier Speicherplatz auf dem Gerät vorhanden" ;;
read_only | read_only_new_file)
    folder=$work/readonly
    mount_tmpfs "$folder" size=1m
    [[ $case == read_only ]] && printf '%s' "$old_content" >"$folder/KLIENTEN.TAB"
    mount -o remount,ro "$folder" || fail "cannot make $folder read-only"
    small_export
    reason="Read-only file system" ;;
missing_folder)
    # Qt's save dialog takes a typed path in a folder that does not exist;
    # creating the file is what fails.
    folder=$HOME/fehlt
    small_export
    reason="Die Datei oder das Verzeichnis konnte nicht gefunden werden" ;;
named_pipe)
    # The save would put a regular file in the pipe's place.
    folder=$work/pipe
    mkdir "$folder"
    mkfifo "$folder/KLIENTEN.TAB"
    small_export
    reason="Es ist keine gewöhnliche Datei" ;;
failing_sync)
    # Every write succeeds and the sync fails, as on a network share or a
    # failing disk where the writes only went into the cache.
    folder=$work/sync
    mkdir "$folder"
    printf '%s' "$old_content" >"$folder/KLIENTEN.TAB"
    small_export
    program_args=(LD_PRELOAD="$(realpath "${3:?the failing sync library}")" FAILING_SYNC_ERRNO=5
                  "$program" "${program_args[@]}")
    program=env
    # The preloaded library comes before the sanitizers' runtime.
    [[ -n ${ASAN_OPTIONS:-} ]] && export ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0
    reason="Input/output error" ;;
esac
destination=$folder/KLIENTEN.TAB
[[ -e $destination ]] && had_file=1 || had_file=""
before=$(ls -lA --time-style=full-iso "$folder" 2>&1)

start_program
choose_files "$export_file" "$destination"
if [[ -n $had_file ]]; then
    wait_window confirm "Sichern unter" "$save_dialog"
    say_yes "$confirm"
fi
wait_gone "$save_dialog" "the save dialog to accept \"$destination\""

wait_window error_box "$TITLE" "$main_window"
message=$(box_text "$error_box")
note "reported: ${message//$'\n'/ | }"
[[ $message == *"$destination"* ]] || fail "the report does not name $destination: '$message'"
[[ $message =~ $reason ]] || fail "the report does not give the reason '$reason': '$message'"
has_error_icon "$error_box" || fail "the report shows no error icon"
program_running || fail "the program ended while reporting the failure"
dismiss "$error_box"

sleep 0.5
program_running || fail "the program ended after the report"
[[ -n $(new_window "$TITLE") ]] || fail "the main window is gone after the report"
after=$(ls -lA --time-style=full-iso "$folder" 2>&1)
[[ $after == "$before" ]] || fail "the folder changed:"$'\n'"before: $before"$'\n'"after:  $after"
if [[ $case == named_pipe ]]; then
    [[ -p $destination ]] || fail "the named pipe is gone"
elif [[ -n $had_file ]]; then
    [[ $(cat "$destination"; echo .) == "$old_content." ]] || fail "the file that stood there changed"
fi
end_with_ende
echo "ok: $case"
