# The launcher's bash completion: sourced, it completes morli; the first word offers exactly the
# options the launcher's --help lists; the recording options offer .replay files and folders (one
# for --play-replay and --race-replay, any number for --check-replay and --replay-info), nothing else; options that
# stand alone take nothing after them. No display needed.
# Usage: bash completion_test.sh <path-to-morli> <path-to-morli.dat> (as ctest calls it).
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
completion="$root/packaging/morli.bash-completion"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
check_eq() { [ "$2" = "$3" ] || fail "$1: expected [$3], got [$2]"; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A folder of recordings as a player has them: recordings, another file, folders.
recordings="$work/recordings"
mkdir -p "$recordings/tables" "$recordings/old games"
cp "$root"/tests/game/golden/*.replay "$recordings/"
touch "$recordings/todo.txt" "$recordings/traditional notes.txt" "$recordings/old games/a.replay"

# complete WORD...: what bash offers for the last word of the command line, one a line, sorted;
# run in the folder of recordings, in a fresh shell that only sourced the completion file.
complete_line() {
  (cd "$recordings" && bash --norc --noprofile -c '
    source "$1"
    shift
    # Outside of a real completion compopt fails; what it was asked is kept instead.
    compopt() { echo "compopt $*" >>"$OPTS"; }
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    _morli
    printf "%s\n" "${COMPREPLY[@]}"' complete "$completion" "$@") | sort
}
export OPTS="$work/compopt.txt"

check_eq "complete -p" "$(bash --norc -c 'source "$1"; complete -p morli' x "$completion")" \
  "complete -F _morli morli"

# The options are those the launcher's --help lists (the usage text it shares with the game
# program), all of them and only those.
listed="$(sed -n 's/^  \(--[a-z-]*\).*/\1/p' "$root/packaging/usage.txt" | sort)"
[ -n "$listed" ] || fail "no options in the launcher's usage text"
check_eq "morli <Tab>" "$(complete_line morli "")" "$listed"
check_eq "morli --c<Tab>" "$(complete_line morli --c)" "--check-replay"

: >"$OPTS"
check_eq "morli --check-replay t<Tab>" "$(complete_line morli --check-replay t)" \
  "$(printf '%s\n' tables traditional-klein.replay traditional-moebius-edge.replay \
       traditional-sphere-crash.replay traditional-sphere-outlives.replay)"
grep -qx 'compopt -o filenames' "$OPTS" || fail "recordings are not completed as file names"
check_eq "morli --check-replay a.replay o<Tab>" "$(complete_line morli --check-replay a.replay o)" \
  "old games"
check_eq "morli --check-replay 'old games/'<Tab>" \
  "$(complete_line morli --check-replay "old games/")" "old games/a.replay"
check_eq "morli --replay-info a.replay h<Tab>" "$(complete_line morli --replay-info a.replay h)" \
  "$(printf '%s\n' hunt-peanut-catch.replay hunt-thicktorus.replay)"
check_eq "morli --play-replay h<Tab>" "$(complete_line morli --play-replay h)" \
  "$(printf '%s\n' hunt-peanut-catch.replay hunt-thicktorus.replay)"
check_eq "morli --race-replay h<Tab>" "$(complete_line morli --race-replay h)" \
  "$(printf '%s\n' hunt-peanut-catch.replay hunt-thicktorus.replay)"
# One recording only for --play-replay and --race-replay; nothing after an option that stands
# alone, nor after an unknown word.
check_eq "morli --play-replay a.replay <Tab>" "$(complete_line morli --play-replay a.replay "")" ""
check_eq "morli --race-replay a.replay <Tab>" "$(complete_line morli --race-replay a.replay "")" ""
check_eq "morli --help <Tab>" "$(complete_line morli --help "")" ""
check_eq "morli --version t<Tab>" "$(complete_line morli --version t)" ""
check_eq "morli nonsense t<Tab>" "$(complete_line morli nonsense t)" ""

# --export-replay: a recording, then the file to write (videos and GIFs, and folders), then the
# options; --scale offers its four values, a time is not guessed.
touch "$recordings/tables/old.mp4" "$recordings/shown.gif" "$recordings/shown.png"
check_eq "morli --export-replay h<Tab>" "$(complete_line morli --export-replay h)" \
  "$(printf '%s\n' hunt-peanut-catch.replay hunt-thicktorus.replay)"
check_eq "morli --export-replay a.replay s<Tab>" "$(complete_line morli --export-replay a.replay s)" \
  "shown.gif"
check_eq "morli --export-replay a.replay tables/<Tab>" \
  "$(complete_line morli --export-replay a.replay tables/)" "tables/old.mp4"
check_eq "morli --export-replay --scale 2 a.replay b.gif <Tab>" \
  "$(complete_line morli --export-replay --scale 2 a.replay b.gif "")" \
  "$(printf '%s\n' --from --no-sound --scale --to)"
check_eq "morli --export-replay a.replay --s<Tab>" "$(complete_line morli --export-replay a.replay --s)" \
  "--scale"
check_eq "morli --export-replay a.replay b.gif --scale <Tab>" \
  "$(complete_line morli --export-replay a.replay b.gif --scale "")" "$(printf '%s\n' 1 2 3 4)"
check_eq "morli --export-replay a.replay b.gif --from <Tab>" \
  "$(complete_line morli --export-replay a.replay b.gif --from "")" ""

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "PASS"
