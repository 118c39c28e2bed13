# The package's autopkgtest tests against the packages of the fixture e2e.package_build, run by
# scripts/package in a throwaway chroot of Debian 12: every test that debian/tests/control names
# passes. The chroot needs root: skipped (77) without.
# Usage: bash autopkgtest_test.sh <path-to-morli> <path-to-morli.dat> (as ctest calls it).
source "$(dirname "$0")/chroot_checks.sh"

run_package "$packages/autopkgtest.log" --autopkgtest-only
summary="$packages/autopkgtest/summary"
[ -f "$summary" ] || fail "no summary: $(tail -n 30 "$packages/autopkgtest.log")"
cat "$summary"
[ "$STATUS" -eq 0 ] || fail "autopkgtest: status $STATUS; $(tail -n 30 "$packages/autopkgtest.log")"
# One PASS for each test the control file names, and nothing else.
commit="$(cat "$packages/commit")"
expected="$(git -C "$root" show "$commit:debian/tests/control" | sed -n 's/^Tests: //p' | tr ' ,' '\n\n' \
  | grep -v '^$' | sed 's/$/ PASS/' | sort)"
[ -n "$expected" ] || fail "debian/tests/control names no test"
[ "$(awk '{ print $1, $2 }' "$summary" | sort)" = "$expected" ] \
  || fail "expected every test to pass: $expected"
echo "PASS"
