/*
 * Maintains the article numbers and names that a customer uses for the client's articles. The
 * shared behaviour comes from PartnerartikelFenster, which kundenartikel() tells the columns,
 * controls and procedure of the customer case. The constructor builds the controls first, then
 * captions them and hands over the settings, since captions and settings refer to controls by
 * name. KundenartikelAnzeigen fills the list below the fields for the chosen customer.
 */
#include "articles/frmKundenartikelstamm.h"

#include "articles/Fenster.h"
#include "core/Session.h"
#include "db/Database.h"
#include "services/frame/StandardControls.h"
#include "services/modLogbuch.h"
#include "services/modTextkonvertierung.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::articles {

using namespace services::frame;

namespace {

// Used for the description, the field binding and the control itself. Pflichtfelder spells the
// same name out as a literal and has to follow any change.
const QString kArtikel = QStringLiteral("cmbVerkaufsArtikel");

// Describes the customer case to the base window: which columns hold partner and number, which
// controls show article, number and short name, and which controls are cleared in addition.
Partnerartikelart kundenartikel()
{
    Partnerartikelart a;
    a.partnerSpalte = QStringLiteral("KundenID");
    a.nummerSpalte = QStringLiteral("ArtikelNrKunde");
    a.artikelKombo = kArtikel;
    a.artikelNachschlag = QStringLiteral("VerkaufsArtikel");
    a.artikelProzedur = QStringLiteral("zrp_Verkaufsartikel");
    a.nummerFeld = QStringLiteral("txtDaten(3)");
    a.kurzFeld = QStringLiteral("txtDaten(4)");
    a.auchLeeren = { kArtikel, QStringLiteral("chkSperreJN") };
    a.artikelAlsDatenbanktext = true;
    return a;
}

} // namespace

WindowSettings frmKundenartikelstamm::Einstellungen()
{
    WindowSettings w;
    w.table = QStringLiteral("ArtikelstammKunde");
    // The key names no control of its own; ArtikelNr reaches the window through the article combo
    // bound below.
    w.key = { QStringLiteral("ArtikelNr"), QString(), QString(), KeyBinding::Mode::Fields };
    w.editKind = 36;
    w.speichern.eintrag = QStringLiteral("Fehler beim Speichern des Kundenartikelstamms");
    // The save tests for no refusal by the database's rules: an article the customer has already
    // is a failure as any other, logged and followed by 3 or 4.
    w.speichern.integritaet = Integritaet::AlsFehler;
    // Mandatory and showOnly go together here: a choice is required, yet the ordinary field save
    // leaves the column alone, so an existing row keeps its article.
    FieldBinding artikel { kArtikel, QStringLiteral("ArtikelNr"), Storage::Lookup };
    artikel.mandatory = true;
    artikel.showOnly = true; // written on new rows only (VorSpeichern)
    FieldBinding nr { QStringLiteral("txtDaten(3)"), QStringLiteral("ArtikelNrKunde") };
    nr.mandatory = true;
    FieldBinding kurz { QStringLiteral("txtDaten(4)"), QStringLiteral("ArtikelBezKurzKunde") };
    kurz.mandatory = true;
    w.fields = { artikel, nr, kurz, { QStringLiteral("txtDaten(5)"), QStringLiteral("ArtikelBezLangKunde") } };
    return w;
}

frmKundenartikelstamm::frmKundenartikelstamm(const WindowContext& context)
    : PartnerartikelFenster(QStringLiteral("frmKundenartikelstamm"), context, kundenartikel())
{
    auto* daten = ui::makeControl<ui::Frame>(this, QStringLiteral("frmDaten"));
    auto* grid = new QGridLayout(daten);
    // Places a label in column 0 and its field in column 1. The label's alignment is worked out
    // from the field, which matters for the taller multi-line box.
    const auto row = [daten, grid](int r, const QString& labelName, QWidget* w) {
        grid->addWidget(fenster::label(daten, labelName), r, 0, fenster::labelAusrichtung(w));
        grid->addWidget(w, r, 1);
    };
    // The index belongs to the name, not to the grid row: txtDaten(1) is placed in row 7, and rows
    // 1 and 2 hold combos, so there is no txtDaten(2).
    const auto text = [daten](int index, int maxLength) {
        auto* box = ui::makeControl<ui::TextBox>(daten, QStringLiteral("txtDaten"), index);
        box->setMaxLength(maxLength);
        return box;
    };
    auto* kunde = text(0, 50);
    kunde->setLocked(true);
    row(0, QStringLiteral("lblDaten(0)"), kunde);
    row(1, QStringLiteral("lblMandanten"), ui::makeControl<ui::LookupCombo>(daten, QStringLiteral("cmbMandanten")));
    row(2, QStringLiteral("lblVerkaufsArtikel"), ui::makeControl<ui::LookupCombo>(daten, kArtikel));
    row(3, QStringLiteral("lblDaten(3)"), text(3, 100));
    row(4, QStringLiteral("lblDaten(4)"), text(4, 100));
    auto* lang = text(5, 255);
    lang->setMultiLine(true);
    lang->setFixedHeight(60);
    row(5, QStringLiteral("lblDaten(5)"), lang);
    grid->addWidget(ui::makeControl<ui::CheckBox>(daten, QStringLiteral("chkSperreJN")), 6, 1);
    auto* sperre = text(1, 30);
    // The block date is for display; it is disabled, while the customer box above is locked.
    sperre->setEnabled(false);
    row(7, QStringLiteral("lblDaten(1)"), sperre);
    auto* liste = ui::makeControl<ui::ListView>(daten, QStringLiteral("lvArtikel"));
    // These four columns have to keep the order of the cells added in KundenartikelAnzeigen.
    fenster::SpaltenAnlegen(*liste,
        { { QStringLiteral("Artikel-Nr."), 1500 }, { QStringLiteral("Artikel.-Nr (Kunde)"), 1800 },
            { QStringLiteral("Bez. (Kurz) Kunde"), 2600 }, { QStringLiteral("Gesperrt"), 900 } });
    grid->addWidget(liste, 8, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(8, 1);
    fenster::RahmenAnlegen(*this, daten);

    // Looks the control up by name, so it can be used only after the controls above have been
    // created. The captions are read as UTF-8.
    const auto set = [this](const char* name, const char* caption) {
        ui::setCaption(control(QString::fromLatin1(name)), QString::fromUtf8(caption));
    };
    set("lblDaten(0)", "Kunden:");
    set("lblMandanten", "Mandant:");
    set("lblVerkaufsArtikel", "Artikel-Nr:");
    set("lblDaten(3)", "Kunden-Artikel-Nr:");
    set("lblDaten(4)", "Kunden-Artikel-Bez. (Kurz):");
    set("lblDaten(5)", "Kunden-Artikel-Bez. (Lang):");
    set("chkSperreJN", "Sperre");
    set("lblDaten(1)", "Datum Sperre:");
    setSettings(Einstellungen());

    // Passing this as the context ends the connection together with the window, so the lambda
    // cannot run on a destroyed one.
    if (auto* artikel = control<ui::LookupCombo>(kArtikel))
        connect(artikel, &ui::LookupCombo::clicked, this, [this] { ArtikelGewaehlt(); });
}

// Holds two more controls than the bindings marked mandatory in Einstellungen: the customer box
// and the client combo have no field binding but must be filled too. The long name, txtDaten(5),
// is optional.
QList<QWidget*> frmKundenartikelstamm::Pflichtfelder() const
{
    QList<QWidget*> list;
    for (const char* name : { "txtDaten(0)", "cmbMandanten", "cmbVerkaufsArtikel", "txtDaten(3)", "txtDaten(4)" })
        if (QWidget* w = control(QString::fromLatin1(name)))
            list.append(w);
    return list;
}

void frmKundenartikelstamm::KundenartikelAnzeigen()
{
    auto* liste = control<ui::ListView>(QStringLiteral("lvArtikel"));
    if (!liste || !session().objConnection)
        return;
    // Cleared before the test for a customer, so that with none chosen the list is empty instead
    // of showing the last customer's articles. Without a connection the method has already
    // returned and the list stays as it was.
    liste->clearItems();
    if (!hatPartner())
        return;
    const Session& s = session();
    LesenVersuchen(QStringLiteral("KundenartikelAnzeigen"), QStringLiteral("Fehler beim Lesen der Kundenartikel"), [&] {
        const db::RowSet rs = db().call(QStringLiteral("zrp_ArtikelstammKunde"),
            { { QStringLiteral("@Mandant"), s.lngMandant }, { QStringLiteral("@Kunde"), partner() } });
        // One row per article, with the block flag shown as "X" or an empty cell.
        for (const db::Row r : rs)
            liste->addItem({ services::modSprache::FeldText(s, r.value(QStringLiteral("ArtikelNr")), QString(), QString()),
                services::modSprache::FeldText(s, r.value(QStringLiteral("ArtikelNrKunde")), QString(), QString()),
                services::modSprache::FeldText(s, r.value(QStringLiteral("ArtikelBezKurzKunde")), QString(), QString()),
                r.boolean(QStringLiteral("SperreJN")) ? QStringLiteral("X") : QString() });
    });
}

} // namespace tarvik::articles
