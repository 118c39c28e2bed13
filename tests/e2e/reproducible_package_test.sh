# The Debian package builds bit for bit the same: scripts/package builds it twice from clean,
# in two folders whose names differ, a second apart and in two time zones, and the two packages
# must be the same bytes. Also checked: every member of the package is dated from the last commit
# and owned by root, no folder of the build reaches the package, the packaged morli.dat is the
# tested build's, and a changed package is reported with the member that changed.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

root="$(cd "$(dirname "$0")/../.." && pwd)"
command -v git >/dev/null || e2e_fail "git is missing"
epoch="$(git -C "$root" log -1 --format=%ct)" || e2e_fail "$root is not a git clone"
unset SOURCE_DATE_EPOCH # the script's own default, the last commit, is what is checked

first="$E2E_DIR/first"
second="$E2E_DIR/second-build-in-a-longer-folder"
# Niced: the end-to-end test run beside it keeps its share of the machine.
nice -n 10 "$root/scripts/package" --no-lintian "$first" "$second" >"$E2E_DIR/package.log" 2>&1 \
  || e2e_fail "scripts/package: $(grep -v '^\[' "$E2E_DIR/package.log" | tail -n 40)"
arch="$(dpkg --print-architecture)"
debs=("$first"/morli_*_"$arch".deb "$second"/morli_*_"$arch".deb)
[ ${#debs[@]} -eq 2 ] && [ -f "${debs[0]}" ] && [ -f "${debs[1]}" ] \
  || e2e_fail "not one package in each folder: ${debs[*]}"
cmp "${debs[0]}" "${debs[1]}" >&2 || e2e_fail "the two packages differ"
e2e_log "the same bytes: $(sha256sum "${debs[@]}" | awk '{ print $1 }' | uniq -c | xargs)"
[ $(($(stat -c %Y "${debs[1]}") - $(stat -c %Y "${debs[0]}"))) -ge 1 ] \
  || e2e_fail "the two packages were made within the same second"

# Every member, of the outer archive and of both inner ones: dated from the last commit, owned by
# root, and (the outer ones) with the modes of a umask of 022.
"$E2E_PYTHON" - "${debs[0]}" "$epoch" <<'EOF' >&2 || e2e_fail "members with wrong dates, owners or modes"
import io, sys, tarfile
data = open(sys.argv[1], "rb").read()
epoch = int(sys.argv[2])
assert data[:8] == b"!<arch>\n", "not an ar archive"
bad, pos = [], 8
while pos < len(data):
    head = data[pos:pos + 60]
    name = head[:16].decode().strip().rstrip("/")
    mtime, uid, gid = (int(head[a:b]) for a, b in ((16, 28), (28, 34), (34, 40)))
    mode, size = int(head[40:48], 8), int(head[48:58])
    if (mtime, uid, gid, mode) != (epoch, 0, 0, 0o100644):
        bad.append(f"{name}: time {mtime}, owner {uid}/{gid}, mode {mode:o}")
    body = data[pos + 60:pos + 60 + size]
    if name.startswith(("control.tar", "data.tar")):
        with tarfile.open(fileobj=io.BytesIO(body)) as inner:
            for m in inner.getmembers():
                if (m.mtime, m.uid, m.gid, m.uname, m.gname) != (epoch, 0, 0, "root", "root"):
                    bad.append(f"{name} {m.name}: time {m.mtime}, owner {m.uname}/{m.gname}")
    pos += 60 + size + size % 2
if bad:
    sys.exit("\n".join(bad))
EOF

# Neither the source folder nor a build folder is written into any file.
unpacked="$E2E_DIR/unpacked"
dpkg-deb -x "${debs[0]}" "$unpacked" || e2e_fail "dpkg-deb -x"
found="$(grep -r -a -l -F -e "$root" -e "$E2E_DIR" "$unpacked")" \
  && e2e_fail "a folder of the build is written in: $found"
# morli.dat depends on nothing of the build: the packaged one is the tested build's.
cmp "$unpacked/usr/share/morli/morli.dat" "$MORLI_DAT" >&2 \
  || e2e_fail "the packaged morli.dat differs from the tested build's"

# A package that differs in one byte of morli.dat only (same size, same time) is told apart, and
# the report names that file.
changed="$E2E_DIR/changed"
dpkg-deb -R "${debs[0]}" "$changed" || e2e_fail "dpkg-deb -R"
printf S | dd of="$changed/usr/share/morli/morli.dat" bs=1 conv=notrunc status=none # was "slh."
touch -d "@$epoch" "$changed/usr/share/morli/morli.dat"
# As a real build would, the sums of the files list the change (diffoscope trusts them).
(cd "$changed" && find usr -type f | sort | xargs md5sum >DEBIAN/md5sums) || e2e_fail "md5sums"
SOURCE_DATE_EPOCH=$epoch dpkg-deb --root-owner-group -Zgzip -b "$changed" "$E2E_DIR/changed.deb" \
  >/dev/null || e2e_fail "dpkg-deb -b"
status=0
"$root/scripts/package" --compare "${debs[0]}" "$E2E_DIR/changed.deb" >"$E2E_DIR/compare.txt" 2>&1 \
  || status=$?
[ "$status" -eq 1 ] || e2e_fail "--compare of different packages: exit $status, not 1"
grep -q 'usr/share/morli/morli\.dat' "$E2E_DIR/compare.txt" \
  || e2e_fail "the report does not name morli.dat: $(head -n 40 "$E2E_DIR/compare.txt")"
e2e_pass
