/*
 * Maintains the client companies and opens the windows for the rows that belong to them. The
 * constructor builds the tabs first and then wires their lists and buttons by control name. A
 * click on a site loads its delivery addresses and staff; double clicks and add buttons go through
 * Oeffne, which passes on the client company shown. The selection in the site list is shared
 * state: LieferadresseGeklickt depends on it. The logo picture is redrawn from the path box
 * whenever that box gets another value here.
 */
#include "partners/organisation/frmFirmenstamm.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/RowSet.h"
#include "db/TableCursor.h"
#include "partners/common/AdressTeile.h"
#include "partners/organisation/Einstellungen.h"
#include "partners/organisation/firma/FirmaTabs.h"
#include "partners/organisation/modOrganisation.h"
#include "services/modComboboxen.h"
#include "services/modPflichtfelder.h"
#include "services/modTextkonvertierung.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>

namespace tarvik::partners::organisation {

using namespace services::frame;

namespace {

const QString kLogo = QStringLiteral("txtDaten(17)");

} // namespace

frmFirmenstamm::frmFirmenstamm(const WindowContext& context)
    : PartnerFenster(QStringLiteral("frmFirmenstamm"), context)
{
    auto* tabs = ui::makeControl<ui::TabControl>(this, QStringLiteral("SSTAB"));
    setSettings(Firmenstamm());
    // The order of the pages is the order of the tabs. They must be added before the lookups
    // below, which use the lists without a null check.
    for (TabPage* p : std::initializer_list<TabPage*> { new tabMandant, new tabStandorte, new tabLieferadressen, new tabPersonal,
             new tabBemerkungen, new tabLogo, new tabBankinformationen })
        addTabPage(p);
    Anordnen(tabs);
    auto* adresse = new AdressTeile(*this,
        { QStringLiteral("txtDaten(5)"), QStringLiteral("txtDaten(4)"), { QStringLiteral("txtDaten(13)") },
            { QStringLiteral("txtDaten(14)") }, {} });
    // The postcode chosen leaves the town as typed: the window has no rule from postcode to town.
    adresse->setOrtAusPostleitzahl(false);
    setAdressTeile(adresse);

    // The columns must keep the order in which ListeFuellen adds its cells: key, name, street,
    // postcode, town.
    const auto spalten = [this](const char* lv, const char* erste) {
        auto* list = control<ui::ListView>(QString::fromLatin1(lv));
        list->addColumn(QString::fromUtf8(erste), 800);
        list->addColumn(QStringLiteral("Name"), 2500);
        list->addColumn(QStringLiteral("Strasse"), 2500);
        list->addColumn(QStringLiteral("PLZ"), 900);
        list->addColumn(QStringLiteral("Ort"), 2000);
    };
    spalten("lvLieferadressen", "Ad-Nr");
    spalten("lvPersonal", "P-Nr");

    const auto knopf = [this](const char* name, auto fn) {
        connect(control<ui::CommandButton>(QString::fromLatin1(name)), &QPushButton::clicked, this, fn);
    };
    knopf("cmdStandortHinzufuegen", [this]() { StandortHinzufuegen(); });
    knopf("cmdLieferadresseHinzufuegen", [this]() { LieferadresseHinzufuegen(); });
    knopf("cmdPersonalHinzufuegen", [this]() { PersonalHinzufuegen(); });
    knopf("cmdKonto", [this]() { KontoHinzufuegen(); });
    knopf("cmdSearch", [this]() { LogoSuchen(); });

    // Opens the double-clicked row in edit mode: a site row with key "12" opens frmStandorte on
    // record 12. With a non-empty art, as for "lv", no record is passed.
    const auto doppelklick = [this](const char* lv, const QString& fenster, const QString& art) {
        auto* list = control<ui::ListView>(QString::fromLatin1(lv));
        connect(list, &ui::ListView::rowDoubleClicked, this, [this, list, fenster, art](int row) {
            if (row < 0 || row >= list->rowCount())
                return;
            // The bank window is opened on the client company's accounts, not on one of them.
            Oeffne(fenster, false, art.isEmpty() ? QVariant(list->key(row).toLongLong()) : QVariant(), art);
        });
    };
    doppelklick("lvStandorte", QStringLiteral("frmStandorte"), {});
    doppelklick("lvLieferadressen", QStringLiteral("frmLieferadressen"), {});
    doppelklick("lvPersonal", QStringLiteral("frmPersonalstamm"), {});
    doppelklick("lv", QStringLiteral("frmFirmenstammBanken"), QStringLiteral("M"));
    // Single clicks only load dependent lists: a site fills addresses and staff, an address fills
    // the staff again.
    connect(control<ui::ListView>(QStringLiteral("lvStandorte")), &ui::ListView::rowClicked, this,
        [this](int row) { StandortGeklickt(row); });
    connect(control<ui::ListView>(QStringLiteral("lvLieferadressen")), &ui::ListView::rowClicked, this,
        [this](int row) { LieferadresseGeklickt(row); });
}

qint32 frmFirmenstamm::GezeigterMandant() const
{
    // A missing or null key becomes 0, which the callers treat as no client company.
    const QVariant k = GezeigterSchluessel();
    return k.isValid() && !k.isNull() ? qint32(k.toLongLong()) : 0;
}

void frmFirmenstamm::KomboboxenFuellen(bool bolAnlegen)
{
    Session& s = session();
    db::Database& d = *s.objConnection;
    // The lookup lists are read for the session's client company, not for the one being shown.
    const QString m = QString::number(s.lngMandant);
    for (const auto& [key, proc] : { std::pair { "Branchen", "zrp_Branchen" }, { "Laender", "zrp_Laender" },
             { "Währung", "zrp_Waehrung" }, { "Sprache", "zrp_Sprache" } })
        services::modComboboxen::ComboboxNeuFuellen(
            s, d, *this, QString::fromUtf8(key), QString::fromLatin1(proc), m, bolAnlegen);
    LesenVersuchen(QStringLiteral("KomboboxenFuellen"), QStringLiteral("Fehler beim Füllen der Kombobox"), [&] {
        services::modComboFoxen2::ComboboxNeuFuellen(s, d, *this, QStringLiteral("cmbAnreden"), QStringLiteral("zrp_Anreden"), m,
            false, QStringLiteral("Verkauf"), s.strSprache);
    });
}

void frmFirmenstamm::NachTabelleOeffnen(bool bolAnlegen)
{
    // The key and the logo path are locked in both modes; the path changes through LogoSuchen.
    SchluesselSperren();
    services::modPflichtfelder::FelderSperren(true, { control(kLogo) });
    if (bolAnlegen) {
        adressTeile()->PostleitzahlenFuellen();
        // A new client company has no sites, addresses, staff or accounts yet, so rows left from
        // the one shown before must go.
        for (const char* lv : { "lvStandorte", "lvLieferadressen", "lvPersonal", "lv" })
            control<ui::ListView>(QString::fromLatin1(lv))->clearItems();
    }
    LogoZeigen();
}

void frmFirmenstamm::NachAnzeigen()
{
    GespeicherteAdresseZeigen();
    // The address and staff lists belong to a site of the client company shown before: they
    // are emptied, so that nothing of that client company is opened for this one.
    for (const char* lv : { "lvLieferadressen", "lvPersonal" })
        control<ui::ListView>(QString::fromLatin1(lv))->clearItems();
    // Reads the path from its text box, so the box must already hold the new record's value.
    LogoZeigen();
}

void frmFirmenstamm::NachSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu)
{
    // The caller's unit of work is passed on, so the follow-up writes belong to the same unit as
    // the saved row.
    modOrganisation::MandantNachSpeichern(unit, row, neu, session().strAnwender);
}

void frmFirmenstamm::Oeffne(const QString& fenster, bool bolAnlegen, const QVariant& datensatz, const QString& art)
{
    const qint32 mandant = GezeigterMandant();
    if (mandant == 0)
        return; // no client company shown (a new one not yet saved): nothing happens
    // The client company is passed twice, as the owner's client company and as the owner's key:
    // for 7 with art "M" the owner is { 7, 7, "M" }.
    Oeffnen(fenster, bolAnlegen, { mandant, QVariant(qint64(mandant)), art }, datensatz);
}

void frmFirmenstamm::StandortHinzufuegen()
{
    // Create mode with an invalid QVariant: there is no existing record to show. The other add
    // buttons do the same.
    Oeffne(QStringLiteral("frmStandorte"), true, {});
}

void frmFirmenstamm::LieferadresseHinzufuegen()
{
    Oeffne(QStringLiteral("frmLieferadressen"), true, {});
}

void frmFirmenstamm::PersonalHinzufuegen()
{
    Oeffne(QStringLiteral("frmPersonalstamm"), true, {});
}

void frmFirmenstamm::KontoHinzufuegen()
{
    // Uses the same window and the same "M" as a double click in the account list, but in create
    // mode.
    Oeffne(QStringLiteral("frmFirmenstammBanken"), true, {}, QStringLiteral("M"));
}

void frmFirmenstamm::ListeFuellen(const char* liste, const db::RowSet& rows, const QString& schluessel)
{
    Session& s = session();
    auto* list = control<ui::ListView>(QString::fromLatin1(liste));
    // Emptied first, so a result without rows leaves an empty list rather than the previous site's
    // rows.
    list->clearItems();
    // by name: the procedures return further columns (the staff's first name) between these
    static const char* const spalten[] = { "Name1", "Strasse", "PLZ", "ORT" };
    for (const db::Row r : rows) {
        QStringList cells { r.text(schluessel) };
        for (const char* spalte : spalten)
            cells.append(services::modSprache::FeldText(s, r.value(QString::fromLatin1(spalte)), QString(), QString()));
        // The key text is both the first cell and the row's key; a double click turns that key
        // back into a number to open the record.
        list->addItem(cells, cells.first());
    }
}

qint32 frmFirmenstamm::GewaehlterStandort() const
{
    auto* list = control<ui::ListView>(QStringLiteral("lvStandorte"));
    const int row = list->selectedRow();
    // 0 stands for no selection, and also for a selected index beyond the current rows.
    return row >= 0 && row < list->rowCount() ? qint32(list->key(row).toLongLong()) : 0;
}

void frmFirmenstamm::StandortGeklickt(int row)
{
    auto* list = control<ui::ListView>(QStringLiteral("lvStandorte"));
    const qint32 mandant = GezeigterMandant();
    if (row < 0 || row >= list->rowCount() || mandant == 0)
        return;
    // A direct call may name a row that is not selected yet. LieferadresseGeklickt later finds the
    // site through the selection, so it must match the row loaded here.
    if (list->selectedRow() != row)
        list->setSelectedRow(row);
    db::Database& d = *session().objConnection;
    const qint32 standort = qint32(list->key(row).toLongLong());
    // Both procedures take the same pair, so addresses and staff always come from one site of one
    // client company.
    const db::Params p { { QStringLiteral("@Mandant"), mandant }, { QStringLiteral("@StandortID"), standort } };
    ListeFuellen("lvLieferadressen", d.call(QStringLiteral("zrp_LieferadressenAnzeigen"), p), QStringLiteral("LieferadressID"));
    ListeFuellen("lvPersonal", d.call(QStringLiteral("zrp_PersonalstammAnzeigen"), p), QStringLiteral("PersonalID"));
}

void frmFirmenstamm::LieferadresseGeklickt(int row)
{
    auto* list = control<ui::ListView>(QStringLiteral("lvLieferadressen"));
    const qint32 standort = GewaehlterStandort();
    // Besides a valid row this needs a selected site, since the staff is read by client company
    // and site; the address itself is not a parameter.
    if (row < 0 || row >= list->rowCount() || standort == 0 || GezeigterMandant() == 0)
        return;
    const db::Params p { { QStringLiteral("@Mandant"), GezeigterMandant() }, { QStringLiteral("@StandortID"), standort } };
    ListeFuellen("lvPersonal", session().objConnection->call(QStringLiteral("zrp_PersonalstammAnzeigen"), p),
        QStringLiteral("PersonalID"));
}

void frmFirmenstamm::LogoSuchen()
{
    const QString datei = dialogs().openFileName(QStringLiteral("Logo"), QString(),
        QStringLiteral(
            "JPG-Picture (*.jpg);;JPEG-Picture (*.jpeg);;Bitmap (*.bmp);;Windows Meta File (*.wmf);;Gif-File (*.gif)"));
    // A cancelled picker leaves the field as it was.
    if (datei.isEmpty())
        return;
    // Only the box changes here, and the picture follows at once; this method does not save the
    // row.
    control<ui::TextBox>(kLogo)->setText(datei);
    LogoZeigen();
}

void frmFirmenstamm::LogoZeigen()
{
    auto* bild = control<QLabel>(QStringLiteral("imgLogo"));
    if (!bild)
        return;
    // The text box is the source, so a path just picked is shown as well as a stored one.
    const QString pfad = control<ui::TextBox>(kLogo)->text();
    QImage image;
    // A missing or unreadable file (Qt reads no Windows Meta File) shows an empty picture; the
    // path stays in the field.
    if (!pfad.isEmpty() && QFileInfo(pfad).isFile()) {
        QImageReader reader(pfad);
        // Must be set before read(), which then applies the orientation stored in the image, as in
        // photos taken upright.
        reader.setAutoTransform(true);
        image = reader.read();
    }
    if (image.isNull()) {
        // Clears the label, so the logo of the client company shown before does not remain.
        bild->setPixmap(QPixmap());
        return;
    }
    // The target is at least 200 x 120, even while the label is still smaller. A label of 150 x
    // 300 gives 200 x 300, and a 400 x 400 image becomes 200 x 200 in it; smaller images are
    // enlarged in the same way.
    bild->setPixmap(QPixmap::fromImage(
        image.scaled(bild->size().expandedTo(QSize(200, 120)), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace tarvik::partners::organisation
