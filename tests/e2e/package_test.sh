# The Debian packages as scripts/package builds them (the e2e.package_build fixture, in
# package-test/ beside the tested build). The build: from the commit alone, with no network, the
# unit tests run by dh_auto_test; lintian finds no error or warning and blhc no command without
# Debian's flags (and blhc does fail a build log without the fortify flag). The source package:
# its control data, exactly the commit's files. The binary package: its control data, no
# maintainer scripts, its files (those `cmake --install` puts in place, the launcher in
# /usr/games), the checkers of the AppStream data, the desktop entry and the manual page, the
# machine-readable copyright file, the AppStream releases against the changelog, and the
# unpacked game itself: started from an unrelated folder under Xvfb, Escape quits with 0 and
# morli.cfg lands in the player's folder under HOME. Nothing is installed into the system.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

for tool in git dpkg-deb dpkg-source lintian blhc appstreamcli desktop-file-validate mandoc; do
  command -v "$tool" >/dev/null || e2e_fail "$tool is missing: run scripts/setup"
done
root="$(cd "$(dirname "$0")/../.." && pwd)"
build_dir="$(dirname "$MORLI_BIN")"
packages="$build_dir/package-test/first"
[ -f "$packages/commit" ] || e2e_fail "no packages in $packages (the fixture e2e.package_build makes them)"
commit="$(cat "$packages/commit")"
version="$(git -C "$root" show "$commit:debian/changelog" | dpkg-parsechangelog -l - -S Version)"
arch="$(dpkg --print-architecture)"
deb="$packages/morli_${version}_$arch.deb"
dbgsym="$packages/morli-dbgsym_${version}_$arch.deb"
dsc="$packages/morli_$version.dsc"
log="$packages/build.log"
for f in "$deb" "$dbgsym" "$dsc" "$packages/morli_$version.tar.xz" "$log"; do
  [ -f "$f" ] || e2e_fail "no $(basename "$f") in $packages: $(ls "$packages")"
done

# The build: in a network namespace with loopback only; dh_auto_test ran the unit tests, and no
# end-to-end test (those need a display).
grep -qx 'package: building with no network, only the interfaces: lo' "$log" \
  || e2e_fail "the build did not run in a namespace without network"
tests_line="$(grep -E '^[0-9]+% tests passed, 0 tests failed out of [0-9]+$' "$log")" \
  || e2e_fail "dh_auto_test ran no unit tests: $(grep -E 'tests (passed|failed)' "$log")"
e2e_log "dh_auto_test: $tests_line"
[ "${tests_line##* }" -ge 100 ] || e2e_fail "only ${tests_line##* } unit tests ran at build time"
grep -qE 'Test +#[0-9]+: e2e\.' "$log" && e2e_fail "an end-to-end test ran at build time"

# lintian on the source and both binary packages: no error, no warning; the notes are listed.
lintian --fail-on error,warning --display-info --pedantic --display-experimental "$dsc" "$deb" "$dbgsym" \
  >"$E2E_DIR/lintian.txt" 2>&1 || e2e_fail "lintian: $(cat "$E2E_DIR/lintian.txt")"
grep -E '^[IPX]: ' "$E2E_DIR/lintian.txt" | while read -r note; do e2e_log "lintian: $note"; done

# blhc: every compiler and linker command has Debian's flags. CMake reads no CPPFLAGS: the game's
# own compiler commands carry the fortify flag, and a log without it fails blhc.
blhc --bindnow "$log" >"$E2E_DIR/blhc.txt" 2>&1 || e2e_fail "blhc: $(head -n 5 "$E2E_DIR/blhc.txt")"
grep -qE '/c\+\+ .* -D_FORTIFY_SOURCE=2 .* -c [^ ]*/src/main\.cpp$' "$log" \
  || e2e_fail "the game's main.cpp was compiled without -D_FORTIFY_SOURCE=2"
sed 's/ -D_FORTIFY_SOURCE=2//g' "$log" >"$E2E_DIR/unfortified.log"
status=0
blhc --bindnow "$E2E_DIR/unfortified.log" >"$E2E_DIR/blhc-unfortified.txt" 2>&1 || status=$?
[ $((status & 8)) -eq 8 ] && grep -q '^CPPFLAGS missing (-D_FORTIFY_SOURCE=2)' "$E2E_DIR/blhc-unfortified.txt" \
  || e2e_fail "blhc passed a log without the fortify flag (status $status)"

# The source package: native, built by debhelper 13 and tested by autopkgtest, and holding exactly
# the commit's files (nothing uncommitted, nothing from a build) but git's own, which dpkg-source
# leaves out.
dscfield() { sed -n "s/^$1: //p" "$dsc"; }
[ "$(dscfield Format)" = "3.0 (native)" ] || e2e_fail "Format: $(dscfield Format)"
[ "$(dscfield Version)" = "$version" ] || e2e_fail "the source's Version: $(dscfield Version)"
[ "$(dscfield Standards-Version)" = 4.6.2 ] || e2e_fail "Standards-Version: $(dscfield Standards-Version)"
[ "$(dscfield Testsuite)" = autopkgtest ] || e2e_fail "Testsuite: $(dscfield Testsuite)"
[[ ", $(dscfield Build-Depends)," == *", debhelper-compat (= 13),"* ]] \
  || e2e_fail "Build-Depends: $(dscfield Build-Depends)"
source_tree="$E2E_DIR/source"
dpkg-source --no-check -x "$dsc" "$source_tree" >"$E2E_DIR/dpkg-source.txt" 2>&1 \
  || e2e_fail "dpkg-source -x: $(cat "$E2E_DIR/dpkg-source.txt")"
grep -qx 'Rules-Requires-Root: no' "$source_tree/debian/control" || e2e_fail "no Rules-Requires-Root: no"
diff -u <(git -C "$root" ls-tree -r --name-only "$commit" | grep -vE '(^|/)\.git(ignore|attributes)$' | sort) \
        <(cd "$source_tree" && find . ! -type d | sed 's|^\./||' | sort) >&2 \
  || e2e_fail "the source package's files are not the commit's"

# Control data.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = morli ] || e2e_fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || e2e_fail "Version: $(field Version)"
[ "$(field Section)" = games ] || e2e_fail "Section: $(field Section)"
[ "$(field Architecture)" = "$arch" ] || e2e_fail "Architecture: $(field Architecture)"
maintainer=$(field Maintainer)
[[ "$maintainer" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || e2e_fail "Maintainer: $maintainer"
# dpkg-shlibdeps names the packages of the libraries the program links.
depends=$(field Depends)
for lib in liballegro4.4 libc6 libstdc++6 libx11-6 libxrender1 libxrandr2 libxext6; do
  [[ ", $depends," == *", $lib"[\ ,]* ]] || e2e_fail "Depends lacks $lib: $depends"
done
description=$(field Description)
[ "$(head -n 1 <<<"$description")" = "worm game on curved surfaces in three dimensions" ] \
  || e2e_fail "Description synopsis: $(head -n 1 <<<"$description")"
grep -q "single-player action game" <<<"$description" || e2e_fail "no long description"
# No maintainer script and no configuration file: installing, upgrading or removing the package
# runs nothing of its own, and so never reaches the players' files in their home folders.
controls="$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | xargs)"
[ "$controls" = "control md5sums" ] || e2e_fail "the control archive holds: $controls"
dpkg-deb -I "$deb" md5sums | grep -q ' usr/games/morli$' || e2e_fail "no md5sums of the files"

# Files: what `cmake --install --prefix /usr` puts in place, only the launcher moves to games/.
listed="$E2E_DIR/package.txt"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort >"$listed"
DESTDIR="$E2E_DIR/reference" cmake --install "$build_dir" --prefix /usr \
  >"$E2E_DIR/install.log" 2>&1 || e2e_fail "cmake --install: $(tail -n 5 "$E2E_DIR/install.log")"
(cd "$E2E_DIR/reference" && find . ! -type d) \
  | sed 's|^\./||; s|^usr/bin/morli$|usr/games/morli|' | sort >"$E2E_DIR/reference.txt"
diff -u "$E2E_DIR/reference.txt" "$listed" >&2 \
  || e2e_fail "the package's files differ from those cmake --install puts in place"
for f in usr/games/morli usr/libexec/morli/morli usr/libexec/morli/morli_crash_message \
         usr/share/morli/morli.dat usr/share/morli/attract.replay \
         usr/share/applications/org.morli.Morli.desktop usr/share/metainfo/org.morli.Morli.metainfo.xml \
         usr/share/man/man6/morli.6.gz usr/share/doc/morli/{copyright,changelog.gz} \
         usr/share/bash-completion/completions/morli \
         usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/morli.png; do
  grep -qx "$f" "$listed" || e2e_fail "the package lacks $f"
done
dpkg-deb -c "$deb" | awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' >&2 \
  || e2e_fail "files not owned by root"

unpacked="$E2E_DIR/root"
dpkg -x "$deb" "$unpacked" || e2e_fail "dpkg -x"
doc="$unpacked/usr/share/doc/morli"
cmp <(zcat "$doc/changelog.gz") <(git -C "$root" show "$commit:debian/changelog") >&2 \
  || e2e_fail "the installed changelog is not debian/changelog"
cmp "$unpacked/usr/share/bash-completion/completions/morli" \
    <(git -C "$root" show "$commit:packaging/morli.bash-completion") >&2 \
  || e2e_fail "the installed completion is not packaging/morli.bash-completion"

# The copyright file is machine-readable (Debian's format 1.0): paragraphs of fields, the game's
# files under Expat, and the text of every licence it names (the whole package's in the header
# too), Expat's the same as LICENSE's.
"$E2E_PYTHON" - "$doc/copyright" "$root/LICENSE" <<'EOF' >&2 \
  || e2e_fail "the copyright file is not in the machine-readable format"
import re, sys
text, licence = open(sys.argv[1]).read(), open(sys.argv[2]).read()
paragraphs = []
for block in text.strip("\n").split("\n\n"):
    fields, name = {}, None
    for line in block.split("\n"):
        if line.startswith(" ") and name and line.strip():
            fields[name] += "\n" + line[1:]
        elif m := re.fullmatch(r"([A-Za-z][A-Za-z-]*):(.*)", line):
            name = m[1]
            assert name not in fields, f"{name} twice in a paragraph"
            fields[name] = m[2].strip()
        else:
            sys.exit(f"not a field or a continuation: {line!r}")
    paragraphs.append(fields)
header, rest = paragraphs[0], paragraphs[1:]
assert header.get("Format") == "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/", header
files = [p for p in rest if "Files" in p]
texts = {p["License"].split("\n")[0]: p["License"].partition("\n")[2] for p in rest if "Files" not in p}
for p in files:
    assert p.get("Copyright") and p.get("License"), f"Files: {p['Files']} lacks Copyright or License"
for p in files + [header]:
    for short in re.split(r" and | or |, ", p.get("License", "").split("\n")[0]):
        assert not short or texts.get(short.strip()), f"no text for the licence {short}"
game = next(p for p in files if p["Files"].split() == ["*"])
assert game["License"] == "Expat", game["License"]
expat = " ".join(word for word in texts["Expat"].split() if word != ".")
own = " ".join(licence[licence.index("Permission is hereby"):].split())
assert expat == own, "the Expat text differs from LICENSE's"
EOF

# Neither an error nor a warning from appstreamcli; an OARS content rating; one release for each
# released entry of the changelog, with its version and date, newest first.
metainfo="$unpacked/usr/share/metainfo/org.morli.Morli.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$E2E_DIR/appstream.txt" 2>&1 \
  || e2e_fail "appstreamcli: $(cat "$E2E_DIR/appstream.txt")"
grep -qE '^[EW]: ' "$E2E_DIR/appstream.txt" && e2e_fail "appstreamcli: $(cat "$E2E_DIR/appstream.txt")"
"$E2E_PYTHON" - "$metainfo" <(git -C "$root" show "$commit:debian/changelog") <<'EOF' >&2 \
  || e2e_fail "the AppStream data does not follow the changelog"
import email.utils, re, sys, xml.etree.ElementTree as ET
component = ET.parse(sys.argv[1]).getroot()
rating = component.find("content_rating")
assert rating is not None and rating.get("type") == "oars-1.1", "no OARS 1.1 content rating"
releases = [(r.get("version"), r.get("date")) for r in component.find("releases")]
released = []
for m in re.finditer(r"^morli \(([^)]+)\) ([^;]+);.*?^ -- [^\n]+?  ([^\n]+)$", open(sys.argv[2]).read(), re.M | re.S):
    version, distribution, when = m.groups()
    if distribution != "UNRELEASED":
        date = email.utils.parsedate_to_datetime(when).strftime("%Y-%m-%d")
        released.append((version, date))
assert released and releases == released, f"releases {releases}, changelog {released}"
EOF
entry="$unpacked/usr/share/applications/org.morli.Morli.desktop"
desktop-file-validate "$entry" >&2 || e2e_fail "desktop-file-validate"
grep -qx 'Exec="/usr/games/morli"' "$entry" || e2e_fail "the desktop entry does not start /usr/games/morli"
manual="$unpacked/usr/share/man/man6/morli.6.gz"
mandoc -T lint "$manual" >&2 || e2e_fail "mandoc -T lint"
zcat "$manual" | grep -q '^\.TH MORLI 6 ' || e2e_fail "the manual page is not morli(6)"
game_version="$(git -C "$root" show "$commit:CMakeLists.txt" | sed -n 's/^project(morli VERSION \([0-9.]*\) .*/\1/p')"
[ "$("$unpacked/usr/games/morli" --version)" = "Morli $game_version" ] \
  || e2e_fail "the packaged --version: $("$unpacked/usr/games/morli" --version)"

# The unpacked game, with only HOME to find the player's folder by.
home="$E2E_DIR/home"
launcher_plays "$unpacked/usr/games/morli" "$home/.local/share/morli" \
  "$unpacked/usr/share/morli/morli.dat" -u XDG_DATA_HOME HOME="$home"
e2e_pass
