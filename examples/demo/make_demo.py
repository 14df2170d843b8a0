"""make_demo.py FOLDER: writes the sample report sales.frx, its child report orders.frx, and their data."""
import sys
from pathlib import Path

import logo
import sales_data
from report_files import (AVERAGE, BOLD, CENTRE, COUNT, DETAIL, FIRST_GROUP, FLOATING, GROUP_FOOTER, GROUP_HEADER,
                          HIGHEST, ITALIC, LEFT, PAGE_FOOTER, PAGE_HEADER, RIGHT, SUM, SUMMARY, TITLE, Report, write_table)

NAVY, TEAL, AMBER, WHITE = 0x14304F, 0x0E807D, 0xE9A23B, 0xFFFFFF
INK, GREY, RULE, MIST, SKY = 0x1F2933, 0x66727F, 0xDCE2E8, 0xEFF5F6, 0xA9C7DE
MARGIN, WIDTH, INSET = 24, 510, 9
MONEY = "9,999,999.99"
COMPANY = "Juniper Harbour Provisions"
WEBSITE = 'HyperLink="[https://juniper-harbour.example/]"'
GAUGE_STEPS = 10


def banner(report, title, subtitle):
    report.box(0, 21, WIDTH, 84, fill=NAVY, curvature=16)
    report.picture("logo.png", 18, 36, 54, 54, COMMENT=WEBSITE)
    report.label(COMPANY.upper(), 87, 39, 240, style=BOLD, pen=SKY)
    report.label(title, 87, 53, 240, size=28, style=BOLD, pen=WHITE)
    report.label(subtitle, 342, 57, 150, size=11, style=BOLD, align=RIGHT, pen=WHITE)
    report.label("1 January to 31 March", 342, 73, 150, align=RIGHT, pen=SKY)


def tiles(report, top, figures):
    """A row of key figures, each a caption, an expression, a picture and further columns."""
    step = (WIDTH + 9) / len(figures)
    for i, (caption, expression, picture, columns) in enumerate(figures):
        report.box(i * step, top, step - 9, 54, fill=MIST, curvature=12)
        report.number(expression, "@T " + picture, i * step + 3, top + 10, step - 15, size=18, style=BOLD,
                      align=CENTRE, pen=NAVY, **columns)
        report.label(caption, i * step + 3, top + 34, step - 15, size=8, align=CENTRE, pen=GREY)


def page_header(report, headings):
    report.band(PAGE_HEADER, 39)
    for text, left, width, align in headings:
        report.label(text.upper(), left, 22, width, size=8, style=BOLD, align=align, pen=GREY)
    report.line(0, 36, WIDTH, pen=NAVY)


def group_header(report, expression, contents):
    report.band(GROUP_HEADER, 30, EXPR=expression)
    report.box(0, 6, WIDTH, 21, fill=MIST)
    report.box(0, 6, 2.25, 21, fill=TEAL)
    report.field(f"ALLTRIM({expression})", INSET, 10, 300, size=12, style=BOLD, pen=NAVY,
                 COMMENT="ReportContents=" + contents)


def page_footer(report):
    report.band(PAGE_FOOTER, 24)
    report.line(0, 6, WIDTH, pen=RULE)
    report.label(COMPANY + "  ·  All names and figures are made up", 0, 12, 260, size=8, pen=GREY)
    report.label("juniper-harbour.example", 290, 12, 120, size=8, pen=TEAL, COMMENT=WEBSITE)
    report.field('"Page " + TRANSFORM(_PAGENO) + " of " + TRANSFORM(_PAGETOTAL)', 420, 12, 90, size=8, align=RIGHT,
                 pen=GREY)


def gauge(report, left, top):
    """Boxes that print only when the customer has come that far towards the target."""
    reached = f"ROUND(customers.revenue / customers.target * {GAUGE_STEPS}, 1)"
    for step in range(1, GAUGE_STEPS + 1):
        for colour, condition in ((TEAL, f"{reached} >= {GAUGE_STEPS}"),
                                  (AMBER, f"{reached} >= {step} AND {reached} < {GAUGE_STEPS}"),
                                  (RULE, f"{reached} < {step}")):
            report.box(left + (step - 1) * 6, top, 3.75, 7.5, fill=colour, SUPEXPR=condition)


def customer_band(report):
    report.band(DETAIL, 33)
    report.field("ALLTRIM(customers.name)", INSET, 4, 160, size=10, style=BOLD, pen=INK,
                 COMMENT='ReportContents=Customers\r\nReportLink="[orders]"\r\n'
                         "ReportLinkParameter=nCustomer customers.id")
    report.field("ALLTRIM(customers.city)", 174, 4, 80, size=10, pen=INK)
    report.number("customers.orders", "999", 255, 4, 45, size=10, pen=INK)
    report.number("customers.revenue", MONEY, 306, 4, 78, size=10, pen=INK)
    gauge(report, 405, 5.25)
    report.number("100 * customers.revenue / customers.target", "999%", 465, 4, 36, size=10, pen=INK)
    report.field("customers.notes", INSET, 18, 390, height=11.25, style=ITALIC, pen=GREY, STRETCH=True,
                 NOREPEAT=True)
    report.line(0, 32, WIDTH, pen=RULE, **FLOATING)


def sales_report():
    report = Report(MARGIN)
    report.cursor("customers")
    report.cursor("quarter")
    report.band(TITLE, 171)
    banner(report, "Sales review", "First quarter 2026")
    tiles(report, 114, [("Revenue in euros", "quarter.revenue", "9,999,999", {}),
                        ("Of target", "100 * quarter.revenue / quarter.target", "999.9%", {}),
                        ("Orders", "quarter.orders", "9,999", {}),
                        ("Customers", "quarter.customers", "999", {})])
    page_header(report, [("Customer", INSET, 150, LEFT), ("City", 174, 80, LEFT), ("Orders", 255, 45, RIGHT),
                         ("Revenue", 306, 78, RIGHT), ("Against target", 405, 96, LEFT)])
    group_header(report, "customers.region", "Regions")
    customer_band(report)
    report.band(GROUP_FOOTER, 21)
    total = dict(size=10, style=BOLD, pen=TEAL)
    report.field('"Total, " + ALLTRIM(customers.region)', INSET, 4, 240, **total)
    report.number("customers.orders", "999", 255, 4, 45, TOTALTYPE=SUM, RESETTOTAL=FIRST_GROUP, **total)
    report.number("customers.revenue", MONEY, 306, 4, 78, TOTALTYPE=SUM, RESETTOTAL=FIRST_GROUP, **total)
    page_footer(report)
    report.band(SUMMARY, 96)
    report.label("The quarter in all", 0, 14, 300, size=14, style=BOLD, pen=NAVY)
    tiles(report, 36, [("Customers", "customers.id", "999", dict(TOTALTYPE=COUNT)),
                       ("Average account", "customers.revenue", MONEY, dict(TOTALTYPE=AVERAGE)),
                       ("Largest account", "customers.revenue", MONEY, dict(TOTALTYPE=HIGHEST)),
                       ("Total revenue", "customers.revenue", MONEY, dict(TOTALTYPE=SUM))])
    return report


def orders_report():
    """The orders of the customer whose name was clicked; on its own, those of everyone."""
    report = Report(MARGIN)
    report.cursor("orders", "Filter = \"TYPE('nCustomer') = 'U' OR orders.customer = nCustomer\"")
    report.band(TITLE, 108)
    banner(report, "Orders", "First quarter 2026")
    page_header(report, [("Order", INSET, 50, LEFT), ("Placed", 66, 70, LEFT), ("Goods", 144, 160, LEFT),
                         ("Cases", 312, 45, RIGHT), ("Price", 363, 54, RIGHT), ("Amount", 423, 78, RIGHT)])
    group_header(report, "orders.buyer", "Customers")
    report.band(DETAIL, 19.5)
    cell = dict(size=10, pen=INK)
    report.field("TRANSFORM(orders.id)", INSET, 4, 50, **cell)
    report.field('TRANSFORM(DAY(orders.placed)) + " " + CMONTH(orders.placed)', 66, 4, 72, **cell)
    report.field("ALLTRIM(orders.goods)", 144, 4, 160, **cell)
    report.number("orders.cases", "999", 312, 4, 45, **cell)
    report.number("orders.price", "999.99", 363, 4, 54, **cell)
    report.number("orders.cases * orders.price", MONEY, 423, 4, 78, **cell)
    report.line(0, 18, WIDTH, pen=RULE)
    report.band(GROUP_FOOTER, 24)
    total = dict(size=10, style=BOLD, pen=TEAL)
    report.label("Total", INSET, 4, 100, **total)
    report.number("orders.cases * orders.price", MONEY, 423, 4, 78, TOTALTYPE=SUM, RESETTOTAL=FIRST_GROUP, **total)
    page_footer(report)
    return report


def make(folder):
    folder.mkdir(parents=True, exist_ok=True)
    customers, orders, totals = sales_data.invent()
    write_table(folder / "customers.dbf", sales_data.CUSTOMER_COLUMNS, customers)
    write_table(folder / "orders.dbf", sales_data.ORDER_COLUMNS, orders)
    write_table(folder / "quarter.dbf", sales_data.QUARTER_COLUMNS, [totals])
    (folder / "logo.png").write_bytes(logo.png())
    sales_report().save(folder / "sales.frx")
    orders_report().save(folder / "orders.frx")


if __name__ == "__main__":
    if len(sys.argv) != 2 or sys.argv[1].startswith("-"):
        sys.exit(__doc__)
    make(Path(sys.argv[1]))
