// A number refused when its box is left is refused by the save too: the code tables and the
// master-data windows built on them store nothing of it, new row or change.
#include "articles/Windows.h"
#include "trade_fixture.h"
#include "ui/Colors.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace tarvik;
using tarvik::test::TradeTest;

namespace {

class RefusedNumbers : public TradeTest {
protected:
    // The window by name: a code table, or a master-data window of the articles.
    void oeffnen(const QString& name, bool anlegen)
    {
        if (!codetables::declaration(name).windowName.isEmpty()) {
            open(name, anlegen);
            return;
        }
        for (const services::frame::WindowEntry& entry : articles::windows())
            if (entry.name == name) {
                show(entry.create(context()), name, anlegen);
                return;
            }
        FAIL() << "no window " << name.toStdString();
    }
    // Every row of the table, every column as text: what "nothing stored" is compared by.
    QStringList inhalt(const QString& table)
    {
        QStringList out;
        const db::RowSet rows = db().query(QStringLiteral("SELECT * FROM ") + table);
        for (const db::Row r : rows) {
            QStringList zellen;
            for (int i = 0; i < rows.columnCount(); ++i)
                zellen.append(db::values::isNull(r.value(i)) ? QStringLiteral("<null>") : db::values::text(r.value(i)));
            out.append(zellen.join(u'|'));
        }
        out.sort();
        return out;
    }
};

} // namespace

TEST_F(RefusedNumbers, AreNeverSavedInCodeTablesOrMasterDataWindows)
{
    struct Fall {
        const char* window;
        const char* table;
        bool anlegen;
        QList<std::pair<const char*, const char*>> gefuellt; // what a save needs besides
        const char* box;
        const char* getippt;
        int meldung;
    };
    const QList<Fall> faelle {
        // a provision number is stored as typed, so only the check stands between it and the row
        { "frmSondervorschriften", "Sondervorschriften", true, { { "txtDaten(2)", "Begrenzte Menge" } }, "txtDaten(1)", "12a",
            15 },
        { "frmSondervorschriften", "Sondervorschriften", true, { { "txtDaten(2)", "Begrenzte Menge" } }, "txtDaten(1)", "-3",
            22 },
        // an account number is stored as a text
        { "frmEinkaufskonto", "Einkaufskonto", true, { { "txtDaten(1)", "Wareneingang" }, { "txtDaten(5)", "3400" } },
            "txtDaten(4)", "-4900", 22 },
        { "frmKostenarten", "Kostenarten", true, { { "txtDaten(1)", "Fracht" } }, "txtDaten(4)", "x4900", 15 },
        // numbers the save reads as numbers
        { "frmMengeneinheiten", "Mengeneinheiten", true, { { "txtDaten(2)", "Sack" } }, "txtDaten(3)", "-2", 22 },
        { "frmMengeneinheiten", "Mengeneinheiten", false, {}, "txtDaten(3)", "-2", 22 },
        { "frmZahlungsbedingungen", "Zahlungsbedingungen", true, { { "txtDaten(1)", "14 Tage 2 %" } }, "txtDaten(5)", "-1", 22 },
        { "frmMahnstufen", "Mahnstufen", true, { { "txtDaten(1)", "3. Mahnung" }, { "txtDaten(2)", "Letzte Mahnung" } },
            "txtDaten(6)", "-5,00", 22 },
        { "frmChargenschluessel", "Chargenschluessel", true, { { "txtDaten(1)", "Jahr" }, { "txtDaten(4)", "1" } }, "txtDaten(5)",
            "-5", 22 },
    };
    for (const Fall& f : faelle) {
        const QString feld = QString::fromLatin1(f.box);
        const QString getippt = QString::fromUtf8(f.getippt);
        SCOPED_TRACE(std::string(f.window) + (f.anlegen ? " new " : " change ") + f.box + " '" + f.getippt + "'");
        oeffnen(QString::fromLatin1(f.window), f.anlegen);
        if (!f.anlegen) {
            ASSERT_TRUE(window->zeigtDatensatz()) << "a row of the base data is shown";
        }
        const QStringList vorher = inhalt(QString::fromLatin1(f.table));
        for (const auto& [name, wert] : f.gefuellt)
            type(QString::fromLatin1(name), QString::fromUtf8(wert));
        shownMessages();

        type(feld, getippt);
        leave(feld);
        EXPECT_EQ(shownMessages(), QStringList { critical(f.meldung) }) << "when the box is left";
        ASSERT_EQ(text(feld), getippt) << "the box keeps the entry";

        function(QStringLiteral("1"));
        EXPECT_EQ(shownMessages(), QStringList { critical(f.meldung) }) << "when saved";
        EXPECT_EQ(inhalt(QString::fromLatin1(f.table)), vorher) << "nothing is stored";
        EXPECT_EQ(text(feld), getippt) << "the entry stays for correcting";
        EXPECT_EQ(box(feld)->backColor(), ui::mandatoryYellow());
    }
}

// A window holding a refused number can be closed: a click on the window's frame (its close
// button) is no leaving of the box, so no message of the number check stands in the close
// button's way (each attempt to close showed it again). A code table closes as it is; nothing of
// the refused number is stored.
TEST_F(RefusedNumbers, AWindowHoldingARefusedNumberCanBeClosed)
{
    oeffnen(QStringLiteral("frmMengeneinheiten"), false);
    ASSERT_TRUE(window->zeigtDatensatz());
    const QStringList vorher = inhalt(QStringLiteral("Mengeneinheiten"));
    QMdiArea bereich;
    QMdiSubWindow* rahmen = bereich.addSubWindow(window.get());
    bereich.resize(1000, 800);
    bereich.show();
    rahmen->show();
    QApplication::setActiveWindow(&bereich);
    const QString feld = QStringLiteral("txtDaten(3)");
    box(feld)->setFocus();
    QApplication::processEvents();
    box(feld)->setText(QStringLiteral("-5"));
    shownMessages();

    // the close button of the frame is pressed, and released
    rahmen->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(shownMessages().isEmpty()) << "a click on the frame told of the number";
    EXPECT_TRUE(rahmen->close());
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_EQ(inhalt(QStringLiteral("Mengeneinheiten")), vorher) << "nothing is stored";
    rahmen->setWidget(nullptr); // the fixture deletes the window
}
