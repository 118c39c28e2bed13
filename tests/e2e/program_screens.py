#!/usr/bin/env python3
"""Reads a screenshot of the game the way a player looks at it: which palette colours show
where. Usage: program_screens.py <image> <question>; prints the answer, exits 1 on a failed
check. Colours are named by the game's palette: text (1), bright (2), dim (3), green (the
surface ramp), worm (the worm's pink ramp), ghost (a raced ghost's blue ramp), other.
"""
import subprocess
import sys
import zlib


def load(path):
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                         capture_output=True).stdout
    # P6 header: magic, width, height, maxval, each separated by whitespace; a comment (an
    # image taken with xwd keeps its name as one) runs from '#' to the end of its line.
    fields, pos = [], 0
    while len(fields) < 4:
        while ppm[pos:pos + 1].isspace() or ppm[pos:pos + 1] == b"#":
            if ppm[pos:pos + 1] == b"#":
                pos = ppm.index(b"\n", pos)
            pos += 1
        start = pos
        while not ppm[pos:pos + 1].isspace():
            pos += 1
        fields.append(ppm[start:pos])
    pos += 1
    w, h = int(fields[1]), int(fields[2])
    return w, h, ppm[pos:pos + w * h * 3]


def kind(r, g, b):
    if r == 0 and b == 0:
        if g <= 12:
            return None  # the background, colour 0
        if g >= 250:
            return "text"
        if 120 <= g <= 130:
            return "dim"  # colour 3; the surface ramp's top entry has the same colour
        if g < 130:
            return "green"
    if 185 <= r <= 195 and g >= 250 and 185 <= b <= 195:
        return "bright"
    if g == b and abs(r - 2 * g) <= 16 and r >= 80:
        return "worm"  # the pink ramp from 128, lit or dimmed; the pieces' red has less green
    if b > g > r and b >= 40:
        return "ghost"  # the ghost's ramp, blue over green over red all along it
    return "other"


def classify(path):
    w, h, data = load(path)
    rows = []
    for y in range(h):
        row = {}
        base = y * w * 3
        for x in range(w):
            i = base + 3 * x
            k = kind(data[i], data[i + 1], data[i + 2])
            if k:
                row.setdefault(k, []).append(x)
        rows.append(row)
    return w, h, rows


def bands(rows, kinds=("text", "bright", "dim")):
    """Runs of pixel rows holding menu text; each with its colours and horizontal extent."""
    out, cur = [], None
    for y, row in enumerate(rows):
        present = {k: xs for k, xs in row.items() if k in kinds}
        if not present:
            cur = None
            continue
        xs = [x for v in present.values() for x in v]
        if cur is None:
            cur = {"top": y, "bottom": y, "kinds": set(), "left": min(xs), "right": max(xs)}
            out.append(cur)
        cur["bottom"] = y
        cur["kinds"].update(present)
        cur["left"] = min(cur["left"], min(xs))
        cur["right"] = max(cur["right"], max(xs))
    return out


def count(rows, k, top=0, bottom=None):
    bottom = len(rows) if bottom is None else bottom
    return sum(len(r.get(k, [])) for r in rows[top:bottom])


def worm(w, h, rows, gap=12):
    """The worm's pixels joined to its head, which the camera keeps at the screen's centre
    (blended spokes of a piece nearby can be pink too, but stand apart). Pixels up to gap rows
    apart still join: a menu's text over the paused game hides bits of the worm. Returns the
    pixel count, the tail's column minus the head's (the topmost and lowest rows' mean columns)
    and the number of columns after the first that the worm covers."""
    seen = {(x, y) for y, row in enumerate(rows) for x in row.get("worm", [])}
    cx, cy = (w - 1) // 2, (h - 1) // 2
    todo = [(x, y) for (x, y) in seen if abs(x - cx) <= 2 and abs(y - cy) <= 2]
    part = set(todo)
    near = [(dx, dy) for dx in (-2, -1, 0, 1, 2) for dy in range(-gap, gap + 1)]
    while todo:
        x, y = todo.pop()
        for n in ((x + dx, y + dy) for dx, dy in near):
            if n in seen and n not in part:
                part.add(n)
                todo.append(n)
    if not part:
        return 0, 0, 0
    top, bottom = min(y for _, y in part), max(y for _, y in part)

    def column(row):
        xs = [x for x, y in part if y == row]
        return sum(xs) / len(xs)

    xs = [x for x, _ in part]
    return len(part), round(column(bottom) - column(top)), max(xs) - min(xs)


def glyphs(rows, top, bottom, x0=0, x1=None, kinds=("text", "bright")):
    """The characters of a line of text (rows top..bottom) as (left column, lit pixels relative
    to that column), split where a column has no pixel of the kinds (text or bright)."""
    lit = {}
    for y in range(top, bottom + 1):
        for k in kinds:
            for x in rows[y].get(k, []):
                if x >= x0 and (x1 is None or x < x1):
                    lit.setdefault(x, set()).add(y - top)
    out, cur, start = [], None, 0
    for x in range(min(lit, default=0), max(lit, default=-1) + 2):
        if x in lit:
            if cur is None:
                cur, start = set(), x
            cur.update((x - start, y) for y in lit[x])
        elif cur is not None:
            out.append((start, frozenset(cur)))
            cur = None
    return out


def after_colon(rows, i):
    """The characters after the first colon of band i (a name after "Enter name:"), as shapes;
    None when there is no such band or colon."""
    bs = bands(rows)
    if i >= len(bs):
        return None
    chars = [g for _, g in glyphs(rows, bs[i]["top"], bs[i]["bottom"])]

    def is_colon(g):  # two dots one above the other: narrow, few pixels, rows apart
        ys = sorted({y for _, y in g})
        return len(g) <= 12 and len({x for x, _ in g}) <= 3 and ys[-1] - ys[0] + 1 > len(ys)

    colon = next((k for k, g in enumerate(chars) if is_colon(g)), None)
    return None if colon is None else chars[colon + 1:]


def notice_score(w, h, rows):
    """Whether the first bright line (the notice's "Game over: N points") shows the number the
    game's "Score: N" shows at the bottom right: the same glyphs after the colon, and a space
    after them."""
    bs = bands(rows)
    first = next((b for b in bs if "bright" in b["kinds"]), None)
    if first is None:
        return "no notice"
    last = bs[-1]
    score = glyphs(rows, last["top"], last["bottom"], w - 100)
    title = glyphs(rows, first["top"], first["bottom"])
    if len(score) < 7:  # "Score:" and at least one digit
        return "no score line"
    colon, digits = score[5], score[6:]
    cell = (digits[0][0] - colon[0]) // 2  # the colon, a space, the first digit
    shapes = [g for _, g in title]
    if colon[1] not in shapes:
        return "no"
    i = shapes.index(colon[1])
    shown = title[i + 1:i + 1 + len(digits)]
    if [g for _, g in shown] != [g for _, g in digits] or i + 1 + len(digits) >= len(title):
        return "no"
    following = title[i + 1 + len(digits)]
    return "yes" if following[0] - shown[-1][0] >= 2 * cell - 1 else "no"


def main():
    path, question = sys.argv[1], sys.argv[2]
    w, h, rows = classify(path)
    if question == "describe":
        for b in bands(rows):
            print(b["top"], b["bottom"], b["left"], b["right"], ",".join(sorted(b["kinds"])))
        for k in ("text", "bright", "dim", "green", "other"):
            print(k, count(rows, k))
        return 0
    if question == "count":  # count <kind> [top bottom]
        args = sys.argv[4:]
        top, bottom = (int(args[0]), int(args[1])) if args else (0, h)
        print(count(rows, sys.argv[3], top, bottom))
        return 0
    if question == "bands":  # the number of text bands
        print(len(bands(rows)))
        return 0
    if question == "centre":  # the horizontal centre of all menu text, in pixels
        bs = bands(rows)
        if not bs:
            print(-1)
            return 0
        print((min(b["left"] for b in bs) + max(b["right"] for b in bs)) // 2)
        return 0
    if question == "worm":  # pixels, lean (tail's column minus head's) and width in columns
        print("%d %d %d" % worm(w, h, rows))
        return 0
    if question == "band":  # band <index>: its top and bottom pixel rows
        bs = bands(rows)
        i = int(sys.argv[3])
        print("%d %d" % (bs[i]["top"], bs[i]["bottom"]) if i < len(bs) else "none")
        return 0
    if question == "kinds":  # kinds <band index>: the colours of one band
        bs = bands(rows)
        i = int(sys.argv[3])
        print(",".join(sorted(bs[i]["kinds"])) if i < len(bs) else "none")
        return 0
    if question == "same-band":  # same-band <other image> <index>: equal pixels in both
        other = sys.argv[3]
        i = int(sys.argv[4])
        bs, obs = bands(rows), bands(classify(other)[2])
        if i >= len(bs) or i >= len(obs) or bs[i]["top"] != obs[i]["top"]:
            print("no")
            return 0
        _, _, a = load(path)
        _, _, b = load(other)
        lo, hi = bs[i]["top"] * w * 3, (max(bs[i]["bottom"], obs[i]["bottom"]) + 1) * w * 3
        print("yes" if a[lo:hi] == b[lo:hi] else "no")
        return 0
    if question == "same-rows":  # same-rows <first band> <step> <n>: bands with equal pixels
        bs = bands(rows)
        first, step, n = int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
        w_, h_, data = load(path)

        def pixels(b):
            return [data[(y * w_) * 3:(y * w_ + w_) * 3] for y in range(b["top"], b["bottom"] + 1)]

        picked = [bs[first + step * i] for i in range(n) if first + step * i < len(bs)]
        same = len(picked) == n and all(pixels(b) == pixels(picked[0]) for b in picked)
        print("yes" if same else "no")
        return 0
    if question == "notice-score":  # the notice's number is the one "Score:" shows: yes/no
        print(notice_score(w, h, rows))
        return 0
    if question == "same-after-colon":  # same-after-colon <other image> <band> <n>: yes/no
        # The n characters after the first colon of a line (a name after "Enter name:") are the
        # same in both images, whatever their colours.
        other, i, n = sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
        mine, theirs = after_colon(rows, i), after_colon(classify(other)[2], i)
        mine, theirs = (None if c is None else c[:n] for c in (mine, theirs))
        print("yes" if mine is not None and len(mine) == n and mine == theirs else "no")
        return 0
    if question == "count-after-colon":  # count-after-colon <band>: how many characters (and
        # the caret, while it shows) follow the first colon of a line; -1 for no such line
        chars = after_colon(rows, int(sys.argv[3]))
        print(-1 if chars is None else len(chars))
        return 0
    if question == "focus-width":  # [top bottom]: how wide the focused (bright) text is, in
        # pixels, in all rows or in rows top..bottom-1; 0 for none
        top, bottom = (int(sys.argv[3]), int(sys.argv[4])) if len(sys.argv) > 4 else (0, len(rows))
        xs = [x for r in rows[top:bottom] for x in r.get("bright", [])]
        print(max(xs) - min(xs) + 1 if xs else 0)
        return 0
    if question == "span":  # span <band index> <x0> <x1>: first and last column of text in x0..x1-1
        b = bands(rows)[int(sys.argv[3])]
        x0, x1 = int(sys.argv[4]), int(sys.argv[5])
        xs = [x for r in rows[b["top"]:b["bottom"] + 1] for k in ("text", "bright")
              for x in r.get(k, []) if x0 <= x < x1]
        print("%d %d" % (min(xs), max(xs)) if xs else "none")
        return 0
    if question == "glyphs":  # glyphs <top> <bottom> <kind> <x0> <x1>: the characters of a line
        # in one colour (rows top..bottom, columns x0..x1-1), one word a character naming its
        # shape (from its own top row), so that the characters of two lines can be compared
        top, bottom, k = int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
        x0, x1 = int(sys.argv[6]), int(sys.argv[7])

        def name(g):
            low = min(y for _, y in g)
            return "%08x" % zlib.crc32(repr(sorted((x, y - low) for x, y in g)).encode())

        print(" ".join(name(g) for _, g in glyphs(rows, top, bottom, x0, x1, (k,))))
        return 0
    if question == "holds-glyphs":  # holds-glyphs <top> <bottom> <other image> <band> <x1>
        # The characters of a band of the other image left of column x1 (a table row's name and
        # score) all show, in their order, in the line of this image between the rows top and
        # bottom (a line over a game, in the same font): yes/no.
        top, bottom, other, i = int(sys.argv[3]), int(sys.argv[4]), sys.argv[5], int(sys.argv[6])
        x1 = int(sys.argv[7])
        orows = classify(other)[2]
        obs = bands(orows)
        if i >= len(obs):
            print("no")
            return 0
        def settled(g):  # a glyph's shape wherever its line stands: from its own top row
            low = min(y for _, y in g)
            return frozenset((x, y - low) for x, y in g)

        wanted = [settled(g) for _, g in glyphs(orows, obs[i]["top"], obs[i]["bottom"], 0, x1)]
        shown = iter(settled(g) for _, g in glyphs(rows, top, bottom))
        print("yes" if wanted and all(g in shown for g in wanted) else "no")
        return 0
    print("unknown question", question, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
