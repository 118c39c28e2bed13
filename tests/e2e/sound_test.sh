# The game's sounds as ALSA hears them: the library's ALSA driver plays into a file through the
# test's own ALSA configuration. The menu ticks on Down, a crash holds the death burst, "Sound:
# Off" writes silence, and with no sound device at all the game plays silently and quits with 0.
# Runs alone: sound lengths are judged as the game plays them in real time.
# labels: timing
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
audio="$E2E_DIR/audio.raw"
alsa_file_device="$E2E_DIR/asound-file.conf"
alsa_no_device="$E2E_DIR/asound-none.conf"
written() { "$E2E_PYTHON" "$(dirname "$0")/written_audio.py" "$@"; }
size_of() { stat -c %s "$audio" 2>/dev/null || echo 0; }

# The default device: a file of 16-bit mono samples at 22050 Hz, played into nothing. The
# configuration replaces ALSA's own, so it names no card and needs no sound hardware.
cat >"$alsa_file_device" <<CONF
pcm.!default {
  type plug
  slave {
    pcm { type file slave.pcm { type null } file "$audio" format "raw" }
    format S16_LE
    rate 22050
    channels 1
  }
}
CONF
# No device at all: the default names a card that does not exist.
echo 'pcm.!default { type hw card 31 }' >"$alsa_no_device"

# A Sphere table whose places all beat the recorded game's 110 points, so that it ends with the
# game-over notice.
for p in 0 1 2 3 4 5 6 7 8 9; do
  printf 'name%d = Best\nscore%d = 1000\nplaytime%d = 60\ntime%d = 1000000000\n' $p $p $p $p
done | sed '1i [sphere]' >"$E2E_DIR/morli.cfg"

# --- Normal: silence on the menu until Down ticks.
morli_start ALSA_CONFIG_PATH="$alsa_file_device" MORLI_TEST_STEERING="$CRASH_GAME"
morli_wait_window
wait_lines menu 9 >/dev/null
sleep 0.5
[ -s "$audio" ] || e2e_fail "the game opened no sound device (no $audio)"
expect_eq "$(written loud "$audio")" 0 "silence while the menu waits"
before="$(size_of)"
press Down # to "Surface: "
sleep 0.5
ticked="$(written loud "$audio" "$before")"
expect_ge "$ticked" 100 "the tick after Down"
[ "$(written longest "$audio")" \< "0.050" ] || e2e_fail "the tick is longer than a tick"

# The recorded game played until the worm crashes; the burst tells. Up first to "New game".
burst_since() { awk -v b="$(written longest "$audio" "$1")" 'BEGIN { exit !(b >= 0.7) }'; }
press Up
from="$(size_of)"
crash_recorded
sleep 1.5 # a burst that began just now ends the game by itself
burst_since "$from" || e2e_fail "no burst in the crash"
burst="$(written longest "$audio" "$from")"
e2e_log "the longest sound lasts $burst s"
awk -v b="$burst" 'BEGIN { exit !(b <= 1.2) }' || e2e_fail "a sound of $burst s is longer than the burst"
# The game ends with the sparks; no place in the full table for 110 points: the notice.
wait_count notice bright 20 1000000 0 440 >/dev/null
press Escape
wait_lines_at_least menu 9 >/dev/null # the menu over the game's last frame
press Escape
morli_wait_exit 30
expect_status 0
expect_file_contains "$E2E_DIR/morli.cfg" "sound = 2"

# A short game through the menus with the ALSA configuration given: Down and Up tick, "New game"
# clicks, the worm turns for 3 s, Escape pauses and "Quit" with "Yes" ends the game, with exit
# status 0.
short_game() {
  morli_start ALSA_CONFIG_PATH="$1"
  morli_wait_window
  wait_lines menu 9 >/dev/null
  press Down Down Up Up Return
  wait_count playing green 500 1000000 >/dev/null
  morli_keydown Left
  sleep 3
  morli_keyup Left
  morli_key Escape
  wait_lines_at_least paused 9 >/dev/null
  press Up Return # "Quit"
  wait_question abandon >/dev/null
  press Down Return # "Yes", abandon the paused game
  morli_wait_exit 30
  expect_status 0
}

# --- Off: the same steps are silent.
rm -f "$audio"
sed -i 's/^sound = 2/sound = 0/' "$E2E_DIR/morli.cfg"
short_game "$alsa_file_device"
[ -s "$audio" ] || e2e_fail "nothing written at all: without the device, silence would prove nothing"
expect_eq "$(written loud "$audio")" 0 "silence at Off"
expect_file_contains "$E2E_DIR/morli.cfg" "sound = 0"

# --- No sound device: the game starts, plays and quits as ever, silently and without a word.
rm -f "$audio"
sed -i 's/^sound = 0/sound = 3/' "$E2E_DIR/morli.cfg"
short_game "$alsa_no_device"
[ -e "$audio" ] && e2e_fail "a file was written without the file device"
[ -z "$(xdotool search --class Xmessage 2>/dev/null)" ] || e2e_fail "a message box opened"
[ -s "$E2E_DIR/stderr.txt" ] && e2e_fail "the game said something: $(head -c 300 "$E2E_DIR/stderr.txt")"
e2e_pass
