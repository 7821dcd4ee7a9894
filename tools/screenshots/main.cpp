// screenshots <folder> [language]
// Opens the log-in window, the main window and the working windows on a demo database of its
// own, logged in as the demo administrator, and writes a picture of each into the folder: what
// a person would see, for looking at the windows after a change and for the user manual, whose
// chapters show them by these names. Message boxes are answered "No" and listed. A window that
// does not open makes the run fail.
#include "core/Session.h"
#include "db/Database.h"
#include "db/Migrations.h"
#include "db/Procedures.h"
#include "sales/belege/frmVKGutschriftAusRechnung.h"
#include "services/frame/MaintenanceWindow.h"
#include "shell/AllProcedures.h"
#include "shell/DemoData.h"
#include "shell/documents/DocumentWindows.h"
#include "shell/login/frmLogin.h"
#include "shell/login/modLogin.h"
#include "shell/mainwindow/MaintenanceWindows.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/mainwindow/frmNavi.h"
#include "shell/tools/ToolWindows.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/QtTexts.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextStream>

using namespace tarvik;

namespace {

// Dialogs that never wait for a person: messages are listed, questions answered "No", file
// choosers cancelled.
class ListedDialogs : public ui::Dialogs {
public:
    void message(const QString& text, ui::Icon, const QString&) override { QTextStream(stderr) << "message: " << text << "\n"; }
    bool question(const QString& text, ui::Icon, const QString&, bool) override
    {
        QTextStream(stderr) << "question (No): " << text << "\n";
        return false;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
};

void settle()
{
    // Closed windows are deleted later, by the event loop this program does not run.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The sub-window just opened in the window area, or null.
QMdiSubWindow* lastOpened(QMdiArea& area)
{
    if (QMdiSubWindow* sub = area.activeSubWindow())
        return sub;
    const QList<QMdiSubWindow*> all = area.subWindowList();
    return all.isEmpty() ? nullptr : all.last();
}

// Runs the function box's "Pflichtfelder markieren", as a person would: the mandatory fields
// turn yellow in the picture. Windows without that function stay as they are.
void pflichtfelderMarkieren(QWidget& window)
{
    auto* box = window.findChild<ui::LookupCombo*>(QStringLiteral("cmbFunktion"));
    auto* button = window.findChild<ui::CommandButton*>(QStringLiteral("cmdAusfuehren"));
    if (!box || !button)
        return;
    const int vorher = box->listIndex();
    for (int i = 0; i < box->rowCount(); ++i) {
        if (box->row(i).contains(QStringLiteral("Pflichtfelder markieren"))) {
            box->setListIndex(i);
            button->click();
            box->setListIndex(vorher);
            return;
        }
    }
}

// The line tab of a master-data window with its first line chosen: the tab `tab` in front, the
// first row of its first filled list clicked. False when the window has no such tab.
bool zeilenZeigen(QWidget& window, int tab)
{
    auto* tabs = window.findChild<ui::TabControl*>();
    if (!tabs || tabs->count() <= tab)
        return false;
    tabs->setCurrentIndex(tab);
    for (auto* list : tabs->widget(tab)->findChildren<ui::ListView*>())
        if (list->rowCount() > 0) {
            list->setSelectedRow(0);
            Q_EMIT list->rowClicked(0);
            break;
        }
    return true;
}

bool save(QWidget& widget, const QDir& folder, const QString& name)
{
    settle();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (!widget.grab().save(path)) {
        QTextStream(stderr) << "cannot write " << path << "\n";
        return false;
    }
    QTextStream(stdout) << path << "\n";
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The pictures show the folders of a user "lager", not those of whoever draws them (the
    // default PDF folder is below the home folder).
    qputenv("HOME", "/home/lager");
    qunsetenv("XDG_CONFIG_HOME");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZRP Tarvik .QEL"));
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: screenshots <folder> [DE|GB]\n";
        return 2;
    }
    const QDir folder(args.at(1));
    QDir().mkpath(folder.absolutePath());
    const QString language = args.size() > 2 ? args.at(2) : QStringLiteral("DE");

    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/tarvik-XXXXXX"));
    db::ProcedureRegistry procedures;
    shell::registerAllProcedures(procedures);
    const QString file = QDir(work.path()).filePath(QStringLiteral("demo.db"));
    QFile(file).open(QIODevice::WriteOnly);
    std::shared_ptr<db::Database> database
        = db::Database::open(QStringLiteral("Provider=SQLite;Data Source=") + file, &procedures, 30);
    db::Migrations().apply(*database);
    db::BaseData().load(*database);
    shell::DemoData::create(*database, shell::DemoData::generatePassword());

    ListedDialogs dialogs;
    Session session;
    session.objConnection = database;
    session.lngMandant = shell::DemoData::kMandant;
    session.lngStandort = shell::DemoData::kStandort;
    session.lngPersonalID = shell::DemoData::kPersonalID;
    session.strAnwender = QStringLiteral("admin");
    session.strComputer = QStringLiteral("LAGER-PC");
    session.strSprache = language;
    session.strFont = QStringLiteral("DejaVu Sans");
    session.strFontSize = QStringLiteral("9");
    session.strCountry = QStringLiteral("0");
    session.strCharset = QStringLiteral("0");
    session.strProgrammPfad = work.path();
    session.lngLoginNr = shell::modLogin::Anmelden(*database, session.lngMandant, session.lngPersonalID, session.strComputer);
    ui::useQtTexts(language == QLatin1String("DE"));

    // The program folder's start-up files, as scripts/run writes them, so that the settings-file
    // window shows them.
    {
        const QDir programm(work.path());
        programm.mkpath(QStringLiteral("Initialisierung"));
        QFile udl(programm.filePath(QStringLiteral("Initialisierung/connect.udl")));
        udl.open(QIODevice::WriteOnly);
        udl.write("[oledb]\n; Everything after this line is an OLE DB initstring\nProvider=SQLite;Data Source=");
        udl.write(file.toUtf8() + "\n");
        QFile setup(programm.filePath(QStringLiteral("Initialisierung/Setup.ini")));
        setup.open(QIODevice::WriteOnly);
        const QByteArray daten = programm.filePath(QStringLiteral("daten")).toUtf8();
        setup.write("[-----------------------------------Access / Begin-----------------------------------]\n"
                    "TimeOut=10\nCache=100\nLanguage=DE\nFont=DejaVu Sans\nSize=9\nCharset=0\nCountry=0\n"
                    "[------------------------------------Ende / Begin------------------------------------]\n"
                    "[Export-Folder]\nDocumentation="
            + daten + "/Dokumentation/\nPurchase=" + daten + "/Export/Einkauf/\nSales=" + daten
            + "/Export/Verkauf/\nWarehouse=" + daten
            + "/Export/Lager/\n[----------------------------------------Ende----------------------------------------]\n\n"
              "[***************************Do not changes in line orientation***************************]\nInfo\n"
              "[1031 = Germany / charset 0] / [1026 = Russland / charset 204] / [3073 = Arabisch / charset 173]\n");
    }
    const QString settings = QDir(work.path()).filePath(QStringLiteral("user.ini"));
    {
        QFile f(settings);
        f.open(QIODevice::WriteOnly);
        f.write("[Settings]\nMainLeft=0\nMainTop=0\nMainWidth=19200\nMainHeight=12000\nNavi=True\nNaviWidth=3600\n");
    }
    shell::MainWindowOptions options;
    options.settingsFile = settings;
    options.printerNames = [] { return QStringList { QStringLiteral("Laser Büro"), QStringLiteral("Etiketten") }; };
    options.defaultPrinter = [] { return QStringLiteral("Laser Büro"); };
    options.openUrl = [](const QUrl&) { return true; };
    shell::frmMDI main(session, dialogs, options);
    shell::registerMaintenanceWindows(main, shell::allMaintenanceWindows());
    shell::registerDocumentWindows(main);
    shell::registerToolWindows(main);
    main.Laden();
    main.show();
    main.StatusleisteText(QStringLiteral("Bereit"));

    bool ok = true;
    {
        // The log-in window as it opens on the demo database, before anything is chosen.
        Session leer;
        leer.strSprache = language;
        shell::frmLogin login(leer, *database, dialogs, { work.path(), {}, QStringLiteral("LAGER-PC"), {} });
        login.Vorbereiten();
        login.show();
        ok = save(login, folder, QStringLiteral("anmeldung")) && ok;
        login.hide();
    }
    ok = save(main, folder, QStringLiteral("hauptfenster")) && ok;
    // Working windows opened through their menu keys, each alone in the window area.
    const std::pair<const char*, const char*> windows[] = {
        { "keyAnreden", "anreden" },
        { "keyWaehrungen", "waehrungen" },
        { "keyMengeneinheiten", "mengeneinheiten" },
        { "keyArtikelgruppen", "artikelgruppen" },
        { "keyBanken", "banken" },
        { "keyLieferbedingungen", "lieferbedingungen" },
        { "keyGefahrgutkennzeichen", "gefahrgutkennzeichen" },
        { "keySystemDMS", "dokumentenablage" },
        { "keyMenueRechte", "menuerechte" },
        { "keySystemSetup", "einstellungsdatei" },
        { "keySystemDatabaseAdmin", "datenbank" },
        { "keySystemDatabaseBackup", "datensicherung" },
        { "keySystemEmail", "kontaktmail" },
        { "keyAdressenGoogle", "websuche" },
        { "keyAdressenMandant", "firmenstamm" },
        { "keyAdressenStandorte", "standorte" },
        { "keyAdressenLieferadressen", "lieferadressen" },
        { "keyAdressenPersonal", "personalstamm" },
        { "keyAdressenKunden", "kundenstamm" },
        { "keyAdressenKundenAnsprechpartner", "ansprechpartner-kunde" },
        { "keyAdressenKundenLieferadressen", "lieferadressen-kunde" },
        { "keyAdressenLieferantenAnsprechpartner", "ansprechpartner-lieferant" },
        { "keyAdressenLieferantenStamm", "lieferantenstamm" },
        { "keyAdressenInteressenten", "interessenten" },
        { "keyAdressenSpedition", "tourenspeditionen" },
        { "keyAdressenAussendienst", "aussendienst" },
        { "keyArtikelstamm", "artikelstamm" },
        { "keyPreislisten", "preislisten" },
        { "keyGebinde", "gebinde" },
        { "keyArtikelstammStkList", "stuecklisten" },
        { "keyArbeitsplaene", "arbeitsplaene" },
        { "keyChargenschluessel", "chargenschluessel" },
        { "keyGGVS", "gefahrgutklassifizierung" },
        { "keyAdressenLagerstamm", "lagerstamm" },
        { "keyAdressenStellplaetze", "stellplatzanlage" },
        { "keyBuchungsarten", "buchungsarten" },
        { "keyLagerbuchungen", "lagerbuchung" },
        { "keyLagerbuchungenSperre", "bestand-sperren" },
        { "keyLagerbuchungenFreigabe", "bestand-freigeben" },
        { "keyInventur", "inventur" },
        { "keyInventurKontrolle", "inventurkontrolle" },
        { "keyArtikelstammDispo", "dispositionslisten" },
        { "keyAuswertungLager", "lageruebersicht" },
        { "keyAuswertungStellplaetze", "stellplatzuebersicht" },
        { "keyAuswertungLagerprotokoll", "lagerbewegungen" },
        { "keyAuswertungTransportprotokoll", "transportprotokoll" },
        { "keyAuswertungKundenumsatz", "kundenumsatz" },
        { "keyAuswertungLieferantenumsatz", "lieferantenumsatz" },
        { "keyAuswertungBestandsuebersicht", "bestandsuebersicht" },
        { "keyAuswertungChargenVerfolgung", "chargenverfolgung" },
        { "keyAuftragAnlegen", "auftrag" },
        { "keyAuftragVerarbeiten", "auftragverarbeiten" },
        { "keyAuftragsKontrolle", "auftragskontrolle" },
        { "keyVerkaufRechnungProvision", "provisionen" },
        { "keyVerkaufKasse", "kasse" },
        { "keyVerkaufAngebotAnlegen", "angebot" },
        { "keyVerkaufAngebotKontrolle", "angebotskontrolle" },
        { "keyKontrakte", "kontrakte" },
        { "keyPackschein", "packscheine" },
        { "keyLieferschein", "lieferscheine" },
        { "keyVerkaufRechnungDrucken", "rechnungsuebersicht" },
        { "keyVerkaufGutschrift", "gutschrift" },
        { "keyMahnungskontrolle", "mahnungskontrolle" },
        { "keyBestellungErfassen", "bestellung" },
        { "keyBestellkontrolle", "bestellkontrolle" },
        { "keyEinkaufRechnung", "ekrechnung" },
        { "keyEinkaufRechnungUebersicht", "ekrechnung-uebersicht" },
        { "keyEinkaufWasLiefertWer", "was-liefert-wer" },
        { "keyEinkaufWerLiefertWas", "wer-liefert-was" },
    };
    for (const auto& [key, name] : windows) {
        main.mdiArea()->closeAllSubWindows();
        settle();
        // The supplier invoice is entered in create mode (the tool bar on "Anlage"): the picture
        // shows the demo supplier's delivered order positions on the tab they are taken over from.
        const bool anlage = QString::fromLatin1(name) == QLatin1String("ekrechnung");
        if (anlage)
            main.BearbeitenUmschalten();
        main.Programmstart(QString::fromLatin1(key), QString());
        if (anlage)
            main.BearbeitenUmschalten();
        QMdiSubWindow* sub = lastOpened(*main.mdiArea());
        if (!sub) {
            QTextStream(stderr) << key << " opened no window\n";
            ok = false;
            continue;
        }
        if (auto* lieferant = anlage ? sub->widget()->findChild<ui::LookupCombo*>(QStringLiteral("cmbLieferanten")) : nullptr)
            lieferant->setValue(QStringLiteral("70001"));
        pflichtfelderMarkieren(*sub);
        if (auto* tabs = anlage ? sub->widget()->findChild<ui::TabControl*>() : nullptr)
            tabs->setCurrentIndex(1);
        ok = save(*sub, folder, QString::fromLatin1(name)) && ok;
        // The positions of a price list, as the line editor shows a chosen one.
        if (QString::fromLatin1(name) == QLatin1String("preislisten") && zeilenZeigen(*sub->widget(), 1))
            ok = save(*sub, folder, QStringLiteral("preislisten-positionen")) && ok;
        // The work steps of the demo bill, the first one chosen.
        if (QString::fromLatin1(name) == QLatin1String("stuecklisten") && zeilenZeigen(*sub->widget(), 1))
            ok = save(*sub, folder, QStringLiteral("stuecklisten-arbeitsplan")) && ok;
        // The bins of the demo zone: its area and zone chosen, then its first bin.
        if (QString::fromLatin1(name) == QLatin1String("lagerstamm") && zeilenZeigen(*sub->widget(), 1)
            && zeilenZeigen(*sub->widget(), 2) && zeilenZeigen(*sub->widget(), 3))
            ok = save(*sub, folder, QStringLiteral("lagerstamm-stellplaetze")) && ok;
    }
    // The credit note from the demo's invoice: its position copied and ticked, one can credited,
    // "Summe Bruttobetrag" what the ticked line credits.
    main.mdiArea()->closeAllSubWindows();
    settle();
    main.Programmstart(QStringLiteral("keyVerkaufGutschrift"), QString());
    if (QMdiSubWindow* sub = lastOpened(*main.mdiArea())) {
        auto* g = dynamic_cast<sales::frmVKGutschriftAusRechnung*>(sub->widget());
        auto* rechnungen = g ? g->control<ui::ListView>(QStringLiteral("lvRechnungen")) : nullptr;
        auto* positionen = g ? g->control<ui::ListView>(QStringLiteral("lvPositionen")) : nullptr;
        auto* zeilen = g ? g->control<ui::ListView>(QStringLiteral("lvGutschriftspositionen")) : nullptr;
        if (rechnungen && positionen && zeilen) {
            g->control<ui::TextBox>(QStringLiteral("txtDatum(0)"))
                ->setText(QDate::currentDate().addMonths(-2).toString(QStringLiteral("dd.MM.yyyy")));
            g->RechnungenAnzeigen();
            if (rechnungen->rowCount() > 0) {
                rechnungen->setSelectedRow(0);
                g->PositionenAnzeigen(0);
            }
            if (positionen->rowCount() > 0) {
                positionen->setSelectedRow(0);
                g->GutschriftspositionenUebernehmen();
            }
            if (zeilen->rowCount() > 0) {
                zeilen->setChecked(0, true);
                g->MengeBearbeiten(0);
                g->mengeneditor()->setText(QStringLiteral("1"));
                g->MengeUebernehmen();
            }
        }
        if (!zeilen || zeilen->rowCount() == 0) {
            QTextStream(stderr) << "the credit note shows no line to tick\n";
            ok = false;
        } else {
            ok = save(*sub, folder, QStringLiteral("gutschrift-summe")) && ok;
        }
    }
    // Windows a partner window opens on its partner: the supplier's and the customer's articles.
    const std::tuple<const char*, const char*, QVariant, const char*> owned[] = {
        { "keyAdressenLieferantenStamm", "frmLieferantenartikelstamm", QStringLiteral("70001"), "lieferantenartikel" },
        { "keyAdressenKunden", "frmKundenartikelstamm", qint64(1), "kundenartikel" },
    };
    for (const auto& [key, window, owner, name] : owned) {
        main.mdiArea()->closeAllSubWindows();
        settle();
        main.Programmstart(QString::fromLatin1(key), QString());
        QMdiSubWindow* sub = lastOpened(*main.mdiArea());
        auto* partner = sub ? qobject_cast<services::frame::MaintenanceWindow*>(sub->widget()) : nullptr;
        const services::frame::WindowDirectory* verzeichnis = partner ? &partner->windowDirectory() : nullptr;
        auto* ziel = verzeichnis && verzeichnis->open
            ? dynamic_cast<services::frame::Besitzerfenster*>(verzeichnis->open(QString::fromLatin1(window)))
            : nullptr;
        if (!ziel) {
            QTextStream(stderr) << window << " opened no window\n";
            ok = false;
            continue;
        }
        ziel->AufrufBesitzer(false, { shell::DemoData::kMandant, owner, {} }, {});
        auto* widget = dynamic_cast<QWidget*>(ziel);
        QMdiSubWindow* own = nullptr;
        for (QMdiSubWindow* w : main.mdiArea()->subWindowList())
            if (w->widget() == widget)
                own = w;
        if (!own) {
            QTextStream(stderr) << window << " is not in the window area\n";
            ok = false;
            continue;
        }
        pflichtfelderMarkieren(*own);
        ok = save(*own, folder, QString::fromLatin1(name)) && ok;
        // The supplier's price scale, as the line editor shows a chosen step.
        if (QString::fromLatin1(name) == QLatin1String("lieferantenartikel") && zeilenZeigen(*own->widget(), 1))
            ok = save(*own, folder, QStringLiteral("lieferantenartikel-staffel")) && ok;
    }
    main.mdiArea()->closeAllSubWindows();
    settle();
    // The report settings: the last entry of the tool bar's printer list.
    if (QMenu* printers = main.printerMenu(); printers && !printers->actions().isEmpty()) {
        printers->actions().last()->trigger();
        if (QMdiSubWindow* sub = lastOpened(*main.mdiArea())) {
            pflichtfelderMarkieren(*sub);
            ok = save(*sub, folder, QStringLiteral("reporteinstellungen")) && ok;
        }
    }
    // One window maximised: the main window's title carries the window's.
    main.mdiArea()->closeAllSubWindows();
    settle();
    main.Programmstart(QStringLiteral("keyWaehrungen"), QString());
    if (QMdiSubWindow* sub = lastOpened(*main.mdiArea())) {
        sub->showMaximized();
        ok = save(main, folder, QStringLiteral("hauptfenster-maximiert")) && ok;
        QTextStream(stdout) << "title: " << main.windowTitle() << "\n";
    }
    main.mdiArea()->closeAllSubWindows();
    settle();
    return ok ? 0 : 1;
}
