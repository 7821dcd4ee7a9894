/*
 * Fills the labels of a report from its data. BeschriftungenBinden picks the label set by the
 * report's name and takes the values from one row; BeschriftungenBindenNebenpfad does the same for
 * the planning lists and the bill of materials. Both write through a Binder, which joins column
 * values into text, puts it into a control and holds the groups that several reports share. Where
 * figures are summed, all rows of the report are read. Some labels keep their caption in front of
 * the value, so captions must be final beforehand and a report is bound only once.
 */
#include "printing/Berichtsbindungen.h"

#include "core/Decimal.h"
#include "core/Session.h"
#include "db/RowSet.h"
#include "printing/DruckEinstellungen.h"
#include "printing/engine/Formats.h"
#include "printing/engine/Report.h"
#include "services/modTextkonvertierung.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <functional>

namespace tarvik::printing {

namespace {

// Sections are looked up by these exact names, the ß of BFuß included; they have to match the
// names in the report designs.
const QString kBKopf = QStringLiteral("BKopf");
const QString kSKopf = QStringLiteral("SKopf");
const QString kBFuss = QStringLiteral("BFuß");

// Sets labels of one report from one row of its data.
class Binder {
public:
    Binder(const Session& session, engine::Report& report, const db::Row& row)
        : m_session(session)
        , m_report(report)
        , m_row(row)
    {
    }

    // Used for controls the code counts on; where a control may be missing from a design, the code
    // asks findControl and tests the pointer instead.
    engine::Control& label(const QString& section, const QString& name) { return m_report.section(section).control(name); }

    // Shows a text in a control: a label gets it as its caption; a field or function of the
    // design that the print code fills becomes a label with that text.
    static void zeigen(engine::Control& control, const QString& text)
    {
        // A control that kept its dataField would still be tied to a column, so the change to a
        // label drops column and format as well. Other kinds of control keep their kind and only
        // get the caption.
        if (control.kind == engine::ControlKind::Field || control.kind == engine::ControlKind::Function) {
            control.kind = engine::ControlKind::Label;
            control.dataField.clear();
            control.format.clear();
        }
        control.caption = text;
    }

    // A pattern of column names in braces and literal text: "{KPlz} {KOrt}".
    QString verbunden(const QString& muster) const
    {
        // Copies literal text up to each brace, then puts the column's text in place of the
        // braces. {KPlz} {KOrt} with 12345 and Musterstadt: the first pass adds 12345, the second
        // the blank and Musterstadt. Literal characters stay when a column is empty, which is why
        // callers trim where that matters.
        QString out;
        qsizetype i = 0;
        while (i < muster.size()) {
            const qsizetype open = muster.indexOf(u'{', i);
            if (open < 0) {
                // No brace left: what remains is literal, and a pattern without braces comes back
                // unchanged.
                out += muster.mid(i);
                break;
            }
            // Every brace opened in a pattern has to be closed, since the scan goes on behind the
            // closing one.
            const qsizetype close = muster.indexOf(u'}', open);
            out += muster.mid(i, open - i);
            out += db::values::text(m_row.value(muster.mid(open + 1, close - open - 1)));
            i = close + 1;
        }
        return out;
    }

    QString textwert(const QString& muster) const { return services::modSprache::FeldText(m_session, verbunden(muster)); }

    void text(const QString& section, const QString& name, const QString& muster)
    {
        zeigen(label(section, name), textwert(muster));
    }
    // Joined without the text service.
    void unverbunden(const QString& section, const QString& name, const QString& muster)
    {
        zeigen(label(section, name), verbunden(muster));
    }
    void datum(const QString& section, const QString& name, const QString& column)
    {
        // Replaces the caption by the date; datumNach() is the one that keeps it.
        zeigen(label(section, name), engine::formatValue(m_row.value(column), QStringLiteral("dd.MM.yyyy")));
    }
    void betrag(
        const QString& section, const QString& name, const QString& column, const QString& format = QStringLiteral("#,##0.00"))
    {
        zeigen(label(section, name), services::modSprache::FeldText(m_session, m_row.value(column), {}, format));
    }
    // A number in German notation with two places ("1.234,50"); nothing for no value.
    void deutsch(const QString& section, const QString& name, const QString& column)
    {
        zeigen(label(section, name), engine::formatValue(m_row.value(column), QStringLiteral("#.##0,00")));
    }
    void roh(const QString& section, const QString& name, const QString& column)
    {
        // For columns a report must not be printed without. A null throws PflichtwertFehlt before
        // this label is touched, but labels set earlier stay set, so after the exception the
        // report is only partly bound.
        const QVariant value = m_row.value(column);
        if (db::values::isNull(value))
            throw PflichtwertFehlt(m_session, column, QStringLiteral("Die Spalte %1 für %2 hat keinen Wert.").arg(column, name));
        zeigen(label(section, name), engine::formatValue(value, {}));
    }
    // A column's value as delivered (Null when the rows have no such column).
    QVariant spalte(const QString& column) const { return m_row.has(column) ? m_row.value(column) : QVariant(); }
    // As delivered: the value as it is, nothing for no value.
    void wert(const QString& section, const QString& name, const QString& column)
    {
        zeigen(label(section, name), engine::formatValue(m_row.value(column), {}));
    }
    void nummer(const QString& section, const QString& name, const QString& jahr, const QString& nr)
    {
        // Appends to the caption: Rechnung with 2031 and 17 becomes Rechnung 2031-17. A second
        // call on the same label would append the number again, so there is one call per label.
        engine::Control& c = label(section, name);
        zeigen(c, c.caption + u' ' + db::values::text(m_row.value(jahr)) + u'-' + db::values::text(m_row.value(nr)));
    }

    // The groups that several reports share.
    void absender(const QString& muster = QStringLiteral("{Anrede} {MName1} {MStrasse} {MPLZ} {MOrt}"))
    {
        // The default names the usual columns; rptVKMahnung and rptVKProvision pass their own
        // pattern because their rows name some of them differently.
        text(kBKopf, QStringLiteral("lblAbsenderText"), muster);
    }
    void empfaenger(
        const QString& anrede, const QString& name, const QString& strasse, const QString& plzOrt, bool textNamen = false)
    {
        // Designs name these labels in two ways: lblName, lblStrasse and lblPlzOrt, or the same
        // with Text at the end. Only rptVKMahnung asks for the second.
        const QString suffix = textNamen ? QStringLiteral("Text") : QString();
        text(kBKopf, QStringLiteral("lblBrancheText"), anrede);
        // The name and, on a line of its own, the addition to it (a department such as "Labor"
        // or "Einkauf"), which run into one line would read as part of the name; the lines below
        // move down by the added line.
        QStringList zeilen;
        // Splitting after the text service lets empty lines be dropped: a name without an addition
        // leaves one line and no gap, and canGrow stays off, so the lines below keep their place.
        // With Muster GmbH and Labor there are two lines and the label may grow.
        for (const QString& zeile : textwert(name).split(u'\n')) {
            if (!zeile.trimmed().isEmpty())
                zeilen.append(zeile.trimmed());
        }
        engine::Control& n = label(kBKopf, QStringLiteral("lblName") + suffix);
        zeigen(n, zeilen.join(u'\n'));
        n.canGrow = zeilen.size() > 1;
        text(kBKopf, QStringLiteral("lblStrasse") + suffix, strasse);
        text(kBKopf, QStringLiteral("lblPlzOrt") + suffix, plzOrt);
    }
    void lieferanschrift()
    {
        // The line breaks are fixed: an empty column leaves its line blank, whereas the purchase
        // order builds its own list and drops empty lines.
        text(kBKopf, QStringLiteral("lblLieferanschriftText"),
            QStringLiteral("{KLName1} {KLNamenszusatz}\r\n{KLStrasse}\r\n{KLPLZ} {KLOrt}"));
    }
    void kundenanschrift()
    {
        text(kBKopf, QStringLiteral("lblKundenanschriftText"),
            QStringLiteral("{KAnrede} {KName1} {KNamenszusatz}\r\n{KStrasse}\r\n{KPlz} {KOrt}"));
    }
    void bedingungen()
    {
        text(kBFuss, QStringLiteral("lblLieferbedingungText"), QStringLiteral("{Lieferbedingung}"));
        text(kBFuss, QStringLiteral("lblVersandartText"), QStringLiteral("{Versandart}"));
        text(kBFuss, QStringLiteral("lblTourSpeditionText"), QStringLiteral("{TSName1} {TSNamenszusatz}"));
        text(kBFuss, QStringLiteral("lblZahlungsartText"), QStringLiteral("{Zahlungsart}"));
        text(kBFuss, QStringLiteral("lblZahlungsbedingungText"), QStringLiteral("{Zahlungsbedingung}"));
    }
    // The currency beside the sums; `skonto` with the one beside the cash discount.
    void waehrung(bool skonto = true)
    {
        for (const char16_t* name : { u"lblWNettoWaehrungText", u"lblWaerungMehrwertsteuerText", u"lblWaehrungBruttosummeText" })
            text(kBFuss, QString::fromUtf16(name), QStringLiteral("{Waehrung}"));
        // With skonto false the label is not touched and keeps the caption it has.
        if (skonto)
            text(kBFuss, QStringLiteral("lblWaehrungSkontoBetragText"), QStringLiteral("{Waehrung}"));
    }
    // A date after the label's caption (after the layout step), with a blank.
    void datumNach(const QString& section, const QString& name, const QString& column)
    {
        engine::Control& c = label(section, name);
        zeigen(c, c.caption + u' ' + engine::formatValue(m_row.value(column), QStringLiteral("dd.MM.yyyy")));
    }
    // Set only when both columns have a text; otherwise the label keeps its caption.
    void kontakt(const QString& name, const QString& first, const QString& second)
    {
        const QString a = textwert(u'{' + first + u'}');
        const QString b = textwert(u'{' + second + u'}');
        if (!a.isEmpty() && !b.isEmpty())
            zeigen(label(kSKopf, name), a + u' ' + b);
    }
    void sachbearbeiter()
    {
        kontakt(QStringLiteral("lblSachbearbeiterText"), QStringLiteral("PVorname"), QStringLiteral("PName1"));
    }
    void kundenkontakt()
    {
        kontakt(QStringLiteral("lblSachbearbeiterKundeText"), QStringLiteral("ANName1"), QStringLiteral("ANNamenszusatz"));
    }

    const db::Row& row() const { return m_row; }

private:
    // References, not copies: session, report and row have to live as long as the Binder does.
    const Session& m_session;
    engine::Report& m_report;
    const db::Row& m_row;
};

// Addressed to the customer, with the delivery address in a block of its own; used for rptAuftrag
// and rptProforma alike.
void auftrag(Binder& b)
{
    b.absender();
    b.empfaenger(QStringLiteral("{KAnrede}"), QStringLiteral("{KName1}\n{KNamenszusatz}"), QStringLiteral("{KStrasse}"),
        QStringLiteral("{KPlz} {KOrt}"));
    b.lieferanschrift();
    b.text(kBKopf, QStringLiteral("lblKopftext"), QStringLiteral("{Auftragskopftext}"));
    b.sachbearbeiter();
    b.kundenkontakt();
    b.nummer(kSKopf, QStringLiteral("lblAuftrag"), QStringLiteral("AuftragsJahr"), QStringLiteral("AuftragsNr"));
    b.datum(kSKopf, QStringLiteral("lblDatumAnlage"), QStringLiteral("DatumAnlage"));
    b.text(kSKopf, QStringLiteral("lblKundenBestellNrText"), QStringLiteral("{BestellNrKunde}"));
    b.text(kBFuss, QStringLiteral("lblFusstext"), QStringLiteral("{AuftragsFusstext}"));
    b.bedingungen();
    b.waehrung();
}

// Here the roles are turned round: the delivery address is the recipient and the customer stands
// in the second block. The flag picks the number, the texts and, for the delivery note alone, the
// date.
void packscheinOderLieferschein(Binder& b, bool lieferschein)
{
    b.absender();
    b.empfaenger(QStringLiteral("{KAnrede}"), QStringLiteral("{KLName1}\n{KLNamenszusatz}"), QStringLiteral("{KLStrasse}"),
        QStringLiteral("{KLPLZ} {KLOrt}"));
    b.kundenanschrift();
    if (lieferschein)
        b.nummer(kSKopf, QStringLiteral("lblLieferschein"), QStringLiteral("LieferscheinJahr"), QStringLiteral("LieferscheinNr"));
    else
        b.nummer(kSKopf, QStringLiteral("lblPackschein"), QStringLiteral("PackscheinJahr"), QStringLiteral("PackscheinNr"));
    b.nummer(kSKopf, QStringLiteral("lblAuftragsNr"), QStringLiteral("AuftragsJahr"), QStringLiteral("AuftragsNr"));
    if (lieferschein)
        b.datum(kSKopf, QStringLiteral("lblDatumAnlage"), QStringLiteral("DatumAnlage"));
    b.text(kBKopf, QStringLiteral("lblKopftext"),
        lieferschein ? QStringLiteral("{Lieferscheinkopftext}") : QStringLiteral("{Packscheinkopftext}"));
    b.text(kBFuss, QStringLiteral("lblFusstext"),
        lieferschein ? QStringLiteral("{LieferscheinFusstext}") : QStringLiteral("{PackscheinFusstext}"));
}

// One line per VAT rate in the report footer's labels for it, where the design has them: the
// caption of lblMwstSatzText (after the layout step, in the document's language) with the rate
// for %1 and the rate's net amount for %2, the rate's VAT in lblMwstSatzBetrag and the currency in
// lblMwstSatzWaehrung, lowest rate first. The figures are the sums per rate (column Ust) of the
// printed positions' net amounts and VAT, so the lines add up to the printed totals.
void mwstJeSatz(engine::Report& report, const db::Row& row)
{
    engine::Section& fuss = report.section(kBFuss);
    // The text label decides whether the design has the VAT lines at all; a design that has it
    // must have the amount and currency labels as well.
    engine::Control* text = fuss.findControl(QStringLiteral("lblMwstSatzText"));
    if (!text)
        return;
    engine::Control& betrag = fuss.control(QStringLiteral("lblMwstSatzBetrag"));
    engine::Control& waehrung = fuss.control(QStringLiteral("lblMwstSatzWaehrung"));
    // QMap keeps its keys sorted, which gives the lowest rate first without a sort. Rows at 0.19
    // with 100 and 19, at 0.07 with 50 and 3.50 and at 0.19 with 200 and 38 end as 0.07: 50 / 3.50
    // and 0.19: 300 / 57.
    QMap<Decimal, std::pair<Decimal, Decimal>> jeSatz;
    for (const db::Row r : report.data()) {
        // The first row of a rate creates its pair through operator[], later rows add to it; the
        // two references write straight into the map.
        auto& [netto, mwst] = jeSatz[r.decimal(QStringLiteral("Ust"))];
        netto += r.decimal(QStringLiteral("NettoPreis"));
        mwst += r.decimal(QStringLiteral("Mehrwersteuer"));
    }
    // Copied now, because the loop at the end overwrites the caption it comes from.
    const QString muster = text->caption;
    const QString w = db::values::text(row.value(QStringLiteral("Waehrung")));
    QStringList texte, betraege, waehrungen;
    for (auto it = jeSatz.cbegin(); it != jeSatz.cend(); ++it) {
        // The rate is held as a fraction: 0.19 times 100 gives 19, and 0.055 gives 5.5, written
        // with a comma in German notation.
        const QString satz = (it.key() * Decimal(100))
                                 .rounded(4, Rounding::HalfAwayFromZero)
                                 .toString(Notation::German, -1, Rounding::HalfAwayFromZero, true);
        QString zeile = muster;
        // replace() leaves a caption that lacks one of the two marks as it is, so a design may
        // show the rate without the net amount.
        zeile.replace(QStringLiteral("%1"), satz);
        zeile.replace(QStringLiteral("%2"), engine::formatValue(it->first.toVariant(), QStringLiteral("#.##0,00")));
        texte << zeile;
        betraege << engine::formatValue(it->second.toVariant(), QStringLiteral("#.##0,00"));
        waehrungen << w;
    }
    // The three lists have the same length, so line n of each label belongs to the same rate, and
    // all three labels may grow to hold their lines. With no rows the lists are empty and the
    // captions become empty too.
    for (auto& [control, zeilen] :
        { std::pair { text, texte }, std::pair { &betrag, betraege }, std::pair { &waehrung, waehrungen } }) {
        control->caption = zeilen.join(QLatin1Char('\n'));
        control->canGrow = true;
    }
}

// The delivered quantity of a delivery note added up per quantity unit, one line per unit in
// the order the units first appear ("2,50 Sack", "123,00 St"): sacks and bottles added together
// would say nothing.
void liefermengeJeEinheit(const Session& session, engine::Report& report)
{
    engine::Control* summe = report.section(kBFuss).findControl(QStringLiteral("txtSummeLiefermenge"));
    if (!summe)
        return;
    // The list holds the order of first appearance, which QHash does not keep; the hash holds the
    // sums.
    QStringList einheiten;
    QHash<QString, Decimal> mengen;
    for (const db::Row r : report.data()) {
        // Rows without a unit column, or with a blank unit, are added up under the empty text and
        // print as a bare number.
        const QString einheit = r.has(QStringLiteral("Mengeneinheit"))
            ? services::modSprache::FeldText(session, r.value(QStringLiteral("Mengeneinheit"))).trimmed()
            : QString();
        // Has to be asked before the next statement, which creates the entry. Sack 1, St 120, Sack
        // 1.5 and St 3 give the units Sack, St and the sums 2.5 and 123.
        if (!mengen.contains(einheit))
            einheiten.append(einheit);
        mengen[einheit] += r.decimal(QStringLiteral("Liefermenge"));
    }
    QStringList zeilen;
    for (const QString& einheit : std::as_const(einheiten)) {
        const QString menge = engine::formatValue(mengen.value(einheit).toVariant(), QStringLiteral("#.##0,00"));
        zeilen.append(einheit.isEmpty() ? menge : menge + u' ' + einheit);
    }
    // zeigen turns a field or function into a label, so the design's own column or formula no
    // longer applies to this control.
    Binder::zeigen(*summe, zeilen.join(QLatin1Char('\n')));
    summe->canGrow = true;
}

// The flag is off for the detail forms of correction and valuation, whose remark label is then
// left alone. DatumAnlage goes through roh and so is mandatory on each inventory report bound
// here.
void inventur(Binder& b, bool bemerkung)
{
    b.text(kBKopf, QStringLiteral("lblMandantText"), QStringLiteral("{MName1}"));
    b.unverbunden(kBKopf, QStringLiteral("lblInventurNrText"), QStringLiteral("Nr = {InventurID}"));
    b.roh(kBKopf, QStringLiteral("lblDatumAnlageText"), QStringLiteral("DatumAnlage"));
    if (bemerkung)
        b.text(kBKopf, QStringLiteral("lblBemerkungenText"), QStringLiteral("{Bemerkung}"));
}

} // namespace

void BeschriftungenBinden(const Session& session, engine::Report& report, const db::Row& row, const QDate& heute)
{
    Binder b(session, report, row);
    const QString& name = report.name();
    // One branch at most runs for a report. A name that is not listed gets no labels from the
    // chain and goes straight to the VAT lines at the end, if its design has the footer.
    const auto is = [&name](const char16_t* n) { return name == QStringView(n); };

    if (is(u"rptAngebot")) {
        b.absender();
        // The recipient of an offer is read from columns of its own, prefixed I, and not from the
        // customer's K columns.
        b.empfaenger(QStringLiteral("{IAnrede}"), QStringLiteral("{IName1}\n{INamenszusatz}"), QStringLiteral("{IStrasse}"),
            QStringLiteral("{IPlz} {IOrt}"));
        b.text(kBKopf, QStringLiteral("lblKopftext"), QStringLiteral("{Angebotskopftext}"));
        b.sachbearbeiter();
        b.nummer(kSKopf, QStringLiteral("lblAngebot"), QStringLiteral("AngebotsJahr"), QStringLiteral("AngebotsNr"));
        b.datum(kSKopf, QStringLiteral("lblDatumAnlage"), QStringLiteral("DatumAnlage"));
        b.datum(kSKopf, QStringLiteral("lblLieferterminText"), QStringLiteral("Liefertermin"));
        b.text(kBFuss, QStringLiteral("lblFusstext"), QStringLiteral("{AngebotsFusstext}"));
        b.bedingungen();
        b.waehrung();
    } else if (is(u"rptAuftrag") || is(u"rptProforma")) {
        auftrag(b);
    } else if (is(u"rptPackschein")) {
        packscheinOderLieferschein(b, false);
    } else if (is(u"rptLieferschein")) {
        packscheinOderLieferschein(b, true);
        liefermengeJeEinheit(session, report);
    } else if (is(u"rptVKRechnung")) {
        b.absender();
        b.empfaenger(QStringLiteral("{KAnrede}"), QStringLiteral("{KName1}\n{KNamenszusatz}"), QStringLiteral("{KStrasse}"),
            QStringLiteral("{KPlz} {KOrt}"));
        b.lieferanschrift();
        b.text(kBKopf, QStringLiteral("lblKopftext"), QStringLiteral("{Rechnungkopftext}"));
        b.nummer(kSKopf, QStringLiteral("lblRechnung"), QStringLiteral("RechnungsJahr"), QStringLiteral("RechnungsNr"));
        b.nummer(kSKopf, QStringLiteral("lblAuftrag"), QStringLiteral("AuftragsJahr"), QStringLiteral("AuftragsNr"));
        b.datum(kSKopf, QStringLiteral("lblDatumAnlage"), QStringLiteral("DatumAnlage"));
        // The delivery note it bills, its date, and the day the amount is due; each label only
        // where the rows have its value.
        const auto zeile = [&b](const QString& etikett, const QString& spalte, const std::function<void()>& binden) {
            // spalte() gives null for a missing column as well as for an empty value, so rows that
            // lack the column hide the label too. Otherwise the caption would stand there with
            // nothing behind it.
            if (db::values::isNull(b.spalte(spalte)))
                b.label(kSKopf, etikett).visible = false;
            else
                binden();
        };
        // The number decides; the year is read along with it and is not tested on its own.
        zeile(QStringLiteral("lblLieferschein"), QStringLiteral("LieferscheinNr"), [&b] {
            b.nummer(
                kSKopf, QStringLiteral("lblLieferschein"), QStringLiteral("LieferscheinJahr"), QStringLiteral("LieferscheinNr"));
        });
        zeile(QStringLiteral("lblLieferscheinDatum"), QStringLiteral("LieferscheinDatum"),
            [&b] { b.datumNach(kSKopf, QStringLiteral("lblLieferscheinDatum"), QStringLiteral("LieferscheinDatum")); });
        zeile(QStringLiteral("lblFaelligkeit"), QStringLiteral("Faelligkeit"),
            [&b] { b.datumNach(kSKopf, QStringLiteral("lblFaelligkeit"), QStringLiteral("Faelligkeit")); });
        b.text(kBFuss, QStringLiteral("lblFusstext"), QStringLiteral("{RechnungFusstext}"));
        b.text(kBFuss, QStringLiteral("lblLieferterminText"), QStringLiteral("{Liefertermin}"));
        b.bedingungen();
        b.waehrung();
    } else if (is(u"rptVKGutschrift")) {
        // A credit note names the invoice it credits; the order's invoice texts and a cash
        // discount do not apply to it. It goes to the address the invoice went to, the name
        // addition on its line as there.
        b.absender();
        b.empfaenger(QStringLiteral("{KAnrede}"), QStringLiteral("{KName1}\n{KNamenszusatz}"), QStringLiteral("{KStrasse}"),
            QStringLiteral("{KPlz} {KOrt}"));
        b.nummer(kSKopf, QStringLiteral("lblGutschrift"), QStringLiteral("RechnungsJahr"), QStringLiteral("RechnungsNr"));
        b.nummer(kSKopf, QStringLiteral("lblAuftrag"), QStringLiteral("AuftragsJahr"), QStringLiteral("AuftragsNr"));
        b.datum(kSKopf, QStringLiteral("lblDatumAnlage"), QStringLiteral("DatumAnlage"));
        // Both labels hang on the number: without it the date is hidden too, even if it has a
        // value.
        if (db::values::isNull(b.spalte(QStringLiteral("BezugRechnungsNr")))) {
            b.label(kSKopf, QStringLiteral("lblBezugsrechnung")).visible = false;
            b.label(kSKopf, QStringLiteral("lblBezugsrechnungDatum")).visible = false;
        } else {
            b.nummer(kSKopf, QStringLiteral("lblBezugsrechnung"), QStringLiteral("BezugRechnungsJahr"),
                QStringLiteral("BezugRechnungsNr"));
            b.datumNach(kSKopf, QStringLiteral("lblBezugsrechnungDatum"), QStringLiteral("BezugRechnungsDatum"));
        }
        b.waehrung(false);
    } else if (is(u"rptVKMahnung")) {
        // These rows call the names MName and KName, without the 1, and the address labels end in
        // Text, hence the last argument true of empfaenger.
        b.absender(QStringLiteral("{Anrede} {MName} {MStrasse} {MPLZ} {MOrt}"));
        b.empfaenger(QStringLiteral("{KAnrede}"), QStringLiteral("{KName}\n{KNamenszusatz}"), QStringLiteral("{KStrasse}"),
            QStringLiteral("{KPlz} {KOrt}"), true);
        b.datum(kBKopf, QStringLiteral("lbldatumText"), QStringLiteral("DatumAnlage"));
        b.datum(kBKopf, QStringLiteral("lblZahlbarBisText"), QStringLiteral("ZahlbarBis"));
        b.roh(kSKopf, QStringLiteral("lblMahnstufeText"), QStringLiteral("Mahnstufe"));
        b.betrag(kSKopf, QStringLiteral("lblGebuehrenText"), QStringLiteral("Mahngebuehr"));
        b.text(kSKopf, QStringLiteral("lblWaehrungText"), QStringLiteral("{Waehrung}"));
        b.unverbunden(kSKopf, QStringLiteral("lblRechnungsText"), QStringLiteral("{RechnungsJahr}-{RechnungsNr}"));
    } else if (is(u"rptVKProvision")) {
        b.absender(QStringLiteral("{MAnrede} {MName1} {MStrasse} {MPLZ} {MOrt}"));
        b.datum(kBKopf, QStringLiteral("lbldatumText"), QStringLiteral("DatumAnlage"));
        // Decided beforehand because the joined pattern would leave a blank behind the name when
        // there is no first name.
        const bool vorname = !b.textwert(QStringLiteral("{AVorname}")).isEmpty();
        b.text(
            kBKopf, QStringLiteral("lblNameText"), vorname ? QStringLiteral("{AName1} {AVorname}") : QStringLiteral("{AName1}"));
        b.text(kBKopf, QStringLiteral("lblStrasseText"), QStringLiteral("{AStrasse}"));
        b.text(kBKopf, QStringLiteral("lblPlzOrtText"), QStringLiteral("{APlz} {AOrt}"));
        b.text(kBFuss, QStringLiteral("lblwaehrungText"), QStringLiteral("{Waehrung}"));
    } else if (is(u"rptBestellung")) {
        b.absender();
        b.empfaenger(QStringLiteral("{LAnrede}"), QStringLiteral("{LName1}"), QStringLiteral("{LStrasse}"),
            QStringLiteral("{LPLZ} {LOrt}"));
        // every line of the delivery address that holds something, its second name line too
        QStringList anschrift;
        // Trimming makes the last pattern count as empty when postcode and town are both missing,
        // as only its blank is left. An address that lacks just MLNamenszusatz has three lines and
        // no gap.
        for (const char* muster : { "{MLName1}", "{MLNamenszusatz}", "{MLStrasse}", "{MLPlz} {MLOrt}" })
            if (const QString zeile = b.textwert(QString::fromLatin1(muster)).trimmed(); !zeile.isEmpty())
                anschrift << zeile;
        Binder::zeigen(b.label(kBKopf, QStringLiteral("lblLieferanschriftText")), anschrift.join(QStringLiteral("\r\n")));
        b.nummer(kSKopf, QStringLiteral("lblBestellung"), QStringLiteral("Bestelljahr"), QStringLiteral("BestellNr"));
        b.datum(kSKopf, QStringLiteral("lblDatumAnlage"), QStringLiteral("DatumAnlage"));
        b.text(kBKopf, QStringLiteral("lblKopftext"), QStringLiteral("{Kopftext}"));
        b.text(kBFuss, QStringLiteral("lblFusstext"), QStringLiteral("{Fusstext}"));
        // the delivery terms are optional on an order: none prints empty
        b.text(kBFuss, QStringLiteral("lblLieferbedingungText"), QStringLiteral("{Lieferbedingung}"));
        b.text(kBFuss, QStringLiteral("lblVersandartText"), QStringLiteral("{Versandart}"));
        b.text(kBFuss, QStringLiteral("lblZahlungsartText"), QStringLiteral("{Zahlungsart}"));
        b.text(kBFuss, QStringLiteral("lblZahlungsbedingungText"), QStringLiteral("{Zahlungsbedingung}"));
        b.waehrung();
    } else if (is(u"rptEKRechnung") || is(u"rptEKGutschrift")) {
        b.datum(kBKopf, QStringLiteral("lblDatumAnlageText"), QStringLiteral("DatumAnlage"));
        // On these purchase documents the recipient is built from the M columns, the ones
        // absender() uses for the sender elsewhere: the client company is the one addressed.
        b.empfaenger(QStringLiteral("{Anrede}"), QStringLiteral("{MName1}"), QStringLiteral("{MStrasse}"),
            QStringLiteral("{MPLZ} {MOrt}"));
        b.waehrung();
        b.text(kBFuss, QStringLiteral("lblZahlungsbedingungText"), QStringLiteral("{Zahlungsbedingung}"));
    } else if (is(u"rptLGInventurZaehlliste") || is(u"rptLGInventurZaehllisteDetail") || is(u"rptLGInventurKorrektur")
        || is(u"rptLGInventurBewertung")) {
        inventur(b, true);
    } else if (is(u"rptLGInventurKorrekturDetail") || is(u"rptLGInventurBewertungDetail")) {
        inventur(b, false);
    } else if (is(u"rptLGTransportprotokoll")) {
        Binder::zeigen(b.label(kBKopf, QStringLiteral("lblDatumText")), engine::formatValue(heute, QStringLiteral("dd.MM.yyyy")));
        b.roh(kBKopf, QStringLiteral("lblAnwenderText"), QStringLiteral("Anwender"));
    }
    // Comes last and whatever the report's name. The design is asked first, because mwstJeSatz
    // takes the footer through section() and counts on its being there.
    if (report.design().findSection(kBFuss))
        mwstJeSatz(report, row);
}

void BeschriftungenBindenNebenpfad(const Session& session, engine::Report& report, const QDate& heute)
{
    const db::RowSet& rows = report.data();
    // The label values come from the first row alone; the other rows matter only for the open
    // quantities summed below. Binder refers to this row, so it is a named variable and not a
    // temporary.
    const db::Row row = rows.first();
    Binder b(session, report, row);
    const QString& name = report.name();
    const bool ek = name == u"rptLGDispolisteEK";
    const bool vk = name == u"rptLGDispolisteVK";

    if (ek || vk || name == u"rptLGDispolisteGesamt") {
        b.wert(kBKopf, QStringLiteral("lblLieferterminVonText"), QStringLiteral("LieferterminVon"));
        b.wert(kBKopf, QStringLiteral("lblLieferterminBisText"), QStringLiteral("LieferterminBis"));
        engine::Control& standort = b.label(kSKopf, QStringLiteral("lblStandort"));
        Binder::zeigen(standort, standort.caption + QStringLiteral(": ") + b.textwert(QStringLiteral("{Name1}")));
        // stock and open quantities as of a day: the day printed stands beside the period
        engine::Control& datum = b.label(kBKopf, QStringLiteral("lblDruckdatum"));
        Binder::zeigen(datum, datum.caption + u' ' + engine::formatValue(heute, QStringLiteral("dd.MM.yyyy")));
    }
    if (ek || vk) {
        b.text(kSKopf, QStringLiteral("lblArtikelNrText"), QStringLiteral("{ArtikelNr}"));
        b.text(kSKopf, QStringLiteral("lblArtikelBezText"), QStringLiteral("{ArtikelbezKurz}"));
        b.text(kSKopf, QStringLiteral("lblMengeneinheitText"), QStringLiteral("{Mengeneinheit}"));
        // Control name and column side by side; a further figure in the head needs only a pair
        // here and a label of that name in SKopf.
        const std::pair<const char16_t*, const char16_t*> mengen[]
            = { { u"lblMeldebestandText", u"Meldebestand" }, { u"lblLagerbestandText", u"Lagerbestand" },
                  { u"lblReserviertText", u"Reserviermenge" }, { u"lblGesperrtText", u"Sperrmenge" },
                  { u"lblVormerkungenText", u"Vormerkungen" }, { u"lblVerfuegbarkeitText", u"Verfügbarkeit" } };
        for (const auto& [label, column] : mengen)
            b.betrag(kSKopf, QString::fromUtf16(label), QString::fromUtf16(column));

        // Availability over the delivery period: what the stock leaves free, less (sales) or
        // plus (purchase) the open quantities of every row.
        const Decimal basis = row.decimal(QStringLiteral("Lagerbestand")) - row.decimal(QStringLiteral("Reserviermenge"))
            - row.decimal(QStringLiteral("Sperrmenge")) - row.decimal(QStringLiteral("Vormerkungen"));
        // With a stock of 100, less 20, 5 and 10, the base is 65. Open quantities of 30 and 15
        // make 45: the sales list shows 20, the purchase list 110. The base is taken once, from
        // the first row, while the open quantities are added over all rows.
        Decimal offen;
        for (const db::Row r : rows)
            offen += r.decimal(QStringLiteral("OffeneMenge"));
        const Decimal verfuegbar = vk ? basis - offen : basis + offen;
        Binder::zeigen(b.label(kBFuss, QStringLiteral("lblSummeVerguegbarkeitGesamt")),
            services::modSprache::FeldText(session, verfuegbar.toVariant(), {}, QStringLiteral("#,##0.00")));
    } else if (name == u"rptStueckliste") {
        b.datum(kBKopf, QStringLiteral("lbldatumAnlageText"), QStringLiteral("DatumAnlage"));
        b.text(kBKopf, QStringLiteral("lblBrancheText"), QStringLiteral("{Anrede}"));
        b.text(kBKopf, QStringLiteral("lblName"), QStringLiteral("{MName1}"));
        b.text(kBKopf, QStringLiteral("lblStrasse"), QStringLiteral("{MStrasse}"));
        b.text(kBKopf, QStringLiteral("lblPLZOrt"), QStringLiteral("{MPLZ} {MOrt}"));
        // If the design has these controls as fields, zeigen turns them into labels, so they show
        // the first row's values and are no longer tied to a column.
        const std::pair<const char16_t*, const char16_t*> texte[] = { { u"txtStuecklisteNr", u"{StuecklistenNr}" },
            { u"txtVersion", u"{Version}" }, { u"txtMengeneinheit", u"{Mengeneinheit}" }, { u"txtVariante", u"{Variante}" },
            { u"txtStuecklistenBez", u"{StuecklistenBezKurz}" }, { u"txtStuecklistenart", u"{StuecklistenArt}" },
            { u"txtGebinde", u"{Gebinde}" }, { u"txtBemerkungen", u"{Bemerkungen}" } };
        for (const auto& [control, muster] : texte)
            b.text(kSKopf, QString::fromUtf16(control), QString::fromUtf16(muster));
        const std::pair<const char16_t*, const char16_t*> zahlen[]
            = { { u"txtStandardpreis", u"Standardpreis" }, { u"txtProduktionskosten", u"Produktionskosten" },
                  { u"txtBezugsmenge", u"Bezugsmenge" }, { u"txtRuestmenge", u"Ruestmenge" } };
        // Amounts and quantities in German notation ("100,00"), whatever the workstation's locale.
        for (const auto& [control, column] : zahlen)
            b.deutsch(kSKopf, QString::fromUtf16(control), QString::fromUtf16(column));
        b.deutsch(kSKopf, QStringLiteral("txtMinProdktionsmenge"), QStringLiteral("MinFertigungsMenge"));
        b.deutsch(kSKopf, QStringLiteral("txtMaxProdktionsmenge"), QStringLiteral("MaxFertigungsMenge"));
        // The picture of the bill of materials, or none (not the design's placeholder). A file
        // this workstation does not have is replaced by the picture stored with the bill.
        engine::Control& bild = b.label(kSKopf, QStringLiteral("Symbol2"));
        const QString datei = b.textwert(QStringLiteral("{Dateiname}"));
        // Read through spalte(), so rows without a Bild column count as having no stored picture.
        const QVariant gespeichert = b.spalte(QStringLiteral("Bild"));
        // With no file name the picture is cleared, even if one is stored. With a name whose file
        // is missing, the stored picture is used if there is one; without one the name still goes
        // to setPictureFromFile, as it does for a file that exists.
        if (datei.isEmpty())
            bild.picture = QImage();
        else if (!QFileInfo(datei).isFile() && !db::values::isNull(gespeichert))
            bild.setPictureFromData(gespeichert.toByteArray());
        else
            bild.setPictureFromFile(datei);
    }
}

} // namespace tarvik::printing
