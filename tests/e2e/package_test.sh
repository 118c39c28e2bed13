# The Debian package, made with CPack from the tested build: its control data, its files (those
# `cmake --install` puts in place, the launcher in /usr/games), lintian, the checkers of the
# AppStream data, the desktop entry and the manual page, the machine-readable copyright file, and
# the unpacked game itself: started from an unrelated folder under Xvfb, Escape quits with 0 and
# morli.cfg lands in the player's folder under HOME. Nothing is installed into the system.
# labels: quick
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

for tool in cpack dpkg-deb dpkg-shlibdeps lintian appstreamcli desktop-file-validate mandoc; do
  command -v "$tool" >/dev/null || e2e_fail "$tool is missing: run scripts/setup"
done
build_dir="$(dirname "$MORLI_BIN")"
version=1.1.0
app_id=org.morli.Morli

cpack --config "$build_dir/CPackConfig.cmake" -B "$E2E_DIR/package" >"$E2E_DIR/cpack.log" 2>&1 \
  || e2e_fail "cpack: $(tail -n 5 "$E2E_DIR/cpack.log")"
deb="$E2E_DIR/package/morli_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || e2e_fail "no $(basename "$deb"): $(ls "$E2E_DIR/package")"

# Control data.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = morli ] || e2e_fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || e2e_fail "Version: $(field Version)"
[ "$(field Section)" = games ] || e2e_fail "Section: $(field Section)"
arch=$(dpkg --print-architecture)
[ "$(field Architecture)" = "$arch" ] || e2e_fail "Architecture: $(field Architecture)"
maintainer=$(field Maintainer)
[[ "$maintainer" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || e2e_fail "Maintainer: $maintainer"
# dpkg-shlibdeps names the packages of the libraries the program links.
depends=$(field Depends)
for lib in liballegro4.4 libc6 libstdc++6 libxrender1 libxrandr2 libxext6; do
  [[ ", $depends," == *", $lib ("* || ", $depends," == *", $lib,"* ]] ||
    e2e_fail "Depends lacks $lib: $depends"
done
description=$(field Description)
[ "$(head -n 1 <<<"$description")" = "worm game on curved surfaces in three dimensions" ] \
  || e2e_fail "Description synopsis: $(head -n 1 <<<"$description")"
grep -q "single-player action game" <<<"$description" || e2e_fail "no long description"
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
         "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
         usr/share/man/man6/morli.6.gz usr/share/doc/morli/{copyright,changelog.gz} \
         usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/morli.png; do
  grep -qx "$f" "$listed" || e2e_fail "the package lacks $f"
done
dpkg-deb -c "$deb" | awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' >&2 \
  || e2e_fail "files not owned by root"

# lintian: no error; its warnings are printed for the record.
lintian --fail-on error "$deb" >"$E2E_DIR/lintian.txt" 2>&1 \
  || e2e_fail "lintian: $(cat "$E2E_DIR/lintian.txt")"
grep -E '^[EW]: ' "$E2E_DIR/lintian.txt" >&2 || e2e_log "lintian: no error and no warning"

root="$E2E_DIR/root"
dpkg -x "$deb" "$root" || e2e_fail "dpkg -x"

# The copyright file is machine-readable (Debian's format 1.0): paragraphs of fields, the game's
# files under Expat, and the text of every licence it names, Expat's the same as LICENSE's.
"$E2E_PYTHON" - "$root/usr/share/doc/morli/copyright" "$(dirname "$0")/../../LICENSE" <<'EOF' >&2 \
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
    for short in re.split(r" and | or |, ", p["License"].split("\n")[0]):
        assert texts.get(short.strip()), f"no text for the licence {short}"
game = next(p for p in files if p["Files"].split() == ["*"])
assert game["License"] == "Expat", game["License"]
expat = " ".join(word for word in texts["Expat"].split() if word != ".")
own = " ".join(licence[licence.index("Permission is hereby"):].split())
assert expat == own, "the Expat text differs from LICENSE's"
EOF

# Neither an error nor a warning from appstreamcli.
appstream="$E2E_DIR/appstream.txt"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$appstream" 2>&1 \
  || e2e_fail "appstreamcli: $(cat "$appstream")"
grep -qE '^[EW]: ' "$appstream" && e2e_fail "appstreamcli: $(cat "$appstream")"
entry="$root/usr/share/applications/$app_id.desktop"
desktop-file-validate "$entry" >&2 || e2e_fail "desktop-file-validate"
grep -qx 'Exec="/usr/games/morli"' "$entry" || e2e_fail "the desktop entry does not start /usr/games/morli"
manual="$root/usr/share/man/man6/morli.6.gz"
mandoc -T lint "$manual" >&2 || e2e_fail "mandoc -T lint"
zcat "$manual" | grep -q '^\.TH MORLI 6 ' || e2e_fail "the manual page is not morli(6)"
[ "$("$root/usr/games/morli" --version)" = "Morli $version" ] || e2e_fail "the packaged --version"

# The unpacked game, with only HOME to find the player's folder by.
home="$E2E_DIR/home"
launcher_plays "$root/usr/games/morli" "$home/.local/share/morli" "$root/usr/share/morli/morli.dat" \
  -u XDG_DATA_HOME HOME="$home"
e2e_pass
