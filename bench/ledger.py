"""The ledger: the workload on which Norvex's speed is judged.

  ledger.py make FOLDER RECORDS   writes ledger.frx and its table
  ledger.py peer FILE RECORDS     draws the same cells into a PDF with ReportLab

The peer reads no table and lays nothing out, so the race favours it.
"""
import datetime
import sys
from pathlib import Path

WORDS = "Alpine Harbor Meridian Copper Juniper Lantern Orchard".split()
COLUMNS = "ID:I REGION:C12 SOLD:D CUSTOMER:C30 ITEM:C12 QTY:N4 AMOUNT:N10.2"
NUMBER = dict(FILLCHAR="N", align=1)
MONEY = dict(NUMBER, PICTURE='"9,999,999,999.99"')
CELLS = [  # heading, expression, left, width, further columns
    ("No.", "sales.id", 0, 50.4, NUMBER),
    ("Sold", "sales.sold", 57.6, 57.6, dict(FILLCHAR="D")),
    ("Customer", 'ALLTRIM(sales.customer) + " Ltd"', 122.4, 158.4, {}),
    ("Item", "UPPER(sales.item)", 288, 86.4, {}),
    ("Qty", "sales.qty", 381.6, 43.2, dict(NUMBER, PICTURE='"9999"')),
    ("Amount", "sales.amount", 432, 108, MONEY),
]


def rows(count):
    first_day = datetime.date(2024, 1, 1)
    for i in range(count):
        yield dict(ID=1000000 + i, REGION=f"Region {i // 500:04}", SOLD=first_day + datetime.timedelta(i % 366),
                   CUSTOMER=f"{WORDS[i % 7]} {WORDS[i // 7 % 7]}", ITEM=WORDS[i * 3 % 7], QTY=i * 7919 % 97,
                   AMOUNT=i * 7919 % 100000 / 100)


def make(folder, count):
    sys.path.append(str(Path(__file__).resolve().parent.parent / "examples" / "demo"))
    import report_files as files
    folder.mkdir(parents=True, exist_ok=True)
    files.write_table(folder / "sales.dbf", COLUMNS, rows(count))
    report = files.Report()
    report.cursor("sales")
    report.band(files.PAGE_HEADER, 18)
    for heading, _, left, width, _ in CELLS:
        report.label(heading, left, 0, width, style=files.BOLD)
    report.line(0, 14.4, 540)
    report.band(files.GROUP_HEADER, 15, EXPR="sales.region")
    report.field("sales.region", 0, 0, 144, style=files.BOLD, COMMENT="ReportContents=Regions")
    report.band(files.DETAIL, 15)
    for _, expression, left, width, columns in CELLS:
        report.field(expression, left, 0, width, **columns)
    report.band(files.GROUP_FOOTER, 15)
    report.field("sales.amount", 432, 0, 108, TOTALTYPE=files.SUM, RESETTOTAL=files.FIRST_GROUP, **MONEY)
    report.band(files.PAGE_FOOTER, 15)
    report.field('"Page " + TRANSFORM(_PAGENO)', 0, 0, 144)
    report.band(files.SUMMARY, 15)
    report.field("sales.amount", 432, 0, 108, TOTALTYPE=files.SUM, style=files.BOLD, **MONEY)
    report.save(folder / "ledger.frx")


def peer(path, count):
    from reportlab.pdfbase import pdfmetrics, ttfonts
    from reportlab.pdfgen import canvas
    pdfmetrics.registerFont(ttfonts.TTFont("Sans", "LiberationSans-Regular.ttf"))
    pdf = canvas.Canvas(str(path), pageCompression=1, initialFontName="Sans", initialFontSize=9)
    for i, row in enumerate(rows(count)):
        if i and i % 50 == 0:
            pdf.showPage()
        y = 800 - i % 50 * 15
        pdf.drawRightString(68, y, str(row["ID"]))
        pdf.drawString(76, y, row["SOLD"].strftime("%m/%d/%y"))
        pdf.drawString(140, y, row["CUSTOMER"] + " Ltd")
        pdf.drawString(306, y, row["ITEM"].upper())
        pdf.drawRightString(443, y, str(row["QTY"]))
        pdf.drawRightString(558, y, f"{row['AMOUNT']:,.2f}")
    pdf.save()


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] not in ("make", "peer"):
        sys.exit(__doc__)
    {"make": make, "peer": peer}[sys.argv[1]](Path(sys.argv[2]), int(sys.argv[3]))
