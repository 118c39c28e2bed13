#!/usr/bin/env bash
# Installs Morli into a throw-away prefix and checks the launcher with a stand-in program:
# per-player folder, data file copy and refresh, working directory, exit code, --help, --version
# and refused arguments, safe quoting of odd paths, and the desktop entry's Exec line and name.
# Usage: bash launcher_test.sh <path-to-morli> <path-to-morli.dat> (as ctest calls it).
# labels: quick
set -uo pipefail

build_dir=$(cd "$(dirname "$1")" && pwd)
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
check_eq() { [ "$2" = "$3" ] || fail "$1: expected [$3], got [$2]"; }
# The version, from the one place that sets it.
version=$(sed -n 's/^project(morli VERSION \([0-9.]*\) .*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ -n "$version" ] || { echo "FAIL: no version in CMakeLists.txt" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Spaces, a dollar sign and quotes in the prefix: the launcher and the desktop entry must not
# split or expand any of them.
prefix="$work/pre fix \$HOME 'q' \"dq\""
if ! cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
fi

launcher="$prefix/bin/morli"
[ -x "$launcher" ] || { echo "FAIL: no executable launcher at $launcher" >&2; exit 1; }
# Neither the launcher nor the bash completion, share/bash-completion/completions/morli.
program=$(find "$prefix" -type f -name morli ! -path "$prefix/bin/*" ! -path "$prefix/share/*" | head -n 1)
[ -n "$program" ] || { echo "FAIL: the program is not installed" >&2; exit 1; }
installed_data=$(find "$prefix" -type f -name morli.dat | head -n 1)
[ -n "$installed_data" ] || { echo "FAIL: morli.dat is not installed" >&2; exit 1; }
cmp -s "$installed_data" "$2" || fail "installed morli.dat differs from the built one"

# Stand-in for the game: reports where it runs, what it got, and leaves a settings file as the
# game would; exits with a code the launcher must hand back.
cat >"$program" <<'STUB'
#!/bin/sh
report=$MORLI_STUB_REPORT
pwd >"$report"
echo "$#" >>"$report"
if [ -f morli.dat ]; then echo data >>"$report"; else echo nodata >>"$report"; fi
for arg in "$@"; do echo "arg: $arg" >>"$report"; done
echo "[game]" >morli.cfg
exit 7
STUB
chmod +x "$program"
export MORLI_STUB_REPORT="$work/report"

run_launcher() { # cwd, then the environment assignments for env, then "--", then arguments
  local cwd=$1; shift
  local envs=()
  while [ "$1" != "--" ]; do envs+=("$1"); shift; done
  shift
  rm -f "$MORLI_STUB_REPORT"
  (cd "$cwd" && env "${envs[@]}" "$launcher" "$@") >"$work/out" 2>"$work/err"
}

# 1. XDG_DATA_HOME with a space, started from an unrelated folder.
data_home="$work/data home"
elsewhere="$work/somewhere else"
mkdir -p "$elsewhere"
run_launcher "$elsewhere" "XDG_DATA_HOME=$data_home" --
check_eq "exit code handed back" "$?" 7
folder="$data_home/morli"
check_eq "working directory" "$(sed -n 1p "$MORLI_STUB_REPORT" 2>/dev/null)" "$folder"
check_eq "arguments passed on" "$(sed -n 2p "$MORLI_STUB_REPORT" 2>/dev/null)" 0
check_eq "data file beside the game" "$(sed -n 3p "$MORLI_STUB_REPORT" 2>/dev/null)" data
cmp -s "$installed_data" "$folder/morli.dat" || fail "the per-player data file is not the installed one"
installed_show="$(dirname "$installed_data")/attract.replay"
[ -f "$installed_show" ] || fail "the menu's recorded game is not installed beside morli.dat"
cmp -s "$installed_show" "$folder/attract.replay" \
  || fail "the menu's recorded game is not copied into the per-player folder"
[ -f "$folder/morli.cfg" ] || fail "morli.cfg not in the per-player folder"
[ ! -e "$elsewhere/morli.cfg" ] || fail "morli.cfg written to the folder the launcher was started from"

# 2. An unchanged data file is left alone; a changed installation is copied again.
before=$(stat -c %i "$folder/morli.dat")
run_launcher "$elsewhere" "XDG_DATA_HOME=$data_home" --
check_eq "second run exit code" "$?" 7
check_eq "unchanged data file kept" "$(stat -c %i "$folder/morli.dat")" "$before"
echo "a newer data file" >"$installed_data"
run_launcher "$elsewhere" "XDG_DATA_HOME=$data_home" --
cmp -s "$installed_data" "$folder/morli.dat" || fail "a changed installed data file is not copied again"
[ -f "$folder/morli.cfg" ] || fail "morli.cfg lost on a later run"
check_eq "no temporary files left" "$(find "$folder" -name '.morli.dat.*' | wc -l)" 0

# 3. Without XDG_DATA_HOME, or with a relative one (invalid by the XDG rules), HOME decides.
home="$work/the home"
mkdir -p "$home"
run_launcher "$elsewhere" -u XDG_DATA_HOME "HOME=$home" --
check_eq "default folder" "$(sed -n 1p "$MORLI_STUB_REPORT" 2>/dev/null)" "$home/.local/share/morli"
run_launcher "$elsewhere" "XDG_DATA_HOME=relative/place" "HOME=$home" --
check_eq "relative XDG_DATA_HOME ignored" "$(sed -n 1p "$MORLI_STUB_REPORT" 2>/dev/null)" "$home/.local/share/morli"
[ ! -e "$elsewhere/relative" ] || fail "a relative XDG_DATA_HOME created a folder"
run_launcher "$elsewhere" -u XDG_DATA_HOME -u HOME --
rc=$?
[ "$rc" -ne 0 ] && [ "$rc" -ne 7 ] || fail "no folder for the player, yet the launcher returned $rc"
[ ! -e "$MORLI_STUB_REPORT" ] || fail "the game started with neither XDG_DATA_HOME nor HOME"
grep -q "HOME" "$work/err" || fail "the missing folder is not explained"

# 4. Started through a symbolic link in another folder, as a player's ~/bin link would.
mkdir -p "$work/links"
ln -s "$launcher" "$work/links/morli"
rm -f "$MORLI_STUB_REPORT"
(cd "$elsewhere" && XDG_DATA_HOME="$data_home" "$work/links/morli") >/dev/null 2>&1
check_eq "through a link" "$(sed -n 1p "$MORLI_STUB_REPORT" 2>/dev/null)" "$folder"

# 5. The launcher's own arguments: --help and --version answer on stdout without starting the
# game or making any folder; anything else is refused with the usage on stderr and status 2.
fresh_home="$work/fresh home"
run_launcher "$elsewhere" -u XDG_DATA_HOME "HOME=$fresh_home" -- --help
check_eq "--help exit code" "$?" 0
grep -q '^Usage: morli \[--help | --version\]$' "$work/out" || fail "--help prints no usage"
grep -qF "$(readlink -f "$program")" "$work/out" || fail "--help does not name the program it runs"
grep -qF '$XDG_DATA_HOME/morli' "$work/out" || fail "--help does not say where the player's files are"
grep -qF "$fresh_home/.local/share/morli" "$work/out" || fail "--help does not print the folder it uses"
grep -qF 'morli.cfg' "$work/out" || fail "--help does not name the settings file"
check_eq "--help stderr" "$(cat "$work/err")" ""
# The folder it will really use, whatever decides it; none at all is said so.
run_launcher "$elsewhere" "XDG_DATA_HOME=$data_home" "HOME=$fresh_home" -- --help
grep -qF "folder $data_home/morli" "$work/out" || fail "--help does not print \$XDG_DATA_HOME's folder"
run_launcher "$elsewhere" "XDG_DATA_HOME=relative/place" "HOME=$fresh_home" -- --help
grep -qF "folder $fresh_home/.local/share/morli" "$work/out" || fail "--help takes a relative XDG_DATA_HOME"
run_launcher "$elsewhere" -u XDG_DATA_HOME -u HOME -- --help
check_eq "--help without a folder, exit code" "$?" 0
grep -qF "(none: neither XDG_DATA_HOME nor HOME is set)" "$work/out" || fail "--help without a folder"
run_launcher "$elsewhere" -u XDG_DATA_HOME -u HOME -- --version
check_eq "--version exit code" "$?" 0
check_eq "--version output" "$(cat "$work/out")" "Morli $version"
[ ! -e "$MORLI_STUB_REPORT" ] || fail "--help or --version started the game"
[ ! -e "$fresh_home" ] || fail "--help made the player's folder"
check_refused() { # the arguments
  run_launcher "$elsewhere" "XDG_DATA_HOME=$data_home" -- "$@"
  check_eq "exit code for [$*]" "$?" 2
  grep -q '^Usage: morli' "$work/err" || fail "no usage on stderr for [$*]"
  check_eq "stdout for [$*]" "$(cat "$work/out")" ""
  [ ! -e "$MORLI_STUB_REPORT" ] || fail "the game started with [$*]"
}
for arg in --fullscreen -h --HELP "two words" ""; do
  check_refused "$arg"
done
check_refused --help --version
check_refused -- --help
# Each wrong command line in the words the game program itself uses: the launcher's and the
# program's standard error are the same, the reason first, then the usage's forms; both exit 2.
game="$(readlink -f "$1")"
check_words() { # the reason, then the arguments
  local why="$1"
  shift
  check_refused "$@"
  check_eq "the reason for [$*]" "$(head -n 1 "$work/err")" "morli: $why"
  (cd "$work" && "$game" "$@") >"$work/game_out" 2>"$work/game_err" </dev/null
  check_eq "the game program's exit code for [$*]" "$?" 2
  cmp -s "$work/err" "$work/game_err" || fail "the launcher and the game program word [$*] apart:
$(diff "$work/err" "$work/game_err")"
  check_eq "the game program's stdout for [$*]" "$(cat "$work/game_out")" ""
}
check_words "unknown argument: --fast" --fast
check_words "unknown argument: extra" extra
check_words "unexpected argument: extra" --version extra
check_words "unexpected argument: --version" --help --version
check_words "--play-replay needs a FILE" --play-replay
check_words "unexpected argument: b.replay" --play-replay a.replay b.replay
check_words "--race-replay needs a FILE" --race-replay
check_words "unexpected argument: b.replay" --race-replay a.replay b.replay
check_words "--check-replay needs a FILE" --check-replay
check_words "--replay-info needs a FILE" --replay-info
for option in '--check-replay FILE...' '--replay-info FILE...' '--play-replay FILE' \
  '--race-replay FILE' '--export-replay FILE OUT [--scale N] [--from SECONDS] [--to SECONDS] [--no-sound]'; do
  grep -qF -- "morli $option" "$work/err" || fail "the usage does not list $option"
done
# The export's arguments are the game program's to judge (the launcher passes them on).
game_words() { # the reason, then the arguments
  local why="$1"
  shift
  (cd "$work" && "$game" "$@") >"$work/game_out" 2>"$work/game_err" </dev/null
  check_eq "the game program's exit code for [$*]" "$?" 2
  check_eq "the reason for [$*]" "$(head -n 1 "$work/game_err")" "morli: $why"
  grep -q '^Usage: morli' "$work/game_err" || fail "no usage on stderr for [$*]"
  check_eq "the game program's stdout for [$*]" "$(cat "$work/game_out")" ""
}
game_words "--export-replay needs a FILE and OUT" --export-replay
game_words "--export-replay needs a FILE and OUT" --export-replay a.replay --no-sound
game_words "unexpected argument: c.gif" --export-replay a.replay b.gif c.gif
game_words "unknown argument: --fast" --export-replay a.replay b.gif --fast
game_words "--scale takes 1, 2, 3 or 4" --export-replay a.replay b.gif --scale 5
# --help and --version of the game program: the launcher's lines without the folder's.
(cd "$work" && "$game" --help) >"$work/game_out" 2>&1
check_eq "the game program's --help exit code" "$?" 0
run_launcher "$elsewhere" "XDG_DATA_HOME=$data_home" -- --help
check_eq "the game program's --help" "$(cat "$work/game_out")" \
  "$(sed '/^Starts Morli/,$d' "$work/out")"
grep -qF -- '--export-replay FILE OUT' "$work/game_out" || fail "--help lists no --export-replay"
(cd "$work" && "$game" --version) >"$work/game_out" 2>&1
check_eq "the game program's --version" "$?:$(cat "$work/game_out")" "0:Morli $version"

# 5b. The recordings' options are passed on. --check-replay and --replay-info run where the
# launcher was started, with the names as given, and need no player's folder; --play-replay runs
# in the player's folder, its file named by an absolute path, and so does --race-replay.
for option in --check-replay --replay-info; do
  run_launcher "$elsewhere" -u XDG_DATA_HOME "HOME=$fresh_home" -- "$option" a.replay "b c.replay"
  check_eq "$option exit code handed back" "$?" 7
  check_eq "$option working directory" "$(sed -n 1p "$MORLI_STUB_REPORT" 2>/dev/null)" "$elsewhere"
  check_eq "$option arguments" "$(sed -n '4,$p' "$MORLI_STUB_REPORT" 2>/dev/null)" \
    "$(printf 'arg: %s\narg: a.replay\narg: b c.replay' "$option")"
  [ ! -e "$fresh_home" ] || fail "$option made the player's folder"
  rm -f "$elsewhere/morli.cfg" # the stand-in's
done
for option in --play-replay --race-replay; do
  for name in "my game.replay" "$work/an absolute.replay"; do
    run_launcher "$elsewhere" "XDG_DATA_HOME=$data_home" -- "$option" "$name"
    check_eq "$option exit code handed back" "$?" 7
    check_eq "$option working directory" "$(sed -n 1p "$MORLI_STUB_REPORT" 2>/dev/null)" "$folder"
    case $name in /*) absolute=$name ;; *) absolute=$elsewhere/$name ;; esac
    check_eq "$option arguments" "$(sed -n '4,$p' "$MORLI_STUB_REPORT" 2>/dev/null)" \
      "$(printf 'arg: %s\narg: %s' "$option" "$absolute")"
  done
done

# --export-replay runs in the player's folder too (its look and data file), the recording and the
# file to write made absolute and the options and their values passed on as they are.
run_launcher "$elsewhere" "XDG_DATA_HOME=$data_home" -- --export-replay "my game.replay" --scale 3 \
  --from 2 "$work/out.mp4" --to 4.5 --no-sound
check_eq "--export-replay exit code handed back" "$?" 7
check_eq "--export-replay working directory" "$(sed -n 1p "$MORLI_STUB_REPORT" 2>/dev/null)" "$folder"
check_eq "--export-replay arguments" "$(sed -n '4,$p' "$MORLI_STUB_REPORT" 2>/dev/null)" \
  "$(printf 'arg: --export-replay\narg: %s\narg: --scale\narg: 3\narg: --from\narg: 2\narg: %s\narg: --to\narg: 4.5\narg: --no-sound' \
    "$elsewhere/my game.replay" "$work/out.mp4")"

# 6. The desktop entry starts exactly the installed launcher. Undo the file's escaping, then the
# quoting of the Exec argument, and compare.
# Its file name is the AppStream id, as software centres match the two.
metainfo=$(find "$prefix/share/metainfo" -name '*.metainfo.xml' 2>/dev/null | head -n 1)
app_id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo" 2>/dev/null)
[ -n "$app_id" ] || fail "no AppStream id in share/metainfo"
check_eq "AppStream file name" "$(basename "$metainfo")" "$app_id.metainfo.xml"
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
  || fail "the AppStream data does not launch $app_id.desktop"
entry="$prefix/share/applications/$app_id.desktop"
check_eq "desktop entries" "$(ls "$prefix/share/applications")" "$app_id.desktop"
if [ ! -f "$entry" ]; then
  fail "no desktop entry"
else
  grep -qx 'Type=Application' "$entry" || fail "desktop entry type"
  grep -qx 'Icon=morli' "$entry" || fail "desktop entry icon"
  # The game's window class (WM_CLASS "morli", "Morli"), so the desktop ties the window to it.
  grep -qx 'StartupWMClass=Morli' "$entry" || fail "desktop entry StartupWMClass"
  exec_value=$(sed -n 's/^Exec=//p' "$entry")
  unescaped=$(printf '%s' "$exec_value" | sed 's/\\\\/\\/g')
  case "$unescaped" in
    \"*\") inner=${unescaped:1:${#unescaped}-2} ;;
    *) inner=""; fail "Exec argument is not quoted: $exec_value" ;;
  esac
  inner=$(printf '%s' "$inner" | sed -e 's/\\\(["`$\\]\)/\1/g' -e 's/%%/%/g')
  check_eq "desktop entry Exec" "$inner" "$launcher"
  desktop-file-validate "$entry" || fail "desktop-file-validate"
fi

if [ "$failures" -ne 0 ]; then
  echo "launcher test: $failures failure(s)" >&2
  exit 1
fi
echo "launcher test: all checks passed"
