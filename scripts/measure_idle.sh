#!/usr/bin/env bash
# measure_idle.sh [HOST_SCRIPT] [SECONDS]: the running program's cost while
# the test host plays a host script beside it (default
# tests/host/scripts/nd_modes.host for 30 s). Starts the program on its
# bundled settings under a virtual screen, starts its loop with a click,
# and reports, with the machine's load average beside them,
#   - its CPU per second of wall time (utime + stime from /proc/PID/stat),
#     in percent of one core, with the process's own threads counted;
#   - its tick period as the program itself sees it: the kernel's
#     timestamps of the loop thread's wake-ups from its sleep to each tick
#     (perf, tracepoint syscalls:sys_exit_clock_nanosleep), so that a busy
#     machine delays the measured program only, not the measurement; mean
#     and median period, largest deviation from 50 ms, the deviation 99 % of
#     the periods stay within and how many are off by over 1 ms. Without
#     perf it falls back to polling the tick counter (GS+2068) from outside,
#     which on a loaded machine counts the poller's own delays too.
# The figures depend on what else the machine runs: quote them with its load.
# BUILD is the build folder with the program and the test host (default
# build-test of the checkout, as built by "bash scripts/build.sh build-test",
# else the <checkout>-build-test beside it that scripts/test.sh builds).
# PERF=1 also samples the program with perf record over the measured span
# and prints where its time went.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if [ -z "${DISPLAY:-}" ] && [ -z "${MEASURE_IDLE_UNDER_XVFB:-}" ]; then
    export MEASURE_IDLE_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

script=${1:-tests/host/scripts/nd_modes.host}
seconds=${2:-30}
if [ -n "${BUILD:-}" ]; then
    build=$BUILD
elif [ ! -e "$root/build-test/tests/host/ostrel_host" ] && [ -e "$root-build-test/tests/host/ostrel_host" ]; then
    build=$root-build-test
else
    build=build-test
fi
case $build in /*) ;; *) build="$root/$build" ;; esac
program="$build/bin/ostrel"
host="$build/tests/host/ostrel_host"
for f in "$program" "$host"; do
    [ -e "$f" ] || { printf 'measure_idle: %s is missing: build the program and the test host first with\n    bash scripts/setup.sh && bash scripts/build.sh build-test\n(or set BUILD to a build folder that has them)\n' "$f" >&2; exit 2; }
done
[ -e "$script" ] || { echo "measure_idle: no host script $script" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "measure_idle: xdotool is missing (scripts/setup.sh)" >&2; exit 2; }

export OSTREL_SHM_PREFIX="idle_$$_"
export SDL_VIDEODRIVER= WAYLAND_DISPLAY=
work=$(mktemp -d)
program_pid= host_pid= perf_pid=
cleanup() {
    [ -n "$host_pid" ] && kill -TERM "$host_pid" 2>/dev/null
    [ -n "$program_pid" ] && kill -TERM "$program_pid" 2>/dev/null
    wait 2>/dev/null
    "$host" -c "remove; use ts; remove" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

(cd data && exec "$program") >"$work/program.out" 2>&1 &
program_pid=$!
"$host" -c "use gs; wait-exists 60000; open; wait-byte 4882 1 120000; detach" >/dev/null ||
    { echo "measure_idle: the program did not get ready" >&2; cat "$work/program.out" >&2; exit 1; }

# The first left click starts the loop; a click right after the window
# took the focus can be dropped, so click until the tick counter moves.
started=0
for _ in 1 2 3 4 5; do
    xdotool search --sync --onlyvisible --name QN-P-0022 mousemove --window %1 100 100 click 1 >/dev/null 2>&1 || true
    if "$host" -c "use gs; open; wait-change 2068 3000; detach" >/dev/null 2>&1; then
        started=1
        break
    fi
done
[ "$started" = 1 ] || { echo "measure_idle: the loop did not start" >&2; exit 1; }

"$host" "$script" >"$work/host.out" 2>&1 &
host_pid=$!
sleep 2 # past the script's set-up and the program's first frames

if [ "${PERF:-0}" = 1 ]; then
    perf record -F 2000 -g -p "$program_pid" -o "$work/perf.data" -- sleep "$seconds" >/dev/null 2>&1 &
    perf_pid=$!
fi
# The loop thread is the program's main thread: its thread id is the pid.
wakeups=
if command -v perf >/dev/null &&
    perf record -q -e syscalls:sys_exit_clock_nanosleep -t "$program_pid" -o "$work/wakeups.data" -- true \
        >/dev/null 2>&1; then
    wakeups="$work/wakeups.txt"
fi
python3 - "$program_pid" "$seconds" "/dev/shm/${OSTREL_SHM_PREFIX}GenericSimSharedMemory" "$wakeups" \
    "$work/wakeups.data" <<'PY'
import mmap, os, statistics, struct, subprocess, sys, time

pid, seconds, block, wakeups, data = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
tick = os.sysconf("SC_CLK_TCK")

def cpu_seconds():
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick  # utime, stime

with open(block, "rb") as f:
    m = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)

def counter():
    return struct.unpack_from("<i", m, 2068)[0]

def load():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]

def report(periods, seen, note):
    if not periods:
        print(f"ticks: none seen ({seen})")
        return
    mean = sum(periods) / len(periods)
    worst = max(abs(p - 0.05) for p in periods)
    over = sum(1 for p in periods if abs(p - 0.05) > 0.001)
    p99 = sorted(abs(p - 0.05) for p in periods)[int(0.99 * (len(periods) - 1))]
    print(f"ticks ({seen}): {len(periods) + 1}, mean period {mean * 1000:.3f} ms, "
          f"median {statistics.median(periods) * 1000:.3f} ms, max deviation {worst * 1000:.3f} ms "
          f"(99 % within {p99 * 1000:.3f} ms), {over} periods ({100.0 * over / len(periods):.1f} %) "
          f"off by more than 1 ms{note}")

load0 = load()
cpu0, wall0 = cpu_seconds(), time.monotonic()
periods, seen, note = [], "", ""
if wakeups:
    subprocess.run(["perf", "record", "-q", "-e", "syscalls:sys_exit_clock_nanosleep", "-t", str(pid),
                    "-o", data, "--", "sleep", str(seconds)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    cpu1, wall1 = cpu_seconds(), time.monotonic()
    out = subprocess.run(["perf", "script", "-i", data, "-F", "time"], capture_output=True, text=True).stdout
    stamps = [float(t.strip().rstrip(":")) for t in out.split() if t.strip().rstrip(":")]
    periods = [b - a for a, b in zip(stamps, stamps[1:])]
    seen = "the kernel's timestamps of the loop's wake-ups"
else:
    last, changes = counter(), []
    while time.monotonic() - wall0 < seconds:
        now = counter()
        if now != last:
            changes.append((time.monotonic(), now - last))
            last = now
        pass  # polled without sleeping: a sleep here wakes late by itself
    cpu1, wall1 = cpu_seconds(), time.monotonic()
    periods = [(b[0] - a[0]) / b[1] for a, b in zip(changes, changes[1:]) if b[1] == 1]
    skipped = sum(1 for _, step in changes[1:] if step != 1)
    seen = "polled from outside, without perf; the poller's own delays count too"
    note = f", {skipped} ticks missed by the poller"
print(f"load average (1 min): {load0} at the start, {load()} at the end; {os.cpu_count()} cores")
print(f"CPU: {100.0 * (cpu1 - cpu0) / (wall1 - wall0):.1f} % of a core over {wall1 - wall0:.1f} s")
report(periods, seen, note)
PY

if [ -n "$perf_pid" ]; then
    wait "$perf_pid" 2>/dev/null || true
    perf report -i "$work/perf.data" --no-children --sort dso,symbol --stdio 2>/dev/null |
        grep -E '^ +[0-9.]+%' | cut -c1-150 | head -40
fi
