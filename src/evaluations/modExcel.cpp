/*
 * Fills cells of an existing xlsx workbook by editing the XML inside its zip package, reads single
 * cells or parts back, and creates the template workbooks with libxlsxwriter. A write goes from
 * the package to the first sheet's XML, which is split into rows and cells keyed by number, merged
 * with the new cells and joined again. The workbook part is then marked for recalculation, and
 * only the final write of the package touches the file. Failures come out as ExcelFehler, while a
 * missing part, an absent cell or an unknown tab gives an empty result. Rows and columns count
 * from 1 in the cell functions, but from 0 in the libxlsxwriter calls.
 */
#include "evaluations/modExcel.h"

#include "core/Decimal.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <memory>
#include <xlsxwriter.h>
#include <zip.h>

namespace tarvik::evaluations::modExcel {

namespace {

// An open package; closed without writing unless `schreiben` succeeded.
class Paket {
public:
    // The flags lack ZIP_CREATE, so a path without a file is an error and does not start a new
    // archive.
    Paket(const QString& pfad, bool schreibbar)
    {
        int fehler = 0;
        m_zip = zip_open(QFile::encodeName(pfad).constData(), schreibbar ? 0 : ZIP_RDONLY, &fehler);
        if (!m_zip)
            throw ExcelFehler("The workbook " + pfad.toStdString() + " cannot be opened as a package.");
    }
    ~Paket()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    Paket(const Paket&) = delete;
    Paket& operator=(const Paket&) = delete;

    bool hat(const QString& name) const { return zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0; }

    // A part that does not exist gives an empty array; one that exists but cannot be read in full
    // throws. Callers that need the part notice the empty text when their pattern finds nothing.
    QByteArray lesen(const QString& name) const
    {
        const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), 0);
        if (index < 0)
            return {};
        zip_stat_t st;
        zip_stat_init(&st);
        // The valid bit matters because st.size sizes the buffer and is the length the read must
        // reach.
        if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            throw ExcelFehler("A part of the workbook cannot be read: " + name.toStdString());
        zip_file_t* f = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
        if (!f)
            throw ExcelFehler("A part of the workbook cannot be read: " + name.toStdString());
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t n = zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        if (n != zip_int64_t(st.size))
            throw ExcelFehler("A part of the workbook cannot be read: " + name.toStdString());
        return data;
    }

    // Replaces a part; the bytes are kept until the package is written.
    void ersetzen(const QString& name, QByteArray data)
    {
        // The source built below gets 0 as its last argument, so libzip neither copies nor frees
        // the bytes and reads them only in zip_close. Each array has its own heap object, so
        // growth of the vector does not move it.
        m_puffer.push_back(std::make_unique<QByteArray>(std::move(data)));
        const QByteArray& b = *m_puffer.back();
        zip_source_t* src = zip_source_buffer(m_zip, b.constData(), zip_uint64_t(b.size()), 0);
        if (!src)
            throw ExcelFehler("The workbook cannot be changed.");
        if (zip_file_add(m_zip, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // zip_file_add takes over the source only when it succeeds; after a failure it still
            // belongs to this code.
            zip_source_free(src);
            throw ExcelFehler("The workbook cannot be changed.");
        }
    }

    void schreiben()
    {
        if (zip_close(m_zip) != 0)
            throw ExcelFehler(std::string("The workbook cannot be written: ") + zip_strerror(m_zip));
        // zip_close releases the handle only on success. Clearing it here keeps the destructor
        // from discarding a freed archive; after a failure the handle stays set and the destructor
        // discards it.
        m_zip = nullptr;
    }

private:
    zip_t* m_zip = nullptr;
    // Must live as long as the archive is open: the destructor's body discards the archive before
    // this member is destroyed.
    std::vector<std::unique_ptr<QByteArray>> m_puffer;
};

// Cell texts and formatted XML can contain line breaks, which a plain dot would not match.
const QRegularExpression::PatternOptions kDotAll = QRegularExpression::DotMatchesEverythingOption;

// The path of the first sheet inside the package.
QString ersteTabelle(const Paket& paket)
{
    const QString workbook = QString::fromUtf8(paket.lesen(QStringLiteral("xl/workbook.xml")));
    // The word boundary passes over the enclosing sheets element, and the lower-case id passes
    // over sheetId, so the capture is the relationship id of the first sheet listed.
    static const QRegularExpression sheet(QStringLiteral("<(?:\\w+:)?sheet\\b[^>]*?\\b(?:\\w+:)?id=\"([^\"]+)\""));
    const QRegularExpressionMatch m = sheet.match(workbook);
    if (!m.hasMatch())
        throw ExcelFehler("The workbook has no sheet.");
    const QString rels = QString::fromUtf8(paket.lesen(QStringLiteral("xl/_rels/workbook.xml.rels")));
    // The whole tag is taken first and its attributes are searched separately, because Id and
    // Target may stand in either order.
    static const QRegularExpression rel(QStringLiteral("<(?:\\w+:)?Relationship\\b[^>]*>"));
    static const QRegularExpression id(QStringLiteral("\\bId=\"([^\"]+)\""));
    static const QRegularExpression target(QStringLiteral("\\bTarget=\"([^\"]+)\""));
    auto it = rel.globalMatch(rels);
    while (it.hasNext()) {
        const QString tag = it.next().captured(0);
        if (id.match(tag).captured(1) != m.captured(1))
            continue;
        QString t = target.match(tag).captured(1);
        // Zip entry names have no leading slash. "/xl/worksheets/sheet1.xml" loses its slash,
        // while the relative "worksheets/sheet1.xml" is resolved against the folder of the
        // workbook part; both give "xl/worksheets/sheet1.xml".
        if (t.startsWith(QLatin1Char('/')))
            return t.mid(1);
        return QStringLiteral("xl/") + t;
    }
    throw ExcelFehler("The first sheet of the workbook is missing.");
}

QString xmlText(const QString& text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        // An XML parser turns a raw carriage return into a line feed, so it is written as a
        // character reference to survive reading.
        case '\r':
            out += QStringLiteral("&#13;");
            break;
        default:
            // characters XML 1.0 cannot hold are left out
            if (c.unicode() < 0x20 && c != u'\n' && c != u'\t')
                break;
            out += c;
        }
    }
    return out;
}

// Column letters as a number from 1, the reverse of the letters in Bezug: "AB" gives 1 * 26 + 2 =
// 28. Expects capitals A to Z, which the pattern in zeilenLesen ensures.
int spalteAus(const QString& buchstaben)
{
    int n = 0;
    for (const QChar c : buchstaben)
        n = n * 26 + (c.unicode() - 'A' + 1);
    return n;
}

// Builds the complete cell element that replaces an old one, so a formula in the old cell goes
// with it; only the style index `stil` is carried over.
QString zelleXml(const Zelle& z, const QString& stil)
{
    const QString kopf = QStringLiteral("<c r=\"") + Bezug(z.zeile, z.spalte) + QLatin1Char('"')
        + (stil.isEmpty() ? QString() : QStringLiteral(" s=\"") + stil + QLatin1Char('"'));
    const QVariant& v = z.wert;
    // An empty value still writes the cell, so that its style stays in the sheet.
    if (!v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
        return kopf + QStringLiteral("/>");
    // The text stands in the cell itself, which leaves the shared string table and its indexes
    // untouched. xml:space keeps leading and trailing blanks.
    if (v.typeId() == QMetaType::QString)
        return kopf + QStringLiteral(" t=\"inlineStr\"><is><t xml:space=\"preserve\">") + xmlText(v.toString())
            + QStringLiteral("</t></is></c>");
    const std::optional<Decimal> d = Decimal::fromVariant(v);
    if (!d)
        throw ExcelFehler("A cell value is neither a text nor a number.");
    return kopf + QStringLiteral("><v>") + d->toString(Notation::C) + QStringLiteral("</v></c>");
}

// One row of the sheet. Cells stay as raw XML, so those that are not set go back as they were
// read, and the map keeps them in the ascending column order the format asks for.
struct Zeile {
    QString attribute; // of the row element, without r
    QMap<int, QString> zellen; // column → cell XML
};

// The rows of <sheetData> with their cells, by row number.
QMap<int, Zeile> zeilenLesen(const QString& sheetData)
{
    // The self-closing form is tried first. Otherwise an empty element such as <c r="A1" s="3"/>
    // would run on to the next closing tag and swallow the cell after it.
    static const QRegularExpression rowRe(QStringLiteral("<row\\b([^>]*?)(?:/>|>(.*?)</row>)"), kDotAll);
    static const QRegularExpression cellRe(QStringLiteral("<c\\b([^>]*?)(?:/>|>(.*?)</c>)"), kDotAll);
    static const QRegularExpression rowNr(QStringLiteral("\\sr=\"(\\d+)\""));
    static const QRegularExpression cellRef(QStringLiteral("\\sr=\"([A-Z]+)(\\d+)\""));
    QMap<int, Zeile> zeilen;
    // The r attribute is optional in the format: a row without it follows the one before, so after
    // row 5 it becomes row 6. `spalte` does the same for cells within a row.
    int naechste = 1;
    auto rows = rowRe.globalMatch(sheetData);
    while (rows.hasNext()) {
        const QRegularExpressionMatch r = rows.next();
        QString attribute = r.captured(1);
        const QRegularExpressionMatch nr = rowNr.match(attribute);
        const int n = nr.hasMatch() ? nr.captured(1).toInt() : naechste;
        // zeilenSchreiben writes the number from the map key; leaving r here would put the
        // attribute into the tag twice.
        attribute.remove(rowNr);
        naechste = n + 1;
        Zeile z;
        z.attribute = attribute.trimmed();
        int spalte = 1;
        auto cells = cellRe.globalMatch(r.captured(2));
        while (cells.hasNext()) {
            const QRegularExpressionMatch c = cells.next();
            const QRegularExpressionMatch ref = cellRef.match(c.captured(1));
            const int s = ref.hasMatch() ? spalteAus(ref.captured(1)) : spalte;
            spalte = s + 1;
            QString xml = c.captured(0);
            // Position 2 is right after "<c". The cell needs an explicit reference now, because
            // cells inserted before it would shift a position that is only counted.
            if (!ref.hasMatch())
                xml.insert(2, QStringLiteral(" r=\"") + Bezug(n, s) + QLatin1Char('"'));
            z.zellen.insert(s, xml);
        }
        zeilen.insert(n, z);
    }
    return zeilen;
}

// Joins the rows in ascending order of their numbers. A row without cells is kept, since its
// attributes can still carry a height or a style.
QString zeilenSchreiben(const QMap<int, Zeile>& zeilen)
{
    QString out;
    for (auto it = zeilen.cbegin(); it != zeilen.cend(); ++it) {
        out += QStringLiteral("<row r=\"") + QString::number(it.key()) + QLatin1Char('"');
        if (!it->attribute.isEmpty())
            out += QLatin1Char(' ') + it->attribute;
        if (it->zellen.isEmpty()) {
            out += QStringLiteral("/>");
            continue;
        }
        out += QLatin1Char('>');
        for (const QString& c : it->zellen)
            out += c;
        out += QStringLiteral("</row>");
    }
    return out;
}

// Replaces or adds cells in the sheet's XML; what stands before and after the cell table is taken
// over unchanged. When a cell occurs twice in `zellen`, the later value wins.
QString tabelleSetzen(const QString& xml, const QList<Zelle>& zellen)
{
    // For the self-closing form group 1 is empty, so zeilenLesen returns no rows and the table is
    // built from the new cells alone.
    static const QRegularExpression data(QStringLiteral("<sheetData\\s*/>|<sheetData\\b[^>]*>(.*?)</sheetData>"), kDotAll);
    const QRegularExpressionMatch m = data.match(xml);
    if (!m.hasMatch())
        throw ExcelFehler("The first sheet has no cell table.");
    QMap<int, Zeile> zeilen = zeilenLesen(m.captured(1));
    static const QRegularExpression stil(QStringLiteral("\\ss=\"(\\d+)\""));
    for (const Zelle& z : zellen) {
        if (z.zeile < 1 || z.spalte < 1)
            throw ExcelFehler("A cell outside the sheet.");
        // Creates the row when the sheet does not have it yet.
        Zeile& zeile = zeilen[z.zeile];
        const QString alt = zeile.zellen.value(z.spalte);
        // Only the opening tag is searched, so text inside the cell cannot pass for a style. From
        // <c r="B10" s="3"><v>5</v></c> the part before the first ">" gives style 3.
        const QString s = alt.isEmpty() ? QString() : stil.match(alt.left(alt.indexOf(QLatin1Char('>')))).captured(1);
        zeile.zellen.insert(z.spalte, zelleXml(z, s));
    }
    return xml.left(m.capturedStart()) + QStringLiteral("<sheetData>") + zeilenSchreiben(zeilen) + QStringLiteral("</sheetData>")
        + xml.mid(m.capturedEnd());
}

// Every formula is calculated anew when the workbook is opened.
QString neuBerechnen(QString workbook)
{
    // The stored results of formulas do not follow the cells set here, so the program that opens
    // the workbook is told to recalculate. Group 2 holds the slash of a self-closing tag and is
    // put back as found.
    static const QRegularExpression calc(QStringLiteral("<calcPr\\b([^>]*?)(/?)>"));
    const QRegularExpressionMatch m = calc.match(workbook);
    if (m.hasMatch()) {
        QString attribute = m.captured(1);
        // An old setting has to go first, because a repeated attribute makes the XML malformed.
        attribute.remove(QRegularExpression(QStringLiteral("\\s+fullCalcOnLoad=\"[^\"]*\"")));
        workbook.replace(m.capturedStart(), m.capturedLength(),
            QStringLiteral("<calcPr") + attribute + QStringLiteral(" fullCalcOnLoad=\"1\"") + m.captured(2) + QLatin1Char('>'));
        return workbook;
    }
    // calcPr stands after the defined names, before what may follow it
    for (const char* danach : { "<oleSize", "<customWorkbookViews", "<pivotCaches", "<smartTagPr", "<smartTagTypes",
             "<webPublishing", "<fileRecoveryPr", "<webPublishObjects", "<extLst", "</workbook>" }) {
        // The names are tried in schema order, so the first hit is the earliest element that has
        // to follow calcPr. The closing tag serves a workbook that has none of them.
        const qsizetype i = workbook.indexOf(QString::fromLatin1(danach));
        if (i >= 0) {
            workbook.insert(i, QStringLiteral("<calcPr fullCalcOnLoad=\"1\"/>"));
            return workbook;
        }
    }
    throw ExcelFehler("The workbook part is incomplete.");
}

// The shared string with this index, counted from 0; an index past the end gives an empty text.
// Formatted text is split into runs, whose pieces are joined: "Um" and "satz" in one si element
// give "Umsatz".
QString gemeinsamerText(const Paket& paket, int index)
{
    QXmlStreamReader x(paket.lesen(QStringLiteral("xl/sharedStrings.xml")));
    int i = -1;
    QString text;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("si"))
            ++i;
        else if (i == index && x.isStartElement() && x.name() == QLatin1String("t"))
            text += x.readElementText();
        else if (i == index && x.isEndElement() && x.name() == QLatin1String("si"))
            return text;
    }
    return text;
}

} // namespace

// The cell reference for a row and column counted from 1: row 10, column 2 is "B10". Letters have
// no zero digit, hence the s - 1: column 28 gives 27 % 26 = 1, "B", then 27 / 26 = 1, "A",
// together "AB".
QString Bezug(int zeile, int spalte)
{
    QString buchstaben;
    for (int s = spalte; s > 0; s = (s - 1) / 26)
        buchstaben.prepend(QChar(u'A' + (s - 1) % 26));
    return buchstaben + QString::number(zeile);
}

// Both parts are replaced in memory and written together by the last call. An exception before
// that leaves the file as it was, because the destructor of Paket discards the changes.
void ZellenSetzen(const QString& pfad, const QList<Zelle>& zellen)
{
    Paket paket(pfad, true);
    const QString tabelle = ersteTabelle(paket);
    const QString sheet = QString::fromUtf8(paket.lesen(tabelle));
    paket.ersetzen(tabelle, tabelleSetzen(sheet, zellen).toUtf8());
    paket.ersetzen(QStringLiteral("xl/workbook.xml"),
        neuBerechnen(QString::fromUtf8(paket.lesen(QStringLiteral("xl/workbook.xml")))).toUtf8());
    paket.schreiben();
}

// A cell of the first sheet: text as a string, other values as a double (a boolean as 1 or 0), and
// an invalid QVariant when the cell is absent or has no value. For a formula it gives the stored
// result, which after ZellenSetzen stays the old one until a spreadsheet program recalculates and
// saves.
QVariant ZelleLesen(const QString& pfad, int zeile, int spalte)
{
    Paket paket(pfad, false);
    QXmlStreamReader x(paket.lesen(ersteTabelle(paket)));
    const QString ref = Bezug(zeile, spalte);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != QLatin1String("c") || x.attributes().value(QStringLiteral("r")) != ref)
            continue;
        const QString typ = x.attributes().value(QStringLiteral("t")).toString();
        QString wert;
        bool hatWert = false;
        // Collects up to the cell's end tag. v holds a number, a stored result or a string index;
        // t holds inline text, possibly in several runs, hence the appending. Formula text in f is
        // passed over.
        while (!x.atEnd()) {
            x.readNext();
            if (x.isEndElement() && x.name() == QLatin1String("c"))
                break;
            if (x.isStartElement() && (x.name() == QLatin1String("v") || x.name() == QLatin1String("t"))) {
                wert += x.readElementText();
                hatWert = true;
            }
        }
        if (!hatWert)
            return {};
        // For this type the value is an index into the shared string table and not the text
        // itself.
        if (typ == QLatin1String("s"))
            return gemeinsamerText(paket, wert.toInt());
        if (typ == QLatin1String("inlineStr") || typ == QLatin1String("str"))
            return wert;
        return wert.toDouble();
    }
    return {};
}

// The raw bytes of one part of the package, empty when it has no such part.
QByteArray Teil(const QString& pfad, const QString& name)
{
    Paket paket(pfad, false);
    return paket.lesen(name);
}

// The template's path relative to the program folder; a tab outside 0 to 3 gives an empty string,
// which Exportname passes on as empty.
QString Vorlage(bool einkauf, int tab)
{
    static const char* const verkauf[]
        = { "Statistiken/Excel/Verkauf/Umsatz_Gesamt.xlsx", "Statistiken/Excel/Verkauf/Umsatz_Kunde.xlsx",
              "Statistiken/Excel/Verkauf/Umsatz_Artikel.xlsx", "Statistiken/Excel/Verkauf/Umsatz_Kunde_Artikel.xlsx" };
    static const char* const ek[]
        = { "Statistiken/Excel/Einkauf/Umsatz_Gesamt.xlsx", "Statistiken/Excel/Einkauf/Umsatz_Lieferant.xlsx",
              "Statistiken/Excel/Umsatz_Artikel.xlsx", "Statistiken/Excel/Umsatz_Lieferant_Artikel.xlsx" };
    if (tab < 0 || tab > 3)
        return {};
    return QString::fromLatin1(einkauf ? ek[tab] : verkauf[tab]);
}

// Flattens the template's path below the common folder into a file name:
// "Statistiken/Excel/Verkauf/Umsatz_Kunde.xlsx" becomes "Verkauf_Umsatz_Kunde.xlsx".
QString Exportname(bool einkauf, int tab)
{
    const QString vorlage = Vorlage(einkauf, tab);
    const QString ordner = QStringLiteral("Statistiken/Excel/");
    if (!vorlage.startsWith(ordner))
        return {};
    return vorlage.mid(ordner.size()).replace(u'/', u'_');
}

// Writes the templates for both directions and the four tabs, replacing files already there. The
// cell formats set here matter later: tabelleSetzen keeps a cell's style when it fills in a value.
void VorlagenErstellen(const QString& programmordner)
{
    static const char* const monate[] = { "Januar:", "Februar:", "März:", "April:", "Mai:", "Juni:", "Juli:", "August:",
        "September:", "Oktober:", "November:", "Dezember:" };
    for (const bool einkauf : { false, true })
        for (int tab = 0; tab < 4; ++tab) {
            const QString pfad = QDir(programmordner).filePath(Vorlage(einkauf, tab));
            QDir().mkpath(QFileInfo(pfad).absolutePath());
            QFile::remove(pfad);
            lxw_workbook* wb = workbook_new(QFile::encodeName(pfad).constData());
            if (!wb)
                throw ExcelFehler("The template cannot be created: " + pfad.toStdString());
            // Has to be added before the notes sheet, because ZellenSetzen and ZelleLesen work on
            // the first sheet of the workbook.
            lxw_worksheet* ws = workbook_add_worksheet(wb, "Umsatz");
            lxw_format* fett = workbook_add_format(wb);
            format_set_bold(fett);
            lxw_format* betrag = workbook_add_format(wb);
            format_set_num_format(betrag, "#,##0.00");
            lxw_format* umbruch = workbook_add_format(wb);
            format_set_text_wrap(umbruch);
            format_set_align(umbruch, LXW_ALIGN_VERTICAL_TOP);
            worksheet_set_column(ws, 0, 0, 18, nullptr);
            worksheet_set_column(ws, 1, 2, 16, nullptr);
            worksheet_write_string(ws, 0, 0, "Mandant:", fett);
            worksheet_write_string(ws, 1, 0, "Standort:", fett);
            worksheet_write_string(ws, 2, 0, "Rechnungs-Jahr:", fett);
            // Blank cells B5 and B6 exist only to carry the wrapping format for text filled in
            // later.
            worksheet_write_blank(ws, 4, 1, umbruch);
            worksheet_write_blank(ws, 5, 1, umbruch);
            worksheet_write_string(ws, 8, 1, "Werte", fett);
            worksheet_write_string(ws, 8, 2, "Mengen", fett);
            for (int m = 0; m < 12; ++m) {
                // Row index 9 + m counts from 0, so January stands in sheet row 10 and December in
                // row 21, the range the sums below add up. Moving the months means changing those
                // formulas too.
                worksheet_write_string(ws, lxw_row_t(9 + m), 0, monate[m], nullptr);
                worksheet_write_number(ws, lxw_row_t(9 + m), 1, 0, betrag);
                worksheet_write_number(ws, lxw_row_t(9 + m), 2, 0, betrag);
            }
            worksheet_write_string(ws, 23, 0, "Summe:", fett);
            // The final 0 is the stored result, which matches the zeros above until the workbook
            // is recalculated.
            worksheet_write_formula_num(ws, 23, 1, "=SUM(B10:B21)", betrag, 0);
            worksheet_write_formula_num(ws, 23, 2, "=SUM(C10:C21)", betrag, 0);
            lxw_worksheet* hinweise = workbook_add_worksheet(wb, "Hinweise");
            worksheet_write_string(
                hinweise, 0, 0, einkauf ? "Einkaufsumsatz aus ZRP Tarvik .QEL" : "Verkaufsumsatz aus ZRP Tarvik .QEL", fett);
            worksheet_write_string(hinweise, 1, 0,
                "Das erste Blatt wird bei jedem Export neu gefüllt; die Summen rechnet die Tabelle selbst.", nullptr);
            // Writes the file and frees the workbook with its sheets and formats, so none of these
            // pointers may be used afterwards.
            if (workbook_close(wb) != LXW_NO_ERROR)
                throw ExcelFehler("The template cannot be written: " + pfad.toStdString());
        }
}

} // namespace tarvik::evaluations::modExcel
