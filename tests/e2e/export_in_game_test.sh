# Sharing while watching, as a player does it: V saves the whole game as an MP4 and G the last
# seconds as a GIF into the videos folder that XDG_CONFIG_HOME's user-dirs.dirs names (made by
# the game); a bar shows while it works, then a notice names the file, which ffprobe reads; a
# second V writes "-2" beside the first; Escape on the bar, or closing the window, stops it and
# leaves nothing. Where the videos folder cannot be made, the file goes beside morli.cfg.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
golden="$(cd "$(dirname "$0")/../game/golden" && pwd)"
home="$E2E_DIR/home"
mkdir -p "$home" "$E2E_DIR/config"
stem=morli-fortress-blind-112 # the surface, the game type and the score (no end date recorded)

# Blind on the Fortress, about 12 s: no surface drawn, so the bar and the notice stand out.
watch_with_videos_in() { # the user-dirs.dirs line's value
  printf 'XDG_DESKTOP_DIR="$HOME/Desktop"\nXDG_VIDEOS_DIR="%s"\n' "$1" >"$E2E_DIR/config/user-dirs.dirs"
  morli_start HOME="$home" XDG_CONFIG_HOME="$E2E_DIR/config" --play-replay "$golden/blind-fortress.replay"
  morli_wait_window
  wait_count watching worm 20 1000000 >/dev/null
}
# The command line's arguments go after the environment: morli_start runs "env ARGS... morli".
morli_start() {
  local envs=()
  while [ $# -gt 0 ] && [[ $1 == *=* ]]; do envs+=("$1"); shift; done
  (cd "$E2E_DIR" && exec env "${envs[@]}" "$MORLI_BIN" "$@" >"$E2E_DIR/stdout.txt" 2>"$E2E_DIR/stderr.txt") &
  MORLI_PID=$!
  MORLI_STATUS=""
}

# The bar's frame: 400 pixels of text colour across the row under the middle of the screen.
wait_bar() { wait_count "$1" text 400 800 241 242; }
# The notice: its three lines and "Ok" over the game (four lines of watching: the replay's line,
# its bar, "Next:" and the score lines; "End of replay" once it got there), and no bar.
wait_notice() {
  local shot i
  for i in $(seq 1 120); do
    shot="$(screenshot "$1")"
    if [ "$(screens "$shot" bands)" -ge 8 ] && [ "$(screens "$shot" count text 241 242)" -lt 400 ]; then
      return 0
    fi
    morli_running || e2e_fail "the game ended while waiting for $1"
    sleep 0.5
  done
  e2e_fail "$1: no notice within 60 s"
}

probe() { # file stream entry
  ffprobe -v error -count_frames -select_streams "$2" -show_entries "stream=$3" \
    -of default=noprint_wrappers=1:nokey=1 "$1"
}

clips="$home/Clips"
watch_with_videos_in '$HOME/Clips'
press v
wait_bar video_bar >/dev/null
wait_notice video_notice
[ -f "$clips/$stem.mp4" ] || e2e_fail "no $stem.mp4 in the videos folder: $(ls -A "$clips" 2>&1)"
expect_eq "$(probe "$clips/$stem.mp4" v:0 codec_name)" h264 "the video's codec"
expect_eq "$(probe "$clips/$stem.mp4" a:0 codec_name)" aac "the sound's codec"
expect_eq "$(probe "$clips/$stem.mp4" v:0 width)" 1280 "the video's width (scale 2)"
# The whole game at 60 a second, and the 2 s hold.
play_time="$(env -u DISPLAY "$MORLI_BIN" --replay-info "$golden/blind-fortress.replay" |
  sed -n 's/^  play time: \([0-9.]*\) s$/\1/p')"
frames="$(awk -v t="$play_time" 'BEGIN { f = t * 60; n = int(f); if (n < f) n++; print n + 120 }')"
expect_eq "$(probe "$clips/$stem.mp4" v:0 nb_read_frames)" "$frames" "the video's frames"
press Return

press g
wait_notice gif_notice
[ -f "$clips/$stem.gif" ] || e2e_fail "no $stem.gif in the videos folder: $(ls -A "$clips")"
# The seconds watched so far, at most 10, at 25 frames a second.
gif_frames="$(probe "$clips/$stem.gif" v:0 nb_read_frames)"
[ "$gif_frames" -ge 1 ] && [ "$gif_frames" -le 250 ] || e2e_fail "the GIF has $gif_frames frames"
press Return

# Stopped on its bar: nothing written, and watching goes on.
press v
wait_bar stopped_bar >/dev/null
press Escape
sleep 1
morli_running || e2e_fail "Escape on the bar ended watching"
expect_eq "$(LC_ALL=C ls -A "$clips" | tr '\n' ' ')" "$stem.gif $stem.mp4 " "the videos folder after a stop"

press v
wait_notice second_notice
[ -f "$clips/$stem-2.mp4" ] || e2e_fail "the second MP4 is not $stem-2.mp4: $(ls -A "$clips")"
cmp -s "$clips/$stem.mp4" "$clips/$stem-2.mp4" || e2e_fail "the same game saved twice differs"
press Return

# The window closed while it works: the export stops, nothing is left, and the program ends as
# a close request while watching ends it.
press v
wait_bar closed_bar >/dev/null
"$E2E_PYTHON" "$(dirname "$0")/close_request.py" "$(morli_window_id)" || e2e_fail "the close request was not sent"
morli_wait_exit 20
expect_status 0
expect_eq "$(LC_ALL=C ls -A "$clips" | tr '\n' ' ')" "$stem-2.mp4 $stem.gif $stem.mp4 " "the videos folder after a close"

# A videos folder that cannot be made: beside morli.cfg, in the game's folder.
watch_with_videos_in /proc/no/Clips
press g
wait_notice beside_notice
[ -f "$E2E_DIR/$stem.gif" ] || e2e_fail "no $stem.gif beside morli.cfg: $(ls -A "$E2E_DIR")"
press Return Escape
morli_wait_exit 20
expect_status 0
e2e_pass
