# Shared by the end-to-end tests, the screenshot and the start-up benchmark:
# a private X server, the program on it, its windows and its end. Sourced,
# never run; gestures.sh adds what a user does.
#
# Every wait polls with a deadline, every process started here is ended by
# its id on exit, and a failure leaves a screenshot of the screen next to
# the test's output (e2e-<name>-failure.png in the working directory).

readonly TITLE='Adressfähre v1.0.1'
readonly SKIP=77

program=""
program_args=()
work=""
xvfb_pid=""
program_pid=""
main_window=""
test_name=${test_name:-e2e}
mounts=()

note() { echo "  $*"; }

fail() {
    echo "FAIL ($test_name): $*" >&2
    if [[ -n ${DISPLAY:-} && -n $xvfb_pid ]]; then
        timeout 10 import -window root "$PWD/e2e-$test_name-failure.png" 2>/dev/null \
            && echo "  screen: $PWD/e2e-$test_name-failure.png" >&2
    fi
    if [[ -n $xvfb_pid ]] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "  Xvfb on ${DISPLAY:-?} has ended:" >&2
        sed 's/^/    /' "$work/xvfb.log" | tail -20 >&2
    fi
    if [[ -s $work/program.log ]]; then
        echo "  program output:" >&2
        sed 's/^/    /' "$work/program.log" | head -40 >&2
    fi
    exit 1
}

cleanup() {
    local pid
    for pid in "$program_pid" "$xvfb_pid"; do
        [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null && kill "$pid" 2>/dev/null
    done
    for pid in "$program_pid" "$xvfb_pid"; do
        [[ -n $pid ]] && { kill -0 "$pid" 2>/dev/null && sleep 0.2; kill -9 "$pid" 2>/dev/null; }
    done
    local m
    for m in "${mounts[@]}"; do
        umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null
    done
    [[ -n $work ]] && rm -rf "$work"
}

# poll SECONDS WHAT COMMAND...: runs COMMAND every 50 ms until it succeeds;
# fails the test naming WHAT when SECONDS pass first.
poll() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || fail "timed out after ${seconds}s waiting for $what"
        sleep 0.05
    done
}

# e2e_setup PROGRAM: a work folder, a private X server and an environment in
# which the program finds neither the user's settings nor a foreign locale.
e2e_setup() {
    program=$(realpath -e "$1" 2>/dev/null) || program=$1
    [[ -x $program ]] || { echo "FAIL ($test_name): no program at '$program'" >&2; exit 1; }
    local tool
    for tool in Xvfb xdotool xclip import convert timeout; do
        command -v "$tool" >/dev/null || { echo "FAIL ($test_name): $tool is missing (scripts/setup.sh --test installs it)" >&2; exit 1; }
    done
    work=$(mktemp -d /tmp/e2e-XXXXXX)
    trap cleanup EXIT
    trap 'exit 143' TERM INT
    mkdir -p "$work/home" "$work/config" "$work/cache" "$work/data" "$work/runtime"
    chmod 700 "$work/runtime"
    export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
    export XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
    export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
    unset QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
    # In a sanitizer build: libxkbcommon-x11 hands strndup a keymap name
    # that ends at its length, not at a NUL; that is sound, but strict
    # string checks take it for an overflow before the window ever opens.
    [[ -n ${ASAN_OPTIONS:-} ]] && export ASAN_OPTIONS=$ASAN_OPTIONS:strict_string_checks=0
    sanitizer_suppressions

    start_xvfb

    # A style sheet makes the message boxes' text selectable, so that the
    # test can copy it; it changes nothing else.
    printf 'QMessageBox { messagebox-text-interaction-flags: 3; }\n' >"$work/selectable.qss"
    program_args=(-stylesheet "$work/selectable.qss")
}

# sanitizer_suppressions: on X the program also reaches libdbus, which the
# offscreen tests never do; its leak is added to the build's suppressions.
sanitizer_suppressions() {
    [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]*) ]] || return 0
    {
        cat "${BASH_REMATCH[1]}" 2>/dev/null
        echo "# libdbus keeps the buffers of a session bus it could not reach (the"
        echo "# test machine has none, and no dbus-launch to start one)."
        echo "leak:libdbus-1.so"
    } >"$work/lsan.supp"
    export LSAN_OPTIONS=$LSAN_OPTIONS:suppressions=$work/lsan.supp
}

# orphan_proof COMMAND...: runs COMMAND so that it ends with this script even
# when the script is killed before its exit trap can run.
orphan_proof() {
    if setpriv --pdeathsig TERM true 2>/dev/null; then
        exec setpriv --pdeathsig TERM "$@"
    fi
    exec "$@"
}

# start_xvfb: a private X server on a free display. A server that picks its
# display itself (-displayfd) writes no lock file, so others cannot see that
# the number is taken; so the tests pick a number in turn, under a lock of
# their own, well above the numbers that others try first, and the server's
# lock file keeps everyone else away from it.
start_xvfb() {
    if exec 9>>"/tmp/.adressfaehre-e2e-xvfb-$(id -u).lock"; then
        flock -w 60 9 || fail "another test held the Xvfb start-up lock for 60s"
    fi
    local n=$((200 + RANDOM % 600)) tries
    for ((tries = 0; tries < 40; tries++, n++)); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        # Without -noreset the server resets whenever its last client leaves,
        # such as the probe below, and turns away whoever connects meanwhile.
        (orphan_proof Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset) >"$work/xvfb.log" 2>&1 9>&- &
        xvfb_pid=$!
        export DISPLAY=:$n
        xvfb_ready && break
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
    done
    exec 9>&-
    [[ -n $xvfb_pid ]] || fail "no Xvfb could be started: $(tail -3 "$work/xvfb.log")"
}

# xvfb_ready: waits until the new server answers; fails when it has ended.
xvfb_ready() {
    local deadline=$((SECONDS + 20))
    while kill -0 "$xvfb_pid" 2>/dev/null; do
        timeout 5 xdotool getmouselocation >/dev/null 2>&1 && return 0
        ((SECONDS < deadline)) || fail "Xvfb on $DISPLAY did not answer within 20s"
        sleep 0.05
    done
    return 1
}

# e2e_need_mounts "$@": the caller needs to mount file systems. Skips when
# not root; otherwise reruns the script in a mount namespace of its own, so
# that its mounts vanish with it, whatever happens.
e2e_need_mounts() {
    if [[ $(id -u) -ne 0 ]]; then
        echo "SKIP ($test_name): mounting a file system needs root"
        exit "$SKIP"
    fi
    if [[ -z ${E2E_MOUNT_NAMESPACE:-} ]] && command -v unshare >/dev/null \
        && unshare --mount --propagation private true 2>/dev/null; then
        export E2E_MOUNT_NAMESPACE=1
        exec unshare --mount --propagation private "$0" "$@"
    fi
}

# mount_tmpfs DIR OPTIONS: a small file system for the test; skipped when the
# machine does not let even root mount one (a container without the right).
mount_tmpfs() {
    mkdir -p "$1"
    if ! mount -t tmpfs -o "$2" e2e-tmpfs "$1" 2>"$work/mount.err"; then
        echo "SKIP ($test_name): cannot mount tmpfs: $(cat "$work/mount.err")"
        exit "$SKIP"
    fi
    mounts=("$1" "${mounts[@]}")
}

visible_windows() { # visible_windows TITLE: ids of the program's visible windows so titled
    timeout 5 xdotool search --all --onlyvisible --pid "$program_pid" --name "^$1\$" 2>/dev/null
}

program_running() { kill -0 "$program_pid" 2>/dev/null; }

# start_program: starts the program in the home folder and waits until its
# window is shown.
start_program() {
    main_window=""
    (cd "$HOME" && orphan_proof "$program" "${program_args[@]}") >"$work/program.log" 2>&1 &
    program_pid=$!
    poll 20 "the main window \"$TITLE\"" main_window_shown
    settle
}

main_window_shown() {
    program_running || fail "the program ended during start-up"
    main_window=$(visible_windows "$TITLE" | head -1)
    [[ -n $main_window ]]
}

settle() { sleep 0.3; }

# new_window TITLE KNOWN...: prints a visible window of the program with the
# title that is none of the KNOWN ids.
new_window() {
    local title=$1 id k
    shift
    for id in $(visible_windows "$title"); do
        for k in "$@"; do [[ $id == "$k" ]] && continue 2; done
        echo "$id"
        return 0
    done
    return 1
}

# wait_window VARIABLE TITLE KNOWN...: waits for a new window of the program
# and stores its id in VARIABLE.
wait_window() {
    local variable=$1 title=$2
    shift 2
    local deadline=$((SECONDS + 20)) id=""
    until id=$(new_window "$title" "$@"); do
        program_running || fail "the program ended while a window \"$title\" was awaited"
        ((SECONDS < deadline)) || fail "timed out waiting for a window \"$title\""
        sleep 0.05
    done
    printf -v "$variable" '%s' "$id"
    settle
}

window_gone() { ! timeout 5 xdotool search --all --onlyvisible --pid "$program_pid" --name '.' 2>/dev/null | grep -qx "$1"; }

wait_gone() { poll 20 "${2:-window $1} to close" window_gone "$1"; }

# expect_exit STATUS WHAT: waits for the program to end with STATUS.
expect_exit() {
    local deadline=$((SECONDS + 20))
    while program_running; do
        ((SECONDS < deadline)) || fail "the program still runs 20s after $2"
        sleep 0.05
    done
    local status=0
    wait "$program_pid" || status=$?
    program_pid=""
    [[ $status -eq $1 ]] || fail "exit status $status after $2, expected $1"
}
