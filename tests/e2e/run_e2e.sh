#!/usr/bin/env bash
# run_e2e.sh [BUILD_DIR]: the program in a real window on a private Xvfb
# server, on its bundled default settings (data/Ostrel.ini):
#   start it, wait until it is ready, click into the picture to start the
#   loop, check through the test host that the tick counter (GS+2068)
#   advances at about 20 per second, scroll with the arrow keys, keep a
#   screenshot (BUILD_DIR/e2e/ostrel_e2e.png), show system-display pages
#   from the host and check pixels they draw, close the window the way a
#   window manager does, and check that both shared blocks are gone. The
#   test host also runs the flight-management library over the program's
#   block, types a flight plan on its MCDU and checks the route on the ND.
# Needs Xvfb, xdotool, and the X11 and Cairo headers for its small helper.
# Exit status 0 when every step passed.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-test}" && pwd)
program=$build/bin/ostrel
host=$build/tests/host/ostrel_host
out=$build/e2e
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log

say() { echo "e2e: $*"; }
fail() {
    say "FAILED: $*"
    for log in "$out"/program.log "$out"/xvfb.log; do
        [ -s "$log" ] && { echo "--- $log"; tail -n 20 "$log"; }
    done
    exit 1
}

for tool in Xvfb xdotool c++ pkg-config; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done
[ -x "$program" ] || fail "no program at $program (build first)"
[ -x "$host" ] || fail "no test host at $host (build first)"

# Own block names: nothing else on the machine meets this run.
export OSTREL_SHM_PREFIX="e2e_$$_"
xvfb_pid=
program_pid=
fmgs_pid=
cleanup() {
    [ -n "$fmgs_pid" ] && kill -TERM "$fmgs_pid" 2>/dev/null || true
    [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null || true
    "$host" -c "remove; use ts; remove" >/dev/null 2>&1 || true
}
trap cleanup EXIT

# The helper for what xdotool cannot do: the window manager's close request
# and the screenshot.
tool=$out/x11_tool
c++ -std=c++20 -O1 "$root/tests/e2e/x11_tool.cpp" $(pkg-config --cflags --libs x11 cairo) -o "$tool" \
    || fail "cannot build the X11 helper"

# A private server; it writes its display number once it is ready.
rm -f "$out/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
display=
for _ in $(seq 100); do
    display=$(head -n 1 "$out/display" 2>/dev/null || true)
    [ -n "$display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
    sleep 0.1
done
[ -n "$display" ] || fail "Xvfb gave no display number"
export DISPLAY=":$display"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
say "display $DISPLAY"

# The program reads Ostrel.ini from its working folder.
started=$(date +%s%N)
(cd "$root/data" && exec "$program") >"$out/program.log" 2>&1 &
program_pid=$!

# Ready with every database loaded: the banner's done byte. A failure or a
# warning would wait in a message box, which the root screenshot shows.
if ! "$host" -c "use gs; wait-exists 10000; open; wait-byte 4882 1 10000; detach" >"$out/host.log" 2>&1; then
    cat "$out/host.log"
    "$tool" shot root "$out/not_ready.png" || true
    fail "the program did not get ready"
fi
say "ready $(( ($(date +%s%N) - started) / 1000000 )) ms after the program started"
window=$(timeout 10 xdotool search --sync --onlyvisible --name "QN-P-0022" | head -n 1) \
    || fail "no program window"
say "window $window"

# Keys go to the window with the input focus; there is no window manager
# to give it.
timeout 5 xdotool windowfocus --sync "$window" || fail "the window does not take the keyboard focus"
xdotool mousemove --window "$window" 500 300 click 1
"$host" -c "use gs; open; wait-change 2068 3000; expect-rate 2068 17 23 2; detach" >"$out/host.log" 2>&1 \
    || { cat "$out/host.log"; fail "the tick counter does not advance at about 20 per second"; }
grep "rate" "$out/host.log" | sed 's/^/e2e: /'

# ---- ND pages, captain side -------------------------------------------------
# In the starting view the captain ND (picture 420, 1807, 370 x 370, scale
# 0.4625) is at window (448, 210): its rose centre at (633, 395), radius
# 140; the ARC page's centre at (633, 543). nd_map.host puts both NDs in ARC
# at 160 NM near Toulouse, heading 052, with its route streamed (about 3 s);
# then the captain ND shows each mode in turn, each screenshot checked for
# colours that only its page draws. The ROSE VOR and ROSE ILS fields lie
# over the map layout's radio records and position, so those two come last.
"$host" "$root/tests/host/scripts/nd_map.host" >"$out/host.log" 2>&1 \
    || { cat "$out/host.log"; fail "the ND map script did not run"; }
nd_page() {
    local name=$1; shift
    "$host" -c "use gs; open; nd 0 $*; wait 700; detach" >"$out/host.log" 2>&1 \
        || { cat "$out/host.log"; fail "cannot set the captain ND to $name"; }
    "$tool" shot "$window" "$out/nd_$name.png" || fail "no screenshot"
}
# NAME WHAT MIN X Y W H RRGGBB: at least MIN pixels of the colour (within 40
# a channel) in the window rectangle of the page's screenshot.
nd_expect() {
    local name=$1 what=$2 min=$3; shift 3
    local n
    n=$("$tool" count "$out/nd_$name.png" "$@" 40) || fail "cannot read $out/nd_$name.png"
    [ "$n" -ge "$min" ] || fail "the captain ND's $name page shows no $what ($n pixels, $min wanted)"
}
# Colours as RRGGBB. Heading 052 puts the rose label "6" near the top
# (the box 600, 222, 70 x 24, below the approach label) and the magenta
# course mark (course 052) on the top of the rose or the arc.
nd_page arc mode 3
nd_expect arc "course mark on the arc" 20 623 225 20 45 D30ED3
# The route's legs, solid green with the lateral mode on. The leg from MEN
# (window 639, 396) to LSE (627, 212, past the arc's top), read between the
# arc's track diamond and the hold at MEN: a line a pixel wide, 80 high.
nd_expect arc "route leg from MEN to LSE" 50 624 290 20 80 00FF00
nd_page rose_nav mode 4 map-range 40
nd_expect rose_nav "heading labels" 8 600 222 70 24 FFFFFF
nd_expect rose_nav "course mark on the rose" 20 623 225 20 45 D30ED3
# The PLAN page's white circle at its east and west points.
nd_page plan mode 5 map-range 80
nd_expect plan "circle (east)" 4 768 390 10 10 FFFFFF
nd_expect plan "circle (west)" 4 488 390 10 10 FFFFFF
# The course pointers: cyan for the VOR, magenta for the ILS (with the
# glide-slope pointer).
nd_page rose_vor mode 1 vor-range 40 vor-course 70.0 vor-deviation -4.0 vor-deviation-valid 1 vor-to-from 1 \
    vor-frequency 115.8 vor-ident GAI
nd_expect rose_vor "heading labels" 8 600 222 70 24 FFFFFF
nd_expect rose_vor "cyan course pointer" 300 448 210 370 370 82E6FF
nd_page rose_ils mode 2 ils-range 40 ils-course 70.0 localizer-deviation 0.8 localizer-valid 1 ils-valid 1 \
    glide-slope-deviation -0.4 ils-frequency 110.7 ils-ident TBS
nd_expect rose_ils "heading labels" 8 600 222 70 24 FFFFFF
nd_expect rose_ils "magenta course pointer" 500 448 210 370 370 D30ED3
say "ND: ARC, ROSE NAV, PLAN, ROSE VOR and ROSE ILS drawn"

# ---- Route typed into the flight-management library --------------------------
# The program never creates the library: the test host runs it in its own
# process over the program's block (from data/, where it finds the
# databases). The host script fmgs_flight_plan.host puts the captain ND in
# PLAN at 160 NM on Toulouse, lets the library stream its empty plan, then
# types LFBO/LFLL by TOU and GAI on the captain's MCDU (INIT A, F-PLN, LAT
# REV, INSERT, the discontinuity cleared) and gives the library time to
# stream the route; the extra run keeps the library going while the
# screenshots are taken. The ND draws the route in green: more green pixels
# than the same page showed with the library's empty plan.
fmgs_log=$out/fmgs.log
(cd "$root/data" && exec "$host" "$root/tests/host/scripts/fmgs_flight_plan.host" -c "fmgs run 120") \
    >"$fmgs_log" 2>&1 &
fmgs_pid=$!
# The host's output without its colours.
fmgs_output() { sed 's/\x1b\[[0-9;]*m//g' "$fmgs_log"; }
# Waits for a line of the host's output (a fixed string) for up to SECONDS.
fmgs_wait() {
    local text=$1 seconds=$2
    for _ in $(seq $((seconds * 10))); do
        grep -qF "$text" "$fmgs_log" && return 0
        kill -0 "$fmgs_pid" 2>/dev/null || { fmgs_output; fail "the test host with the library ended"; }
        sleep 0.1
    done
    fmgs_output
    fail "the test host with the library did not say \"$text\""
}
fmgs_wait "empty plan streamed" 20
"$tool" shot "$window" "$out/nd_fmgs_empty.png" || fail "no screenshot"
fmgs_wait "flight plan typed" 60
"$tool" shot "$window" "$out/nd_fmgs_route.png" || fail "no screenshot"
# The last screens the script printed: the captain's F-PLN lists the route.
fpln=$(fmgs_output | awk '/MCDU 1 \(side 0\)/ { screen = "" } { screen = screen $0 "\n" } /^fmgs: saved/ { printf "%s", screen; exit }')
for waypoint in LFBO TOU GAI LFLL; do
    grep -q "^| $waypoint " <<<"$fpln" \
        || { echo "$fpln"; fail "the captain's F-PLN does not list $waypoint after the typing (see $fmgs_log)"; }
done
green_before=$("$tool" count "$out/nd_fmgs_empty.png" 448 210 370 370 00FF00 40) \
    || fail "cannot read $out/nd_fmgs_empty.png"
green_after=$("$tool" count "$out/nd_fmgs_route.png" 448 210 370 370 00FF00 40) \
    || fail "cannot read $out/nd_fmgs_route.png"
[ "$green_after" -ge $((green_before + 40)) ] \
    || fail "the captain ND shows no route from the library ($green_after green pixels, $green_before with the empty plan; see $out/nd_fmgs_route.png)"
say "ND: the route typed on the MCDU drawn ($green_before, then $green_after green pixels)"
kill -TERM "$fmgs_pid" 2>/dev/null || true
wait "$fmgs_pid" || true
fmgs_pid=
grep -q "gs: detached" "$fmgs_log" || { cat "$fmgs_log"; fail "the test host with the library did not detach"; }
# The captain ND back on the ROSE ILS page as the ND steps left it (its
# fields lie over the map position written above).
"$host" -c "use gs; open; nd 0 mode 2 map-range 80 ils-range 40 ils-course 70.0 localizer-deviation 0.8 localizer-valid 1 \
ils-valid 1 glide-slope-deviation -0.4 ils-frequency 110.7 ils-ident TBS; detach" >"$out/host.log" 2>&1 \
    || { cat "$out/host.log"; fail "cannot put the captain ND back on ROSE ILS"; }
# -------------------------------------------------------------------------------

# The FCU (picture 976, 1595; output block GS+75036 for the default fit).
# The view starts at scroll (0, 1600) with the picture at window (28, 3);
# dragging the picture 500 pixels to the left brings the panel's left half
# into view, FCU pixel (x, y) then at window (x + 504, y - 2). Clicks reach
# the controls at the mouse point of the last tick, so the pointer rests
# on each control before its button goes down.
fcu=75036
xdotool mousemove --window "$window" 600 300 mousedown 1
xdotool mousemove --window "$window" 100 300
xdotool mouseup 1
# AP1 push button (FCU 240, 110, 40 x 30): output byte 5 while held.
xdotool mousemove --window "$window" 764 123
sleep 0.3
xdotool mousedown 1
"$host" -c "use gs; open; wait-byte $((fcu + 5)) 1 3000; detach" >"$out/host.log" 2>&1 \
    || { cat "$out/host.log"; xdotool mouseup 1; fail "pressing AP1 does not reach the FCU output block"; }
xdotool mouseup 1
"$host" -c "use gs; open; wait-byte $((fcu + 5)) 0 3000; detach" >"$out/host.log" 2>&1 \
    || { cat "$out/host.log"; fail "releasing AP1 does not reach the FCU output block"; }
say "FCU: AP1 pressed and released"
# Heading knob (FCU 145, 100, 48 x 48): a click on its right half turns the
# selected heading (uint16 at byte 20) from 0 to 1.
xdotool mousemove --window "$window" 685 122
sleep 0.3
"$host" -c "use gs; open; expect-short $((fcu + 20)) 0; detach" >"$out/host.log" 2>&1 \
    || { cat "$out/host.log"; fail "the FCU heading is not 0 before the click"; }
xdotool click 1
"$host" -c "use gs; open; wait-byte $((fcu + 20)) 1 3000; expect-short $((fcu + 20)) 1; detach" \
    >"$out/host.log" 2>&1 \
    || { cat "$out/host.log"; fail "turning the heading knob does not reach the FCU output block"; }
say "FCU: heading knob turned to 001"
"$tool" shot "$window" "$out/fcu.png" || fail "no screenshot"

# ---- Glareshield and EFIS control panel, side 0 ---------------------------
# Same view as the FCU steps: picture (x, y) is at window (x - 472, y - 1597).
# Glareshield side 0 at picture (0, 1610), output block GS+75172: the
# side-stick button (540, 120, 50 x 45) writes byte 3 while held.
glare=75172
xdotool mousemove --window "$window" 93 155
sleep 0.3
xdotool mousedown 1
"$host" -c "use gs; open; wait-byte $((glare + 3)) 1 3000; detach" >"$out/host.log" 2>&1 \
    || { cat "$out/host.log"; xdotool mouseup 1; fail "pressing the side-stick button does not reach the glareshield output block"; }
xdotool mouseup 1
"$host" -c "use gs; open; wait-byte $((glare + 3)) 0 3000; detach" >"$out/host.log" 2>&1 \
    || { cat "$out/host.log"; fail "releasing the side-stick button does not reach the glareshield output block"; }
say "glareshield: side-stick button pressed and released"
# EFIS control panel side 0 at picture (641, 1594), output block GS+75100:
# the baro setting (float at byte 8) starts on STD, 1013.25, with " Std" in
# the window text (byte 3); a click on the right half of the hPa knob
# (16, 85, 50 x 50) steps it to 1014 hPa.
efis=75100
"$host" -c "use gs; open; expect-int $((efis + 8)) 1149063168; expect-text $((efis + 3)) \" Std\"; detach" \
    >"$out/host.log" 2>&1 \
    || { cat "$out/host.log"; fail "the EFIS control panel does not start on STD"; }
xdotool mousemove --window "$window" 223 107
sleep 0.3
xdotool click 1
"$host" -c "use gs; open; wait-int $((efis + 8)) 1149075456 3000; wait-text $((efis + 3)) \"1014\" 3000; detach" \
    >"$out/host.log" 2>&1 \
    || { cat "$out/host.log"; fail "turning the baro knob does not reach the EFIS control output block"; }
say "EFIS control: baro knob turned from STD to 1014 hPa"
"$tool" shot "$window" "$out/efis.png" || fail "no screenshot"
# ---------------------------------------------------------------------------

# ---- E/WD message area -------------------------------------------------------
# Same view: the upper ECAM (picture 1107, 1807, 370 x 370) is at window
# (635, 210). The memo script powers it and fills both message blocks; the
# message area is its lower 30 %, from window y 469. Only a drawn area gives
# its white separators (6 pixels wide: the horizontal at y 469, the
# vertical at x 875), the green overflow arrow at the vertical's foot, and
# the red, amber and magenta first-word underlines of the left column's
# first and fourth lines and the right column's second line.
"$host" "$root/tests/host/scripts/ewd_memo.host" >"$out/host.log" 2>&1 \
    || { cat "$out/host.log"; fail "the E/WD memo script failed"; }
sleep 1
"$tool" shot "$window" "$out/ewd.png" || fail "no screenshot"
# COLOUR in the box X Y W H of the E/WD screenshot (any one pixel).
ewd_has() {
    [ "$(convert "$out/ewd.png" -crop "${4}x${5}+$2+$3" +repage -fill black +opaque "#$1" \
        -fill white -opaque "#$1" -format "%[fx:maxima]" info:)" = 1 ]
}
ewd_check() {
    ewd_has "$@" || fail "the E/WD message area shows no #$1 in ${4}x${5} at ($2, $3) (see $out/ewd.png)"
}
ewd_check FFFFFF 660 467 40 5      # horizontal separator
ewd_check FFFFFF 873 500 5 40      # vertical separator
ewd_check 00FF00 870 555 10 10     # overflow arrow
ewd_check FF0000 637 470 100 25    # "ENG 1 FIRE" underline
ewd_check FB8D2D 637 510 100 25    # "HYD G SYS LO PR" underline
ewd_check D30ED3 880 480 100 25    # "T.O INHIBIT" underline
say "E/WD: message area drawn from the memo script"
# The running program sets no aircraft fit, so its E/WD draws the A320-family
# engine display above the message area. N1 engines (type 5) running with
# the slats out: only a drawn display gives the white scale, marks and value
# box of engine 1's N1 dial (its box at window 642, 228, 74 x 74), the red
# band of its EGT dial below, the grey wing body of the flap item (15 x 7 at
# 929, 382) and its cyan "FLAP" label (centred on 936, 357).
"$host" -c "use gs; open; ewd update 1 power 0x3F engine-type 5 limit-status 0 mode-text CLB thrust-limit 89.6 \
flap-position 12 flap 0 slat 18 flap-target 0 slat-target 18; \
ewd-engine 1 n1 86.0 n2 93.0 egt 640 egt-amber 750 egt-red 800 fuel-flow 2700; \
ewd-engine 2 n1 85.8 n2 92.8 egt 636 egt-amber 750 egt-red 800 fuel-flow 2690; wait 700; detach" \
    >"$out/host.log" 2>&1 || { cat "$out/host.log"; fail "cannot set the A320-family engine record"; }
"$tool" shot "$window" "$out/ewd_a320.png" || fail "no screenshot"
ewd_a320_expect() {
    local what=$1 min=$2; shift 2
    local n
    n=$("$tool" count "$out/ewd_a320.png" "$@" 40) || fail "cannot read $out/ewd_a320.png"
    [ "$n" -ge "$min" ] || fail "the E/WD shows no $what of the A320-family engine display ($n pixels, $min wanted)"
}
ewd_a320_expect "N1 dial of engine 1" 100 642 228 74 74 FFFFFF
ewd_a320_expect "red EGT band of engine 1" 20 640 300 80 70 FF0000
ewd_a320_expect "grey wing" 40 925 378 24 14 6E6E6E
ewd_a320_expect "cyan FLAP label" 5 916 350 40 16 82E6FF
say "E/WD: the A320-family engine display drawn"
# ---- end of E/WD message area --------------------------------------------------

"$tool" shot "$window" "$out/before_scroll.png" || fail "no screenshot"
xdotool keydown Right; sleep 0.5; xdotool keyup Right
xdotool keydown Down; sleep 0.5; xdotool keyup Down
sleep 0.3
"$tool" shot "$window" "$out/ostrel_e2e.png" || fail "no screenshot"
cmp -s "$out/before_scroll.png" "$out/ostrel_e2e.png" && fail "the arrow keys did not scroll the picture"
say "scrolled; screenshot $out/ostrel_e2e.png"
# A tap (xdotool holds a key 12 ms, less than a frame) scrolls one step.
xdotool key Left
sleep 0.3
"$tool" shot "$window" "$out/after_tap.png" || fail "no screenshot"
cmp -s "$out/ostrel_e2e.png" "$out/after_tap.png" && fail "a tap of the left arrow did not scroll the picture"
say "a left-arrow tap scrolled"

# ---- Clock and landing-gear panels ------------------------------------------
# Two drags put the view at a known place: first against the top-left limit
# of the scroll (0, 1600), then 700 right and 300 down to (700, 1900), where
# picture point (x, y) is at window (x - 672, y - 1897). Both drags start
# and end clear of any control.
for _ in 1 2; do
    xdotool mousemove --window "$window" 100 60 mousedown 1
    xdotool mousemove --window "$window" 1000 560
    xdotool mouseup 1
done
xdotool mousemove --window "$window" 950 500 mousedown 1
xdotool mousemove --window "$window" 250 200
xdotool mouseup 1
clock=75188
gear=75020
gear_in=74400
# Clock DMC knob (picture 835, 2047, 60 x 60): position 1 is its top-right
# cell; the knob's position is clock output byte 12.
"$host" -c "use gs; open; expect-byte $((clock + 12)) 0; detach" >"$out/host.log" 2>&1 \
    || { cat "$out/host.log"; fail "the clock DMC knob is not at 0 before the click"; }
xdotool mousemove --window "$window" 213 160
sleep 0.3
xdotool click 1
"$host" -c "use gs; open; wait-byte $((clock + 12)) 1 3000; detach" >"$out/host.log" 2>&1 \
    || { cat "$out/host.log"; fail "a click on the clock DMC knob does not reach the clock output block"; }
say "clock: DMC knob set to position 1"
# Gear lever (picture 1544, 2119, 70 x 150): its top half puts it up, its
# bottom half down; output byte 14 says up, 15 down.
"$host" -c "use gs; open; expect-byte $((gear + 14)) 0; expect-byte $((gear + 15)) 1; detach" \
    >"$out/host.log" 2>&1 || { cat "$out/host.log"; fail "the gear lever is not down after start-up"; }
xdotool mousemove --window "$window" 892 243
sleep 0.3
xdotool click 1
"$host" -c "use gs; open; wait-byte $((gear + 14)) 1 3000; expect-byte $((gear + 15)) 0; expect-byte $((gear + 3)) 1; detach" \
    >"$out/host.log" 2>&1 || { cat "$out/host.log"; fail "the gear lever does not go up"; }
# The host's hold (input byte 3) puts it down and keeps it there.
"$host" -c "use gs; open; byte $((gear_in + 3)) 1; wait-byte $((gear + 14)) 0 3000; detach" >"$out/host.log" 2>&1 \
    || { cat "$out/host.log"; fail "the host's hold does not put the gear lever down"; }
xdotool click 1
"$host" -c "use gs; open; wait 500; expect-byte $((gear + 14)) 0; expect-byte $((gear + 3)) 0; byte $((gear_in + 3)) 0; detach" \
    >"$out/host.log" 2>&1 || { cat "$out/host.log"; fail "the held gear lever takes a click"; }
xdotool mousemove --window "$window" 892 343
sleep 0.3
xdotool click 1
"$host" -c "use gs; open; wait-byte $((gear + 15)) 1 3000; expect-byte $((gear + 14)) 0; detach" >"$out/host.log" 2>&1 \
    || { cat "$out/host.log"; fail "the gear lever does not go down"; }
say "gear: lever up, held down by the host, down again"
"$tool" shot "$window" "$out/clock_gear.png" || fail "no screenshot"
# ---- end of clock and landing-gear panels ------------------------------------

# ---- System display -----------------------------------------------------------
# Same view: the lower ECAM (picture 1107, 2197, 370 x 370) is at window
# (435, 300); a page's design point at p % of its 800-unit square lies
# int(p x 3.7) pixels from that corner. With the upper ECAM powered (E/WD
# record byte 14) the lower unit shows the SD. Each page is checked by
# pixels that page draws, which a page number without a page leaves black.
"$host" -c "use gs; open; byte $((67556 + 14)) 0x30; byte $((67556 + 12)) 1; sd power 0x30 update 1; \
sd sat -43.0 tat -18.0 gross-weight 182400.0 cg 28.6 hours 14 minutes 32; detach" >"$out/host.log" 2>&1 \
    || { cat "$out/host.log"; fail "cannot power the ECAM"; }
# PAGE X Y W H RRGGBB: pixels of the colour (within 60 a channel) in the
# window rectangle of the page's screenshot.
sd_count() { "$tool" count "$out/sd_$1.png" "$2" "$3" "$4" "$5" "$6" 60 || fail "cannot read $out/sd_$1.png"; }
# APU duct: a white line at 35 % from 3 % to 97 %, read from 10 % to 90 %.
apu_duct() { sd_count "$1" 472 427 296 5 FFFFFF; }
# ENGINE oil quantity, engine 1: the white ring of the half dial at
# (15 %, 20 %), 20 % wide.
engine_oil_dial() { sd_count "$1" 490 374 74 38 FFFFFF; }
# STATUS: the white column separator, 570 units across, from 100 to 700 down.
status_separator() { sd_count "$1" 695 360 7 240 FFFFFF; }
sd_show() {
    "$host" -c "use gs; open; sd-data clear; $2 sd page $1; wait 1000; detach" >"$out/host.log" 2>&1 \
        || { cat "$out/host.log"; fail "cannot select SD page $1"; }
    "$tool" shot "$window" "$out/sd_$3.png" || fail "no screenshot"
}
sd_show 40 "" none
[ "$(apu_duct none)" -lt 5 ] && [ "$(engine_oil_dial none)" -lt 5 ] && [ "$(status_separator none)" -lt 5 ] \
    || fail "page 40 (no page) draws page pixels: $(apu_duct none) $(engine_oil_dial none) $(status_separator none)"
sd_show 6 "sd-data engine n2-1 68.2 oil-quantity-1 18.5 oil-quantity-2 17.0 oil-pressure-1 4.1 nacelle-temperature-1 95.0;" engine
n=$(engine_oil_dial engine)
[ "$n" -ge 60 ] || fail "the ENGINE page's oil quantity dial is not drawn ($n white pixels)"
say "SD: ENGINE page, oil quantity dial ($n white pixels)"
sd_show 13 "sd-data apu n1 99.5 egt 420.0 egt-limit 1040.0 gen-active 1 gen-switched-on 1 gen-on-line 1;" apu
n=$(apu_duct apu)
[ "$n" -ge 250 ] || fail "the APU page's duct is not drawn ($n white pixels)"
say "SD: APU page, bleed duct ($n white pixels)"
sd_show 19 "sd-data status selector 0 inop-count 2 inop-1 G+Y-HYD inop-1-shown 1 inop-2 NWS inop-2-shown 1;" status
n=$(status_separator status)
[ "$n" -ge 200 ] || fail "the STATUS page's column separator is not drawn ($n white pixels)"
say "SD: STATUS page, column separator ($n white pixels)"

# HYD, green system pressurised: the left GREEN column's line, pump and
# valve, 15 % wide at 5 %, read from 20 % to 85 %.
hyd_green_column() { sd_count "$1" 453 374 55 240 00FF00; }
sd_show 11 "sd-data hyd green-pressurised 1 green-engine-pump-on 1 green-fire-valve-open 1 green-pump-line-normal 1 \
green-supply-line-normal 1 green-reservoir-line-normal 1 green-reservoir-air-normal 1 green-level 70.0;" hyd
n=$(hyd_green_column hyd)
[ "$n" -ge 150 ] && [ "$(hyd_green_column none)" -lt 5 ] \
    || fail "the HYD page's green column is not drawn ($n green pixels, $(hyd_green_column none) without a page)"
say "SD: HYD page, green column ($n green pixels)"

# A320-family DOORS/OXY (page 25): the fuselage's left side, a thick white
# line at 320 units across, read from 27 % to 68 % down.
a320_fuselage_side() { sd_count "$1" 575 410 15 150 FFFFFF; }
sd_show 25 "sd-data a320-doors aircraft-type 11;" a320_doors
n=$(a320_fuselage_side a320_doors)
[ "$n" -ge 150 ] && [ "$(a320_fuselage_side none)" -lt 5 ] \
    || fail "the A320 DOORS/OXY page's fuselage is not drawn ($n white pixels, $(a320_fuselage_side none) without a page)"
say "SD: A320 DOORS/OXY page, fuselage side ($n white pixels)"
# ---- end of system display ------------------------------------------------------

# ---- Data screen -----------------------------------------------------------
# Its panel (picture 806, 2190) has four arrow buttons at panel y 330; the
# display writes its 20 x 24 text page at GS+103498 (counter at GS+103978,
# page number at GS+103980), read back here through the host. A drag up
# and to the right clamps the view at scroll (0, 2025): picture (x, y) is
# then at window (x + 28, y - 2022).
page=103498
xdotool mousemove --window "$window" 40 570 mousedown 1
xdotool mousemove --window "$window" 1050 20
xdotool mouseup 1
# In view, the display draws in turn: the take-off data page (page 1).
"$host" -c "use gs; open; wait-text $page \"   T/O data : \" 3000; expect-short 103980 1; \
expect-text $((page + 17 * 24)) \"POF:ECAM [0]...UNKNOWN \"; detach" >"$out/host.log" 2>&1 \
    || { cat "$out/host.log"; fail "the data screen does not show its take-off page"; }
# Arrow at picture (x, 2520), 40 x 28: one click (press and release in the
# same frame), then the page it gives. The press stays in its byte until a
# paint has shown it, so the single click pages.
data_screen_press() {
    xdotool mousemove --window "$window" $(($1 + 20 + 28)) $((2520 + 14 - 2022))
    sleep 0.3
    xdotool click 1
    "$host" -c "use gs; open; wait-text $page \"$2\" 1500; expect-short $3 $4; detach" >"$out/host.log" 2>&1 \
        || { cat "$out/host.log"; fail "one click on the data screen's $5 arrow does not page"; }
    sleep 0.3
}
data_screen_press 956 "         BEFORE START " 103980 2 right
data_screen_press 906 "   T/O data : " 103980 1 left
data_screen_press 1006 "1" 103978 1 up
data_screen_press 846 "   T/O data : " 103978 0 down
say "data screen: paged right and left, sub-page up and down"
sleep 0.5
"$tool" shot "$window" "$out/data_screen.png" || fail "no screenshot"
# ---- end of data screen ------------------------------------------------------

"$tool" close "$window" || fail "cannot send the close request"
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not close"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
"$host" -c "use gs; expect-exists no; use ts; expect-exists no" >"$out/host.log" 2>&1 \
    || { cat "$out/host.log"; fail "a shared block is left after the close"; }
say "closed; both blocks gone"
say "1 passed, 0 failed"
