/*
 * Lists the commission rows of one representative for a client and a period, totals them, prints
 * the settlement and settles the listed orders. The constructor builds the selection, the list,
 * the sum box and the function box; choosing a client there refills the representatives.
 * ListeLaden fills the list, and the other two functions depend on what it left: AbrechnungDrucken
 * needs at least one row, and Abrechnen takes the order keys from the row texts. Abrechnen
 * settles, prints and then reloads, in that order.
 */
#include "sales/verarbeitung/frmVKAussendienstProvisionen.h"

#include "core/Session.h"
#include "db/Database.h"
#include "sales/kette/Verkaufskette.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modPflichtfelder.h"
#include "services/modVerarbeitungsstatus.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace tarvik::sales {

using services::frame::Action;
using services::frame::WindowSettings;

namespace {

// Passed to the window settings and to each function entry, so that both refer to the same
// function box.
constexpr int kArt = 38;

// ListeLaden adds the ten cells of a row in exactly this order. Only the first two columns carry a
// field name (the third value), because Abrechnen reads those two back by that name; a name
// changed here must be changed there too.
const QList<printing::Listenfenster::Spalte> kSpalten = { { "Auftrags-Nr", 1200, "AuftragsNr" }, { "Jahr", 700, "AuftragsJahr" },
    { "Kunden-Nr", 1100, "" }, { "Kunde", 4200, "" }, { "Provision", 1300, "" }, { "Satz", 900, "" }, { "Status", 800, "" },
    { "Status-Text", 1800, "" }, { "Datum-Anlage", 1500, "" }, { "Anwender", 1200, "" } };

QString text(const QVariant& v)
{
    return printing::Listenfenster::Zelle(v, printing::Listenfenster::Form::Text);
}

QString geld(const Decimal& d)
{
    return d.toString(Notation::German, 2, Rounding::HalfAwayFromZero, true);
}

} // namespace

frmVKAussendienstProvisionen::frmVKAussendienstProvisionen(Session& session, ui::Dialogs& dialogs,
    services::SearchDialogs& search, services::frame::Dokumentation dokumentation, QWidget* parent)
    : Listenfenster(QStringLiteral("frmVKAussendienstProvisionen"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    Listenauswahl auswahl;
    auswahl.kombos = { QStringLiteral("cmbMandanten"), QStringLiteral("cmbAussendienst") };
    auswahl.tageZurueck = 2;
    auswahl.tageVor = 30;
    layout->addWidget(AuswahlErstellen(auswahl, [this] { ListeLaden(); }));
    layout->addWidget(ListeAnlegen(QStringLiteral("lvProvisionen"), kSpalten), 1);
    layout->addLayout(SummeAnlegen(6, 2));
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    // Has to follow the creation of the controls, since the captions are assigned to them by name.
    retranslateUi();

    WindowSettings w = Listeneinstellungen(kArt);
    w.functions = { Eintrag(kArt, "1", Action::Custom, [this] { AbrechnungDrucken(true); }),
        Eintrag(kArt, "2", Action::Custom, [this] { Abrechnen(); }), Eintrag(kArt, "3", Action::Documentation),
        Eintrag(kArt, "4", Action::CaptureCaptions) };
    w.listsStoredOnClose = { QStringLiteral("lvProvisionen") };
    setSettings(w);

    if (auto* mandanten = kombo(QStringLiteral("cmbMandanten")))
        connect(mandanten, &ui::LookupCombo::listIndexChanged, this, [this, mandanten](int index) {
            // With no client chosen the representatives stay as they are, because the query below
            // needs a client.
            if (index < 0 || !mandanten->hasValue())
                return;
            // The constructor's parameter hides the method of the same name in here, hence the
            // explicit this; the parameter itself is not captured.
            Session& s = this->session();
            services::modComboFoxen2::ComboboxFuellen(s, db(), *this, QStringLiteral("cmbAussendienst"),
                QStringLiteral("zrp_AussendienstAnzeigen"), wert(QStringLiteral("cmbMandanten")), false,
                QStringLiteral("Verkauf"), s.strSprache);
        });
}

void frmVKAussendienstProvisionen::retranslateUi()
{
    setWindowTitle(QStringLiteral("Verkauf-Provisionsübersicht"));
    setCaptions({ { "lblDaten(0)", "Mandant:" }, { "lblDaten(1)", "Außendienst:" }, { "lblDaten(2)", "Auftrags-Datum von:" },
        { "lblDaten(3)", "KW:" }, { "lblDaten(4)", "Auftrags-Datum bis:" }, { "lblDaten(5)", "KW:" },
        { "lblDaten(6)", "Summe Provision:" }, { "frmAuswahl", "Auswahl" } });
}

void frmVKAussendienstProvisionen::KomboboxenFuellen(bool)
{
    AuswahlFuellen();
}

void frmVKAussendienstProvisionen::NachOeffnen(bool)
{
    kombo(QStringLiteral("cmbAussendienst"))->setFocus(Qt::OtherFocusReason);
}

void frmVKAussendienstProvisionen::ListeLaden()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvProvisionen"));
    // List and sum are reset before the selection is checked, so that an early return or a failed
    // query leaves no rows or total of the previous selection on screen.
    lv->clearItems();
    control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setText(geld(Decimal()));
    const auto zeitraum = Zeitraum();
    const QString vertreter = wert(QStringLiteral("cmbAussendienst"));
    if (vertreter.isEmpty())
        control(QStringLiteral("cmdAusfuehren"))->setEnabled(false);
    if (!zeitraum || vertreter.isEmpty())
        return;
    const auto [von, bis] = *zeitraum;
    Versuchen(QStringLiteral("ListeLaden"), [&] {
        const db::RowSet rs = db().call(QStringLiteral("zrp_mod_VK_ProvisionsÜbersicht"),
            { { QStringLiteral("@Mandant"), wert(QStringLiteral("cmbMandanten")).toInt() },
                { QStringLiteral("@AussendienstID"), vertreter.toInt() },
                { QStringLiteral("@AuftragsdatumVon"), QDateTime(von, QTime(0, 0)) },
                { QStringLiteral("@AuftragsdatumBis"), QDateTime(bis, QTime(0, 0)) } });
        // Adds the amounts as the database delivers them, while geld rounds each cell and the
        // total separately. With amounts of more than two decimals the column need not add up to
        // the total: two rows of 1.005 show as 1,01 each, but their sum 2.010 shows as 2,01.
        Decimal summe;
        for (const db::Row r : rs) {
            const Decimal betrag = r.decimal(QStringLiteral("Provisionsbetrag"));
            summe += betrag;
            const qint64 status = r.integer(QStringLiteral("Verarbeitungsstatus"));
            const int i = lv->addItem({ text(r.value(QStringLiteral("AuftragsNr"))),
                text(r.value(QStringLiteral("AuftragsJahr"))), text(r.value(QStringLiteral("KundenID"))),
                text(r.value(QStringLiteral("Name1"))) + u' ' + text(r.value(QStringLiteral("Strasse"))) + QStringLiteral(" (")
                    + text(r.value(QStringLiteral("PLZ"))) + u' ' + text(r.value(QStringLiteral("ORT"))) + u')',
                geld(betrag), r.decimal(QStringLiteral("ProvisionsSatz")).toGerman() + QStringLiteral(" %"),
                QString::number(status),
                services::modVerarbeitungsstatus::VerarbeitungsstatusAbfragen(
                    session(), db(), QStringLiteral("Verkauf"), qint32(status)),
                Zelle(r.value(QStringLiteral("DatumAnlage")), Form::Datum), text(r.value(QStringLiteral("Anwender"))) });
            // A row that is already settled differs only by its icon; it stays in the list and
            // counts towards the total like the others.
            lv->topLevelItem(i)->setIcon(0,
                style()->standardIcon(
                    status == modVerkauf::Status::ProvisionAbgerechnet ? QStyle::SP_DialogApplyButton : QStyle::SP_FileIcon));
        }
        control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setText(geld(summe));
    });
    // Goes by the rows that are really in the list, whatever the query did, so an empty result
    // disables the button.
    control(QStringLiteral("cmdAusfuehren"))->setEnabled(lv->rowCount() > 0);
}

void frmVKAussendienstProvisionen::AbrechnungDrucken(bool vorschau)
{
    // Without rows there is nothing to print. Abrechnen relies on its rows still being listed when
    // it gets here.
    if (control<ui::ListView>(QStringLiteral("lvProvisionen"))->rowCount() == 0)
        return;
    const auto zeitraum = Zeitraum();
    if (!zeitraum)
        return;
    const auto [von, bis] = *zeitraum;
    // The report takes the four values ListeLaden gives its procedure, in the same order: client,
    // representative, first and last date. They are read from the boxes again, not from the list.
    BerichtDrucken(QStringLiteral("dbo_zrp_rpt_VK_ProvisionsAbrechnung"),
        { wert(QStringLiteral("cmbMandanten")).toInt(), wert(QStringLiteral("cmbAussendienst")).toInt(),
            QDateTime(von, QTime(0, 0)), QDateTime(bis, QTime(0, 0)) },
        QStringLiteral("rptVKProvision"), vorschau);
}

void frmVKAussendienstProvisionen::Abrechnen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvProvisionen"));
    if (lv->rowCount() == 0)
        return;
    // An order is identified by number and year together. Every listed row is passed on, whatever
    // its status, as there is no choice of single rows.
    QList<modVerkauf::AuftragsSchluessel> auftraege;
    for (int i = 0; i < lv->rowCount(); ++i)
        auftraege.append({ lv->text(i, u"AuftragsNr").toLongLong(), lv->text(i, u"AuftragsJahr").toInt() });
    const bool ok = Versuchen(QStringLiteral("Abrechnen"), [&] {
        modVerkauf::ProvisionenAbrechnen(
            db(), wert(QStringLiteral("cmbMandanten")).toInt(), wert(QStringLiteral("cmbAussendienst")).toInt(), auftraege);
    });
    // Prints only after settling has succeeded, and before the reload: ListeLaden empties the list
    // first, and if no rows came back AbrechnungDrucken would return without printing.
    if (ok)
        AbrechnungDrucken(false);
    // Also runs when settling failed, so that the list shows the status the database holds now.
    ListeLaden();
}

} // namespace tarvik::sales
