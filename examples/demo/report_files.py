"""Writes tables (DBF and FPT) and report definitions (FRX and FRT) for the demo and the benchmarks.

Lengths are points, colours are 0xRRGGBB, and upper-case keywords are columns of the report definition.
"""
import struct
from pathlib import Path

TITLE, PAGE_HEADER, GROUP_HEADER, DETAIL, GROUP_FOOTER, PAGE_FOOTER, SUMMARY = 0, 1, 3, 4, 5, 7, 8
LEFT, RIGHT, CENTRE = 0, 1, 2
BOLD, ITALIC = 1, 2
COUNT, SUM, AVERAGE, HIGHEST = 1, 2, 3, 5
FIRST_GROUP = 6
FLOATING = dict(FLOAT=True, TOP=False)

UNITS_PER_POINT = 10000 / 72
BAND_BAR = 15
HAIRLINE = 0.75
MEMO_BLOCK = 64
FIXED_WIDTHS = {"M": 4, "L": 1, "D": 8, "I": 4}

REPORT_COLUMNS = """PLATFORM:C8 UNIQUEID:C10 TIMESTAMP:N10 OBJTYPE:N2 OBJCODE:N3 NAME:M EXPR:M VPOS:N10.3
HPOS:N10.3 HEIGHT:N10.3 WIDTH:N10.3 STYLE:M PICTURE:M ORDER:M UNIQUE:L COMMENT:M ENVIRON:L BOXCHAR:C1
FILLCHAR:C1 TAG:M TAG2:M PENRED:N5 PENGREEN:N5 PENBLUE:N5 FILLRED:N5 FILLGREEN:N5 FILLBLUE:N5 PENSIZE:N5
PENPAT:N5 FILLPAT:N5 FONTFACE:M FONTSTYLE:N3 FONTSIZE:N3 MODE:N3 RULER:N1 RULERLINES:N1 GRID:L GRIDV:N2
GRIDH:N2 FLOAT:L STRETCH:L STRETCHTOP:L TOP:L BOTTOM:L SUPTYPE:N1 SUPREST:N1 NOREPEAT:L RESETRPT:N2
PAGEBREAK:L COLBREAK:L RESETPAGE:L GENERAL:N3 SPACING:N3 DOUBLE:L SWAPHEADER:L SWAPFOOTER:L EJECTBEFOR:L
EJECTAFTER:L PLAIN:L SUMMARY:L ADDALIAS:L OFFSET:N3 TOPMARGIN:N3 BOTMARGIN:N3 TOTALTYPE:N2 RESETTOTAL:N2
RESOID:N3 CURPOS:L SUPALWAYS:L SUPOVFLOW:L SUPRPCOL:N1 SUPGROUP:N2 SUPVALCHNG:L SUPEXPR:M USER:M"""


class Column:
    def __init__(self, description):
        self.name, kind = description.split(":")
        width, _, decimals = kind[1:].partition(".")
        self.kind, self.decimals = kind[0], int(decimals or 0)
        self.width = FIXED_WIDTHS.get(self.kind) or int(width)

    def store(self, value, memo):
        if self.kind == "M":
            return struct.pack("<I", add_memo(memo, value) if value else 0)
        if self.kind == "I":
            return struct.pack("<i", value or 0)
        return self.text_of(value).encode("cp1252").ljust(self.width)[:self.width]

    def text_of(self, value):
        if value is None:
            return ""
        if self.kind == "N":
            return f"{value:{self.width}.{self.decimals}f}"
        if self.kind == "L":
            return "T" if value else "F"
        return f"{value:%Y%m%d}" if self.kind == "D" else value


def add_memo(memo, text):
    block, data = len(memo) // MEMO_BLOCK, text.encode("cp1252")
    memo += struct.pack(">II", 1, len(data)) + data
    memo += bytes(-len(memo) % MEMO_BLOCK)
    return block


def write_table(path, description, rows):
    """`description` is like 'ID:I PRICE:N9.2 NOTES:M'. Rows are dicts; a missing value is stored blank."""
    path, columns, memo = Path(path), [Column(item) for item in description.split()], bytearray(512)
    records = [b" " + b"".join(column.store(row.get(column.name), memo) for column in columns) for row in rows]
    descriptors, offset = b"", 1
    for column in columns:
        descriptors += struct.pack("<11scIBB14x", column.name.encode(), column.kind.encode(), offset,
                                   column.width, column.decimals)
        offset += column.width
    has_memo = any(column.kind == "M" for column in columns)
    header = struct.pack("<4BIHH16xBB2x", 0x30, 26, 1, 1, len(records), 296 + len(descriptors), offset,
                         2 * has_memo, 0x03)
    path.write_bytes(header + descriptors + b"\r" + bytes(263) + b"".join(records) + b"\x1a")
    if has_memo:
        memo[:8] = struct.pack(">I2xH", len(memo) // MEMO_BLOCK, MEMO_BLOCK)
        path.with_suffix(".frt" if path.suffix == ".frx" else ".fpt").write_bytes(memo)


def colour_columns(prefix, colour):
    parts = (-1, -1, -1) if colour is None else colour.to_bytes(3, "big")
    return {prefix + name: part for name, part in zip(("RED", "GREEN", "BLUE"), parts)}


class Report:
    """An A4 report in a private data session. Add its bands from the top down, each followed by its objects."""

    def __init__(self, margin=0):
        self.margin, self.top, self.next_top = margin, 0, 0
        self.bands, self.objects, self.cursors = [], [], []

    def cursor(self, table, *properties):
        """The report runs over the first one."""
        lines = [f'Alias = "{table}"', f"CursorSource = {table}.dbf", *properties, f'Name = "{table}Cursor"']
        self.cursors.append((table, dict(OBJTYPE=26, NAME="cursor", EXPR="\r\n".join(lines))))

    def band(self, kind, height, **columns):
        self.top, self.next_top = self.next_top, self.next_top + height + BAND_BAR
        self.bands.append(dict(OBJTYPE=9, OBJCODE=kind, HEIGHT=height * UNITS_PER_POINT, **columns))

    def add(self, kind, left, top, width, height, pen=None, fill=None, **columns):
        place = dict(HPOS=left, VPOS=self.top + top, WIDTH=width, HEIGHT=height)
        record = dict(OBJTYPE=kind, MODE=1, TOP=True, SUPALWAYS=True, SUPRPCOL=3, RESETTOTAL=1)
        record |= {name: points * UNITS_PER_POINT for name, points in place.items()}
        self.objects.append(record | colour_columns("PEN", pen) | colour_columns("FILL", fill) | columns)

    def text(self, kind, left, top, width, size=9, style=0, align=LEFT, height=None, **columns):
        self.add(kind, left, top, width, height or HAIRLINE * round(size * 1.85), FONTFACE="Arial",
                 FONTSIZE=size, FONTSTYLE=style, OFFSET=align, **columns)

    def label(self, text, *place, **columns):
        self.text(5, *place, EXPR=f'"{text}"', **columns)

    def field(self, expression, *place, **columns):
        self.text(8, *place, EXPR=expression, **dict(FILLCHAR="C") | columns)

    def number(self, expression, picture, *place, **columns):
        self.field(expression, *place, FILLCHAR="N", PICTURE=picture and f'"{picture}"',
                   **dict(align=RIGHT) | columns)

    def line(self, left, top, width, **columns):
        self.add(6, left, top, width, HAIRLINE, **dict(OFFSET=1, PENSIZE=1, PENPAT=8, MODE=0) | columns)

    def box(self, *place, fill, curvature=0, **columns):
        self.add(7, *place, fill=fill, pen=fill, FILLPAT=1, PENSIZE=1, PENPAT=8, MODE=0, OFFSET=curvature,
                 **columns)

    def picture(self, file, *place, **columns):
        self.add(17, *place, PICTURE=f'"{file}"', GENERAL=2, **columns)

    def save(self, path):
        header = dict(OBJTYPE=1, OBJCODE=53, EXPR="ORIENTATION=0\r\nPAPERSIZE=9\r\n", VPOS=1, WIDTH=-1,
                      HPOS=self.margin * UNITS_PER_POINT, FONTFACE="Arial", FONTSIZE=10)
        environment = dict(OBJTYPE=25, NAME="dataenvironment", ENVIRON=True,
                           EXPR=f'InitialSelectedAlias = "{self.cursors[0][0]}"\r\nName = "Dataenvironment"')
        records = [header, *self.bands, *self.objects, environment, *(record for _, record in self.cursors)]
        write_table(path, REPORT_COLUMNS, [dict(record, PLATFORM="WINDOWS") for record in records])
