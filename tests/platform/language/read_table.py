"""Prints every record of a table as dbfread reads it, one JSON list of texts per record, in file order.

The first item is "*" for a deleted record, else " ". Each field follows as the text that Norvex's side of the
comparison writes for the same value. Blank numbers, dates and logical values are dbfread's None; the run
time reads them as 0, the empty date and false. dbfread does not apply the hidden null and length flags, nor
does it know varchar and varbinary fields: those few steps are done here, by the documented layout.
"""

import codecs
import datetime
import json
import sys

import dbfread
from dbfread.field_parser import FieldParser

def unassigned_byte(error):
    """A byte that the code page leaves unassigned keeps its value as Windows gives it, as a control character
    below 0xA0; above, it goes to the private use area, where the run time puts it so that it is written back."""
    byte = error.object[error.start]
    return chr(byte if byte < 0xA0 else 0xF700 + byte), error.start + 1


codecs.register_error("unassigned_byte", unassigned_byte)

MEMO_EXTENSIONS = {".dbc": ".dct", ".frx": ".frt", ".scx": ".sct", ".vcx": ".vct"}


class Parser(FieldParser):
    def parseV(self, field, data):
        return data

    def parseQ(self, field, data):
        return data

    def parseW(self, field, data):
        return self.get_memo(self._parse_memo_index(data))


class Table(dbfread.DBF):
    """Finds the memo file of a database container or a report definition too."""

    def _get_memofilename(self):
        for table_extension, memo_extension in MEMO_EXTENSIONS.items():
            if self.filename.lower().endswith(table_extension):
                return dbfread.dbf.ifind(self.filename[: -len(table_extension)] + memo_extension)
        return super()._get_memofilename()

    def _open_memofile(self):
        if self.memofilename and not self.memofilename.lower().endswith(".fpt"):
            return dbfread.memo.VFPMemoFile(self.memofilename)
        return super()._open_memofile()


def hidden(field):
    return field.type == "0"


def flag_bits(fields):
    """The bits of each field's length flag and null flag, by the field's place, counted from the lowest."""
    bits, next_bit = {}, 0
    for index, field in enumerate(fields):
        if hidden(field):
            continue
        length_bit = null_bit = None
        if field.type in "VQ":
            length_bit, next_bit = next_bit, next_bit + 1
        if field.reserved1 & 0x02:
            null_bit, next_bit = next_bit, next_bit + 1
        bits[index] = (length_bit, null_bit)
    return bits


def is_set(flags, bit):
    return bit is not None and flags[bit // 8] >> (bit % 8) & 1 == 1


def text_of(field, value, encoding):
    if field.type in "CM":
        if isinstance(value, bytes):
            return value.hex()
        return "" if value is None else value.rstrip(" \0") if field.type == "C" else value
    if field.type in "VQ":
        return value.rstrip(b" \0").decode(encoding) if field.type == "V" else value.hex()
    if field.type in "GWP":
        return "" if value is None else bytes(value).hex()
    if field.type in "NF":
        number = 0 if value is None else value
        return f"{float(number):.{field.decimal_count}f}"
    if field.type == "I":
        return str(value)
    if field.type == "B":
        return f"{value:.17g}"
    if field.type == "Y":
        return f"{value:.4f}"
    if field.type == "D":
        return "" if value is None else value.strftime("%Y%m%d")
    if field.type == "T":
        if value is None:
            return ""
        return (value + datetime.timedelta(milliseconds=500)).strftime("%Y%m%d%H%M%S")
    if field.type == "L":
        return "T" if value else "F"
    raise ValueError(f"no text for a field of type {field.type}")


def main(path):
    # A list for each record, since a name may stand twice in an old table.
    table = Table(path, parserclass=Parser, recfactory=lambda items: [value for _, value in items],
                  char_decode_errors="unassigned_byte", load=True)
    encoding = table.encoding
    flags_index = next((index for index, field in enumerate(table.fields) if hidden(field)), None)
    bits = flag_bits(table.fields)
    records = [(" ", record) for record in table.records] + [("*", record) for record in table.deleted]
    positions = record_positions(table)
    for mark, record in sorted(records, key=lambda item: positions[id(item[1])]):
        flags = record[flags_index] if flags_index is not None else b""
        line = [mark]
        for index, field in enumerate(table.fields):
            if hidden(field):
                continue
            length_bit, null_bit = bits[index]
            value = record[index]
            if is_set(flags, null_bit):
                line.append(".NULL.")
                continue
            if is_set(flags, length_bit):
                value = value[: value[-1]]
            line.append(text_of(field, value, encoding))
        print(json.dumps(line, ensure_ascii=False))


def record_positions(table):
    """dbfread lists deleted records apart: their place in the file comes from the deletion marks."""
    marks = []
    with open(table.filename, "rb") as file:
        file.seek(table.header.headerlen)
        for _ in range(table.header.numrecords):
            record = file.read(table.header.recordlen)
            if len(record) < table.header.recordlen:
                break
            marks.append(record[:1])
    kept = iter(index for index, mark in enumerate(marks) if mark != b"*")
    deleted = iter(index for index, mark in enumerate(marks) if mark == b"*")
    positions = {id(record): next(kept) for record in table.records}
    positions.update({id(record): next(deleted) for record in table.deleted})
    return positions


if __name__ == "__main__":
    main(sys.argv[1])
