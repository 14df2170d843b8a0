"""Prints the sheets, cells and shapes of a workbook, one to a line, as openpyxl and Excel's rules see them."""
import posixpath
import sys
import zipfile
from xml.etree import ElementTree

import openpyxl
from openpyxl.utils import get_column_letter


def emit(*fields):
    print("\t".join(str(field).replace("\n", "|") for field in fields))


def x_of(sheet, columns):
    def width(number):
        column = sheet.column_dimensions.get(get_column_letter(number))
        stored = column.width if column else sheet.sheet_format.defaultColWidth
        return int((256 * stored + 128 // 7) / 256 * 7) * 0.75
    return sum(width(number) for number in range(1, columns + 1))


def y_of(sheet, rows):
    standard = sheet.sheet_format.defaultRowHeight
    return sum(sheet.row_dimensions[number].height or standard for number in range(1, rows + 1))


def emit_cells(sheet):
    ends = {merged.start_cell.coordinate: (merged.max_col, merged.max_row) for merged in sheet.merged_cells.ranges}
    for cell in (cell for row in sheet.iter_rows() for cell in row if cell.value is not None):
        column, row = ends.get(cell.coordinate, (cell.column, cell.row))
        emit({"n": "number", "s": "text"}.get(cell.data_type, "formula"), cell.value,
             x_of(sheet, cell.column - 1), y_of(sheet, cell.row - 1), x_of(sheet, column), y_of(sheet, row),
             cell.font.sz, cell.font.color.rgb[2:], cell.fill.fgColor.rgb[2:],
             cell.hyperlink.target if cell.hyperlink else "", cell.number_format)


def corner(sheet, marker):
    column, x, row, y = (int(part.text) for part in marker)
    return x_of(sheet, column) + x / 12700, y_of(sheet, row) + y / 12700


def attribute(element, path, name, otherwise=""):
    found = element.find(".//{*}" + path.replace("/", "/{*}"))
    return otherwise if found is None else found.get(name)


def member(package, name):
    return ElementTree.fromstring(package.read(name)) if name in package.namelist() else []


def related(package, owner):
    """What `owner` refers to, by relationship id: the type's last word and the target, a member or an address."""
    folder, name = posixpath.split(owner)
    def target(entry):
        external = entry.get("TargetMode") == "External"
        return entry.get("Target") if external else posixpath.normpath(posixpath.join(folder, entry.get("Target")))
    return {entry.get("Id"): (entry.get("Type").rsplit("/", 1)[1], target(entry))
            for entry in member(package, f"{folder}/_rels/{name}.rels")}


def sheet_members(package):
    """The member of each sheet, in the order of the tabs."""
    targets = related(package, "xl/workbook.xml")
    sheets = member(package, "xl/workbook.xml").find("{*}sheets")
    return [targets[next(value for key, value in sheet.attrib.items() if key.endswith("}id"))][1] for sheet in sheets]


def emit_shapes(sheet, package, sheet_member):
    drawing = next((target for kind, target in related(package, sheet_member).values() if kind == "drawing"), "")
    targets = {key: target for key, (_, target) in related(package, drawing).items()} if drawing else {}
    for start, end, shape, _ in member(package, drawing):
        link = shape.find(".//{*}hlinkClick")
        emit(attribute(shape, "cNvPr", "name").rsplit(" ", 1)[0],
             "\n".join("".join(line.itertext()) for line in shape.findall(".//{*}p")),
             *corner(sheet, start), *corner(sheet, end), int(attribute(shape, "rPr", "sz", 0)) / 100,
             attribute(shape, "rPr/solidFill/srgbClr", "val"), attribute(shape, "spPr/solidFill/srgbClr", "val"),
             "" if link is None else targets[next(iter(link.attrib.values()))], "")


package = zipfile.ZipFile(sys.argv[1])
for page, sheet_member in zip(openpyxl.load_workbook(sys.argv[1]), sheet_members(package)):
    setup = page.page_setup
    emit("sheet", page.title,
         f"paper {setup.paperSize} {setup.orientation}, left {page.page_margins.left * 72:.0f}, "
         f"fit {page.sheet_properties.pageSetUpPr.fitToPage}, grid {page.sheet_view.showGridLines}",
         " ".join(str(row.height) for row in page.row_dimensions.values()))
    emit_cells(page)
    emit_shapes(page, package, sheet_member)
