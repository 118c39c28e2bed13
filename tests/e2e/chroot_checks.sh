# Sourced by the tests of scripts/package's checks in throwaway chroots, on the packages of the
# fixture e2e.package_build: sets root and packages (that folder), fail; skips (77) when not
# root, as the chroots need it. Takes the test's arguments: <path-to-morli> <path-to-morli.dat>.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
packages="$(cd "$(dirname "$1")" && pwd)/package-test/first"
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "SKIP: the chroots need root"; exit 77; }
[ -f "$packages/commit" ] || fail "no packages in $packages (the fixture e2e.package_build makes them)"

# run_package LOG OPTION: scripts/package OPTION on the packages, niced (the end-to-end tests
# beside it keep their share of the machine), its output in LOG; sets STATUS and says how long.
run_package() {
  local log="$1" option="$2" started
  started=$(date +%s)
  STATUS=0
  nice -n 10 "$root/scripts/package" "$option" "$packages" >"$log" 2>&1 || STATUS=$?
  echo "scripts/package $option: status $STATUS after $(($(date +%s) - started)) s"
}
