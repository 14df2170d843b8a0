"""Made-up customers and orders, the same on every run."""
import datetime
import itertools
import random

REGIONS = {
    "Atlantic Coast": "Porto Vigo Bordeaux Nantes Brest Galway Cádiz",
    "Baltic": "Lübeck Malmö Riga Tallinn Turku Visby Rostock Gdynia",
    "Highlands and Islands": "Oban Ullapool Kirkwall Lerwick Portree Tórshavn Inverness Stornoway",
    "Low Countries": "Gent Brugge Liège Delft Haarlem Utrecht Groningen Antwerpen Leiden Maastricht",
    "Mediterranean": "Málaga Sète Genova Trieste Split Valletta Palermo Nice Tarragona Bari",
    "Nordic Fjords": "Bergen Tromsø Ålesund Bodø Stavanger Molde Narvik Trondheim",
}
NAMES = """Amber Birch Cobalt Driftwood Ember Fennel Granite Heather Indigo Kestrel Lantern Marigold Nutmeg Osprey
Pebble Quince Rowan Saffron Thistle""".split()
TRADES = ["Kitchen", "Delicatessen", "Market Hall", "Bistro", "& Daughters", "Harbour Hotel", "Pantry"]
GOODS = {"Smoked sea salt, 12 jars": 54.0, "Cold-pressed olive oil, 5 l": 68.5, "Juniper tonic, 24 bottles": 41.9,
         "Rye crispbread, 20 packs": 37.4, "Heather honey, 12 jars": 89.0, "Espresso beans, 6 kg": 112.8,
         "Cloudberry jam, 12 jars": 76.2, "Sardines in lemon, 48 tins": 124.6}
NOTES = [
    "Opens a second dining room in May and has asked for two deliveries a week from then on. A sample case of the "
    "spring range goes out with the next order.",
    "Pays within ten days, without fail.",
    "Storms held up the February ferry for nine days. We split the order, sent the chilled goods by road at our own "
    "cost and credited the difference. The owner has since recommended us to two neighbours, and both have asked "
    "for a price list.",
    "Would like our honey under their own label; a quotation is due in April.",
    "The new buyer prefers small, frequent orders. Revenue should be back at last year's level once the terrace "
    "reopens and the summer menu is in print.",
]

CUSTOMER_COLUMNS = "ID:I REGION:C24 NAME:C32 CITY:C14 ORDERS:N3 REVENUE:N10.2 TARGET:N10.2 NOTES:M"
ORDER_COLUMNS = "ID:I CUSTOMER:I BUYER:C32 PLACED:D GOODS:C30 CASES:N3 PRICE:N8.2"
QUARTER_COLUMNS = "REVENUE:N12.2 TARGET:N12.2 ORDERS:N5 CUSTOMERS:N5"


def orders_of(customer, dice, numbers):
    for day in sorted(dice.sample(range(90), dice.randint(4, 14))):
        goods = dice.choice(list(GOODS))
        yield dict(ID=next(numbers), CUSTOMER=customer["ID"], BUYER=customer["NAME"], GOODS=goods,
                   PLACED=datetime.date(2026, 1, 1) + datetime.timedelta(day), CASES=dice.randint(3, 40),
                   PRICE=GOODS[goods])


def invent():
    """The customers, their orders, and the quarter's totals."""
    dice, numbers, customers, orders = random.Random(7), itertools.count(26001), [], []
    places = [(region, city) for region, cities in REGIONS.items() for city in cities.split()]
    for i, (region, city) in enumerate(places):
        customer = dict(ID=i + 1, REGION=region, CITY=city, NAME=f"{NAMES[i * 5 % 19]} {TRADES[i % 7]}",
                        NOTES=NOTES[i // 3 % len(NOTES)] if i % 3 == 1 else "")
        own = list(orders_of(customer, dice, numbers))
        revenue = sum(order["CASES"] * order["PRICE"] for order in own)
        target = round(revenue / dice.uniform(0.68, 1.45), -2)
        customers.append(customer | dict(ORDERS=len(own), REVENUE=revenue, TARGET=target))
        orders += own
    totals = {name: sum(customer[name] for customer in customers) for name in ("REVENUE", "TARGET", "ORDERS")}
    return customers, orders, totals | dict(CUSTOMERS=len(customers))
