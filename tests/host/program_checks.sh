#!/usr/bin/env bash
# program_checks.sh HOST PROGRAM [ARGS...]: the shared-block start-up checks of
# the real program against the test host (HOST is the ostrel_host binary).
#   alone     the program creates both blocks (counters 1, pointer table) and
#             removes them at close
#   host      the host created both blocks first: the program attaches
#             (counters 2), leaves the host's data alone, only decrements
#   no-lock   the same with a host that takes no lock
#   mismatch  a block of another layout version: message, never ready
#   crashed   blocks left by a crashed host are set up again
# Needs a display for the program (run it under xvfb-run when there is none).
# The program is closed with SIGTERM, which SDL turns into a quit request.
# Readiness is read from the banner progress (GS+4888 reaches 70).
# Exit status: the number of failed checks.
set -uo pipefail

host=$1; shift
program=("$@")
export OSTREL_SHM_PREFIX="check_$$_"
work=$(mktemp -d)
failed=0
trap 'rm -rf "$work"; "$host" -c "remove; use ts; remove" >/dev/null 2>&1' EXIT

say() { echo "program_checks: $*"; }
fail() { say "FAILED: $*"; failed=$((failed + 1)); }

start_program() {
    "${program[@]}" >"$work/program.out" 2>&1 &
    program_pid=$!
}

close_program() {
    kill -TERM "$program_pid" 2>/dev/null
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$program_pid" 2>/dev/null; then
        fail "$1: the program did not close"
        kill -KILL "$program_pid"
    fi
    wait "$program_pid" 2>/dev/null
}

# Runs the host in the background with its output in $work/host.out.
start_host() {
    "$host" -c "$1" >"$work/host.out" 2>&1 &
    host_pid=$!
}

# Waits until the program maps the named block: a reader that maps a
# leftover block before that would count as a user of it.
wait_for_mapping() {
    for _ in $(seq 100); do
        grep -q "$1" "/proc/$program_pid/maps" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

wait_for_host_line() {
    for _ in $(seq 100); do
        grep -qx "$1" "$work/host.out" && return 0
        sleep 0.1
    done
    return 1
}

check() {  # check NAME SCRIPT: runs the host in the foreground
    "$host" -c "$2" >"$work/check.out" 2>&1 || { fail "$1"; cat "$work/check.out"; }
}

say "alone"
start_program
check "alone: blocks set up" \
    "wait-exists 10000; peek; wait-int 4888 70 10000; expect-counter 1; expect-version;
     expect-int 2012 30088; use ts; wait-exists 10000; peek; expect-counter 1; expect-version"
close_program alone
check "alone: blocks removed at close" "wait-gone 5000; use ts; wait-gone 5000"

for mode in host no-lock; do
    say "$mode"
    [ "$mode" = no-lock ] && first="no-lock;" || first=""
    start_host "$first create; int 3000 4711; int 2012 4711; use ts; create; echo ready;
                use gs; wait-counter 2 10000; use ts; wait-counter 2 10000; echo attached;
                wait-counter 1 30000; use gs; wait-counter 1 30000; expect-int 3000 4711;
                expect-int 2012 4711; detach; expect-exists no; use ts; detach; expect-exists no"
    wait_for_host_line ready || fail "$mode: the host did not start"
    start_program
    wait_for_host_line attached || fail "$mode: the program did not attach to both blocks"
    close_program "$mode"
    wait "$host_pid" || { fail "$mode: host checks"; cat "$work/host.out"; }
done

say "mismatch"
start_host "create \" QN_P_0001_02_genericSim \$Revision: 5.5.1\"; echo ready; hold 60"
wait_for_host_line ready || fail "mismatch: the host did not start"
start_program
sleep 2
kill -0 "$program_pid" 2>/dev/null || fail "mismatch: the program did not stay open"
check "mismatch: not attached, no ticks" "peek; expect-counter 1; expect-int 2068 0; expect-int 4888 0"
close_program mismatch
grep -q "Shared Memory Version Mismatch" "$work/program.out" \
    || say "note: no mismatch text on standard error (a message box was shown instead?)"
kill -TERM "$host_pid"; wait "$host_pid"

say "crashed"
"$host" -c "create; int 3000 77; use ts; create; int 3000 77; crash" >/dev/null
start_program
wait_for_mapping TrnShmSpace || fail "crashed: the program did not map the blocks"
check "crashed: blocks set up again" \
    "peek; wait-int 4888 70 10000; expect-counter 1; expect-version; expect-int 3000 0;
     use ts; peek; expect-counter 1; expect-version; expect-int 3000 0"
close_program crashed
check "crashed: blocks removed at close" "wait-gone 5000; use ts; wait-gone 5000"

say "$failed failed"
exit "$failed"
