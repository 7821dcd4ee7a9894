// What partner windows tell and show, step by step as a person meets it: the audit boxes of the
// bank accounts, a price-list assignment that failed, passwords that differ.
#include "PartnerFixture.h"
#include "partners/frmKundenstamm.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/FieldFocus.h"

#include <QApplication>
#include <functional>

using namespace tarvik;
using namespace tarvik::partners;

namespace {

class PartnerMessages : public test::PartnerTest {
protected:
    void drop(const QString& table)
    {
        db().execDirect(QStringLiteral("DROP TABLE IF EXISTS ") + table
            + (db().engine() == db::Engine::PostgreSQL ? QStringLiteral(" CASCADE") : QString()));
    }
    // The messages shown since the last call, as "number:icon" for the numbers asked about.
    QStringList gezeigt(const QList<qint32>& nummern)
    {
        QStringList out;
        const QList<test::ScriptedDialogs::Shown>& all = dialogs.shown();
        for (qsizetype i = seen; i < all.size(); ++i) {
            QString name = all.at(i).text;
            for (qint32 n : nummern)
                if (all.at(i).text == meldung(n))
                    name = QString::number(n);
            out.append(name + u':' + QString::number(int(all.at(i).icon)));
        }
        seen = all.size();
        return out;
    }
    QString letzterLogEintrag()
    {
        const db::RowSet log = db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch"));
        return log.isEmpty() ? QString()
                             : log.row(log.size() - 1).text(QStringLiteral("Funktion")) + u'|'
                + log.row(log.size() - 1).text(QStringLiteral("Eintrag"));
    }
    // The window shown and active, so that the focus moves as with a person at it.
    void vorne()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }
    // Types into `name` and moves the focus on to `weiter`.
    void tippenUndWeiter(const QString& name, const QString& wert, const QString& weiter)
    {
        ui::showField(box(name));
        QApplication::processEvents();
        box(name)->setText(wert);
        ui::showField(box(weiter));
        QApplication::processEvents();
    }
    // Marks the mandatory fields as a person does and fills every marked one.
    void pflichtfelderFuellen()
    {
        ASSERT_TRUE(window->Ausfuehren(QStringLiteral("2")));
        for (QWidget* w : ui::allControls(window.get())) {
            if (ui::backColor(w) != ui::mandatoryYellow())
                continue;
            if (auto* c = qobject_cast<ui::LookupCombo*>(w)) {
                if (c->rowCount() == 0)
                    c->addRow({ QStringLiteral("1"), QStringLiteral("x") });
                c->setListIndex(0);
            } else if (auto* t = qobject_cast<ui::TextBase*>(w); t && t->text().isEmpty()) {
                t->setText(QStringLiteral("7"));
            }
        }
    }
    QString fokus()
    {
        QWidget* w = QApplication::focusWidget();
        while (w && w->objectName().isEmpty())
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }
};

} // namespace

TEST_F(PartnerMessages, WhatThePartnerWindowsTellAndShow)
{
    const QString warnung = QString::number(int(ui::Icon::Warning));
    kunde(1, 5, "Kunde");
    exec(
        QStringLiteral("INSERT INTO Aenderungsgruende (Mandant, AenderungsgrundID, Aenderungsgrund, Beschreibung) VALUES (1, 77, "
                       "'Korrektur', 'Korrektur der Bankdaten')"));
    exec(QStringLiteral("INSERT INTO Bankenstamm (Mandant, BankID, ID, Art, BLZ, IBAN, DatumAnlage, Anwender, DatumAenderung, "
                        "AenderungsAnwender, AenderungsgrundID) VALUES (1, 1, 5, 'K', '37040044', 'DE89', ?, 'anna', ?, "
                        "'bernd', 77)"),
        { QDateTime(QDate(2026, 1, 5), QTime(9, 0)), QDateTime(QDate(2026, 2, 6), QTime(10, 0)) });

    struct Fall {
        const char* was;
        const char* window;
        bool anlegen;
        std::function<void()> schritt;
        QStringList meldungen; // "number:icon"
        QString logEintrag; // "" : no row
        QStringList erwartet; // (control, text) pairs flattened; "@" + name: has the focus
    };
    const QString passwortAlt = QStringLiteral("geheim1");
    const QList<Fall> faelle {
        { "bank account: the change reason shown, creation and change not", "frmFirmenstammBanken", false,
            [this] {
                dynamic_cast<services::frame::Besitzerfenster&>(*window).AufrufBesitzer(
                    false, { 1, QVariant(5), QStringLiteral("K") }, QVariant(1));
            },
            {}, {},
            { QStringLiteral("txtDaten(0)"), QStringLiteral("1"), QStringLiteral("txtStatus(0)"), QString(),
                QStringLiteral("txtStatus(1)"), QString(), QStringLiteral("txtStatus(2)"), QString(),
                QStringLiteral("txtStatus(3)"), QString(), QStringLiteral("txtStatus(4)"),
                QStringLiteral("Korrektur der Bankdaten") } },
        { "customer passwords differ, the repeat left", "frmKundenstamm", true,
            [this, passwortAlt] {
                vorne();
                tippenUndWeiter(QStringLiteral("txtDaten(28)"), passwortAlt, QStringLiteral("txtDaten(29)"));
                tippenUndWeiter(QStringLiteral("txtDaten(29)"), QStringLiteral("geheim2"), QStringLiteral("txtDaten(17)"));
            },
            { QStringLiteral("104:") + warnung }, {},
            { QStringLiteral("txtDaten(29)"), QStringLiteral("geheim2"), QStringLiteral("@"), QStringLiteral("txtDaten(29)") } },
        { "customer passwords differ, the password left", "frmKundenstamm", true,
            [this, passwortAlt] {
                vorne();
                box(QStringLiteral("txtDaten(29)"))->setText(QStringLiteral("geheim2"));
                tippenUndWeiter(QStringLiteral("txtDaten(28)"), passwortAlt, QStringLiteral("txtDaten(17)"));
            },
            { QStringLiteral("104:") + warnung }, {},
            { QStringLiteral("txtDaten(29)"), QString(), QStringLiteral("@"), QStringLiteral("txtDaten(28)") } },
        { "supplier passwords differ, the repeat left", "frmLieferanten", true,
            [this, passwortAlt] {
                vorne();
                tippenUndWeiter(QStringLiteral("txtDaten(24)"), passwortAlt, QStringLiteral("txtDaten(25)"));
                tippenUndWeiter(QStringLiteral("txtDaten(25)"), QStringLiteral("geheim2"), QStringLiteral("txtDaten(23)"));
            },
            { QStringLiteral("104:") + warnung }, {},
            { QStringLiteral("txtDaten(25)"), QStringLiteral("geheim2"), QStringLiteral("@"), QStringLiteral("txtDaten(25)") } },
        { "supplier passwords differ, the password left", "frmLieferanten", true,
            [this, passwortAlt] {
                vorne();
                box(QStringLiteral("txtDaten(25)"))->setText(QStringLiteral("geheim2"));
                tippenUndWeiter(QStringLiteral("txtDaten(24)"), passwortAlt, QStringLiteral("txtDaten(23)"));
            },
            { QStringLiteral("104:") + warnung }, {},
            { QStringLiteral("txtDaten(25)"), QString(), QStringLiteral("@"), QStringLiteral("txtDaten(24)") } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        open(QString::fromLatin1(f.window), f.anlegen);
        const QString logVorher = letzterLogEintrag();
        gezeigt({});
        f.schritt();
        const QStringList shown = gezeigt({ 3, 4, 104 });
        if (f.meldungen.isEmpty())
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        else
            EXPECT_EQ(shown.mid(shown.size() - f.meldungen.size()), f.meldungen) << shown.join(u'|').toStdString();
        EXPECT_EQ(letzterLogEintrag(), f.logEintrag.isEmpty() ? logVorher : f.logEintrag);
        for (qsizetype i = 0; i + 1 < f.erwartet.size(); i += 2) {
            if (f.erwartet.at(i) == QLatin1String("@"))
                EXPECT_EQ(fokus(), f.erwartet.at(i + 1)) << "the focus";
            else
                EXPECT_EQ(text(f.erwartet.at(i)), f.erwartet.at(i + 1)) << f.erwartet.at(i).toStdString();
        }
        window->hide();
    }
}

// A price-list assignment that fails is told as the customer window's save: message 3 in a window
// opened to create, 4 in edit mode, after the log-book row of the assignment.
class PriceListAssignment : public PartnerMessages, public ::testing::WithParamInterface<bool> { };

TEST_P(PriceListAssignment, FailureIsToldByTheWindowsMode)
{
    const bool anlegen = GetParam();
    kunde(1, 5, "Kunde");
    exec(QStringLiteral("INSERT INTO Preislistenkopf (Mandant, PreislisteID, Preisliste, NaturalJN) VALUES (1, 1, 'Liste', 0)"));
    open(QStringLiteral("frmKundenstamm"), anlegen);
    if (anlegen) {
        pflichtfelderFuellen();
        ASSERT_TRUE(window->Speichern()) << dialogs.messages().join(QStringLiteral(" | ")).toStdString();
    }
    ASSERT_GT(list("lvVerfuegbarePreislisten")->rowCount(), 0);
    drop(QStringLiteral("KundenPreislisten"));
    gezeigt({});
    list("lvVerfuegbarePreislisten")->setSelectedRow(0);
    dynamic_cast<frmKundenstamm&>(*window).PreislisteZuordnen(false);
    const QStringList shown = gezeigt({ 3, 4 });
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), QString::number(anlegen ? 3 : 4) + u':' + QString::number(int(ui::Icon::Critical)))
        << shown.join(u'|').toStdString();
    EXPECT_EQ(
        letzterLogEintrag(), QStringLiteral("Preislistenzurdnung aus: frmKundenstamm|Fehler beim Speichern des Preisliste"));
}

INSTANTIATE_TEST_SUITE_P(Modes, PriceListAssignment, ::testing::Values(true, false),
    [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Create" : "Edit"; });
