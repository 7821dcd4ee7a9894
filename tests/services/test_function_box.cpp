/*
 * Checks the entries offered by a function box, the text of a change reason and the opening of the
 * user manual. The session passed to each call carries the language and the program folder, so the
 * tests steer results by changing its fields or by inserting rows first. The manual test replaces
 * the PDF viewer with a lambda and reads the recorded dialogs, so no real viewer starts.
 */
#include "ServiceTest.h"
#include "services/modFunktionAllgemein.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services;
using namespace tarvik::services::modFunktionAllgemein;
using tarvik::test::ServiceTest;

using FunctionBox = ServiceTest;

namespace {
// Keeps the order of the entries, so one list comparison checks both content and sequence.
QStringList ids(const QList<FunktionsboxEintrag>& entries)
{
    QStringList l;
    for (const auto& e : entries)
        l.append(e.id);
    return l;
}
QStringList texts(const QList<FunktionsboxEintrag>& entries)
{
    QStringList l;
    for (const auto& e : entries)
        l.append(e.text);
    return l;
}
} // namespace

TEST_F(FunctionBox, BaseEntriesOfTheMaintenanceWindowsInTheirOrder)
{
    EXPECT_EQ(ids(FunktionsboxEintraege(session, db(), 1)), (QStringList { "1", "2", "3", "4" }));
    EXPECT_EQ(ids(FunktionsboxEintraege(session, db(), 2)), (QStringList { "1", "2", "3", "4", "5" }));
    EXPECT_EQ(ids(FunktionsboxEintraege(session, db(), 36)), (QStringList { "1", "2", "3", "4" }));
    const auto edit = FunktionsboxEintraege(session, db(), 2);
    EXPECT_EQ(edit[0].text, QStringLiteral("Speichern"));
    EXPECT_EQ(edit[1].text, QStringLiteral("Löschen"));
    EXPECT_EQ(edit[4].text, QStringLiteral("Suchen"));
    // The language is read from the session on every call, so the same kind 36 now comes back in
    // English without any reset.
    session.strSprache = QStringLiteral("GB");
    EXPECT_EQ(texts(FunktionsboxEintraege(session, db(), 36)),
        (QStringList { "Save", "Delete", "Mark mandatory fields", "Create documentation" }));
}

TEST_F(FunctionBox, KindWithoutEntriesAndEntriesWithoutText)
{
    // Kind 250 must have no rows of its own beforehand, otherwise the exact list expected further
    // down would not match.
    EXPECT_TRUE(FunktionsboxEintraege(session, db(), 250).isEmpty());

    // The rows go in as 10, 2, 7, which is also how the ids sort as text. Only Reihenfolge 1, 2, 3
    // turns that into 2, 7, 10. The NULL and the empty German text must both become "No data",
    // although GB is filled.
    exec(QStringLiteral("INSERT INTO Funktionsbox (Art, ID, Reihenfolge, DE, GB) VALUES (250, '10', 3, NULL, 'Export')"));
    exec(QStringLiteral("INSERT INTO Funktionsbox (Art, ID, Reihenfolge, DE, GB) VALUES (250, '2', 1, 'Drucken', 'Print')"));
    exec(QStringLiteral("INSERT INTO Funktionsbox (Art, ID, Reihenfolge, DE, GB) VALUES (250, '7', 2, '', 'Preview')"));
    const QList<FunktionsboxEintrag> expected { { QStringLiteral("2"), QStringLiteral("Drucken") },
        { QStringLiteral("7"), QStringLiteral("No data") }, { QStringLiteral("10"), QStringLiteral("No data") } };
    EXPECT_EQ(FunktionsboxEintraege(session, db(), 250), expected) << "order by Reihenfolge; no fallback to GB";
}

TEST_F(FunctionBox, ChangeReasonTextOfTheSessionsClient)
{
    exec(QStringLiteral("INSERT INTO Aenderungsgruende (Mandant, AenderungsgrundID, Aenderungsgrund, Beschreibung) VALUES "
                        "(1, 51, 'Preis', 'Preisänderung des Lieferanten')"));
    exec(QStringLiteral("INSERT INTO Aenderungsgruende (Mandant, AenderungsgrundID, Aenderungsgrund, Beschreibung) VALUES "
                        "(2, 61, 'Adresse', 'Umzug')"));
    exec(QStringLiteral("INSERT INTO Aenderungsgruende (Mandant, AenderungsgrundID, Aenderungsgrund, Beschreibung) VALUES "
                        "(1, 71, 'Leer', NULL)"));
    EXPECT_EQ(AenderungsgrundText(session, db(), 51), QStringLiteral("Preisänderung des Lieferanten"));
    EXPECT_EQ(AenderungsgrundText(session, db(), 61), QStringLiteral("No Data")) << "a reason of another client";
    EXPECT_EQ(AenderungsgrundText(session, db(), 42), QStringLiteral("No Data"));
    // The row exists but its description is NULL, which gives an empty text; "No Data" is kept for
    // a reason that is not found.
    EXPECT_EQ(AenderungsgrundText(session, db(), 71), QString());
}

TEST_F(FunctionBox, UserManualBesideTheProgram)
{
    QTemporaryDir dir;
    session.strProgrammPfad = dir.path();
    QList<QUrl> opened;
    bool opens = true;
    // Captures by reference, so setting opens later changes what this same opener reports.
    const modAPI::Oeffner opener = [&](const QUrl& url) {
        opened.append(url);
        return opens;
    };

    // With no manual in the fresh folder the opener must not be called at all; the critical box is
    // the only result.
    EXPECT_FALSE(HilfeAnzeigen(session, dialogs, opener));
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Die Hilfedatei wurde nicht im Verzeichnis ")));
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("Benutzerhandbuch.pdf")));
    EXPECT_EQ(dialogs.shown()[0].icon, ui::Icon::Critical);

    // The folder has to exist first, because opening a QFile for writing creates the file but no
    // missing directories.
    QDir(dir.path()).mkpath(QStringLiteral("Hilfe"));
    QFile pdf(QDir(dir.path()).filePath(QStringLiteral("Hilfe/Benutzerhandbuch.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    // Drops the box of the failed call, so that the check for an empty list below covers the
    // successful call alone.
    dialogs.clear();
    EXPECT_TRUE(HilfeAnzeigen(session, dialogs, opener));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(pdf.fileName()));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    opens = false; // no program for PDF files: the box says where the manual lies
    EXPECT_FALSE(HilfeAnzeigen(session, dialogs, opener));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Für PDF-Dateien ist kein Anzeigeprogramm eingerichtet.")));
    EXPECT_TRUE(dialogs.shown()[0].text.endsWith(QDir::toNativeSeparators(pdf.fileName())))
        << dialogs.shown()[0].text.toStdString();
}
