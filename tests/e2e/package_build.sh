# Builds the Debian packages once for the package tests, which share them (a CTest fixture):
# scripts/package, both builds kept in package-test/ beside the tested build, its output in
# package-test/package.log. SOURCE_DATE_EPOCH is left to the script: the last commit.
# Usage: bash package_build.sh <path-to-morli> <path-to-morli.dat> (as ctest calls it).
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(cd "$(dirname "$1")" && pwd)/package-test"
mkdir -p "$out"
unset SOURCE_DATE_EPOCH
started=$(date +%s)
# Niced: the end-to-end tests run beside it keep their share of the machine.
nice -n 10 "$root/scripts/package" "$out/first" "$out/second-build-in-a-longer-folder" >"$out/package.log" 2>&1
status=$?
echo "scripts/package: status $status after $(($(date +%s) - started)) s; its output: $out/package.log"
[ "$status" -eq 0 ] || tail -n 60 "$out/package.log" >&2
exit "$status"
