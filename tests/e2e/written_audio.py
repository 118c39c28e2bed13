"""Reads the audio the game wrote through ALSA's file device: 16-bit signed mono at 22050 Hz,
as the test's own ALSA configuration asks for.

  written_audio.py loud FILE [FROM_BYTE]   samples louder than the noise floor from that byte on
  written_audio.py longest FILE [FROM_BYTE] seconds of the longest sound (gaps under 20 ms bridged)
"""
import sys
from array import array

RATE = 22050
FLOOR = 64  # quieter than any of the game's sounds at "Quiet", louder than rounding


def samples(path, start=0):
    data = array("h")
    try:
        with open(path, "rb") as f:
            f.seek(start - start % 2)
            raw = f.read()
    except FileNotFoundError:
        return data
    data.frombytes(raw[: len(raw) - len(raw) % 2])
    if sys.byteorder != "little":
        data.byteswap()
    return data


def loud(path, start):
    return sum(1 for v in samples(path, start) if abs(v) > FLOOR)


def longest(path, start):
    gap_allowed = RATE // 50
    best, run_start, last_loud = 0, 0, None
    for i, v in enumerate(samples(path, start)):
        if abs(v) <= FLOOR:
            continue
        if last_loud is None or i - last_loud > gap_allowed:
            run_start = i
        last_loud = i
        best = max(best, last_loud - run_start + 1)
    return best / RATE


if __name__ == "__main__":
    what, path = sys.argv[1], sys.argv[2]
    start = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    if what == "loud":
        print(loud(path, start))
    elif what == "longest":
        print(f"{longest(path, start):.3f}")
    else:
        sys.exit(f"unknown command {what}")
