#!/usr/bin/env python3
"""Writes the report designs (designs/*.json) and their stored layout base rows
(data/ReportEinstellungen.tsv, data/ReportSektionen.tsv, data/ReportSteuerelemente.tsv).

The designs and the layout rows must agree: every label of a design has a layout row with the
same position, size, font and colours and with its German and English caption, so that a
report laid out from the database in German looks exactly as designed. Both are therefore
written from this one description. Run it after changing a design:

    python3 src/printing/designs/generate.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(os.path.dirname(HERE), "data")

GREY = "#E0E0E0"       # heading shadow and the grey bands
INFO_BK = "#FFFFE1"    # the system info-background colour
FOOT_GREY = "#505050"  # company lines in the page footer
FONT = "Trebuchet MS"


# ---------------------------------------------------------------- controls

def _box(d, l, t, w, h):
    d.update({"left": int(l), "top": int(t), "width": int(w), "height": int(h)})
    return d


def _font(d, size=None, bold=False, underline=False, italic=False, family=None):
    f = {}
    if family:
        f["family"] = family
    if size is not None:
        f["size"] = size
    if bold:
        f["bold"] = True
    if italic:
        f["italic"] = True
    if underline:
        f["underline"] = True
    if f:
        d["font"] = f
    return d


def lbl(name, caption, l, t, w, h=240, size=None, bold=False, underline=False, align=None, color=None,
        grow=False, family=None):
    d = {"name": name, "kind": "label"}
    _box(d, l, t, w, h)
    _font(d, size, bold, underline, family=family)
    if align:
        d["align"] = align
    if color:
        d["foreColor"] = color
    if grow:
        d["canGrow"] = True
    d["caption"] = caption
    return d


def shrink(d):
    """A field whose whole text is set smaller (and wrapped) rather than cut."""
    d["shrinkToFit"] = True
    return d


def fld(name, column, l, t, w, h=240, fmt=None, size=None, bold=False, align=None, hidden=False, grow=False,
        color=None, family=None):
    d = {"name": name, "kind": "field"}
    _box(d, l, t, w, h)
    _font(d, size, bold, family=family)
    if align:
        d["align"] = align
    if color:
        d["foreColor"] = color
    if hidden:
        d["visible"] = False
    if grow:
        d["canGrow"] = True
    d["dataField"] = column
    if fmt:
        d["format"] = fmt
    return d


def fn(name, column, l, t, w, h=240, fmt="#.##0,00", bold=False, align="right", size=None):
    d = {"name": name, "kind": "function"}
    _box(d, l, t, w, h)
    _font(d, size, bold)
    if align:
        d["align"] = align
    d["function"] = "sum"
    d["dataField"] = column
    if fmt:
        d["format"] = fmt
    return d


def line(name, l, t, w, h=0, color=None, width=None):
    d = {"name": name, "kind": "line"}
    _box(d, l, t, w, h)
    if color:
        d["borderColor"] = color
    if width:
        d["borderWidth"] = width
    return d


def band(name, l, t, w, h, color=GREY):
    d = {"name": name, "kind": "shape"}
    _box(d, l, t, w, h)
    d.update({"shape": "rectangle", "backColor": color, "backStyle": "opaque", "borderStyle": "none"})
    return d


def frame(name, l, t, w, h):
    d = {"name": name, "kind": "shape"}
    _box(d, l, t, w, h)
    d.update({"shape": "rectangle", "borderStyle": "solid"})
    return d


def image(name, l, t, w, h):
    d = {"name": name, "kind": "image"}
    _box(d, l, t, w, h)
    d["sizeMode"] = "zoom"
    return d


def barcode(name, column, l, t, w, h):
    d = {"name": name, "kind": "barcode"}
    _box(d, l, t, w, h)
    d.update({"align": "center", "dataField": column, "barRatio": 3, "showText": True})
    return d


def section(name, kind, height, controls, visible=True, keep=True):
    s = {"name": name, "kind": kind, "height": int(height)}
    if not visible:
        s["visible"] = False
    if not keep:
        s["keepTogether"] = False
    s["controls"] = controls
    return s


# ---------------------------------------------------------------- common frame

def heading(title, width, size=26.25):
    """The heading pair (grey shadow 30 twips right and 15 lower behind the black caption) and
    the logo in the top right corner of the report header."""
    h = 700 if size > 22 else 600
    w = width - 1830 - 300
    return [
        lbl("lblUeberschrift", title, 0, 0, w, h, size=size),
        image("Symbol1", width - 1830, 0, 1830, 1830),
        lbl("lblUeberschrift1", title, 30, 15, w, h, size=size, color=GREY),
    ]


def page_numbering(top, right):
    """"Seite: 1 / 3" at the right edge."""
    return [
        lbl("lblPage", "Seite:", right - 1550, top, 600),
        lbl("lblSeiteVon", "%p", right - 950, top, 400, align="right"),
        lbl("lblBackPage", "/", right - 550, top, 150, align="center"),
        lbl("lblSeiteBis", "%P", right - 400, top, 400, align="right"),
    ]


def company_footer(top, width):
    """The client company's address, contact and bank lines, centred in small grey print."""
    return [fld("txtFusszeile%d" % (i + 1), "MFusszeile%d" % (i + 1), 0, top + i * 190, width, 190, size=7,
                align="center", color=FOOT_GREY) for i in range(3)]


# Address window of a window envelope: the sender line at 45 mm from the top of the sheet
# (the report header begins at the top margin of 25.4 mm), the recipient beneath it, 85 mm wide.
ADDR_TOP = 1140
ADDR_W = 4800


def sender_line(size=8.25, underline=True, top=ADDR_TOP):
    """The sender line above the address window: the whole line is set smaller rather than
    wrapped, so the town at its end is never cut off."""
    return shrink(lbl("lblAbsenderText", "", 0, top, ADDR_W, 210, size=size, underline=underline))


def letter_head(sender=True, names=("lblBrancheText", "lblName", "lblStrasse", "lblPlzOrt"),
                captions=("Anrede", "Name", "Strasse", "PlzOrt"), top=ADDR_TOP):
    out = []
    if sender:
        out.append(sender_line(8.25, True, top))
    for i, (n, c) in enumerate(zip(names, captions)):
        out.append(lbl(n, c, 0, top + 300 + i * 250, ADDR_W))
    return out


def side_address(title_name, title, text_name, width=9000):
    """A second address on the right of the recipient ("Lieferanschrift:", "Kundenanschrift:")."""
    return [
        lbl(title_name, title, width - 3700, ADDR_TOP + 300, 3700, align="right", bold=True),
        lbl(text_name, "", width - 3700, ADDR_TOP + 550, 3700, 750, align="right", grow=True),
    ]


# The head text of a document: in the report header below the addresses, where a text of any
# length flows on (and over pages) as the body does; the page header keeps what repeats.
KOPF_TOP = 2600


def head_text(size=None, family=None):
    return lbl("lblKopftext", "", 0, KOPF_TOP, 9000, 240, size=size, grow=True, family=family)


# Columns of the amount line of a sales or purchase document (left, width).
COL = {
    "menge": (0, 900), "preis": (950, 850), "back": (1805, 100), "pe": (1910, 690),
    "rabatt": (2650, 700), "ust": (3400, 750), "netto": (4200, 1150), "wnetto": (5370, 380),
    "mwst": (5800, 1050), "wmwst": (6870, 380), "brutto": (7300, 1250), "wbrutto": (8570, 430),
}


def col(key, t, h=240):
    l, w = COL[key]
    return (l, t, w, h)


def amount_headings(t, rabatt=True, menge="lblMengeEinheit", menge_caption="Menge"):
    out = [
        lbl(menge, menge_caption, *col("menge", t), align="right"),
        lbl("lblPreis", "Preis / PE", COL["preis"][0], t, COL["pe"][0] + COL["pe"][1] - COL["preis"][0], align="right"),
    ]
    if rabatt:
        out.append(lbl("lblRabatt", "Rabatt", *col("rabatt", t), align="right"))
    out += [
        lbl("lblUst", "Ust.", *col("ust", t), align="right"),
        lbl("lblNettoPreis", "Nettopreis", *col("netto", t), align="right"),
        lbl("lblMwSt", "MwSt.", *col("mwst", t), align="right"),
        lbl("lblBruttoPreis", "Bruttopreis", *col("brutto", t), align="right"),
    ]
    return out


def amount_fields(t, menge="MengeEinheit", preis="Preis", rabatt=True, ust_fmt="0,00%", mwst_currency=False):
    out = [
        fld("txtMenge", menge, *col("menge", t), fmt="#.##0,00", align="right"),
        fld("txtPreis", preis, *col("preis", t), fmt="#.##0,00", align="right"),
        lbl("lblBack", "/", *col("back", t), align="right"),
        fld("txtPreisProEinheit", "PreisproEinheit", *col("pe", t), align="right"),
    ]
    if rabatt:
        out.append(fld("txtRabatt", "Rabatt", *col("rabatt", t), fmt="0,00%", align="right"))
    out += [
        fld("txtUst", "Ust", *col("ust", t), fmt=ust_fmt, align="right"),
        fld("txNettoPreis", "NettoPreis", *col("netto", t), fmt="#.##0,00", align="right"),
        fld("txtWaehrungNetto", "Waehrung", *col("wnetto", t), align="right"),
        fld("txtMehrwertsteuer", "Mehrwersteuer", *col("mwst", t), fmt="#.##0,00", align="right"),
    ]
    if mwst_currency:
        out.append(fld("txtWaehrungMwSt", "Waehrung", *col("wmwst", t)))
    out += [
        fld("txtBruttoPreis", "BruttoPreis", *col("brutto", t), fmt="#.##0,00", align="right"),
        fld("txtWaehrungBrutto", "Waehrung", *col("wbrutto", t), align="right"),
        fld("txtSkontoBetrag", "SkontoBetrag", *col("brutto", t), fmt="#.##0,00", align="right", hidden=True),
    ]
    return out


# Report footer: terms on the left, sums on the right.
TERM_L, TERM_LW, TERM_T, TERM_TW = 0, 1750, 1800, 3300
SUM_L, SUM_LW, SUM_F, SUM_FW, SUM_C, SUM_CW = 5000, 1900, 6950, 1550, 8530, 470


def sum_row(t, label_name, caption, func_name, column, cur_name, bold=False):
    return [
        lbl(label_name, caption, SUM_L, t, SUM_LW, align="right", bold=bold),
        fn(func_name, column, SUM_F, t, SUM_FW, bold=bold),
        lbl(cur_name, "", SUM_C, t, SUM_CW, align="right", bold=bold),
    ]


def term_row(t, name, caption, text_name):
    return [
        lbl(name, caption, TERM_L, t, TERM_LW),
        lbl(text_name, "", TERM_T, t, TERM_TW, grow=True),
    ]


def vat_rates(t):
    """One line per VAT rate below the sums: the rate and its net base (the caption's %1 and %2,
    filled by the print code per rate), its VAT and the currency."""
    return [
        lbl("lblMwstSatzText", "MwSt. %1 % auf %2:", 2500, t, SUM_F - 50 - 2500, align="right", grow=True),
        lbl("lblMwstSatzBetrag", "", SUM_F, t, SUM_FW, align="right", grow=True),
        lbl("lblMwstSatzWaehrung", "", SUM_C, t, SUM_CW, align="right", grow=True),
    ]


def sums_block(t, line_prefix="Line", skonto_first=True, skonto=True, rates_top=None):
    """Net, VAT, gross and discount sums with their currency labels and the two rules; the
    discount is the gross total's (Skontoabzug), the VAT lines per rate follow at `rates_top`."""
    out = []
    out += sum_row(t, "lblNettoSumme", "Nettosumme:", "txtSummeNettoPreis", "NettoPreis", "lblWNettoWaehrungText")
    out += sum_row(t + 250, "lblMehrwertsteuer", "Mehrwertsteuer:", "txtSummeMehrwertsteuer", "Mehrwersteuer",
                   "lblWaerungMehrwertsteuerText")
    out.append(line(line_prefix + "BFuss1", SUM_L + 300, t + 515, 9000 - SUM_L - 300))
    out += sum_row(t + 560, "lblBruttosumme", "Bruttosumme:", "txtSummeBruttoPreis", "BruttoPreis",
                   "lblWaehrungBruttosummeText", bold=True)
    out.append(line(line_prefix + "BFuss2", SUM_L + 300, t + 825, 9000 - SUM_L - 300, width=30))
    rates = vat_rates(rates_top if rates_top is not None else t + (1140 if skonto else 880))
    if not skonto:
        return out + rates
    discount = [
        lbl("lblSkonto", "./. Skonto:", SUM_L, t + 880, SUM_LW, align="right"),
        fld("txtSummeSkontobetrag", "Skontoabzug", SUM_F, t + 880, SUM_FW, fmt="#.##0,00", align="right"),
        lbl("lblWaehrungSkontoBetragText", "", SUM_C, t + 880, SUM_CW, align="right"),
    ]
    if not skonto_first:
        discount = [discount[1], discount[2], discount[0]]
    return out + discount + rates


def doc(name, command, title, sections, width=9000, margins=1440, orientation="portrait", paper="A4",
        font=None):
    d = {"name": name, "caption": title, "title": title, "paper": paper, "orientation": orientation,
         "margins": margins, "reportWidth": width, "font": font or {"family": FONT, "size": 9}}
    d["sections"] = sections
    d["_command"] = command
    return d


def number_line(name, caption, t=0):
    return lbl(name, caption, 0, t, 4500, 270, size=9.75, bold=True)


def partner_number(caption, column, t=300, width=9000):
    """The partner's number on the right of the document number."""
    return [lbl("lblKundenNr", caption, width - 4000, t, 2300, 270, bold=True, align="right"),
            fld("txtKundenNr", column, width - 1650, t, 1650, 270, bold=True, align="right")]


def date_label(t=0, width=9000):
    return lbl("lblDatumAnlage", "Datum", width - 4000, t, 4000, 270, bold=True, align="right")


def line1_fields(t=30, bez_width=3900, remark=None, nr_width=1450):
    bez_left = 450 + nr_width
    out = [fld("txtPos", None, 0, t, 350), fld("txtArtikelNr", "ArtikelNr", 400, t, nr_width),
           fld("txtArtikelBez", "ArtikelbezKurz", bez_left, t, bez_width - (bez_left - 1900), grow=True)]
    if remark:
        out.append(fld(remark[0], remark[1], 5850, t, 3150, grow=True))
    return out


def line1_headings(t, remark=True, nr_caption="Artikel-Nr", bez_name="lblArtikelBez", nr_width=1450):
    bez_left = 450 + nr_width
    out = [lbl("lblArtikelNr", nr_caption, 400, t, nr_width), lbl(bez_name, "Artikelbezeichnung", bez_left, t, 5800 - bez_left)]
    if remark:
        out.append(lbl("lblBemerkungen", "Bemerkungen", 5850, t, 3150))
    return out


def with_pos(fields, column):
    fields[0]["dataField"] = column
    return fields


def footer_page(top, text=None, text_name="lblSeitenfußText", line_name="LineSFuss", extra_top=0):
    """Page footer of a business document: optional centred note, rule, page numbering and the
    client company's lines."""
    out = []
    t = 0
    if line_name:
        out.append(line(line_name, 0, 0, 9000))
        t = 40
    if text:
        h = 460 if len(text) > 90 else 240
        out.append(lbl(text_name, text, 0, t, 9000, h, align="center", grow=True))
        t += h + 20
    out += page_numbering(t, 9000)
    t += 260
    out += company_footer(t, 9000)
    return out, t + 3 * 190 + 30


def offer():
    bk = heading("Angebot", 9000) + letter_head()
    sk = [number_line("lblAngebot", "Angebot:"), date_label()] + partner_number("Interessenten-Nr.:", "InteressentenID")
    sk += [band("ShapeSKopf", 0, 1560, 9000, 675),
           lbl("lblLieferterminText", "", 0, 850, 2000, bold=True),
           lbl("lblLiefertermin", "Liefertermin", 0, 600, 2000, bold=True),
           lbl("lblSachbearbeiterText", "", 2200, 850, 3500, bold=True),
           lbl("lblSachbearbeiter", "Sachbearbeiter", 2200, 600, 3500, bold=True),
           line("LineKopf", 0, 1140, 9000)]
    sk += line1_headings(1600) + amount_headings(1900, rabatt=False)
    bk.append(head_text())
    det = with_pos(line1_fields(remark=("Text1", "Bemerkung")), "Angebotsposition")
    det += amount_fields(330, rabatt=False) + [line("LineDetail", 0, 630, 9000, color="#C0C0C0")]
    sf, sfh = footer_page(0, "*** Dieses Angebot erhalten Sie per Post, Fax oder Email ***")
    bf = [lbl("lblFusstext", "", 0, 60, 9000, grow=True)]
    bf += term_row(360, "lblLieferbedingung", "Lieferbedingung:", "lblLieferbedingungText")
    bf += term_row(610, "lblVersandart", "Versandart:", "lblVersandartText")
    bf += term_row(860, "lblTourSpedition", "Tour / Spedition:", "lblTourSpeditionText")
    bf += term_row(1110, "lblZahlungsart", "Zahlungsart:", "lblZahlungsartText")
    bf += term_row(1360, "lblZahlungsbedingung", "Zahlungsbedingung:", "lblZahlungsbedingungText")
    bf += sums_block(360, rates_top=1650)
    return doc("rptAngebot", "dbo_zrp_rpt_VK_Angebot", "Angebot", [
        section("BKopf", "reportHeader", 3240, bk), section("SKopf", "pageHeader", 2235, sk),
        section("Detail", "detail", 660, det), section("SFuß", "pageFooter", sfh, sf),
        section("BFuß", "reportFooter", 2055, bf)])


def order(name, command, title, number_caption, sender_small, clerk_big, footer_text):
    bk = heading(title, 9000)
    bk += letter_head()
    if not sender_small:
        bk[3] = sender_line(None, False)
    bk += side_address("lblLieferanschrift", "Lieferanschrift:", "lblLieferanschriftText")
    sk = [number_line("lblAuftrag", number_caption), date_label()] + partner_number("Kunden-Nr.:", "KundenID")
    sk += [band("ShapeSKopf", 0, 1560, 9000, 900),
           lbl("lblSachbearbeiter", "Sachbearbeiter", 0, 600, 2900, 260, size=9.75 if clerk_big else None, bold=True),
           lbl("lblSachbearbeiterKunde", "Sachbearbeiter (Kunde)", 3000, 600, 2900, bold=True),
           lbl("lblKundenBestellNr", "Kunden-Bestell-Nr", 6000, 600, 3000, bold=True, align="right"),
           lbl("lblSachbearbeiterText", "", 0, 860, 2900, bold=True),
           lbl("lblSachbearbeiterKundeText", "", 3000, 860, 2900, bold=True),
           lbl("lblKundenBestellNrText", "", 6000, 860, 3000, bold=True, align="right"),
           line("LineKopf", 0, 1140, 9000)]
    sk += line1_headings(1590) + amount_headings(1870)
    sk += [lbl("lblZolltarifNr", "Zolltarif-Nr", 0, 2150, 1400), lbl("lblLiefertermin", "Liefertermin", 1450, 2150, 1050),
           lbl("lblGebinde", "Gebinde", 2500, 2150, 1800), lbl("lblArtikelNrLieferant", "NR-Artikel-Nr", 4350, 2150, 1500),
           lbl("lblNRMenge", "NR-Menge", 5900, 2150, 1000), lbl("lblNRPreis", "NR-Preis", 6950, 2150, 1100)]
    bk.append(head_text())
    det = with_pos(line1_fields(remark=("txtBemerkung", "Bemerkung")), "Auftragsposition") + amount_fields(290)
    det += [fld("txtZolltarifNr", "ZolltarifNr", 0, 530, 1400), fld("txtLiefertermin", "Liefertermin", 1450, 530, 1050),
            fld("txtGebinde", "Gebinde", 2500, 530, 1800), fld("txtNaturalArtikelNr", "NaturalArtikelNr", 4350, 530, 1500),
            fld("txtNaturalMenge", "Naturalmenge", 5900, 530, 1000, fmt="#.##0,00"),
            fld("txtNaturalPreis", "Naturalpreis", 6950, 530, 1100, fmt="#.##0,00"),
            line("LineDetail", 0, 790, 9000, color="#C0C0C0")]
    sf, sfh = footer_page(0, footer_text)
    bf = [lbl("lblFusstext", "", 0, 60, 9000, grow=True)]
    bf += term_row(360, "lblLieferbedingung", "Lieferbedingung:", "lblLieferbedingungText")
    bf += term_row(610, "lblVersandart", "Versandart:", "lblVersandartText")
    bf += term_row(860, "lblTourSpedition", "Tour / Spedition:", "lblTourSpeditionText")
    bf += term_row(1110, "lblZahlungsart", "Zahlungsart:", "lblZahlungsartText")
    bf += term_row(1360, "lblZahlungsbedingung", "Zahlungsbedingung:", "lblZahlungsbedingungText")
    bf += sums_block(360, rates_top=1650)
    return doc(name, command, title, [
        section("BKopf", "reportHeader", 3240, bk), section("SKopf", "pageHeader", 2640, sk),
        section("Detail", "detail", 810, det), section("SFuß", "pageFooter", sfh, sf),
        section("BFuß", "reportFooter", 2055, bf)])


def packing_slip():
    bk = heading("Packschein", 9000) + letter_head()
    bk += side_address("lblKundenanschrift", "Kundenanschrift:", "lblKundenanschriftText")
    sk = [number_line("lblPackschein", "Packschein:"), number_line("lblAuftragsNr", "Auftrags-Nr:", 300)]
    sk += partner_number("Kunden-Nr.:", "KundenID")
    sk += [band("ShapeSKopf", 0, 900, 9000, 990)]
    sk += [lbl("lblArtikelNr", "Artikel-Nr", 400, 930, 1450), lbl("lblArtikelBez", "Artikelbezeichnung", 1900, 930, 4000),
           lbl("lblMengeEinheit", "Auftragsmenge", 0, 1160, 1200, align="right"),
           lbl("lblPackmenge", "Packmenge", 1250, 1160, 1200, align="right"),
           lbl("lblZolltarifNr", "Zolltarif-Nr", 4600, 1160, 1400), lbl("lblLiefertermin", "Liefertermin", 6050, 1160, 1300),
           lbl("lblGebinde", "Gebinde", 2550, 1160, 2000),
           lbl("lblEinzelGewicht", "Einzelgewicht", 0, 1390, 1200, align="right"),
           lbl("lblGesamtgewicht", "Gesamtgewicht", 1250, 1390, 1200, align="right"),
           lbl("lblBruttoPreis", "Lagerzone", 6050, 1390, 1300),
           lbl("lblStellplatz", "Stellplatz", 7400, 1390, 1600, bold=True, align="right"),
           lbl("lblUst", "Lager", 2550, 1390, 2000), lbl("lblMwSt", "Lagerbereich", 4600, 1390, 1400),
           lbl("lblAnbruch", "Anbruch", 0, 1620, 1200, align="right"),
           lbl("lblBemerkungen", "Bemerkungen", 5950, 930, 3050),
           lbl("lblCharge", "Charge", 5000, 1620, 2350, bold=True, align="right"),
           lbl("lblVerfalldatum", "Verfalldatum", 7400, 1620, 1600, bold=True, align="right")]
    bk.append(head_text())
    sk += page_numbering(0, 9000)
    det = [fld("txtPos", "Packscheinposition", 0, 30, 350), fld("txtArtikelNr", "ArtikelNr", 400, 30, 1450),
           fld("txtArtikelBez", "ArtikelbezKurz", 1900, 30, 4000, grow=True),
           fld("txtWaehrungNetto", "Packmenge", 1250, 320, 1200, fmt="#.##0,00", align="right"),
           fld("txtMenge", "Auftragsmenge", 0, 320, 1200, fmt="#.##0,00", align="right"),
           fld("txtZolltarifNr", "ZolltarifNr", 4600, 320, 1400),
           fld("txtLiefertermin", "Liefertermin", 6050, 320, 1300, fmt="dd.MM.yyyy"),
           fld("txtGebinde", "Gebinde", 2550, 320, 2000),
           fld("txtGewicht", "Gewicht", 1250, 610, 1200, fmt="#.##0,00", align="right"),
           fld("txtEinzelgewicht", "Einzelgewicht", 0, 610, 1200, fmt="#.##0,00", align="right"),
           fld("txtLager", "Lager", 2550, 610, 2000), fld("txtNaturalMenge", "Lagerbereich", 4600, 610, 1400),
           fld("txtLagerzone", "Lagerzone", 6050, 610, 1300),
           fld("txtStellplatz", "Stellplatz", 7400, 610, 1600, align="right"),
           fld("txtAnbruchJN", "AnbruchJN", 0, 900, 1200, align="right"),
           fld("txtBemerkung", "Bemerkung", 5950, 30, 3050, grow=True),
           fld("txtVerfalldatum", "Verfalldatum", 7400, 900, 1600, fmt="dd.MM.yyyy", bold=True, align="right"),
           fld("txtCharge", "Charge", 5000, 900, 2350, bold=True, align="right"),
           line("LinieDetail", 0, 1200, 9000, color="#C0C0C0")]
    sf = [lbl("lblNaturalartikel", "* NR = Naturalrabattartikel ** X=Anbruch verwenden", 0, 20, 9000, 220, size=8.25,
              bold=True, align="center")] + company_footer(280, 9000)
    bf = [lbl("lblFusstext", "", 0, 0, 9000, 105, grow=True)]
    return doc("rptPackschein", "dbo_zrp_rpt_VK_Packschein", "Packschein", [
        section("BKopf", "reportHeader", 3240, bk), section("SKopf", "pageHeader", 1890, sk),
        section("Detail", "detail", 1233, det), section("SFuß", "pageFooter", 280 + 3 * 190 + 30, sf),
        section("BFuß", "reportFooter", 105, bf)])


def delivery_note():
    bk = heading("Lieferschein", 9000) + letter_head()
    bk += side_address("lblKundenanschrift", "Kundenanschrift:", "lblKundenanschriftText")
    sk = [number_line("lblLieferschein", "Lieferschein:"), number_line("lblAuftragsNr", "Auftrags-Nr:", 300),
          date_label()] + partner_number("Kunden-Nr.:", "KundenID")
    sk += [band("ShapeSKopf", 0, 900, 9000, 1035),
           lbl("lblArtikelNr", "Artikel-Nr", 400, 930, 1450), lbl("lblArtikelBez", "Artikelbezeichnung", 1900, 930, 7100),
           lbl("lblLiefermenge", "Liefermenge", 0, 1170, 1200, bold=True, align="right"),
           lbl("lblZolltarifNr", "Zolltarif-Nr", 1300, 1170, 1500), lbl("lblLiefertermin", "Liefertermin", 2850, 1170, 1300),
           lbl("lblCharge", "Charge", 4200, 1170, 2300, bold=True, align="right"),
           lbl("lblVerfalldatum", "Verfalldatum", 6550, 1170, 1400, bold=True, align="right"),
           lbl("lblEinzelGewicht", "Einzelgewicht (Brutto)", 0, 1410, 2200),
           lbl("lblVerpackungsgewicht", "Verpackungsgewicht", 2250, 1410, 1900),
           lbl("lblAnbruch", "Anbruch", 8000, 1170, 1000, bold=True, align="right"),
           lbl("lblGesamtgewicht", "Gesamtgewicht (Brutto)", 4200, 1410, 2300),
           lbl("lblGesamtGewichtPackmittel", "Gesamtgewicht (Netto)", 6550, 1410, 2450, bold=True),
           lbl("lblGGVS", "GGVS-Klassifizierung", 0, 1650, 9000, bold=True)]
    bk.append(head_text())
    det = [fld("txtPos", "Lieferscheinposition", 0, 30, 350), fld("txtArtikelNr", "ArtikelNr", 400, 30, 1450),
           fld("txtArtikelBez", "ArtikelbezKurz", 1900, 30, 7100, grow=True),
           fld("txtLiefermenge", "Liefermenge", 0, 320, 1200, fmt="#.##0,00", bold=True, align="right"),
           fld("txtZolltarifNr", "ZolltarifNr", 1300, 320, 1500),
           fld("txtLiefertermin", "Liefertermin", 2850, 320, 1300, fmt="dd.MM.yyyy"),
           fld("txtCharge", "Charge", 4200, 320, 2300, bold=True, align="right"),
           fld("txtVerfalldatum", "Verfalldatum", 6550, 320, 1400, fmt="dd.MM.yyyy", bold=True, align="right"),
           fld("txtEinzelgewicht", "Einzelgewicht", 0, 610, 2200, fmt="#.##0,00"),
           fld("txtVerpackungsgewicht", "Verpackungsgewicht", 2250, 610, 1900, fmt="#.##0,00"),
           fld("txtAnbruchJN", "AnbruchJN", 8000, 320, 1000, bold=True, align="right"),
           fld("txtGesamtgewicht", "Gewicht", 4200, 610, 2300, fmt="#.##0,00"),
           fld("txtGesamtgewichtPackmittel", "GesamtgewichtPackmittel", 6550, 610, 2450, fmt="#.##0,00", bold=True),
           fld("txtGwichtOhneME", "GwichtOhneME", 4200, 610, 2300, fmt="#.##0,00", hidden=True, align="right"),
           fld("txtGesamtgewichtPackmittelOhneME", "GesamtgewichtPackmittelOhneME", 6550, 610, 2450, fmt="#.##0,00",
               hidden=True, align="right"),
           fld("txtGGVS", "Satzbau", 0, 900, 9000, bold=True, grow=True),
           line("LinieDetail", 0, 1430, 9000, color="#C0C0C0")]
    sf = [lbl("lblNaturalartikel", "* NR = Naturalrabattartikel ** X=Anbruch verwenden", 0, 20, 9000, 220, size=8.25,
              bold=True, align="center"), line("LinieSFuss", 0, 270, 9000)]
    sf += page_numbering(310, 9000) + company_footer(570, 9000)
    bf = [lbl("lblFusstext", "", 0, 0, 9000, 200, grow=True),
          lbl("lblSummeNettogewicht", "Nettogewicht in Kg:", 0, 220, 2000),
          fn("txtSummeNettogewicht", "GesamtgewichtPackmittelOhneME", 2000, 220, 1600, bold=True, align=None),
          lbl("lblSummeLiefermenge", "Gesamtliefermenge:", 4500, 220, 2500),
          fn("txtSummeLiefermenge", "Liefermenge", 7000, 220, 2000, bold=True)]
    return doc("rptLieferschein", "dbo_zrp_rpt_VK_Lieferschein", "Lieferschein", [
        section("BKopf", "reportHeader", 3240, bk), section("SKopf", "pageHeader", 1935, sk),
        section("Detail", "detail", 1455, det), section("SFuß", "pageFooter", 570 + 3 * 190 + 30, sf),
        section("BFuß", "reportFooter", 480, bf)])


def invoice(credit=False):
    title = "Gutschrift" if credit else "Rechnung"
    bk = heading(title, 9000) + letter_head()
    if not credit:
        bk += side_address("lblLieferanschrift", "Lieferanschrift:", "lblLieferanschriftText")
    sk = []
    if credit:
        sk.append(number_line("lblGutschrift", "Gutschrifts-Nr.:"))
        sk.append(number_line("lblAuftrag", "Auftrags-Nr.:", 300))
        # the invoice it credits, with its date
        sk.append(lbl("lblBezugsrechnung", "Zu Rechnungs-Nr.:", 0, 600, 4500))
        sk.append(lbl("lblBezugsrechnungDatum", "Rechnungsdatum:", 5000, 600, 4000, align="right"))
    else:
        sk.append(number_line("lblRechnung", "Rechnungs-Nr.:"))
        sk.append(number_line("lblAuftrag", "Auftrags-Nr:", 300))
        # the delivery note it bills, with its date, and the day the amount is due
        sk.append(lbl("lblLieferschein", "Lieferschein-Nr.:", 0, 600, 3300, bold=True))
        sk.append(lbl("lblLieferscheinDatum", "Lieferdatum:", 3300, 600, 2600, bold=True))
        sk.append(lbl("lblFaelligkeit", "Zahlbar bis:", 5900, 600, 3100, bold=True, align="right"))
    sk += [date_label()] + partner_number("Kunden-Nr.:", "KundenID")
    sk += [band("ShapeSKopf", 0, 840, 9000, 480)]
    sk += line1_headings(870, remark=False) + amount_headings(1080)
    if not credit:
        bk.append(head_text())
    det = with_pos(line1_fields(bez_width=7100), "Rechnungsposition") + amount_fields(300)
    det.append(line("LineDetail", 0, 600, 9000, color="#C0C0C0"))
    sf = page_numbering(30, 9000) + company_footer(300, 9000)
    # A credit note carries none of the order's invoice texts and no cash discount.
    bf = []
    if not credit:
        bf.append(lbl("lblFusstext", "", 0, 60, 9000, grow=True))
        bf += term_row(360, "lblLiefertermin", "Liefertermin:", "lblLieferterminText")
        bf += term_row(610, "lblLieferbedingung", "Lieferbedingung:", "lblLieferbedingungText")
        bf += term_row(860, "lblVersandart", "Versandart:", "lblVersandartText")
        bf += term_row(1110, "lblTourSpedition", "Tour / Spedition:", "lblTourSpeditionText")
        bf += term_row(1360, "lblZahlungsart", "Zahlungsart:", "lblZahlungsartText")
        bf += term_row(1610, "lblZahlungsbedingung", "Zahlungsbedingung:", "lblZahlungsbedingungText")
    bf += sums_block(360, skonto_first=False, skonto=not credit, rates_top=None if credit else 1900)
    return doc("rptVKGutschrift" if credit else "rptVKRechnung", "dbo_zrp_rpt_VK_Rechnung", title, [
        section("BKopf", "reportHeader", 3000 if credit else 3240, bk), section("SKopf", "pageHeader", 1320, sk),
        section("Detail", "detail", 615, det), section("SFuß", "pageFooter", 300 + 3 * 190 + 30, sf),
        section("BFuß", "reportFooter", 1545 if credit else 2200, bf)])


def dunning():
    bk = heading("Mahnung", 9000) + letter_head(names=("lblBrancheText", "lblNameText", "lblStrasseText", "lblPlzOrtText"))
    bk += [lbl("lblDatum", "Datum:", 5300, ADDR_TOP + 300, 1500, bold=True),
           lbl("lbldatumText", "", 6900, ADDR_TOP + 300, 2100, align="right"),
           lbl("lblZahlbarBis", "Zahlbar bis:", 5300, ADDR_TOP + 550, 1500),
           lbl("lblZahlbarBisText", "", 6900, ADDR_TOP + 550, 2100, align="right")]
    sk = [lbl("lblRechnung", "Rechnungs-Jahr - Nr.:", 0, 0, 2700, 270, size=9.75, bold=True),
          lbl("lblRechnungsText", "", 2750, 0, 3000, 270, size=9.75, bold=True),
          band("ShapeSKopf", 0, 360, 9000, 660),
          lbl("lblMahnstufe", "Mahnstufe:", 60, 420, 1500), lbl("lblMahnstufeText", "Mahnstufe", 1600, 420, 4000),
          lbl("lblGebuehren", "Gebühren:", 60, 720, 1500), lbl("lblGebuehrenText", "0,00", 1600, 720, 1200, align="right"),
          lbl("lblWaehrungText", "Euro", 2850, 720, 800, align="right")]
    sk += page_numbering(0, 9000)
    det = [fld("txtBeschreibung", "Beschreibung", 0, 60, 9000, grow=True)]
    # The figures the letter asks for: the invoice with its date, its gross amount, what its credit
    # notes took off it, what has been paid, what is open and the fee of the level.
    bf = []
    for i, (label_name, caption, field_name, column, amount) in enumerate([
            ("lblRechnungNr", "Rechnung:", "txtRechnungsJahrNr", "RechnungsJahrNr", False),
            ("lblRechnungsdatum", "Rechnungsdatum:", "txtRechnungsDatum", "RechnungsDatum", False),
            ("lblRechnungsbetrag", "Rechnungsbetrag:", "txtRechnungsbetrag", "Rechnungsbetrag", True),
            ("lblGutschriften", "Gutschriften:", "txtGutschriften", "Gutschriften", True),
            ("lblBezahlt", "Bereits bezahlt:", "txtBuchungsbetrag", "Buchungsbetrag", True),
            ("lblOffenerBetrag", "Offener Betrag:", "txtOffenerBetrag", "OffenerBetrag", True),
            ("lblMahngebuehr", "Mahngebühr:", "txtMahngebuehr", "Mahngebuehr", True)]):
        t = 120 + i * 250
        bold = column == "OffenerBetrag"
        bf.append(lbl(label_name, caption, 0, t, 2500, bold=bold))
        if amount:
            bf.append(fld(field_name, column, 2600, t, 1500, fmt="#.##0,00", align="right", bold=bold))
            bf.append(fld(field_name.replace("txt", "txtWaehrung", 1), "Waehrung", 4150, t, 600, bold=bold))
        else:
            bf.append(fld(field_name, column, 2600, t, 1500, fmt="dd.MM.yyyy" if column == "RechnungsDatum" else None,
                          align="right"))
    bf += [line("LineBFuß", 0, 2100, 4000), lbl("lblDatumUnterschrift", "Datum und Unterschrift (Stempel)", 0, 2160, 4000,
                                                 bold=True)]
    return doc("rptVKMahnung", "dbo_zrp_rpt_VK_Mahnungen", "Mahnung", [
        section("BKopf", "reportHeader", 3525, bk), section("SKopf", "pageHeader", 1125, sk),
        section("Detail", "detail", 360, det), section("SFuß", "pageFooter", 30 + 3 * 190 + 30, company_footer(30, 9000)),
        section("BFuß", "reportFooter", 2500, bf)])


def commission():
    w = 9015
    bk = heading("Provisionsabrechnung", w) + letter_head(names=("lblBrancheText", "lblNameText", "lblStrasseText"),
                                                          captions=("Anrede", "Name", "Strasse"))
    bk += [lbl("lblDatum", "Datum:", 5300, ADDR_TOP + 300, 1500, bold=True),
           lbl("lbldatumText", "", 6900, ADDR_TOP + 300, 2115, align="right"),
           lbl("lblPlzOrtText", "PlzOrt", 0, ADDR_TOP + 300 + 3 * 250, ADDR_W)]
    sk = [band("ShapeSKopf", 0, 330, w, 600),
          lbl("lblAuftragsJahrNr", "Auftragsjahr - Nr", 60, 390, 1600),
          lbl("lblProvDatum", "Prov. -Datum", 1700, 390, 1200, align="center"),
          lbl("lblAuftragsBetrag", "Auftragswert", 2950, 390, 1900, align="center"),
          lbl("lblBrutto", "Brutto", 4900, 390, 700, align="center"),
          lbl("lblNetto", "Netto", 5650, 390, 700, align="center"),
          lbl("lbProvisionssatz", "Provisionssatz (%)", 6400, 390, 1100, 480, align="right", grow=True),
          lbl("lblProvisionsbetrag", "Provisionsbetrag", 7550, 390, 1465, align="right")]
    sk += page_numbering(0, w)
    det = [fld("txtAuftragsJahrNr", "AuftragsJahrNr", 60, 60, 1600, align="center"),
           fld("txtDatumAnlage", "DatumAnlage", 1700, 60, 1200, fmt="dd.MM.yyyy", align="center"),
           fld("txtAuftragsBetrag", "AuftragsBetrag", 2950, 60, 1400, fmt="#.##0,00", align="right"),
           fld("txtWaehrung", "Waehrung", 4380, 60, 480),
           fld("txtBruttoJN", "BruttoJN", 4900, 60, 700, align="center"),
           fld("txtNettoJN", "NettoJN", 5650, 60, 700, align="center"),
           fld("txtProvisionssatz", "Provisionssatz", 6400, 60, 1100, fmt="#.##0,00", align="center"),
           fld("txtProvisionsbetrag", "Provisionsbetrag", 7550, 60, 1000, fmt="#.##0,00", align="right"),
           fld("txtwaehrung1", "Waehrung", 8570, 60, 445, align="right"),
           line("lblLineDetail", 0, 360, w, color="#C0C0C0")]
    bf = [lbl("lblProvisionsbetragGesamt", "Gesamtabrechnungsbetrag:", 3500, 150, 3900, bold=True, align="right"),
          fn("txtSummeNettoPreis", "Provisionsbetrag", 7450, 150, 1100),
          lbl("lblwaehrungText", "", 8570, 150, 445, align="right"),
          line("LineBFuß", 6000, 60, 3015), line("Linie1", 6000, 450, 3015, width=30)]
    return doc("rptVKProvision", "dbo_zrp_rpt_VK_ProvisionsAbrechnung", "Provisionsabrechnung", [
        section("BKopf", "reportHeader", 3525, bk), section("SKopf", "pageHeader", 960, sk),
        section("Detail", "detail", 375, det), section("SFuß", "pageFooter", 0, [], visible=False),
        section("BFuß", "reportFooter", 630, bf)], width=w)


def purchase_order():
    bk = heading("Bestellung", 9000) + letter_head()
    bk += side_address("lblLieferanschrift", "Lieferanschrift:", "lblLieferanschriftText")
    sk = [number_line("lblBestellung", "Bestellung"), date_label()] + partner_number("Lieferanten-Nr.:", "LieferantID")
    sk += [band("ShapeSKopf", 0, 840, 9000, 885)]
    # our article number has a column wide enough for its heading, taken from the description
    sk += line1_headings(870, nr_caption="Artikel-Nr (Eigene)", nr_width=2250)
    # the discount of a position stands beside its price, as the supplier is to grant it
    sk += amount_headings(1100, menge="lblMenge")
    # six headings in one line: a heading wider than its column is set smaller, never cut
    sk += [shrink(lbl("lblArtikelNrLieferant", "Artikel-Nr (Lieferant)", 0, 1330, 1800)),
           shrink(lbl("lblZolltarifNr", "Zolltarif-Nr", 1850, 1330, 1300)),
           shrink(lbl("lblChargeEigene", "Charge (Eigene)", 3200, 1330, 1400, align="right")),
           shrink(lbl("lblChargeLieferant", "Charge (Lieferant)", 4650, 1330, 1400, align="right")),
           shrink(lbl("lblZugangslager", "Zugangslager", 6100, 1330, 1500)),
           shrink(lbl("lblLiefertermin", "Liefertermin", 7650, 1330, 1350))]
    bk.append(head_text(size=8.25, family="Arial"))
    det = with_pos(line1_fields(remark=("txtBemerkung", "Bemerkungen"), nr_width=2250), "Bestellposition")
    det += amount_fields(290, menge="Menge", ust_fmt="0%", mwst_currency=True)
    det += [fld("txtArtikelNrLieferant", "ArtikelNrLieferant", 0, 550, 1800), fld("txtZolltarifNr", "ZolltarifNr", 1850, 550, 1300),
            fld("txtChargeEigene", "ChargeEigene", 3200, 550, 1400, align="right"),
            fld("txtChargeLieferant", "ChargeLieferant", 4650, 550, 1400, align="right"),
            # the receiving warehouse's whole name, set smaller where it is long ("Regallager Hafen")
            shrink(fld("txtLager", "Lager", 6100, 550, 1500)),
            fld("txtLieferdatum", "Lieferdatum", 7650, 550, 1350, fmt="dd.MM.yyyy"),
            line("LinieDetail", 0, 1000, 9000, color="#C0C0C0")]
    sf, sfh = footer_page(0, "Wir bitten um schriftliche ggf. telefonische Auftragsbestätigung mit Bestätigung des "
                             "Liefertermins.", line_name="LinieSFuss")
    bf = [lbl("lblFusstext", "", 0, 60, 9000, grow=True)]
    bf += term_row(360, "lblLieferbedingung", "Lieferbedingung:", "lblLieferbedingungText")
    bf += term_row(610, "lblVersandart", "Versandart:", "lblVersandartText")
    bf += term_row(860, "lblZahlungsart", "Zahlungsart:", "lblZahlungsartText")
    bf += term_row(1110, "lblZahlungsbedingung", "Zahlungsbedingung:", "lblZahlungsbedingungText")
    bf += sums_block(360, line_prefix="Linie", rates_top=1520)
    return doc("rptBestellung", "dbo_zrp_rpt_Bestellung", "Bestellung", [
        section("BKopf", "reportHeader", 3240, bk), section("SKopf", "pageHeader", 1725, sk),
        section("Detail", "detail", 1035, det), section("SFuß", "pageFooter", sfh, sf),
        section("BFuß", "reportFooter", 1770, bf)])


def supplier_invoice(credit=False):
    title = "Gutschrift" if credit else "Eingangs-Rechnung"
    bk = heading(title, 9000) + letter_head(sender=False, captions=("branche", "Name", "Strasse", "PlzOrt"), top=ADDR_TOP - 150)
    bk.append(lbl("lblDatumAnlageText", "Datum", 5000, ADDR_TOP + 150, 4000, align="right"))
    sk = [band("ShapeSKopf", 0, 300, 9000, 1110),
          lbl("lblRechnung", "Rechnungs-Nr / Position", 0, 330, 3000, 270, size=9.75, bold=True),
          lbl("lblLieferant", "Lieferant", 3100, 330, 3000, bold=True),
          lbl("lblBestellNr", "Bestell-Nr / Pos ( Jahr )", 0, 600, 3000),
          lbl("lblRGNrLieferant", "Rechnungs-Nr (Lieferant)", 6200, 330, 2800, bold=True),
          lbl("lblArtikelNrLieferant", "Artikel-Nr", 0, 870, 1800),
          lbl("lblArtikelBezeichnung", "Artikelbezeichnung", 1900, 870, 3900),
          lbl("lblBemerkungen", "Bemerkungen", 5850, 870, 3150)]
    # the discount booked on a position stands beside its price
    sk += amount_headings(1140, menge="lblMenge")
    sk += page_numbering(0, 9000)
    det = [fld("txtPos", "RGNr", 0, 30, 3000, 270, size=9.75, bold=True), fld("txtLName1", "LName1", 3100, 30, 3000, bold=True),
           fld("txtLStrasse", "LStrasse", 3100, 300, 3000, bold=True), fld("txtLPLZ", "LPLZ", 3100, 540, 800, bold=True),
           fld("txtLOrt", "LOrt", 3950, 540, 2150, bold=True), fld("txtLager", "BNr", 0, 300, 3000),
           fld("txtRechnungNrLieferant", "RechnungsNrLieferant", 6200, 30, 2800, bold=True),
           fld("txtArtikelNr", "ArtikelNr", 0, 830, 1800), fld("txtArtikelBez", "ArtikelbezKurz", 1900, 830, 3900, grow=True),
           fld("txtBemerkung", "Bemerkungen", 5850, 830, 3150, grow=True)]
    det += amount_fields(1100, menge="RechnungsMenge", preis="BestellPreis", ust_fmt="0%", mwst_currency=True)
    det.append(line("LinieDetail", 0, 1590, 9000, color="#C0C0C0"))
    bf = sums_block(60, line_prefix="Linie", rates_top=1220)
    bf += [lbl("lblZahlungsbedingung", "Zahlungsbedingung:", 0, 60, 1750),
           lbl("lblZahlungsbedingungText", "", 1800, 60, 3100, grow=True)]
    return doc("rptEKGutschrift" if credit else "rptEKRechnung",
               "dbo_zrp_rpt_EK_Gutschrift" if credit else "dbo_zrp_rpt_EK_Rechnung", title, [
        section("BKopf", "reportHeader", 2355 if credit else 2490, bk), section("SKopf", "pageHeader", 1740, sk),
        section("Detail", "detail", 1620, det), section("SFuß", "pageFooter", 0, []),
        section("BFuß", "reportFooter", 1470, bf)])


# ---------------------------------------------------------------- warehouse lists

def stocktaking(name, command, title, kind, detail, width=9015, bk_h=2550, sk_h=1020, det_h=750, bf_h=1020,
                remarks=True):
    """kind: "count", "correction" or "valuation"; detail adds the position and stock-unit numbers."""
    r = width  # right edge
    bk = heading(title, width, size=21.75)
    bk += [lbl("lblMandantText", "", 0, 900, 5500, bold=True), lbl("lblInventurNrText", "", 0, 1200, 5500, bold=True),
           lbl("lblDatumAnlageText", "Datum", r - 2900, 1950, 2900, bold=True, align="right")]
    if remarks:
        bk.append(lbl("lblBemerkungenText", "", 0, 1950, r - 3000, bold=True, grow=True))
    qx = r - 1915  # quantity column
    # the expiry date needs room for all of "dd.MM.yyyy", up to the quantity column
    mhd_w = qx - 50 - 5800
    sk = [band("ShapeSKopf", 0, 60, width, 660),
          lbl("lblArtikelNr", "Artikel-Nr", 0, 120, 1300), lbl("lblArtikelBez", "Artikelbezeichnung", 1350, 120, 2950),
          lbl("lblCharge", "Charge", 4350, 120, 1400, align="center"), lbl("lblMHD", "MHD", 5800, 120, mhd_w),
          lbl("lblLager", "Lager", 1350, 420, 1500), lbl("lblLagerbereich", "Lagerbereich", 2900, 420, 1500),
          lbl("lblLagerzone", "Lagerzone", 4450, 420, 1500), lbl("lblStellplatz", "Stellplatz", 6000, 420, 1050)]
    det = [fld("txtArtikelNr", "ArtikelNr", 0, 30, 1300), fld("txtArtikelBez", "ArtikelbezLang", 1350, 30, 2950),
           fld("txtCharge", "Charge", 4350, 30, 1400, align="center"),
           fld("txtVerfalldatum", "Verfalldatum", 5800, 30, mhd_w, fmt="dd.MM.yyyy"),
           fld("txtLager", "Lager", 1350, 300, 1500), fld("txtLagerbereich", "Lagerbereich", 2900, 300, 1500),
           fld("txtLagerzone", "Lagerzone", 4450, 300, 1500), fld("txtStellplatz", "Stellplatz", 6000, 300, 1050)]
    bf = []
    if kind == "count":
        sk.append(lbl("lblMenge", "gezählte Menge", qx, 120, 1915, align="right"))
        det += [frame("Figur1", qx, 30, 1300, 510), fld("Text1", "Mengeneinheit", r - 565, 300, 565, align="right")]
        bf = [line("LinieFuss", 0, 600, 4500), lbl("lblDatumUnterschrift", "Datum / Unterschrift des Mitarbeiters", 0, 660, 4500)]
    elif kind == "correction":
        sk += [lbl("lblMengeVorher", "Ursprungsmenge", qx, 120, 1915, align="right"),
               lbl("lblKorrekturmenge", "Korrekturmenge", qx, 420, 1915, align="right")]
        det += [fld("txtMengeneinheit1", "Mengeneinheit", r - 535, 30, 535, align="right"),
                fld("txtLagerMenge", "LagerMenge", qx, 30, 1350, fmt="#.##0,00", align="right"),
                fld("txtMengeneinheit", "Mengeneinheit", r - 535, 300, 535, align="right"),
                fld("txtKorrekturMenge", "KorrekturMenge", qx, 300, 1350, fmt="#.##0,00", align="right")]
    else:  # valuation
        sk += [lbl("lblBewertungspreis", "Bewertungspreis", qx, 420, 1915, bold=True, align="right"),
               lbl("lblMenge", "Menge", qx, 120, 1915, align="right")]
        det += [fld("txtLagerMenge", "Menge", qx, 30, 1350, fmt="#.##0,00", align="right"),
                fld("txtMengeneinheit", "Mengeneinheit", r - 535, 30, 535, align="right"),
                fld("txtWaehrung", "Waehrung", r - 535, 300, 535, bold=True, align="right")]
        price = ("txtKorrekturMenge" if detail else "txtBewertungsPreis")
        det.append(fld(price, "Bewertungspreis", qx, 300, 1350, fmt="#.##0,00", bold=True, align="right"))
        # each line's value (quantity times price) and the value of the whole stock below
        sk.append(lbl("lblWert", "Wert", qx, 740, 1915, bold=True, align="right"))
        det += [fld("txtWert", "Bewertungswert", qx, 560, 1350, fmt="#.##0,00", bold=True, align="right"),
                fld("txtWaehrungWert", "Waehrung", r - 535, 560, 535, bold=True, align="right")]
        bf = [line("LinieSumme", qx - 3000, 40, r - qx + 3000),
              lbl("lblGesamtwert", "Gesamtwert:", qx - 3000, 100, 2950, bold=True, align="right"),
              fn("txtSummeWert", "Bewertungswert", qx, 100, 1350, bold=True),
              fld("txtWaehrungSumme", "Waehrung", r - 535, 100, 535, bold=True, align="right")]
    if detail:
        sk.append(lbl("lblBuchungsID", "Buchungs-Nr", 400, 420, 900, align="right"))
        det += [fld("txtPos", "InventurPosition", 0, 300, 380), fld("txtBuchungsID", "BuchungsID", 400, 300, 900, align="right")]
    det.append(line("LineDetail", 0, det_h - 30, width, color="#C0C0C0"))
    sf = page_numbering(0, width)
    return doc(name, command, title, [
        section("BKopf", "reportHeader", bk_h, bk), section("SKopf", "pageHeader", sk_h, sk),
        section("Detail", "detail", det_h, det), section("SFuß", "pageFooter", 255, sf),
        section("BFuß", "reportFooter", bf_h, bf)], width=width)


def transport_log():
    w = 9030
    bk = heading("Transport-Protokoll", w, size=21.75)
    bk += [lbl("lblBeschriftungText", "Dieses Transportprotokoll wurde erstellt von:", 0, 1950, 4500, bold=True),
           lbl("lblAnwenderText", "", 4550, 1950, 2500, bold=True),
           lbl("lblDatumText", "Datum", w - 1930, 1950, 1930, bold=True, align="right")]
    sk = [band("ShapeSKopf", 0, 60, w, 960),
          lbl("lblStandort", "Standort", 3050, 120, 3500), lbl("lblBuchungsart", "Buchungsart", 0, 120, 3000, bold=True),
          lbl("lblArtikelNr", "Artikel-Nr", 0, 420, 1500), lbl("lblArtikelBez", "Artikelbezeichnung", 1550, 420, 3500),
          lbl("lblCharge", "Charge", 5100, 420, 1500, align="center"), lbl("lblMHD", "MHD", 6650, 420, 1100),
          lbl("lblMenge", "Menge", 7800, 420, 1230, align="right"),
          lbl("lblLager", "Lager", 0, 720, 2000), lbl("lblLagerbereich", "Lagerbereich", 2050, 720, 2200),
          lbl("lblLagerzone", "Lagerzone", 4300, 720, 2200), lbl("lblStellplatz", "Stellplatz", 6550, 720, 1400),
          lbl("lblDatumBewegung", "Datum Bewegung", w - 1930, 120, 1930, align="right")]
    det = [fld("txtBuchungsart", "Buchungsart", 0, 30, 3000, bold=True), fld("txtStandort", "Name1", 3050, 30, 3500),
           fld("txtArtikelNr", "ArtikelNr", 0, 320, 1500), fld("txtArtikelBez", "ArtikelBezKurz", 1550, 320, 3500),
           fld("txtCharge", "Charge", 5100, 320, 1500, align="center"),
           fld("txtVerfalldatum", "Verfalldatum", 6650, 320, 1100, fmt="dd.MM.yyyy"),
           fld("txtLagerMenge", "Menge", 7800, 320, 750, fmt="#.##0,00", align="right"),
           fld("txtMengeneinheit", "Mengeneinheit", 8580, 320, 450, align="right"),
           fld("txtLager", "Lager", 0, 610, 2000), fld("txtLagerbereich", "Lagerbereich", 2050, 610, 2200),
           fld("txtLagerzone", "Lagerzone", 4300, 610, 2200), fld("txtStellplatz", "Stellplatz", 6550, 610, 1400),
           fld("txtDatumBewegung", "DatumBewegung", w - 1930, 30, 1930, fmt="dd.MM.yyyy", align="right"),
           line("LineDetail", 0, 1150, w, color="#C0C0C0")]
    return doc("rptLGTransportprotokoll", "dbo_zrp_rpt_LG_LagerTransportprotokoll", "Transport-Protokoll", [
        section("BKopf", "reportHeader", 2742, bk), section("SKopf", "pageHeader", 1287, sk),
        section("Detail", "detail", 1182, det), section("SFuß", "pageFooter", 255, page_numbering(0, w)),
        section("BFuß", "reportFooter", 0, [])], width=w, margins={"left": 300, "top": 1440, "right": 300, "bottom": 1440})


def dispo(purchase):
    w = 13545 if purchase else 13575
    title = "Dispositionsliste (Einkauf)" if purchase else "Dispositionsliste (Verkauf)"
    bk = heading(title, w)
    bk += [lbl("lblLieferterminVon", "Lieferdatum von:", 0, 1000, 1800, bold=True),
           lbl("lblLieferTerminVonText", "", 1850, 1000, 1600),
           lbl("lblLieferTerminBis", "Lieferdatum bis:", 0, 1300, 1800, bold=True),
           lbl("lblLieferTerminBisText", "", 1850, 1300, 1600),
           lbl("lblDruckdatum", "Gedruckt am:", w - 3500, 1000, 3500, bold=True, align="right")]
    cols = [("ArtikelNr", "Artikel-Nr", 60, 1600, None), ("ArtikelBez", "Artikelbezeichnung", 1700, 3800, None),
            ("Mengeneinheit", "ME", 5550, 700, "right"), ("Meldebestand", "Meldebestand", 6300, 1150, "right"),
            ("Lagerbestand", "Lagerbestand", 7500, 1150, "right"), ("Reserviert", "Reserviert", 8700, 1150, "right"),
            ("Gesperrt", "Gesperrt", 9900, 1150, "right"), ("Vormerkungen", "Vormerkungen", 11100, 1150, "right")]
    sk = [band("ShapeSKopf", 0, 0, w, 980), lbl("lblStandort", "Standort", 60, 40, 6000, bold=True)]
    for key, caption, l, cw, align in cols:
        sk.append(lbl("lbl" + key, caption, l, 330, cw, align=align))
    sk.append(lbl("lblVerfuegbarkeit", "Verfügbarkeit", 12300, 330, w - 12360, bold=True, align="right"))
    sk.append(line("LineSKopf", 0, 610, w))
    for key, caption, l, cw, align in cols:
        sk.append(lbl("lbl" + key + "Text", "", l, 660, cw, bold=True, align=align))
    sk.append(lbl("lblVerfuegbarkeitText", "", 12300, 660, w - 12360, bold=True, align="right"))
    num = "lblBestellNrPos" if purchase else "lblAuftrag"
    sk += [band("ShapeSKopf1", 0, 1080, w, 900, color=INFO_BK),
           lbl("lblLiefermenge", "Liefermenge", 8700, 1400, 1500, bold=True, align="right"),
           lbl("lblPlus", "+", 0, 1400, 300, align="center"),
           lbl(num, "Bestelljahr-Nr" if purchase else "Auftragsjahr-Nr", 400, 1400, 1800, bold=True),
           lbl("lblBestellName", "Lieferant" if purchase else "Kunden", 2300, 1400, 4700, bold=True),
           lbl("lblBestellmenge", "Bestellmenge" if purchase else "Auftragsmenge", 7100, 1400, 1500, bold=True, align="right"),
           lbl("lblLieferdatum", "Lieferdatum", 10300, 1400, 1400, bold=True, align="right"),
           lbl("lblOffeneMenge", "Offene Menge", 11800, 1400, w - 11860, bold=True, align="right")]
    sk += page_numbering(40, w - 60)
    det = [band("ShapeDetail", 0, 0, w, 375, color=INFO_BK), lbl("lblDetailMinus", "-", 0, 60, 300, align="center")]
    if purchase:
        det.append(fld("txtBestellNr", "BestellNr", 400, 60, 1800, bold=True))
    else:
        det.append(fld("txtAuftragsNr", "AuftragsNr", 400, 60, 1800, bold=True))
    det += [fld("txtLName1", "LNamenszusatz" if purchase else "KNamenszusatz", 2300, 60, 4700, bold=True),
            fld("txtMenge", "Menge", 7100, 60, 1500, fmt="#.##0,00", bold=True, align="right"),
            fld("txtLieferMenge", "LieferMenge", 8700, 60, 1500, fmt="#.##0,00", bold=True, align="right"),
            fld("txtLieferdatum", "Lieferdatum" if purchase else "Liefertermin", 10300, 60, 1400, fmt="dd.MM.yyyy",
                bold=True, align="right"),
            fld("txtOffeneMenge", "OffeneMenge", 11800, 60, w - 11860, fmt="#.##0,00", bold=True, align="right")]
    bf = [band("ShapeBFuß", 0, 0, w, 942),
          lbl("lblSumme", "Summe (Bestellmengen)" if purchase else "Summe (Auftragsmengen)", 2600, 60, 4400, bold=True,
              align="right"),
          fn("txtSummeMenge", "Menge", 7100, 60, 1500, bold=True),
          lbl("lblSummeOffeneMengen", "Summe (offene Mengen)", 6000, 340, 5700, bold=True, align="right"),
          fn("txtSummeOffeneMenge", "OffeneMenge", 11800, 340, w - 11860, bold=True),
          lbl("lblSummeVerguegbarkeitGesamt", "0.00", 11800, 620, w - 11860, bold=True, align="right"),
          lbl("lblLieferzeitraum", "Gesamtverfügbarkeit innerhalb des Lieferzeitraums:", 3000, 620, 8700, bold=True,
              align="right")]
    return doc("rptLGDispolisteEK" if purchase else "rptLGDispolisteVK",
               "dbo_zrp_rpt_LG_DispolisteEK" if purchase else "dbo_zrp_rpt_LG_DispolisteVK", title, [
        section("BKopf", "reportHeader", 1995 if purchase else 1950, bk), section("SKopf", "pageHeader", 1980, sk),
        section("Detail", "detail", 375, det), section("SFuß", "pageFooter", 0, [], visible=False),
        section("BFuß", "reportFooter", 942, bf)], width=w, orientation="landscape")


def dispo_total():
    w = 13350
    bk = heading("Dispositionsliste (Gesamt)", w)
    bk += [lbl("lblLieferterminVon", "Lieferdatum von:", 0, 1000, 1800, bold=True),
           lbl("lblLieferTerminVonText", "", 1850, 1000, 1600),
           lbl("lblLieferTerminBis", "Lieferdatum bis:", 0, 1300, 1800, bold=True),
           lbl("lblLieferTerminBisText", "", 1850, 1300, 1600),
           lbl("lblDruckdatum", "Gedruckt am:", w - 3500, 1000, 3500, bold=True, align="right")]
    # column grid: (left, width)
    A, B, C, D, E, F, G, H, I, J = ((0, 3000), (3050, 1300), (4400, 1300), (5750, 1000), (6800, 1100), (7950, 1000),
                                    (9000, 1050), (10100, 1050), (11200, 1050), (12300, 1050))
    l1, l2 = 1050, 1330

    def at(c, t, name, caption, **kw):
        return lbl(name, caption, c[0], t, c[1], size=7.5, **kw)

    sk = [band("ShapeSKopf", 0, 380, w, 1250), lbl("lblStandort", "Standort", 60, 40, 6000, bold=True),
          lbl("lblGesamtMengeGewicht", "Gesamt (Mengen und Gewicht)", 0, 420, 5700, bold=True, align="center"),
          lbl("lblLager", "Im Lager", 5750, 420, 5400, bold=True, align="center"),
          lbl("lblMengeLieferzeitraum", "Mengen im Lieferzeitraum", 11200, 420, 2150, size=8.25, bold=True, align="center"),
          lbl("lblPackmittelVoll", "Packmittel (Voll)", 5750, 720, 2150, bold=True, align="center"),
          lbl("lblAnbruch", "Anbruch", 7950, 720, 1000, bold=True, align="center"),
          lbl("lblEinkauf", "Einkauf", 11200, 720, 1050, bold=True, align="center"),
          lbl("lblVerkauf", "Verkauf", 12300, 720, 1050, bold=True, align="center"),
          at(A, l1, "lblArtikelNr", "Artikel-Nr"),
          at(B, l1, "lblVerpackung", "Verpackung", align="right"),
          at(C, l1, "lblMengeProPackmittel", "Menge pro Packmittel", align="right"),
          line("Linie2", 5725, 400, 0, 1210), line("Linie3", 11175, 400, 0, 1210), line("Linie4", 5750, 690, 7600),
          line("Linie1", 0, 1000, w),
          at(D, l1, "lblMengeVoll", "Menge", align="right"), at(E, l1, "lblGesamtNetto", "Gesamt (Netto)", align="right"),
          at(F, l1, "lblMengeAnbruch", "Menge", align="right"), at(G, l1, "lblGesperrt", "Gesperrt", align="right"),
          at(H, l1, "lblReserviert", "Reserviert", align="right"),
          at(I, l1, "lblBestellmengen", "Bestellmengen", align="right"),
          at(J, l1, "lblAuftragsmengen", "Auftragsmengen", align="right"),
          at(A, l2, "lblArtikelBez", "Artikelbezeichnung"),
          at(G, l2, "lblVormerkungen", "Vormerkungen", align="right"), at(H, l2, "lblQuarantaene", "Quarantäne", align="right"),
          at(I, l2, "lblLiefermengenEK", "Liefermengen", align="right"),
          at(J, l2, "lbLiefermengenVK", "Liefermengen", align="right"),
          at(B, l2, "lblPackmittelBrutto", "Packmittel (Brutto)", align="right"),
          at(C, l2, "lblPackmittelNetto", "Packmittel (Netto)", align="right"),
          at(F, l2, "lblRestNetto", "Rest (Netto)", align="right"),
          lbl("Bezeichnung9", "Gesamtverfügbarkeit", D[0], l2, E[0] + E[1] - D[0], size=7.5, bold=True, align="right")]
    sk += page_numbering(40, w - 60)

    def f(c, t, name, column, **kw):
        return fld(name, column, c[0], t, c[1], **kw)

    n = "#.##0,00"
    t1, t2 = 120, 480
    det = [band("ShapeDetail", 0, 30, w, 900, color=INFO_BK),
           f(A, t1, "txtArtikelNr", "ArtikelNr", bold=True), f(B, t1, "txtVerpackung", "Verpackung", align="right"),
           f(C, t1, "txtMengeProPackmittel", "MengeProPackmittel", fmt=n, align="right"),
           f(D, t1, "txtAnzahlPaletten", "AnzahlPaletten", fmt=n, align="right"),
           f(E, t1, "txtNettoEinzelgewicht", "NettoEinzelGewicht", fmt=n, align="right"),
           f(F, t1, "txtAnzahlAnbruch", "AnzahlAnbruch", fmt=n, align="right"),
           f(G, t1, "txtSperrmenge", "Sperrmenge", fmt=n, align="right"),
           f(H, t1, "txtReserviermenge", "Reserviermenge", fmt=n, align="right"),
           f(I, t1, "txtBestellmenge", "Bestellmenge", fmt=n, align="right"),
           f(J, t1, "txtAuftragsmenge", "Auftragsmenge", fmt=n, align="right"),
           f(A, t2, "txtArtikelBezKurz", "ArtikelBezKurz", bold=True),
           f(B, t2, "txtGewihtProPaletteBrutto", "GewichtProPaletteBrutto", fmt=n, align="right"),
           f(G, t2, "txtVormerkungen", "Vormerkungen", fmt=n, align="right"),
           f(H, t2, "txtQuarantaenemenge", "Quarantaenemenge", fmt=n, align="right"),
           f(I, t2, "txtLiefermenge", "Liefermenge", fmt=n, align="right"),
           f(J, t2, "txtALiefermenge", "ALiefermenge", fmt=n, align="right"),
           f(C, t2, "txtGewichtProPaletteNetto", "GewichtProPaletteNetto", fmt=n, align="right"),
           f(F, t2, "txtNettoGewichtAnbruch", "NettoGewichtAnbruch", fmt=n, align="right"),
           fld("Text11", "Lagerbestand", D[0], t2, E[0] + E[1] - D[0], fmt=n, bold=True, align="right")]
    return doc("rptLGDispolisteGesamt", "dbo_zrp_rpt_LG_DispolisteGesamt", "Dispositionsliste (Gesamt)", [
        section("BKopf", "reportHeader", 1935, bk), section("SKopf", "pageHeader", 2190, sk),
        section("Detail", "detail", 960, det), section("SFuß", "pageFooter", 0, [], visible=False),
        section("BFuß", "reportFooter", 0, [])], width=w, orientation="landscape",
        margins={"left": 350, "top": 1440, "right": 350, "bottom": 1440})


def bill_of_materials():
    bk = heading("Stückliste", 9000)
    bk += [lbl("lblBrancheText", "", 0, 1100, ADDR_W), lbl("lblName", "", 0, 1350, ADDR_W),
           lbl("lblStrasse", "", 0, 1600, ADDR_W), lbl("lblPlzOrt", "", 0, 1850, ADDR_W),
           lbl("lblDatumAnlageText", "", 5000, 1950, 4000, align="right")]
    bk += page_numbering(2220, 9000)
    sk = [band("ShapeSKopf", 0, 2880, 9000, 360), frame("Figur4", 0, 60, 4400, 1640), frame("Figur1", 4500, 60, 2800, 1640),
          image("Symbol2", 7395, 60, 1605, 1620),
          lbl("lblStuecklistenBeschreibung", "Stücklisten-Beschreibung", 100, 100, 4200, 270, size=9.75, bold=True),
          lbl("lblProduktionsmengen", "Produktionsmengen", 4550, 100, 2700, align="center"),
          lbl("lblStuecklistenNr", "Stücklisten-Nr", 100, 420, 1500),
          lbl("lblStuecklistenBezeichnung", "Bezeichnung", 100, 700, 1500),
          lbl("lblBezug", "Bezug", 4550, 420, 650, align="center"), lbl("lblRuest", "Ansatz", 5250, 420, 650, align="center"),
          lbl("lblMinProduktion", "Min", 5950, 420, 650, align="center"),
          lbl("lblMaxProduktion", "Max", 6650, 420, 600, align="center"),
          lbl("txtStuecklisteNr", "", 1650, 420, 2650), lbl("txtStuecklistenBez", "", 1650, 700, 2650),
          lbl("txtBezugsmenge", "", 4550, 700, 650, align="center"), lbl("txtRuestmenge", "", 5250, 700, 650, align="center"),
          lbl("txtMinProdktionsmenge", "", 5950, 700, 650, align="center"),
          lbl("txtMaxProdktionsmenge", "", 6650, 700, 600, align="center"),
          frame("Figur2", 0, 1760, 4400, 1060), frame("Figur3", 4500, 1760, 4500, 560),
          lbl("lblStuecklistenArt", "Stücklistenart", 100, 980, 1500), lbl("txtStuecklistenart", "", 1650, 980, 2650),
          lbl("lblStandardpreis", "Standardpreis", 4550, 1000, 1350, align="center"),
          lbl("lblKosten", "Produktionskosten", 5950, 1000, 1300, align="center"),
          lbl("lblMengeneinheit", "Mengeneinheit", 100, 1260, 1500), lbl("txtMengeneinheit", "", 1650, 1260, 2650),
          lbl("txtStandardpreis", "", 4550, 1260, 1350, align="center"),
          lbl("txtProduktionskosten", "", 5950, 1260, 1300, align="center"),
          lbl("lblGebinde", "Gebinde", 100, 1800, 1500), lbl("txtGebinde", "", 1650, 1800, 2650),
          lbl("lblVersion", "Version", 4550, 1800, 1400, align="center"),
          lbl("txtVersion", "", 4550, 2050, 1400, align="center"),
          lbl("lblVariante", "Variante", 6000, 1800, 1400, align="center"),
          lbl("txtVariante", "", 6000, 2050, 1400, align="center"),
          lbl("lblBemerkungen", "Bemerkungen", 100, 2080, 1500), lbl("txtBemerkungen", "", 1650, 2080, 2650, 700),
          lbl("lblPos", "Pos", 0, 2940, 500), lbl("lblRohstoffNr", "Rohstoff-Nr", 550, 2940, 1500),
          lbl("lblRohstoffBez", "Rohstoffbezeichnung", 2100, 2940, 2900),
          lbl("lblRohstoffMenge", "Menge", 5050, 2940, 1100, align="right"),
          lbl("lblRohstoffME", "ME", 6200, 2940, 600, align="right"),
          lbl("lblRohstoffBemerkungen", "Bemerkungen zum Rohstoff", 6900, 2940, 2100)]
    det = [fld("Text1", "StuecklistenPosition", 0, 60, 500), fld("Text2", "RohstoffNr", 550, 60, 1500),
           fld("Text3", "RohstoffBez", 2100, 60, 2900, grow=True),
           fld("Text4", "Menge", 5050, 60, 1100, fmt="#.##0,00", align="right"),
           fld("Text5", "MEPos", 6200, 60, 600, align="right"), fld("Text6", "BemerkungenPos", 6900, 60, 2100, grow=True),
           line("LinieDetail", 0, 530, 9000, color="#C0C0C0")]
    bf = [fn("Funktion1", "Menge", 5050, 60, 1100)]
    # Texts filled by code are set smaller rather than cut; the raw material number may wrap.
    for c in bk + sk:
        if c["name"] in ("lblBrancheText", "lblName", "lblStrasse", "txtStuecklistenBez", "txtStuecklistenart", "txtGebinde",
                         "txtBemerkungen"):
            shrink(c)
    for c in det:
        if c["name"] == "Text2":
            c["canGrow"] = True
    return doc("rptStueckliste", "dbo_zrp_rpt_Stueckliste", "Stückliste", [
        section("BKopf", "reportHeader", 2490, bk), section("SKopf", "pageHeader", 3240, sk),
        section("Detail", "detail", 555, det), section("SFuß", "pageFooter", 0, []),
        section("BFuß", "reportFooter", 390, bf)])


def article_label():
    f = {"family": "Arial", "size": 8.25}
    hdr = [lbl("lblArtikelNr1", "Artikel-Nr (1)", 45, 45, 1395, 255), lbl("lblArtikelNr2", "Artikel-Nr (2)", 1515, 45, 1395, 255),
           lbl("lblArtikelNrBezKurz", "Bezeichnung (kurz)", 45, 405, 2865, 270),
           lbl("lblArtikelNrBezLang", "Bezeichnung (Lang)", 30, 720, 2880, 285),
           lbl("lblArtikelNrPreis1", "Preis 1", 45, 1035, 1320, 285), lbl("lblArtikelNrPreis3", "Preis 3", 1440, 1035, 1470, 285),
           lbl("lblArtikelNrPreis2", "Preis 2", 45, 1365, 1320, 285), lbl("lblArtikelNrPreis4", "Preis 4", 1440, 1365, 1470, 285),
           line("Linie1", 0, 1740, 3210)]
    det = [fld("Text1", "ArtikelNr", 15, 60, 1260, 240), fld("Text2", "ArtikelNr2", 1290, 60, 1485, 240),
           shrink(fld("Text3", "ArtikelBezKurz", 30, 360, 3165, 315)), shrink(fld("Text4", "ArtikelBezLang", 45, 690, 3150, 318)),
           fld("Text6", "VKPreis1", 45, 1065, 1440, 315, fmt="#.##0,00"),
           fld("Text8", "VKPreis3", 1440, 1080, 1590, 315, fmt="#.##0,00"),
           fld("Text7", "VKPreis2", 45, 1440, 1440, 315, fmt="#.##0,00"),
           fld("Text9", "VKPreis4", 1440, 1455, 1590, 315, fmt="#.##0,00"),
           barcode("Text5", "EANCode", 60, 1815, 2910, 735)]
    d = doc("rptArtikelEtikett", "dbo_zrp_rpt_ArtikelEtikett", "Artikel-Etikett", [
        section("Bereich2", "reportHeader", 1785, hdr), section("Bereich1", "detail", 2673, det),
        section("Bereich3", "reportFooter", 0, [])], width=3210, margins=10,
        paper={"width": 3230, "height": 1785 + 2673 + 20}, font=f)
    return d


def all_designs():
    return [
        offer(),
        order("rptAuftrag", "dbo_zrp_rpt_VK_Auftrag", "Auftragsbestätigung", "Auftrag:", False, True,
              "*** Diese Auftragsbestätigung erhalten Sie per Post, Fax oder Email ***"),
        order("rptProforma", "dbo_zrp_rpt_VK_Proforma", "Proforma-Rechnung", "Rechnungs-Nr.:", True, False,
              "*** Diese Proforma-Rechnung erhalten Sie per Post, Fax oder Email ***"),
        packing_slip(), delivery_note(), invoice(False), invoice(True), dunning(), commission(), purchase_order(),
        supplier_invoice(False), supplier_invoice(True),
        stocktaking("rptLGInventurZaehlliste", "dbo_zrp_rpt_LG_Inventur", "Inventur - Zählliste", "count", False),
        stocktaking("rptLGInventurZaehllisteDetail", "dbo_zrp_rpt_LG_InventurDetail", "Inventur - Zählliste (Detail)",
                    "count", True, bk_h=2445),
        stocktaking("rptLGInventurKorrektur", "dbo_zrp_rpt_LG_InventurKorrektur", "Inventur - Korrektur", "correction",
                    False, bk_h=2505, det_h=780, bf_h=0),
        stocktaking("rptLGInventurKorrekturDetail", "dbo_zrp_rpt_LG_InventurKorrekturDetail",
                    "Inventur - Korrektur (Detail)", "correction", True, width=8955, bk_h=2280, sk_h=1347, det_h=1008,
                    bf_h=90, remarks=False),
        stocktaking("rptLGInventurBewertung", "dbo_zrp_rpt_LG_InventurBewertung", "Inventur - Bewertung", "valuation",
                    False, bk_h=2580, det_h=860, bf_h=420),
        stocktaking("rptLGInventurBewertungDetail", "dbo_zrp_rpt_LG_InventurBewertungDetail",
                    "Inventur - Bewertung (Detail)", "valuation", True, width=8955, bk_h=2355, sk_h=1347, det_h=1008,
                    bf_h=420, remarks=False),
        transport_log(), dispo(False), dispo(True), dispo_total(), bill_of_materials(), article_label(),
    ]


# ---------------------------------------------------------------- English captions

ENGLISH = {
    "": "",
    "%p": "%p", "%P": "%P", "/": "/", "+": "+", "-": "-", "0.00": "0.00", "0,00": "0.00",
    "Seite:": "Page:",
    "Anrede": "Salutation", "branche": "Salutation", "Name": "Name", "Strasse": "Street", "PlzOrt": "Postcode and town",
    "Angebot": "Quotation", "Angebot:": "Quotation:", "Auftragsbestätigung": "Order confirmation",
    "Auftrag:": "Order:", "Proforma-Rechnung": "Pro forma invoice", "Rechnungs-Nr.:": "Invoice no.:",
    "Packschein": "Packing slip", "Packschein:": "Packing slip:", "Lieferschein": "Delivery note",
    "Lieferschein:": "Delivery note:", "Rechnung": "Invoice", "Gutschrift": "Credit note",
    "Gutschrifts-Nr.:": "Credit note no.:", "Auftrags-Nr:": "Order no.:", "Auftrags-Nr.:": "Order no.:",
    "Mahnung": "Reminder", "Provisionsabrechnung": "Commission statement", "Bestellung": "Purchase order",
    "Eingangs-Rechnung": "Supplier invoice",
    "Datum": "Date", "Datum:": "Date:", "Interessenten-Nr.:": "Prospect no.:", "Kunden-Nr.:": "Customer no.:",
    "Lieferanten-Nr.:": "Supplier no.:",
    "Liefertermin": "Delivery date", "Liefertermin:": "Delivery date:", "Sachbearbeiter": "Contact",
    "Sachbearbeiter (Kunde)": "Your contact", "Kunden-Bestell-Nr": "Your order no.",
    "Artikel-Nr": "Item no.", "Artikelbezeichnung": "Description", "Bemerkungen": "Remarks", "Menge": "Quantity",
    "Preis / PE": "Price / unit", "Rabatt": "Disc.", "Ust.": "VAT %", "Nettopreis": "Net price", "MwSt.": "VAT",
    "Bruttopreis": "Gross price", "Zolltarif-Nr": "Customs tariff no.", "Gebinde": "Container",
    "NR-Artikel-Nr": "Free goods item no.", "NR-Menge": "Free goods qty", "NR-Preis": "Free goods price",
    "Gedruckt am:": "Printed on:", "Lieferanschrift:": "Delivery address:", "Kundenanschrift:": "Customer address:",
    "Lieferbedingung:": "Terms of delivery:", "Versandart:": "Shipping method:", "Tour / Spedition:": "Tour / carrier:",
    "Zahlungsart:": "Payment method:", "Zahlungsbedingung:": "Terms of payment:", "Nettosumme:": "Net total:",
    "Mehrwertsteuer:": "VAT:", "MwSt. %1 % auf %2:": "VAT %1 % on %2:", "Zu Rechnungs-Nr.:": "For invoice no.:",
    "Rechnungsdatum:": "Invoice date:", "Lieferschein-Nr.:": "Delivery note no.:", "Lieferdatum:": "Delivery date:",
    "Rechnung:": "Invoice:", "Rechnungsbetrag:": "Invoice amount:",
    "Bereits bezahlt:": "Paid so far:", "Gutschriften:": "Credit notes:", "Offener Betrag:": "Amount due:", "Mahngebühr:": "Reminder fee:", "Bruttosumme:": "Gross total:", "./. Skonto:": "less cash discount:",
    "*** Dieses Angebot erhalten Sie per Post, Fax oder Email ***":
        "*** You receive this quotation by post, fax or email ***",
    "*** Diese Auftragsbestätigung erhalten Sie per Post, Fax oder Email ***":
        "*** You receive this order confirmation by post, fax or email ***",
    "*** Diese Proforma-Rechnung erhalten Sie per Post, Fax oder Email ***":
        "*** You receive this pro forma invoice by post, fax or email ***",
    "Wir bitten um schriftliche ggf. telefonische Auftragsbestätigung mit Bestätigung des Liefertermins.":
        "Please confirm this order in writing or by telephone, stating the delivery date.",
    "Auftragsmenge": "Ordered qty", "Packmenge": "Packed qty", "Einzelgewicht": "Unit weight",
    "Gesamtgewicht": "Total weight", "Lagerzone": "Zone", "Stellplatz": "Bin", "Lager": "Warehouse",
    "Lagerbereich": "Area", "Anbruch": "Broken pack", "Charge": "Batch", "Verfalldatum": "Best before",
    "* NR = Naturalrabattartikel ** X=Anbruch verwenden": "* NR = free goods item ** X = use broken pack",
    "Liefermenge": "Delivered qty", "Einzelgewicht (Brutto)": "Unit weight (gross)",
    "Verpackungsgewicht": "Packaging weight", "Gesamtgewicht (Brutto)": "Total weight (gross)",
    "Gesamtgewicht (Netto)": "Total weight (net)", "GGVS-Klassifizierung": "Dangerous goods classification",
    "Nettogewicht in Kg:": "Net weight in kg:", "Gesamtliefermenge:": "Total delivered:",
    "Zahlbar bis:": "Payable by:", "Rechnungs-Jahr - Nr.:": "Invoice year - no.:", "Mahnstufe:": "Reminder level:",
    "Mahnstufe": "Reminder level", "Gebühren:": "Fees:", "Euro": "Euro",
    "Datum und Unterschrift (Stempel)": "Date and signature (stamp)",
    "Auftragsjahr - Nr": "Order year - no.", "Prov. -Datum": "Comm. date", "Auftragswert": "Order value",
    "Brutto": "Gross", "Netto": "Net", "Provisionssatz (%)": "Commission rate (%)",
    "Provisionsbetrag": "Commission", "Gesamtabrechnungsbetrag:": "Total commission:",
    "Artikel-Nr (Eigene)": "Item no. (ours)", "Artikel-Nr (Lieferant)": "Item no. (supplier)",
    "Charge (Eigene)": "Batch (ours)", "Charge (Lieferant)": "Batch (supplier)", "Zugangslager": "Receiving warehouse",
    "Rechnungs-Nr / Position": "Invoice no. / item", "Lieferant": "Supplier",
    "Bestell-Nr / Pos ( Jahr )": "PO no. / item ( year )", "Rechnungs-Nr (Lieferant)": "Supplier invoice no.",
    "Inventur - Zählliste": "Stocktaking - count list", "Inventur - Zählliste (Detail)": "Stocktaking - count list (detail)",
    "Inventur - Korrektur": "Stocktaking - corrections", "Inventur - Korrektur (Detail)": "Stocktaking - corrections (detail)",
    "Inventur - Bewertung": "Stocktaking - valuation", "Inventur - Bewertung (Detail)": "Stocktaking - valuation (detail)",
    "MHD": "Best before", "gezählte Menge": "Counted quantity",
    "Datum / Unterschrift des Mitarbeiters": "Date / signature of the employee", "Buchungs-Nr": "Stock unit no.",
    "Ursprungsmenge": "Original quantity", "Korrekturmenge": "Corrected quantity", "Bewertungspreis": "Valuation price", "Wert": "Value", "Gesamtwert:": "Total value:",
    "Transport-Protokoll": "Transport log",
    "Dieses Transportprotokoll wurde erstellt von:": "This transport log was created by:",
    "Standort": "Site", "Buchungsart": "Posting type", "Datum Bewegung": "Movement date",
    "Dispositionsliste (Verkauf)": "Disposition list (sales)", "Dispositionsliste (Einkauf)": "Disposition list (purchasing)",
    "Dispositionsliste (Gesamt)": "Disposition list (total)",
    "Lieferdatum von:": "Delivery date from:", "Lieferdatum bis:": "Delivery date to:", "ME": "Unit",
    "Meldebestand": "Reorder level", "Lagerbestand": "Stock", "Reserviert": "Reserved", "Gesperrt": "Blocked",
    "Vormerkungen": "Earmarked", "Verfügbarkeit": "Availability", "Auftragsjahr-Nr": "Order year-no.",
    "Bestelljahr-Nr": "PO year-no.", "Kunden": "Customer", "Bestellmenge": "Ordered qty", "Lieferdatum": "Delivery date",
    "Offene Menge": "Open qty", "Summe (Auftragsmengen)": "Total (ordered quantities)",
    "Summe (Bestellmengen)": "Total (ordered quantities)", "Summe (offene Mengen)": "Total (open quantities)",
    "Gesamtverfügbarkeit innerhalb des Lieferzeitraums:": "Total availability within the delivery period:",
    "Gesamt (Mengen und Gewicht)": "Total (quantities and weight)", "Im Lager": "In stock",
    "Mengen im Lieferzeitraum": "Quantities in the delivery period", "Packmittel (Voll)": "Pallets (full)",
    "Einkauf": "Purchasing", "Verkauf": "Sales", "Verpackung": "Packaging", "Menge pro Packmittel": "Qty per pallet",
    "Gesamt (Netto)": "Total (net)", "Bestellmengen": "Ordered", "Auftragsmengen": "Ordered (sales)",
    "Quarantäne": "Quarantine", "Liefermengen": "Delivered", "Packmittel (Brutto)": "Pallet (gross)",
    "Packmittel (Netto)": "Pallet (net)", "Rest (Netto)": "Rest (net)", "Gesamtverfügbarkeit": "Total availability",
    "Stückliste": "Bill of materials", "Stücklisten-Beschreibung": "Bill of materials",
    "Produktionsmengen": "Production quantities", "Stücklisten-Nr": "BOM no.", "Bezeichnung": "Description",
    "Bezug": "Reference", "Ansatz": "Set-up", "Min": "Min", "Max": "Max", "Stücklistenart": "BOM type",
    "Standardpreis": "Standard price", "Produktionskosten": "Production costs", "Mengeneinheit": "Unit",
    "Version": "Version", "Variante": "Variant", "Pos": "Item", "Rohstoff-Nr": "Raw material no.",
    "Rohstoffbezeichnung": "Raw material", "Bemerkungen zum Rohstoff": "Remarks on the raw material",
    "Artikel-Nr (1)": "Item no. (1)", "Artikel-Nr (2)": "Item no. (2)", "Bezeichnung (kurz)": "Description (short)", "Bezeichnung (Lang)": "Description (long)",
    "Preis 1": "Price 1", "Preis 2": "Price 2", "Preis 3": "Price 3", "Preis 4": "Price 4", "Artikel-Etikett": "Item label",
}


# ---------------------------------------------------------------- writing

ALIGN_CODE = {None: 0, "left": 0, "right": 1, "center": 2}
ORIENTATION_CODE = {"portrait": 1, "landscape": 2}
MAIN_PATH = {"rptLGDispolisteEK", "rptLGDispolisteVK", "rptLGDispolisteGesamt", "rptArtikelEtikett", "rptStueckliste"}


def ole(color):
    if not color:
        return 0
    r, g, b = int(color[1:3], 16), int(color[3:5], 16), int(color[5:7], 16)
    return (b << 16) | (g << 8) | r


def tsv(value):
    if value is None:
        return "\\N"
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, float):
        return ("%.2f" % value).rstrip("0").rstrip(".")
    s = str(value)
    return s.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def margins_of(d):
    m = d["margins"]
    if isinstance(m, int):
        return {"left": m, "top": m, "right": m, "bottom": m}
    return m


def main():
    designs = all_designs()
    settings, sections, controls = [], [], []
    missing = set()
    for d in designs:
        name = d["name"]
        command = d.pop("_command")
        with open(os.path.join(HERE, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(d, f, ensure_ascii=False, indent=1)
            f.write("\n")
        m = margins_of(d)
        main_path = name not in MAIN_PATH
        settings.append([name, command, d["title"], d["caption"], "Standard", None, None, m["top"], m["left"], m["right"],
                         m["bottom"], d["reportWidth"], ORIENTATION_CODE[d["orientation"]], None,
                         d["title"].replace(" ", "_") + "_", "ddmmyyyy_hhmmss", "pdf", 0, 0, 0, 0,
                         1 if main_path else 0, None, None, 128])
        default_font = d["font"]
        for s in d["sections"]:
            sections.append([name, s["name"], 0, s["height"], 1 if s.get("keepTogether", True) else 0,
                             1 if s.get("visible", True) else 0])
            for c in s["controls"]:
                if c["kind"] != "label":
                    continue
                f = dict(default_font)
                f.update(c.get("font", {}))
                caption = c["caption"]
                if caption not in ENGLISH:
                    missing.add(caption)
                controls.append([name, c["name"], s["name"], 1 if c.get("visible", True) else 0, 0, c["top"], c["left"],
                                 c["height"], c["width"], f.get("family", FONT), float(f.get("size", 9)) + 1,
                                 f.get("bold", False), f.get("italic", False), f.get("underline", False),
                                 ole("#FFFFFF"), ole(c.get("foreColor")), ALIGN_CODE[c.get("align")],
                                 c.get("canGrow", False), None, None, None, caption, ENGLISH.get(caption)])
    if missing:
        sys.exit("captions without an English text: %r" % sorted(missing))

    def write(file, header, rows):
        with open(os.path.join(DATA, file), "w", encoding="utf-8", newline="\n") as f:
            f.write("\t".join(header) + "\n")
            for r in rows:
                f.write("\t".join(tsv(v) for v in r) + "\n")

    write("01_ReportEinstellungen.tsv",
          ["ReportName", "DataMember", "Title", "ReportDescription", "Printer", "Port", "PrinterObject", "TopMargin",
           "LeftMargin", "RightMargin", "BottomMargin", "ReportWidth", "Orientation", "FilePath", "Filename",
           "FileFormat", "FileExt", "ShowDialog", "ShowAfterCreate", "ShowFolder", "OverwriteJN", "ImportDatabaseJN",
           "OwnerPassword", "UserPassword", "KeyLength"], settings)
    write("02_ReportSektionen.tsv",
          ["ReportName", "SectionName", "SectionsForcePageBreak", "SectionsHeight", "SectionsKeepTogether",
           "SectionsVisible"], sections)
    write("03_ReportSteuerelemente.tsv",
          ["ReportName", "ControlName", "SectionName", "Visible", "BorderStyle", "PosTop", "PosLeft", "Height", "Width",
           "Font", "FontSize", "Bold", "Italic", "Underline", "BackColor", "ForeColor", "Alignment", "CanGrow",
           "DataField", "Shape", "FunctionType", "DE", "GB"], controls)
    print("%d designs, %d settings rows, %d section rows, %d control rows" % (len(designs), len(settings),
                                                                             len(sections), len(controls)))


if __name__ == "__main__":
    main()
