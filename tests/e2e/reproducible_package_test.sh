# The Debian packages build bit for bit the same: the fixture e2e.package_build ran scripts/package,
# which built them twice from clean copies of the commit, in two folders whose names differ, a
# second apart, in two time zones, the second time with nocheck; the source package and both
# binary packages of the two builds must be the same bytes. Also checked: every member of the
# packages is dated from the last commit and owned by root, no folder of the build reaches a
# package, the packaged morli.dat is the tested build's, and a changed package is reported with
# the member that changed.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

root="$(cd "$(dirname "$0")/../.." && pwd)"
packages="$(dirname "$MORLI_BIN")/package-test"
first="$packages/first"
second="$packages/second-build-in-a-longer-folder"
for folder in "$first" "$second"; do
  [ -f "$folder/commit" ] || e2e_fail "no packages in $folder (the fixture e2e.package_build makes them)"
done
epoch="$(git -C "$root" log -1 --format=%ct "$(cat "$first/commit")")" \
  || e2e_fail "$root is not a git clone with the packaged commit"
commit="$(cat "$first/commit")"
version="$(git -C "$root" show "$commit:debian/changelog" | dpkg-parsechangelog -l - -S Version)"
arch="$(dpkg --print-architecture)"
deb="$first/morli_${version}_$arch.deb"
names=("morli_$version.dsc" "morli_$version.tar.xz" "morli_${version}_$arch.deb"
       "morli-dbgsym_${version}_$arch.deb")

# The same bytes, file by file; the second build made at least a second after the first, with
# nocheck (which ran no test).
for name in "${names[@]}"; do
  cmp "$first/$name" "$second/$name" >&2 || e2e_fail "the two builds' $name differ"
done
e2e_log "the same bytes: $(cd "$first" && sha256sum "${names[@]}" | xargs)"
[ $(($(stat -c %Y "$second/${names[2]}") - $(stat -c %Y "$deb"))) -ge 1 ] \
  || e2e_fail "the two packages were made within the same second"
grep -qE '^ DEB_BUILD_OPTIONS=".*\<nocheck\>' "$second"/*.buildinfo || e2e_fail "the second build was not nocheck"
grep -q 'tests passed' "$second/build.log" && e2e_fail "the nocheck build ran the tests"
"$root/scripts/package" --compare "$first" "$second" >"$E2E_DIR/compare.txt" 2>&1 \
  || e2e_fail "scripts/package --compare of the two builds: $(head -n 20 "$E2E_DIR/compare.txt")"

# Every member, of the binary packages' outer archives and both inner ones and of the source
# tarball: dated from the last commit, owned by root, and (the outer ones) with the modes of a
# umask of 022.
"$E2E_PYTHON" - "$epoch" "$first"/*.deb "$first"/*.tar.xz <<'EOF' >&2 || e2e_fail "members with wrong dates, owners or modes"
import io, sys, tarfile
epoch, bad = int(sys.argv[1]), []
def check_tar(label, archive):
    for m in archive.getmembers():
        if (m.mtime, m.uid, m.gid) != (epoch, 0, 0) or m.uname not in ("", "root") or m.gname not in ("", "root"):
            bad.append(f"{label} {m.name}: time {m.mtime}, owner {m.uid}/{m.gid} {m.uname}/{m.gname}")
for path in sys.argv[2:]:
    if path.endswith(".tar.xz"):
        with tarfile.open(path) as archive:
            check_tar(path, archive)
        continue
    data = open(path, "rb").read()
    assert data[:8] == b"!<arch>\n", f"{path} is not an ar archive"
    pos = 8
    while pos < len(data):
        head = data[pos:pos + 60]
        name = head[:16].decode().strip().rstrip("/")
        mtime, uid, gid = (int(head[a:b]) for a, b in ((16, 28), (28, 34), (34, 40)))
        mode, size = int(head[40:48], 8), int(head[48:58])
        if (mtime, uid, gid, mode) != (epoch, 0, 0, 0o100644):
            bad.append(f"{path} {name}: time {mtime}, owner {uid}/{gid}, mode {mode:o}")
        body = data[pos + 60:pos + 60 + size]
        if name.startswith(("control.tar", "data.tar")):
            with tarfile.open(fileobj=io.BytesIO(body)) as inner:
                check_tar(f"{path} {name}", inner)
        pos += 60 + size + size % 2
if bad:
    sys.exit("\n".join(bad))
EOF

# Neither the source folder nor a build folder is written into any file of either package (the
# debugging symbols included).
unpacked="$E2E_DIR/unpacked"
for f in "$first"/*.deb; do
  dpkg-deb -x "$f" "$unpacked" || e2e_fail "dpkg-deb -x $f"
done
found="$(grep -r -a -l -F -e "$root" -e "$packages" -e "$E2E_DIR" "$unpacked")" \
  && e2e_fail "a folder of the build is written in: $found"
# morli.dat depends on nothing of the build: the packaged one is the tested build's.
cmp "$unpacked/usr/share/morli/morli.dat" "$MORLI_DAT" >&2 \
  || e2e_fail "the packaged morli.dat differs from the tested build's"

# A package that differs in one byte of morli.dat only (same size, same time) is told apart, and
# the report names that file.
changed="$E2E_DIR/changed"
dpkg-deb -R "$deb" "$changed" || e2e_fail "dpkg-deb -R"
printf S | dd of="$changed/usr/share/morli/morli.dat" bs=1 conv=notrunc status=none # was "slh."
touch -d "@$epoch" "$changed/usr/share/morli/morli.dat"
# As a real build would, the sums of the files list the change (diffoscope trusts them).
(cd "$changed" && find usr -type f | sort | xargs md5sum >DEBIAN/md5sums) || e2e_fail "md5sums"
SOURCE_DATE_EPOCH=$epoch dpkg-deb --root-owner-group -Zxz -b "$changed" "$E2E_DIR/changed.deb" \
  >/dev/null || e2e_fail "dpkg-deb -b"
status=0
"$root/scripts/package" --compare "$deb" "$E2E_DIR/changed.deb" >"$E2E_DIR/compare.txt" 2>&1 \
  || status=$?
[ "$status" -eq 1 ] || e2e_fail "--compare of different packages: exit $status, not 1"
grep -q 'usr/share/morli/morli\.dat' "$E2E_DIR/compare.txt" \
  || e2e_fail "the report does not name morli.dat: $(head -n 40 "$E2E_DIR/compare.txt")"
e2e_pass
