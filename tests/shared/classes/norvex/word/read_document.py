"""Prints the pages of a .docx file and the shapes on each, one to a line, as its markup places them."""
import sys
import zipfile
from xml.etree import ElementTree

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
WP = "{http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing}"


def offset(anchor, axis):
    return int(anchor.find(f"{WP}{axis}/{WP}posOffset").text) / 12700


body = ElementTree.fromstring(zipfile.ZipFile(sys.argv[1]).read("word/document.xml")).find(W + "body")
for section in body.findall(W + "p"):
    print("page")
    for anchor in section.iter(WP + "anchor"):
        lines = anchor.findall(f".//{W}txbxContent/{W}p")
        justification = anchor.find(f".//{W}txbxContent/{W}p/{W}pPr/{W}jc")
        print("\t".join(["|".join("".join(text.text or "" for text in line.iter(W + "t")) for line in lines),
                         str(offset(anchor, "positionH")), str(offset(anchor, "positionV")),
                         "left" if justification is None else justification.get(W + "val")]))
