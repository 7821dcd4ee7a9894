// Every list of every working window the menus open, on the demo database of a trading day,
// speaks German to a clerk: headers are words, not column names; numbers are in German form as
// the lists write them (decimal comma, thousands grouped); dates carry no time of day that
// nobody entered; no English or technical word stands in a header or a cell. Both engines.
#include "test_work_windows_fixture.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"

#include <QRegularExpression>
#include <QSet>

namespace tarvik::test {
namespace {

// What a list may not show, with the reason a clerk would give. `header` tests a column's
// header, `cell` a cell under the header.
struct Regel {
    const char* grund;
    bool (*header)(const QString& kopf);
    bool (*cell)(const QString& kopf, const QString& text);
};

bool passt(const QString& text, const char* muster)
{
    static QHash<const char*, QRegularExpression> cache;
    auto it = cache.find(muster);
    if (it == cache.end())
        it = cache.insert(muster, QRegularExpression(QString::fromUtf8(muster), QRegularExpression::UseUnicodePropertiesOption));
    return it->match(text).hasMatch();
}

// Headers of columns that hold amounts or quantities: their whole numbers are grouped too.
bool mengenKopf(const QString& kopf)
{
    return !kopf.contains(QStringLiteral("einheit"), Qt::CaseInsensitive)
        && passt(kopf,
            "(?i)(betrag|preis|summe|wert|netto|brutto|menge|mehrwertsteuer|mwst|skonto|umsatz|bestand|gewicht|kosten|"
            "rabatt|provision|saldo)");
}

// Headers of columns that name a thing (a warehouse, a unit, a site): a bare number there is an
// ID where the name belongs.
bool namensKopf(const QString& kopf)
{
    return passt(kopf,
        "^(Lager|Einheit|Mengeneinheit|ME|Gebinde|Standort|Zahlungsart|Zahlungsbedingung|Versandart|Auftragsart|"
        "Bestellart|Lieferbedingung|Land|Sprache|Währung)$");
}

bool datum(const QString& text)
{
    return passt(text, "^\\d{1,2}\\.\\d{1,2}\\.\\d{2,4}( \\d{1,2}:\\d{2}(:\\d{2})?)?$");
}

const Regel kRegeln[] = {
    { "column name as header",
        [](const QString& k) {
            return k.contains(u'_') || passt(k, "^\\p{Lu}\\p{Ll}+(\\p{Lu}\\p{Ll}*)+$") || passt(k, "^\\p{Ll}+\\p{Lu}")
                || passt(k, "\\p{L}(ID|Nr|JN)$");
        },
        nullptr },
    { "English or technical word",
        [](const QString& k) { return passt(k, "\\b(ID|Not found|Last|True|False|Falsch|Wahr|Yes|No)\\b"); },
        [](const QString&, const QString& t) { return passt(t, "\\b(Not found|Last Backup|True|False|Falsch|Wahr)\\b"); } },
    { "date with a time of day nobody entered", nullptr,
        [](const QString&, const QString& t) { return passt(t, "\\d{1,2}\\.\\d{1,2}\\.\\d{2,4},? 0?0:00(:00)?$"); } },
    { "decimal point", nullptr,
        [](const QString&, const QString& t) {
            // "1.234" and "1.234,5" are German grouping; "39.5" and "1786.0000" are not
            return !datum(t) && passt(t, "^-?\\d+(\\.\\d+)+$") && !passt(t, "^-?\\d{1,3}(\\.\\d{3})+$");
        } },
    { "thousands without grouping", nullptr,
        [](const QString& k, const QString& t) {
            return passt(t, "^-?\\d{4,},\\d+$") || (mengenKopf(k) && passt(t, "^-?\\d{4,}$"));
        } },
    { "raw stored places", nullptr, [](const QString&, const QString& t) { return passt(t, "^-?[\\d.]*,\\d{2,}0$"); } },
    { "empty parts", nullptr, [](const QString&, const QString& t) { return passt(t, "\\(\\s*\\)"); } },
    { "number where a name belongs", nullptr,
        [](const QString& k, const QString& t) { return namensKopf(k) && passt(t, "^\\d+$"); } },
};

class ListForms : public WorkWindows { };

// What the lists of one window show against the rules, one line per header or cell refused:
// its list views and the drop-down lists of its boxes as they open, each column a person sees.
QStringList pruefen(const QString& fenster, const QList<const QTreeWidget*>& listen)
{
    QStringList fehler;
    QSet<QString> gemeldet;
    const auto melden = [&](const QTreeWidget* lv, const QString& was, const char* grund) {
        const QString zeile
            = QStringLiteral("%1 / %2: \"%3\" (%4)").arg(fenster, lv->objectName(), was, QString::fromLatin1(grund));
        if (!gemeldet.contains(zeile)) {
            gemeldet.insert(zeile);
            fehler.append(zeile);
        }
    };
    for (const QTreeWidget* lv : listen) {
        // two columns a person can tell apart only by their place
        QSet<QString> koepfe;
        for (int c = 0; c < lv->columnCount(); ++c) {
            const QString kopf = lv->headerItem()->text(c).trimmed();
            if (lv->isColumnHidden(c) || lv->columnWidth(c) == 0 || kopf.isEmpty())
                continue;
            if (koepfe.contains(kopf))
                melden(lv, kopf, "header twice");
            koepfe.insert(kopf);
        }
        for (int c = 0; c < lv->columnCount(); ++c) {
            if (lv->isColumnHidden(c) || lv->columnWidth(c) < 8)
                continue;
            const QString kopf = lv->headerItem()->text(c).trimmed();
            for (const Regel& r : kRegeln)
                if (r.header && !kopf.isEmpty() && r.header(kopf))
                    melden(lv, kopf, r.grund);
            for (int row = 0; row < lv->topLevelItemCount(); ++row) {
                const QString text = lv->topLevelItem(row)->text(c).trimmed();
                for (const Regel& r : kRegeln)
                    if (r.cell && !text.isEmpty() && r.cell(kopf, text))
                        melden(lv, kopf + QStringLiteral(": ") + text, r.grund);
            }
        }
    }
    return fehler;
}

// The lists of a window as a person sees them: its list views, and the drop-down list of each
// box opened and closed again (named after its box).
QStringList fensterPruefen(const QString& name, QWidget& w)
{
    QList<const QTreeWidget*> listen;
    for (const ui::ListView* lv : w.findChildren<ui::ListView*>())
        listen.append(lv);
    QStringList fehler = pruefen(name, listen);
    for (ui::LookupCombo* box : w.findChildren<ui::LookupCombo*>()) {
        if (!box->isVisibleTo(&w) || box->rowCount() == 0)
            continue;
        box->showPopup();
        QTreeWidget* popup = box->popupList();
        popup->setObjectName(box->objectName());
        fehler += pruefen(name, { popup });
        box->hidePopup();
    }
    return fehler;
}

// The rules themselves, on cells a list may and may not show.
TEST(ListFormRules, RefuseWhatAClerkCannotReadAndPassGermanForms)
{
    struct Fall {
        const char* kopf;
        const char* text; // "" tests the header alone
        bool abgelehnt;
    };
    const Fall faelle[] = {
        { "PreiseinheitID", "", true },
        { "Standort_ID", "", true },
        { "RechnungsNr", "", true },
        { "ID", "", true },
        { "Preiseinheit", "", false },
        { "Rechnungs-Nr.", "", false },
        { "Nettobetrag", "2120", true },
        { "Nettobetrag", "2.120", false },
        { "Nettobetrag", "2.120,5", false },
        { "Menge", "1786,5", true },
        { "Menge", "39.5", true },
        { "Menge", "39,5", false },
        { "Menge", "1,2500", true },
        { "Preis", "12,50", false },
        { "Rechnungsnummer", "2120", false },
        { "Lieferdatum", "06.12.2026 00:00:00", true },
        { "Lieferdatum", "06.12.2026", false },
        { "Anlage", "06.12.2026 14:31:07", false },
        { "Bemerkung", "NaturalArtikelNr: Falsch", true },
        { "Lager", "1", true },
        { "Lager", "Hauptlager", false },
        { "ME", "16", true },
        { "Tour-Spedition", "  ( )", true },
        { "Tour-Spedition", "Spedition Nord Hafenstr. 1 (20457 Hamburg)", false },
        { "ME", "Stück", false },
        { "BLZID", "", true },
        { "tmpSprache", "", true },
        { "Gültig ab", "01.01.2026", false },
        { "Kosten", "12.5", true },
        { "Bis Menge", "999999", true },
        { "Preiseinheit", "1000", false },
    };
    for (const Fall& f : faelle) {
        const QString kopf = QString::fromUtf8(f.kopf), text = QString::fromUtf8(f.text);
        bool abgelehnt = false;
        for (const Regel& r : kRegeln) {
            if (text.isEmpty() && r.header && r.header(kopf))
                abgelehnt = true;
            if (!text.isEmpty() && r.cell && r.cell(kopf, text))
                abgelehnt = true;
        }
        EXPECT_EQ(abgelehnt, f.abgelehnt) << f.kopf << " / " << f.text;
    }
}

// Walks every list of every working window the menus open, each tab of a window in front once,
// and refuses what a clerk could not read.
TEST_F(ListForms, EveryListOfEveryWindowIsInGermanForm)
{
    auto m = hauptfenster(QSize(1600, 1000));
    const QList<MenuWindowEntry> eintraege = menuWindows(*m);
    ASSERT_FALSE(eintraege.isEmpty());
    QStringList fehler;
    int gefuellt = 0;
    for (const MenuWindowEntry& e : eintraege) {
        SCOPED_TRACE(e.key.toStdString());
        QMdiSubWindow* sub = oeffnen(*m, e);
        if (!sub) {
            ADD_FAILURE() << "no window opened";
            continue;
        }
        QWidget* w = sub->widget();
        const QString name = e.key + QStringLiteral(" (") + w->objectName() + u')';
        fehler += fensterPruefen(name, *w);
        for (ui::TabControl* tabs : w->findChildren<ui::TabControl*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                settle();
                fehler += fensterPruefen(name, *w);
            }
        }
        for (const ui::ListView* lv : w->findChildren<ui::ListView*>())
            gefuellt += lv->rowCount() > 0 ? 1 : 0;
    }
    m->mdiArea()->closeAllSubWindows();
    settle();
    fehler.removeDuplicates();
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    EXPECT_GT(gefuellt, 0) << "the walk saw no filled list";
}

// The position lists of an order, a purchase order and an offer as the day made them, each opened
// by its key as its control list opens it: the warehouse, the unit and the container by name.
TEST_F(ListForms, PositionListsNameTheirWarehouseAndUnit)
{
    auto m = hauptfenster(QSize(1600, 1000));
    const struct {
        const char* fenster;
        services::frame::DocumentKey key;
        QStringList koepfe; // the name columns the list shows
    } faelle[] = {
        { "frmAuftrag", auftragKey, { QStringLiteral("Lager"), QStringLiteral("ME") } },
        { "frmBestellung", bestellungKey, { QStringLiteral("Lager"), QStringLiteral("ME") } },
        { "frmAngebot", angebotKey, { QStringLiteral("ME") } },
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fenster);
        m->mdiArea()->closeAllSubWindows();
        settle();
        ASSERT_NE(m->windows().open(QString::fromLatin1(f.fenster)), nullptr);
        auto* w = m->findChild<services::frame::MaintenanceWindow*>(QString::fromLatin1(f.fenster));
        ASSERT_NE(w, nullptr);
        w->Aufruf(false, f.key);
        settle();
        const auto* liste = w->control<ui::ListView>(QStringLiteral("lvPositionen"));
        ASSERT_NE(liste, nullptr);
        ASSERT_GT(liste->rowCount(), 0);
        const QStringList fehler = pruefen(QString::fromLatin1(f.fenster), { liste });
        EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
        // each name column shows a name in every row
        for (const QString& kopf : f.koepfe) {
            int spalte = -1;
            for (int c = 0; c < liste->columnCount(); ++c)
                if (liste->headerItem()->text(c).trimmed() == kopf)
                    spalte = c;
            ASSERT_GE(spalte, 0) << kopf.toStdString();
            for (int row = 0; row < liste->topLevelItemCount(); ++row)
                EXPECT_FALSE(liste->topLevelItem(row)->text(spalte).trimmed().isEmpty()) << kopf.toStdString();
        }
    }
    m->mdiArea()->closeAllSubWindows();
    settle();
}

} // namespace
} // namespace tarvik::test
