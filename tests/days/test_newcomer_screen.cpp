// What a newcomer reads off the screen before typing: the stock-posting window, freshly opened on
// a receipt, shows the boxes it fills itself (the article's name, its weights, the totals) framed
// as locked, not as empty boxes waiting for input.
#include "Lagertag.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "warehouse/posting/frmLagerbuchung.h"

#include <QHeaderView>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>

using namespace tarvik;
using namespace tarvik::test;

namespace {

class Neuling : public Lagertag {
protected:
    // The colour of the left edge of a box as the screen shows it.
    static QRgb rand(ui::TextBox* box)
    {
        const QImage bild = box->grab().toImage();
        return bild.pixel(0, bild.height() / 2);
    }
};

TEST_F(Neuling, TheBoxesThePostingWindowFillsItselfLookLockedBeforeAnArticleIsChosen)
{
    auto* w = menuepunkt<warehouse::frmLagerbuchung>({ QStringLiteral("Lager"), QStringLiteral("Lagerbuchungen") });
    ASSERT_NE(w, nullptr);
    auto* arten = kombi(w, QStringLiteral("cmbBuchungsarten"));
    for (int r = 0; r < arten->rowCount(); ++r)
        if (arten->cell(r, 2) == QStringLiteral("Wareneingang"))
            arten->setListIndex(r);
    ruhen();
    // a box to type in (the price), a greyed one (the document number, no supplier yet)
    auto* offen = feld(w, QStringLiteral("txtDaten(7)"));
    auto* grau = feld(w, QStringLiteral("txtDaten(3)"));
    ASSERT_TRUE(offen && grau);
    ASSERT_TRUE(offen->isEnabled() && !offen->isLocked());
    ASSERT_FALSE(grau->isEnabled());
    // the article's name, the empty weights of the packing means and the total weight
    for (const char* name : { "txtDaten(1)", "txtPackmittel(0)", "txtVerpackung(1)", "txtDaten(14)" }) {
        SCOPED_TRACE(name);
        auto* box = feld(w, QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isLocked() || !box->isEnabled());
        EXPECT_EQ(rand(box), rand(grau)) << "framed as a box to type in";
        EXPECT_NE(rand(box), rand(offen));
        EXPECT_NE(box->backColor(), offen->backColor());
    }
    schliessen(w);
}

// The list of order types, opened again after a type was chosen, shows every type from the
// first on: none is hidden above the rows the list shows.
TEST_F(Neuling, TheOrderTypeListShowsEveryTypeFromTheFirst)
{
    auto* w = menuepunkt({ QStringLiteral("Verkauf"), QStringLiteral("Aufträge"), QStringLiteral("Auftrag anlegen") });
    ASSERT_NE(w, nullptr);
    Arbeitsplatz::waehlen(w, QStringLiteral("cmbKunden"), QStringLiteral("Nordlicht Farben GmbH"));
    auto* arten = kombi(w, QStringLiteral("cmbAuftragsarten"));
    ASSERT_NE(arten, nullptr);
    ASSERT_TRUE(arten->isEnabled() && !arten->isLocked());
    ASSERT_GT(arten->rowCount(), 2);
    for (const int gewaehlt : { arten->rowCount() - 1, 1 }) {
        SCOPED_TRACE(gewaehlt);
        arten->setListIndex(gewaehlt);
        arten->showPopup();
        ruhen();
        QTreeWidget* liste = arten->popupList();
        ASSERT_TRUE(liste->isVisible());
        ASSERT_EQ(liste->topLevelItemCount(), arten->rowCount());
        // each row lies wholly within the height the list shows
        const int hoehe = liste->viewport()->height();
        for (int r = 0; r < liste->topLevelItemCount(); ++r) {
            const QRect zeile = liste->visualItemRect(liste->topLevelItem(r));
            EXPECT_TRUE(zeile.top() >= 0 && zeile.bottom() < hoehe)
                << "row " << r << " (" << liste->topLevelItem(r)->text(1).toStdString() << ") is not to be seen: rows "
                << zeile.top() << " to " << zeile.bottom() << " of 0 to " << hoehe - 1;
        }
        arten->hidePopup();
    }
    // nothing of the order is kept
    dialogs.answerSaveChanges(ui::SaveChoice::Discard);
    schliessen(w);
}

// What the sales windows call their boxes and columns says what they hold: the invoice list's
// amounts are the totals of each document, the offer control counts offers, and the contract
// window's two boxes are the contract's number and its name.
TEST_F(Neuling, SalesWindowsNameWhatTheirBoxesHold)
{
    struct Beschriftung {
        QStringList menue;
        const char* steuer;
        const char* text;
    };
    const Beschriftung faelle[] = {
        { { QStringLiteral("Verkauf"), QStringLiteral("Angebote"), QStringLiteral("Angebotskontrolle") }, "lblDaten(7)",
            "Anzahl Angebote:" },
        { { QStringLiteral("Verkauf"), QStringLiteral("Aufträge"), QStringLiteral("Kontrakte") }, "lblDaten(0)", "Kontrakt-Nr:" },
        { { QStringLiteral("Verkauf"), QStringLiteral("Aufträge"), QStringLiteral("Kontrakte") }, "lblDaten(2)", "Bezeichnung:" },
    };
    for (const Beschriftung& f : faelle) {
        SCOPED_TRACE(f.steuer);
        QWidget* w = menuepunkt(f.menue);
        ASSERT_NE(w, nullptr);
        auto* fenster = dynamic_cast<ui::WorkingWindow*>(w);
        ASSERT_NE(fenster, nullptr);
        QWidget* label = fenster->control(QString::fromLatin1(f.steuer));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(ui::caption(label).value_or(QString()), QString::fromUtf8(f.text));
        schliessen(w);
    }

    QWidget* w = menuepunkt({ QStringLiteral("Verkauf"), QStringLiteral("Rechnungen"), QStringLiteral("Rechnungsübersicht") });
    ASSERT_NE(w, nullptr);
    auto* rechnungen = c<ui::ListView>(w, QStringLiteral("lvRechnungen"));
    ASSERT_NE(rechnungen, nullptr);
    EXPECT_EQ(rechnungen->headerText(22), QStringLiteral("Nettobetrag"));
    EXPECT_EQ(rechnungen->headerText(23), QStringLiteral("Bruttobetrag"));
    schliessen(w);
}

// The address a document window shows beside its partner box is read whole, the town too, with
// no scroll bar to find it; and the lists of these windows show every column's header whole.
TEST_F(Neuling, DocumentWindowsShowTheWholeAddressAndEveryHeader)
{
    struct Fenster {
        QStringList menue;
        const char* partner;
        const char* wahl;
        const char* adresse;
    };
    const Fenster faelle[] = {
        { { QStringLiteral("Verkauf"), QStringLiteral("Aufträge"), QStringLiteral("Auftrag anlegen") }, "cmbKunden",
            "Nordlicht Farben GmbH", "txtDaten(4)" },
        { { QStringLiteral("Verkauf"), QStringLiteral("Aufträge"), QStringLiteral("Auftrag anlegen") }, "cmbKundeLieferadressen",
            "", "txtDaten(5)" },
        { { QStringLiteral("Verkauf"), QStringLiteral("Angebote"), QStringLiteral("Angebot anlegen") }, "cmbInteressenten",
            "Weser Lacke GmbH", "txtDaten(3)" },
        { { QStringLiteral("Einkauf"), QStringLiteral("Bestellung erfassen") }, "cmbLieferanten", "Elbe Rohstoffe GmbH",
            "txtDaten(2)" },
    };
    for (const Fenster& f : faelle) {
        SCOPED_TRACE(f.adresse);
        QWidget* w = menuepunkt(f.menue);
        ASSERT_NE(w, nullptr);
        if (QString::fromLatin1(f.adresse) == QLatin1String("txtDaten(5)"))
            Arbeitsplatz::waehlen(w, QStringLiteral("cmbKunden"), QStringLiteral("Nordlicht Farben GmbH"));
        auto* partner = kombi(w, QString::fromLatin1(f.partner));
        ASSERT_NE(partner, nullptr);
        if (*f.wahl)
            Arbeitsplatz::waehlen(w, partner->objectName(), QString::fromUtf8(f.wahl));
        else if (!partner->hasValue()) {
            ASSERT_GT(partner->rowCount(), 0);
            partner->setListIndex(0);
            Q_EMIT partner->clicked();
        }
        ruhen();
        ui::TextBox* box = feld(w, QString::fromLatin1(f.adresse));
        ASSERT_NE(box, nullptr);
        EXPECT_GE(box->text().count(u'\n'), 2) << box->text().toStdString();
        // the tab with the box in front, as a person sees it
        for (QWidget* p = box; p; p = p->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                tabs->setCurrentWidget(p);
        ruhen();
        auto* editor = box->findChild<QPlainTextEdit*>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->verticalScrollBar()->maximum(), 0)
            << "the address box is " << box->height() << " px high: " << box->text().toStdString();
        for (const ui::ListView* lv : w->findChildren<ui::ListView*>())
            for (int s = 0; s < lv->columnCount(); ++s) {
                const QString kopf = lv->headerItem()->text(s);
                if (lv->isColumnHidden(s) || lv->columnWidth(s) == 0 || kopf.isEmpty())
                    continue;
                EXPECT_GE(lv->columnWidth(s), lv->header()->fontMetrics().horizontalAdvance(kopf) + 8)
                    << lv->objectName().toStdString() << ": header \"" << kopf.toStdString() << "\" is cut";
            }
        dialogs.answerSaveChangesIfAsked(ui::SaveChoice::Discard);
        schliessen(w);
    }
}

} // namespace
