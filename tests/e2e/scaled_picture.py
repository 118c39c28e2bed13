#!/usr/bin/env python3
"""Reads the game's scaled picture back from a screenshot of the whole desktop.
Usage: scaled_picture.py SHOT K OUT.png
Checks that the 640K x 480K picture sits in the middle with black all around and that every
K x K block is one colour; writes the 640x480 picture (one pixel per block) to OUT.png.
Prints what is wrong and exits 1 otherwise.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_screens import load  # noqa: E402  (the screenshot as raw RGB bytes)


def main():
    shot, k, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    w, h, px = load(shot)
    pw, ph = 640 * k, 480 * k
    left, top = (w - pw) // 2, (h - ph) // 2
    if left < 0 or top < 0:
        sys.exit(f"a {w}x{h} screen cannot hold the picture at {k}x")
    stride = w * 3

    def row(y):
        return px[y * stride:(y + 1) * stride]

    black_row = bytes(stride)
    for y in list(range(top)) + list(range(top + ph, h)):
        if row(y) != black_row:
            sys.exit(f"row {y} above or below the picture is not black")
    side_l, side_r = bytes(left * 3), bytes((w - left - pw) * 3)
    picture = bytearray()
    for y in range(480):
        first = row(top + y * k)
        if first[:left * 3] != side_l or first[(left + pw) * 3:] != side_r:
            sys.exit(f"the black bars beside picture row {y} are not black")
        for r in range(1, k):
            if row(top + y * k + r) != first:
                sys.exit(f"picture row {y}: its {k} screen rows differ")
        inner = first[left * 3:(left + pw) * 3]
        pixels = inner[0::3 * k], inner[1::3 * k], inner[2::3 * k]
        one = bytearray(640 * 3)
        one[0::3], one[1::3], one[2::3] = pixels
        if inner != b"".join(bytes(one[3 * i:3 * i + 3]) * k for i in range(640)):
            sys.exit(f"picture row {y}: a {k}-pixel run is not one colour")
        picture += one
    header = b"P6\n640 480\n255\n"
    subprocess.run(["convert", "ppm:-", out], input=header + bytes(picture), check=True)
    print("ok")


if __name__ == "__main__":
    main()
