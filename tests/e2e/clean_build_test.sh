# The fixture e2e.package_build's source package built again by scripts/package in a throwaway
# chroot of Debian 12 that holds only the minimal system and the Build-Depends, as a plain user,
# with no network: it builds, and its packages are the same bytes as the fixture's. With nocheck,
# to spare the suite a third build of the tests (the fixture's first build runs them; a full
# clean build is `scripts/package --clean-build`). The chroot needs root: skipped (77) without.
# Usage: bash clean_build_test.sh <path-to-morli> <path-to-morli.dat> (as ctest calls it).
source "$(dirname "$0")/chroot_checks.sh"

DEB_BUILD_OPTIONS=nocheck run_package "$packages/clean-build.log" --clean-build-only
[ "$STATUS" -eq 0 ] || fail "$(tail -n 30 "$packages/clean-build.log")"
log="$packages/clean-build/build.log"
grep -qE '^package: building as uid=[1-9][0-9]*\(builder\) .* with no network$' "$log" \
  || fail "the clean build did not run as a plain user without network"
grep -q 'tests passed' "$log" && fail "the nocheck build ran the tests"
count=0
for f in "$packages"/*.dsc "$packages"/*.tar.xz "$packages"/*.deb; do
  cmp "$f" "$packages/clean-build/$(basename "$f")" || fail "the clean build's $(basename "$f") differs"
  count=$((count + 1))
done
[ "$count" -eq 4 ] || fail "$count packages compared, not the source and two binary packages"
echo "PASS: the clean build's $count packages are the same bytes"
