"""The sample company's logo: two sails above a wave, in a disc with transparent corners."""
import math
import struct
import zlib

SIZE = 176
TEAL, WHITE, AMBER = (0x12, 0x9A, 0x96), (0xFF, 0xFF, 0xFF), (0xF6, 0xB8, 0x4B)


def circle(x, y, centre_x, centre_y, radius):
    return math.hypot(x - centre_x, y - centre_y) - radius


def wave(x, y, level, half_width):
    return max(abs(y - level - 0.016 * math.sin(x * 30)) - 0.018, abs(x - 0.5) - half_width)


# Each shape gives the distance from its outline, negative inside, within the unit square.
SHAPES = [
    (WHITE, lambda x, y: max(0.485 - x, y - 0.62, circle(x, y, 0.17, 0.66, 0.6))),
    (AMBER, lambda x, y: max(x - 0.445, y - 0.62, 0.86 * (0.445 - x) - 0.51 * (y - 0.27))),
    (WHITE, lambda x, y: wave(x, y, 0.70, 0.27)),
    (WHITE, lambda x, y: wave(x, y, 0.78, 0.17)),
]


def coverage(distance):
    return min(max(0.5 - distance * SIZE, 0), 1)


def pixel(x, y):
    colour = TEAL
    for paint, distance in SHAPES:
        if share := coverage(distance(x, y)):
            colour = [round(old + (new - old) * share) for old, new in zip(colour, paint)]
    return bytes([*colour, round(255 * coverage(circle(x, y, 0.5, 0.5, 0.49)))])


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png():
    steps = [(i + 0.5) / SIZE for i in range(SIZE)]
    rows = b"".join(b"\0" + b"".join(pixel(x, y) for x in steps) for y in steps)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
