"""Prints the links or the outlines of a PDF, whose objects `qpdf --json=2` writes to standard input."""
import json
import sys

pdf = json.load(sys.stdin)


def resolve(value):
    is_reference = isinstance(value, str) and f"obj:{value}" in pdf["qpdf"][1]
    return pdf["qpdf"][1][f"obj:{value}"]["value"] if is_reference else value


pages = [resolve(page["object"]) for page in pdf["pages"]]


def from_top(page_number, y):
    return resolve(pages[page_number - 1]["/MediaBox"])[3] - y


def print_links():
    for number, page in enumerate(pages, 1):
        for link in map(resolve, resolve(page.get("/Annots", []))):
            address = resolve(link.get("/A", {})).get("/URI")
            if address:
                left, bottom, right, top = link["/Rect"]
                print(address.removeprefix("u:"), number, left, from_top(number, top), right, from_top(number, bottom))


def print_outlines(outlines, indent=""):
    for outline in outlines:
        number = outline["destpageposfrom1"]
        print(f"{indent}{outline['title']} @{number}:{from_top(number, outline['dest'][3]):.0f}")
        print_outlines(outline["kids"], indent + "  ")


if sys.argv[1] == "links":
    print_links()
else:
    print_outlines(pdf["outlines"])
