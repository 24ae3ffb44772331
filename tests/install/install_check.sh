#!/usr/bin/env bash
# install_check.sh CMAKE BUILD_DIR HOST: installs the build into a temporary
# prefix and starts the installed program as a user would, in <prefix>/data
# on the installed Ostrel.ini, with SDL's dummy video driver. It gets ready
# only once its picture, its control bitmaps and its navigation data are
# loaded; the navigation data folder it settled on must lie in the prefix.
# HOST is the test host (ostrel_host). Exit status 0 when every step passed.
set -uo pipefail

cmake=$1
build=$2
host=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrel-install.XXXXXX")
work=$(cd "$work" && pwd -P)
prefix=$work/prefix
export OSTREL_SHM_PREFIX="install_$$_"
program_pid=
cleanup() {
    if [ -n "$program_pid" ]; then
        kill -KILL "$program_pid" 2>/dev/null
        wait "$program_pid" 2>/dev/null
    fi
    "$host" -c "remove; use ts; remove" >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "install: FAILED: $*"
    [ -s "$work/program.log" ] && { echo "--- program output"; tail -n 20 "$work/program.log"; }
    exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; fail "cmake --install"; }
for path in bin/ostrel data/Ostrel.ini data/Pictures/Cockpit.bmp data/CockpitBitmaps/DigitalDisplay; do
    [ -e "$prefix/$path" ] || fail "nothing installed at $path"
done
# Every sample file the program and the flight-management library read.
source_data=$(cd "$(dirname "$0")/../../data" && pwd -P)
for folder in navdata CoRoutes fmgs; do
    for file in "$source_data/$folder"/*; do
        name=$folder/$(basename "$file")
        cmp -s "$file" "$prefix/data/$name" || fail "data/$name is not installed as it is in the checkout"
    done
done

(cd "$prefix/data" && SDL_VIDEODRIVER=dummy exec "$prefix/bin/ostrel") >"$work/program.log" 2>&1 &
program_pid=$!
ready="use gs; wait-exists 20000; peek; wait-byte 4882 1 30000"
"$host" -c "$ready; expect-text 20958 \"$prefix/bin/../data/navdata\"; detach" >"$work/host.log" 2>&1 \
    || { cat "$work/host.log"; fail "the installed program did not get ready on its own data"; }

kill -TERM "$program_pid"
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not close"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "install: the program in $prefix got ready on its own data and closed"
