// The failure table's rows of this area: one per window and writing action, read from the
// window's description.
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "evaluations/modExcel.h"
#include "services/modLogbuch.h"
#include "shell/login/frmLogin.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/tools/modEinstellungsdateien.h"
#include "test_failure_table.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TreeView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSaveFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <tuple>

namespace tarvik::test {

namespace {

using services::frame::Integritaet;

void ruhen()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The row of a choice box whose bound value is `wert`, chosen as a person chooses it.
bool waehleWert(FailureTable& t, QWidget* w, const QString& combo, const QVariant& wert)
{
    auto* c = t.steuer<ui::LookupCombo>(w, combo);
    if (!c)
        return false;
    c->setFocus();
    c->setValue(wert);
    if (!c->hasValue()) {
        t.m_fuellfehler.append(combo + QStringLiteral(" offers no value ") + wert.toString());
        return false;
    }
    Q_EMIT c->clicked();
    ruhen();
    return true;
}

// A button of a control array ("cmdNav(2)"), clicked with the mouse.
bool knopf(FailureTable& t, QWidget* w, const QString& name)
{
    auto* b = t.steuer<ui::CommandButton>(w, name);
    if (!b || !b->isEnabled())
        return false;
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    ruhen();
    return true;
}

// The function-box entry of that id, run with "Ausführen".
bool funktionNr(FailureTable& t, QWidget* w, const QString& id)
{
    auto* box = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbFunktion"));
    if (!box)
        return false;
    box->setValue(id);
    ruhen();
    if (box->value() != id) {
        t.m_fuellfehler.append(QStringLiteral("no function entry ") + id);
        return false;
    }
    return t.klicken(w, QStringLiteral("cmdAusfuehren"));
}

// The menu-rights editor on the system group, the line of the mail window clicked.
constexpr int kSystemgruppe = 9;

QWidget* menueRechte(FailureTable& t, shell::frmMDI& m)
{
    QWidget* w = t.menue(m, QStringLiteral("keyMenueRechte"));
    if (!w || !waehleWert(t, w, QStringLiteral("cmbMenueHauptgruppen"), kSystemgruppe))
        return w;
    t.zeile(w, QStringLiteral("lvMenue"), QStringLiteral("keySystemEmail"));
    return w;
}

// The four menu operations report a failure alike: message 21 for a refusal by the database's
// rules, else message 3; no log-book row.
const Lesart kMenueOperation { .nachLog = 3, .ohneLog = 3, .integritaet = Integritaet::Meldung, .integritaetsmeldung = 21 };

// The report settings window, from the tool bar's printer list ("Einstellungen").
QWidget* druckerEinstellungen(FailureTable& t, shell::frmMDI& m)
{
    QMenu* drucker = m.printerMenu();
    if (!drucker || drucker->actions().isEmpty()) {
        t.m_fuellfehler.append(QStringLiteral("no printer list"));
        return nullptr;
    }
    drucker->actions().last()->trigger();
    ruhen();
    QMdiSubWindow* sub = m.mdiArea()->activeSubWindow();
    if (!sub || sub->widget()->objectName() != QLatin1String("frmReportEinstellungen")) {
        t.m_fuellfehler.append(QStringLiteral("\"Einstellungen\" opened no report settings"));
        return nullptr;
    }
    return sub->widget();
}

// The settings row of a report that has no stored layout (one the deletion lets go), reached
// with the record navigation.
bool zuBerichtOhneLayout(FailureTable& t, QWidget* w)
{
    const db::RowSet rs = t.db().query(
        QStringLiteral("SELECT ReportName FROM ReportEinstellungen r WHERE NOT EXISTS (SELECT 1 FROM ReportSektionen s "
                       "WHERE s.ReportName = r.ReportName) ORDER BY ReportName"));
    if (rs.isEmpty()) {
        t.m_fuellfehler.append(QStringLiteral("every report has a layout"));
        return false;
    }
    QStringList ohne;
    for (const db::Row r : rs)
        ohne.append(r.text(QStringLiteral("ReportName")));
    auto* name = t.steuer<ui::TextBase>(w, QStringLiteral("txtDaten(0)"));
    if (!name)
        return false;
    knopf(t, w, QStringLiteral("cmdNav(0)")); // disabled on the first row already
    const qint64 anzahl
        = t.db().query(QStringLiteral("SELECT COUNT(*) AS n FROM ReportEinstellungen")).first().integer(QStringLiteral("n"));
    for (qint64 i = 0; i < anzahl; ++i) {
        if (ohne.contains(name->text()))
            return true;
        knopf(t, w, QStringLiteral("cmdNav(2)"));
    }
    t.m_fuellfehler.append(QStringLiteral("the navigation reaches no report without layout"));
    return false;
}

// A folder of files to import, as a person has them on disk.
const QTemporaryDir& ablage()
{
    static const QTemporaryDir dir;
    return dir;
}

QString importDatei()
{
    return QDir(ablage().path()).filePath(QStringLiteral("Rechnung 17.pdf"));
}

// The document store with its import panel shown (an entry of the function box other than the
// first), a single file's path, remark and kind typed.
QWidget* dokumenteImport(FailureTable& t, shell::frmMDI& m)
{
    QFile datei(importDatei());
    if (!datei.exists() && !(datei.open(QIODevice::WriteOnly) && datei.write("%PDF-1.4 Rechnung 17\n") > 0)) {
        t.m_fuellfehler.append(QStringLiteral("no file to import"));
        return nullptr;
    }
    datei.close();
    QWidget* w = t.menue(m, QStringLiteral("keySystemDMS"));
    if (!w)
        return w;
    auto* funktion = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbFunktion"));
    if (!funktion || funktion->rowCount() < 2) {
        t.m_fuellfehler.append(QStringLiteral("the function box has no second entry"));
        return w;
    }
    funktion->setListIndex(1);
    ruhen();
    t.tippen(w, QStringLiteral("txtDaten"), importDatei());
    t.tippen(w, QStringLiteral("txtBemerkungen"), QStringLiteral("Rechnung Glasreiniger"));
    auto* typ = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmdDateiTypen(1)"));
    if (typ && typ->rowCount() > 0) {
        typ->setFocus();
        typ->setListIndex(0);
        Q_EMIT typ->clicked();
        ruhen();
    } else {
        t.m_fuellfehler.append(QStringLiteral("no document kind to import as"));
    }
    return w;
}

// An option button of a control array ("optSetup(2)"), clicked with the mouse.
bool option(FailureTable& t, QWidget* w, const QString& name)
{
    auto* o = t.steuer<QAbstractButton>(w, name);
    if (!o)
        return false;
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
    ruhen();
    return o->isChecked();
}

// The database browser with a table opened from its tree (a child of "DB-Tables").
QWidget* browserTabelle(FailureTable& t, shell::frmMDI& m, const QString& tabelle)
{
    QWidget* w = t.menue(m, QStringLiteral("keySystemDatabaseAdmin"));
    auto* baum = w ? t.steuer<ui::TreeView>(w, QStringLiteral("tvTable")) : nullptr;
    if (!baum)
        return w;
    for (const int i : baum->nodeChildren(baum->nodeIndex(QStringLiteral("Root"))))
        if (baum->nodeText(i).compare(tabelle, Qt::CaseInsensitive) == 0) {
            QTreeWidgetItem* knoten = baum->node(i);
            baum->scrollToItem(knoten);
            QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, baum->visualItemRect(knoten).center());
            ruhen();
            return w;
        }
    t.m_fuellfehler.append(QStringLiteral("the tree lists no table ") + tabelle);
    return w;
}

// A cell of the browser's grid typed over and left with the Enter key.
void zelleTippen(FailureTable& t, QWidget* w, const QString& spalte, const QString& text)
{
    auto* grid = t.steuer<QTableView>(w, QStringLiteral("dgtable"));
    if (!grid)
        return;
    QAbstractItemModel* modell = grid->model();
    for (int k = 0; k < modell->columnCount(); ++k)
        if (modell->headerData(k, Qt::Horizontal).toString().compare(spalte, Qt::CaseInsensitive) == 0
            && modell->rowCount() > 0) {
            const QModelIndex zelle = modell->index(0, k);
            grid->setFocus();
            grid->setCurrentIndex(zelle);
            grid->edit(zelle);
            ruhen();
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (!editor) {
                t.m_fuellfehler.append(QStringLiteral("the grid opened no editor"));
                return;
            }
            editor->selectAll();
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            ruhen();
            return;
        }
    t.m_fuellfehler.append(QStringLiteral("the grid shows no column ") + spalte);
}

// What the database says to a statement on a table it refuses, as it stands.
QString datenbanktext(FailureTable& t, const QString& anweisung)
{
    try {
        db::UnitOfWork unit(t.db());
        unit.exec(anweisung);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

QList<Fehlerzeile> zeilenWerkzeuge()
{
    QList<Fehlerzeile> z;

    // Per-person menu rights: a line saved (function "3").
    z.append({ "frmPersonalMenueRechte", "Zeile speichern", kMenueOperation, "MenuePersonal", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = menueRechte(t, m);
            if (w)
                t.klicken(w, QStringLiteral("chkFett"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { funktionNr(t, w, QStringLiteral("3")); } });

    // The person's menu reset to the default (function "4"), question 320 answered "Ja".
    {
        Lesart l = kMenueOperation;
        l.vorher = { QStringLiteral("320") };
        z.append({ "frmPersonalMenueRechte", "Menü zurücksetzen", l, "MenuePersonal", "UPDATE", menueRechte,
            [](FailureTable& t, QWidget* w) {
                t.ja(true);
                funktionNr(t, w, QStringLiteral("4"));
            } });
    }

    // A group the person has no rows of chosen: its rows are created.
    z.append({ "frmPersonalMenueRechte", "Menügruppe anlegen", kMenueOperation, "MenuePersonal", "INSERT",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = t.menue(m, QStringLiteral("keyMenueRechte"));
            if (!w)
                return w;
            // the administrator has no rows of the menu's last group (as of a group added later)
            const QString gruppe = t.db()
                                       .query(QStringLiteral("SELECT keyStruktur FROM MenueStruktur WHERE keyID <> ? "
                                                             "ORDER BY Reihenfolge DESC, keyID DESC"),
                                           { kSystemgruppe })
                                       .first()
                                       .text(QStringLiteral("keyStruktur"));
            t.exec(QStringLiteral("DELETE FROM MenuePersonal WHERE Mandant = ? AND PersonalID = ? AND keyName IN "
                                  "(SELECT m.keyName FROM Menue m LEFT JOIN Menue i ON i.keyName = m.keyParent "
                                  "WHERE m.keyStruktur = ? OR i.keyStruktur = ?)"),
                { t.session.lngMandant, t.session.lngPersonalID, gruppe, gruppe });
            w->setProperty("leereGruppe",
                t.db()
                    .query(QStringLiteral("SELECT keyID FROM MenueStruktur WHERE keyStruktur = ?"), { gruppe })
                    .first()
                    .integer(QStringLiteral("keyID")));
            return w;
        },
        [](FailureTable& t, QWidget* w) {
            waehleWert(t, w, QStringLiteral("cmbMenueHauptgruppen"), w->property("leereGruppe"));
        } });

    // Report settings: the shown report's title typed over, "Speichern" (function "1"). Its
    // save tests for no refusal by the database's rules. Message 1 ("saved") after a row the
    // log book refused would tell a failed save as done: message 4 then, as after a written row.
    z.append({ "frmReportEinstellungen", "Speichern, geänderter Satz",
        { .log = { QStringLiteral("DatenBearbeiten aus: frmReportEinstellungen|Fehler beim Speichern der ReportEinstellungen") },
            .box = true,
            .nachLog = 4,
            .ohneLog = 4 },
        "ReportEinstellungen", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = druckerEinstellungen(t, m);
            if (w)
                t.tippen(w, QStringLiteral("txtDaten(2)"), QStringLiteral("Lieferschein, Kopie"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.stammSpeichern(w); } });

    // Its deletion (function "2") goes through the deletion service: question 17, then 28 for a
    // refusal by the database's rules, else the service's log-book row, its box and message 5.
    // The settings row of a report whose layout is stored is kept as a row other rows refer to
    // (every report of the base data has one); the row of a report without layout (one the
    // program no longer prints) goes to the database.
    const Lesart loeschdienst { .log
        = { QStringLiteral("DatensatzLoeschen aus Modul: modDatenFelder|Fehler beim Löschen des Datensatzes") },
        .box = true,
        .nachLog = 5,
        .ohneLog = 5,
        .integritaet = Integritaet::Meldung,
        .integritaetsmeldung = 28,
        .vorher = { QStringLiteral("17") } };
    const auto loeschen = [](FailureTable& t, QWidget* w) {
        t.ja(true);
        funktionNr(t, w, QStringLiteral("2"));
    };
    z.append({ "frmReportEinstellungen", "Löschen, Bericht mit Layout", loeschdienst, "ReportEinstellungen", "DELETE",
        druckerEinstellungen, loeschen, { Stoerung::Integritaet },
        "the row of a report with a stored layout is refused before the database is asked: any failure of it reads as "
        "the refusal by the rules" });
    z.append({ "frmReportEinstellungen", "Löschen, Bericht ohne Layout", loeschdienst, "ReportEinstellungen", "DELETE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            // the settings of a report the program no longer prints
            t.exec(QStringLiteral("INSERT INTO ReportEinstellungen (ReportName, DataMember, Title) SELECT ?, DataMember, "
                                  "Title FROM ReportEinstellungen WHERE ReportName = (SELECT MIN(ReportName) FROM "
                                  "ReportEinstellungen) AND NOT EXISTS (SELECT 1 FROM ReportEinstellungen WHERE ReportName = ?)"),
                { QStringLiteral("rptLieferscheinAlt"), QStringLiteral("rptLieferscheinAlt") });
            QWidget* w = druckerEinstellungen(t, m);
            if (w)
                zuBerichtOhneLayout(t, w);
            return w;
        },
        loeschen });

    // Document store: a single file imported. The module's writing reports with its log-book
    // row (function and entry followed by the file's path) and the detailed box, no message.
    {
        const QString pfad = importDatei();
        z.append({ "frmDokumente", "Importieren",
            { .log = { QStringLiteral("FileInDatabase aus: modDokumentenManagement\r\n") + pfad
                  + QStringLiteral("|Fehler beim schreiben der Datei\r\n") + pfad },
                .box = true },
            "Dokumente", "INSERT", dokumenteImport,
            [](FailureTable& t, QWidget* w) { t.klicken(w, QStringLiteral("cmdImport")); } });
    }

    // A whole folder imported (two files): each file is written as a single file is, and each
    // failure reported on its own, in the order of the files' names.
    {
        const QString ordner = QDir(ablage().path()).filePath(QStringLiteral("Belege"));
        const QStringList dateien { QDir(ordner).filePath(QStringLiteral("Lieferschein 3.pdf")),
            QDir(ordner).filePath(QStringLiteral("Rechnung 18.pdf")) };
        z.append({ "frmDokumente", "Ordner importieren", {}, "Dokumente", "INSERT",
            [ordner, dateien](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                QDir().mkpath(ordner);
                for (const QString& pfad : dateien) {
                    QFile datei(pfad);
                    if (!datei.exists() && !(datei.open(QIODevice::WriteOnly) && datei.write("%PDF-1.4\n") > 0))
                        t.m_fuellfehler.append(QStringLiteral("no file ") + pfad);
                }
                QWidget* w = dokumenteImport(t, m);
                if (w && option(t, w, QStringLiteral("optAuswahl(1)")))
                    t.tippen(w, QStringLiteral("txtDaten"), ordner);
                return w;
            },
            [](FailureTable& t, QWidget* w) { t.klicken(w, QStringLiteral("cmdImport")); },
            { Stoerung::Datenbank, Stoerung::Integritaet, Stoerung::LogbuchAuch }, nullptr,
            [dateien](Stoerung s) -> std::optional<Gesehen> {
                Gesehen g;
                for (const QString& pfad : dateien) {
                    g.meldungen.append(s == Stoerung::LogbuchAuch ? QStringLiteral("14") : QStringLiteral("box"));
                    if (s != Stoerung::LogbuchAuch)
                        g.logbuch.append(QStringLiteral("FileInDatabase aus: modDokumentenManagement\r\n") + pfad
                            + QStringLiteral("|Fehler beim schreiben der Datei\r\n") + pfad);
                }
                return g;
            } });
    }

    // The checked documents deleted after question 108. The window's description gives the
    // deletion no report of its own: a failure is the window's log-book row with the detailed
    // box, and the list stays as it was.
    z.append({ "frmDokumente", "Löschen",
        { .log = { QStringLiteral("cmdLoeschen_Click aus: frmDokumente|Fehler beim Löschen") },
            .box = true,
            .vorher = { QStringLiteral("108") } },
        "Dokumente", "DELETE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = dokumenteImport(t, m);
            if (!w || !t.klicken(w, QStringLiteral("cmdImport")))
                return w;
            t.klicken(w, QStringLiteral("chkAlle"));
            return w;
        },
        [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.klicken(w, QStringLiteral("cmdLoeschen"));
        } });

    // Database browser: a statement typed and run ("cmdRun"). The browser shows the statement's
    // error as the database words it (a statement that fails without a word would look done) and
    // writes no log-book row.
    {
        static const QString anweisung = QStringLiteral("UPDATE Sprachen SET Sprache = Sprache WHERE Mandant = 1");
        auto fehlertext = std::make_shared<QString>();
        z.append({ "frmDatabaseAdmin", "Anweisung ausführen", {}, "Sprachen", "UPDATE",
            [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                QWidget* w = t.menue(m, QStringLiteral("keySystemDatabaseAdmin"));
                if (w)
                    t.tippen(w, QStringLiteral("txtSQL"), anweisung);
                return w;
            },
            [fehlertext](FailureTable& t, QWidget* w) {
                *fehlertext = datenbanktext(t, anweisung);
                t.klicken(w, QStringLiteral("cmdRun"));
            },
            { Stoerung::Datenbank, Stoerung::Integritaet },
            "the browser writes no log-book row: a failed statement is told by its error alone",
            [fehlertext](Stoerung) -> std::optional<Gesehen> {
                return Gesehen { { *fehlertext }, {} };
            } });
    }

    // A cell of a table opened in the browser's grid typed over: the grid tells the failure as
    // the database words it, the cell keeps what the table holds.
    {
        auto fehlertext = std::make_shared<QString>();
        z.append({ "frmDatabaseAdmin", "Zelle im Raster ändern", {}, "Sprachen", "UPDATE",
            [](FailureTable& t, shell::frmMDI& m) { return browserTabelle(t, m, QStringLiteral("Sprachen")); },
            [fehlertext](FailureTable& t, QWidget* w) {
                *fehlertext = datenbanktext(t, QStringLiteral("UPDATE Sprachen SET Sprache = Sprache"));
                zelleTippen(t, w, QStringLiteral("Sprache"), QStringLiteral("Deutsch (Deutschland)"));
            },
            { Stoerung::Datenbank, Stoerung::Integritaet },
            "the browser writes no log-book row: a failed change is told by its error alone",
            [fehlertext](Stoerung) -> std::optional<Gesehen> {
                return Gesehen { { *fehlertext }, {} };
            } });
    }

    // Document store: documents extracted into a folder, and deleted after question 107 answered
    // "Ja" (as the deletion of the checked documents does). A failed deletion is the window's
    // log-book row of the extraction with the detailed box.
    z.append({ "frmDokumente", "Extrahieren, danach löschen",
        { .log = { QStringLiteral("cmdExtrahieren_Click aus: frmDokumente|Fehler beim Extrahieren") },
            .box = true,
            .vorher = { QStringLiteral("107") } },
        "Dokumente", "DELETE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = dokumenteImport(t, m);
            if (!w || !t.klicken(w, QStringLiteral("cmdImport")))
                return w;
            t.klicken(w, QStringLiteral("chkAlle"));
            const QString ziel = QDir(ablage().path()).filePath(QStringLiteral("Ausgabe"));
            QDir().mkpath(ziel);
            option(t, w, QStringLiteral("optAuswahl(1)"));
            t.tippen(w, QStringLiteral("txtDaten"), ziel);
            return w;
        },
        [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.klicken(w, QStringLiteral("cmdExtrahieren"));
        } });

    // Settings-file editor: "Einstellungen" (Connect.ini) chosen, its text typed over and
    // saved after question 95 answered "Ja". The window has no handling of its own for a file
    // that cannot be written: it tells the file and the system's reason in an error box, and
    // the text stays in the window. No log-book row: the database plays no part.
    {
        auto erwartet = std::make_shared<QString>();
        z.append({ "frmSetupINI", "Speichern", {}, "", "",
            [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                // a file that reads but cannot be written (it stands in a folder of the system)
                const QString pfad
                    = shell::modEinstellungsdateien::Pfad(t.session, shell::modEinstellungsdateien::Datei::Connect);
                QDir().mkpath(QFileInfo(pfad).absolutePath());
                if (!QFileInfo(pfad).isSymLink() && !QFile::link(QStringLiteral("/proc/version"), pfad)) {
                    t.m_fuellfehler.append(QStringLiteral("no unwritable file at ") + pfad);
                    return nullptr;
                }
                QWidget* w = t.menue(m, QStringLiteral("keySystemSetup"));
                if (w && option(t, w, QStringLiteral("optSetup(2)")))
                    t.tippen(w, QStringLiteral("txtSetupInI"), QStringLiteral("[Verbindung]\nServer=LAGER-SRV"));
                return w;
            },
            [erwartet](FailureTable& t, QWidget* w) {
                const QString pfad
                    = shell::modEinstellungsdateien::Pfad(t.session, shell::modEinstellungsdateien::Datei::Connect);
                QSaveFile probe(pfad);
                *erwartet = probe.open(QIODevice::WriteOnly) ? QString()
                                                             : QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                                                                   .arg(QDir::toNativeSeparators(pfad), probe.errorString());
                t.ja(true);
                t.klicken(w, QStringLiteral("cmdSpeichern"));
            },
            { Stoerung::Datenbank },
            "a file that cannot be written is its only failure: no rule of the database and no log-book row take part",
            [erwartet](Stoerung) -> std::optional<Gesehen> {
                return Gesehen { { QStringLiteral("95"), *erwartet }, {} };
            } });
    }

    // Database backup: the folder typed is gone (taken away since the last backup). Any failure
    // of the backup is message 1701, a blank line and the failure's description; no log-book row.
    {
        auto erwartet = std::make_shared<QString>();
        z.append({ "frmDatabaseBackup", "Sichern", {}, "", "",
            [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                QWidget* w = t.menue(m, QStringLiteral("keySystemDatabaseBackup"));
                if (w)
                    t.tippen(w, QStringLiteral("txtDB(1)"), QDir(ablage().path()).filePath(QStringLiteral("Sicherung-entfernt")));
                return w;
            },
            [erwartet](FailureTable& t, QWidget* w) {
                *erwartet = services::modLogbuch::Meldung(t.session, t.db(), 1701) + QStringLiteral("\n\n")
                    + QStringLiteral("Den Ordner %1 gibt es nicht.")
                          .arg(QDir::toNativeSeparators(QDir(ablage().path()).filePath(QStringLiteral("Sicherung-entfernt"))));
                t.klicken(w, QStringLiteral("cmdBackup"));
            },
            { Stoerung::Datenbank }, "the backup writes a file, not a row: a folder it cannot write to is its only failure",
            [erwartet](Stoerung) -> std::optional<Gesehen> {
                return Gesehen { { *erwartet }, {} };
            } });
    }

    // Window documentation (the report settings' function "4", the menu rights' and the
    // browser's "1"): the documentation folder cannot be made (a file stands where it would be).
    // Message 9, no log-book row.
    const auto dokumentationsordnerVersperrt = [](FailureTable& t) {
        t.session.strPfadDokumentation = importDatei() + QStringLiteral("/Dokumentation/");
        QFile datei(importDatei());
        if (!datei.exists() && !(datei.open(QIODevice::WriteOnly) && datei.write("%PDF-1.4\n") > 0))
            t.m_fuellfehler.append(QStringLiteral("no file in the way of the documentation folder"));
    };
    for (const auto& [fenster, menue, eintrag] :
        { std::tuple { "frmReportEinstellungen", "", "4" }, std::tuple { "frmPersonalMenueRechte", "keyMenueRechte", "1" },
            std::tuple { "frmDatabaseAdmin", "keySystemDatabaseAdmin", "1" } })
        z.append({ fenster, "Dokumentation", {}, "", "",
            [menue, dokumentationsordnerVersperrt](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                dokumentationsordnerVersperrt(t);
                return *menue ? t.menue(m, QString::fromUtf8(menue)) : druckerEinstellungen(t, m);
            },
            [eintrag](FailureTable& t, QWidget* w) { funktionNr(t, w, QString::fromUtf8(eintrag)); }, { Stoerung::Datenbank },
            "the documentation writes a file, not a row: a folder it cannot make is its only failure",
            [](Stoerung) -> std::optional<Gesehen> {
                return Gesehen { { QStringLiteral("9") }, {} };
            } });

    // Document store: the first listed document extracted into a folder no file can be made in
    // (a folder of the system). The window tells the file and the system's reason in a box of
    // its own; no question 107 follows, nothing is deleted, no log-book row.
    {
        auto erwartet = std::make_shared<QString>();
        z.append({ "frmDokumente", "Extrahieren", {}, "", "",
            [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                QWidget* w = dokumenteImport(t, m);
                if (!w || !t.klicken(w, QStringLiteral("cmdImport")))
                    return w;
                auto* liste = t.steuer<ui::ListView>(w, QStringLiteral("lvDokumente"));
                if (!liste || liste->rowCount() == 0) {
                    t.m_fuellfehler.append(QStringLiteral("no document listed"));
                    return w;
                }
                liste->setChecked(0, true);
                option(t, w, QStringLiteral("optAuswahl(1)"));
                t.tippen(w, QStringLiteral("txtDaten"), QStringLiteral("/proc"));
                return w;
            },
            [erwartet](FailureTable& t, QWidget* w) {
                auto* liste = t.steuer<ui::ListView>(w, QStringLiteral("lvDokumente"));
                const QString datei = QStringLiteral("/proc/") + (liste ? liste->text(0, 5) : QString());
                QFile probe(datei);
                *erwartet = probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)
                    ? QString()
                    : QDir::toNativeSeparators(datei) + QStringLiteral(": ") + probe.errorString();
                t.ja(true);
                t.klicken(w, QStringLiteral("cmdExtrahieren"));
            },
            { Stoerung::Datenbank }, "the extraction writes a file, not a row: a folder it cannot write to is its only failure",
            [erwartet](Stoerung) -> std::optional<Gesehen> {
                return Gesehen { { *erwartet }, {} };
            } });
    }

    // Customer and supplier turnover: the workbook of the shown tab written into the export
    // folder of sales or purchasing (function "3"), which cannot be made (a file stands where it
    // would be). The log-book row with the detailed box, no numbered message.
    for (const auto& [fenster, menue, einkauf] : { std::tuple { "frmKundenumsatz", "keyAuswertungKundenumsatz", false },
             std::tuple { "frmLieferantenumsatz", "keyAuswertungLieferantenumsatz", true } })
        z.append({ fenster, "Excel-Auswertung",
            { .log = { QStringLiteral("AuswertungExcel aus: %1|Fehler beim Schreiben in Excelliste")
                           .arg(QString::fromUtf8(fenster)) },
                .box = true },
            "", "",
            [menue, einkauf](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                // the templates as the installation puts them beside the program
                evaluations::modExcel::VorlagenErstellen(t.session.strProgrammPfad);
                QFile datei(importDatei());
                if (!datei.exists() && !(datei.open(QIODevice::WriteOnly) && datei.write("%PDF-1.4\n") > 0))
                    t.m_fuellfehler.append(QStringLiteral("no file in the way of the export folder"));
                datei.close();
                (einkauf ? t.session.strPfadEinkauf : t.session.strPfadVerkauf)
                    = importDatei() + (einkauf ? QStringLiteral("/Einkauf/") : QStringLiteral("/Verkauf/"));
                return t.menue(m, QString::fromUtf8(menue));
            },
            [](FailureTable& t, QWidget* w) { funktionNr(t, w, QStringLiteral("3")); },
            { Stoerung::Datenbank, Stoerung::LogbuchAuch },
            "the workbook is a file, not a row: an export folder it cannot make is its failure, alone or with the log book "
            "refusing its row" });

    // The log-in: the demo's site and administrator chosen, the password typed, "OK". The
    // log-in number is drawn from the range "Log" and the log-in record written with it, in one
    // unit; a failure of either keeps the window open for another try, with the log-book row and
    // the detailed box.
    const auto anmeldung = [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
        qDeleteAll(m.findChildren<shell::frmLogin*>());
        auto* w = new shell::frmLogin(
            t.session, t.db(), t.dialogs, { ablage().path(), QString(), t.session.strComputer, QString() }, &m);
        w->Vorbereiten();
        // shown beside the main window, not modal, or the watch over modal dialogs closes it
        w->setWindowModality(Qt::NonModal);
        w->show();
        ruhen();
        waehleWert(t, w, QStringLiteral("cmbStandorte"), t.session.lngStandort);
        waehleWert(t, w, QStringLiteral("cmbPersonalMenue"), t.session.lngPersonalID);
        t.tippen(w, QStringLiteral("txtPassword"), QStringLiteral("Demo-Kennwort-1"));
        return w;
    };
    const Lesart anmeldefehler { .log = { QStringLiteral("cmdOK_Click aus: frmLogin|Fehler beim Anmelden") }, .box = true };
    for (const auto& [aktion, tabelle, ereignis] : { std::tuple { "Anmelden (Anmeldenummer)", "Nummernkreise", "UPDATE" },
             std::tuple { "Anmelden (Anmeldesatz)", "PersonalAnmeldung", "INSERT" } })
        z.append({ "frmLogin", aktion, anmeldefehler, tabelle, ereignis, anmeldung,
            [](FailureTable& t, QWidget* w) { t.klicken(w, QStringLiteral("cmdOK")); } });

    // The main window closed: the log-out record is written for the session's log-in number.
    // A failure keeps the program from nothing (it ends all the same), but is told as the
    // log-in's is: the log-book row with the detailed box.
    z.append({ "frmMDI", "Schließen (Abmeldesatz)",
        { .log = { QStringLiteral("Form_Unload aus: frmMDI|Fehler beim Abmelden") }, .box = true }, "PersonalAnmeldung", "INSERT",
        [](FailureTable& t, shell::frmMDI&) -> QWidget* {
            // a main window of its own, as the program opens it after the log-in
            shell::MainWindowOptions o;
            o.settingsFile = QDir(ablage().path()).filePath(QStringLiteral("user.ini"));
            o.printerNames = [] { return QStringList { QStringLiteral("Laser") }; };
            o.defaultPrinter = [] { return QStringLiteral("Laser"); };
            o.openUrl = [](const QUrl&) { return true; };
            auto* w = new shell::frmMDI(t.session, t.dialogs, o);
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->Laden();
            w->show();
            ruhen();
            return w;
        },
        [](FailureTable& t, QWidget* w) {
            // the connection the closing lets go is the one the table goes on with
            const std::shared_ptr<db::Database> verbindung = t.session.objConnection;
            w->close();
            ruhen();
            t.session.objConnection = verbindung;
        } });

    return z;
}

} // namespace tarvik::test
