/*
 * Lets the user choose a dunning level for one invoice and creates the notice. Aufruf stores which
 * invoice is meant and fills the combo of levels; each change of the selection runs StufeZeigen,
 * which copies the level's details from the combo's row into the boxes. Erstellen then passes the
 * stored invoice and the chosen level to modMahnwesen and turns the result into messages. Aufruf
 * has to come before Erstellen, since the invoice fields are 0 until then.
 */
#include "sales/mahnwesen/frmMahnungErstellen.h"

#include "core/Session.h"
#include "sales/mahnwesen/modMahnwesen.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QDateTime>
#include <QGridLayout>
#include <QVBoxLayout>

namespace tarvik::sales {

using services::frame::Action;
using services::frame::WindowSettings;

namespace {
constexpr int kArt = 30;
} // namespace

frmMahnungErstellen::frmMahnungErstellen(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Verkaufslistenfenster(QStringLiteral("frmMahnungErstellen"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* rahmen = ui::makeControl<ui::Frame>(this, QStringLiteral("frmDaten"));
    auto* grid = new QGridLayout(rahmen);
    Feld(rahmen, grid, 0, 0, QStringLiteral("txtDaten(0)"), 0, true);
    Feld(rahmen, grid, 1, 0, QStringLiteral("txtDaten(1)"), 1, true);
    // The combo takes label 5 because the boxes use labels 0 to 4. It also fills row 2, so from
    // here on a box's number is one less than its row.
    KomboAnlegen(rahmen, grid, 2, 0, QStringLiteral("cmbMahnstufen"), 5);
    Feld(rahmen, grid, 3, 0, QStringLiteral("txtDaten(2)"), 2, true);
    Feld(rahmen, grid, 4, 0, QStringLiteral("txtDaten(3)"), 3, true);
    Feld(rahmen, grid, 5, 0, QStringLiteral("txtDaten(4)"), 4, true)->setAlignment(Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    layout->addWidget(rahmen);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    // Captions are set by control name, so the controls must exist before this call; the same goes
    // for the connection that follows.
    retranslateUi();
    connect(kombo(QStringLiteral("cmbMahnstufen")), &ui::LookupCombo::listIndexChanged, this, [this](int) { StufeZeigen(); });

    WindowSettings w = Listeneinstellungen(kArt);
    w.functions = { Eintrag(kArt, "1", Action::Documentation), Eintrag(kArt, "2", Action::CaptureCaptions),
        Eintrag(kArt, "3", Action::Custom, [this] { Erstellen(); }) };
    setSettings(w);
}

void frmMahnungErstellen::retranslateUi()
{
    setWindowTitle(QStringLiteral("Mahnung erstellen ..."));
    setCaptions({ { "lblDaten(0)", "Rechnungs-Nr / Jahr:" }, { "lblDaten(1)", "Kunde:" }, { "lblDaten(5)", "Mahnstufe:" },
        { "lblDaten(2)", "Mahntage:" }, { "lblDaten(3)", "Nachfrist:" }, { "lblDaten(4)", "Mahngebühren:" },
        { "frmDaten", "Mahnung" } });
}

// The customer number is accepted but not used; the customer appears only through the name passed
// in.
void frmMahnungErstellen::Aufruf(qint32, qint64 rechnungsNr, qint32 jahr, qint32 standort, qint32 mandant, const QString& name)
{
    m_rechnungsNr = rechnungsNr;
    m_jahr = jahr;
    m_standort = standort;
    m_mandant = mandant;
    MaintenanceWindow::Aufruf(false);
    control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->setText(QStringLiteral("%1 - %2").arg(jahr).arg(rechnungsNr));
    control<ui::TextBox>(QStringLiteral("txtDaten(1)"))->setText(name);
    Versuchen(QStringLiteral("Aufruf"), [this] {
        Session& s = session();
        // The levels come from the session's client and in the session's language.
        services::modComboFoxen2::ComboboxFuellen(s, db(), *this, QStringLiteral("cmbMahnstufen"),
            QStringLiteral("zrp_Mahnstufen"), QString::number(s.lngMandant), false, QStringLiteral("Verkauf"), s.strSprache);
    });
    // Called directly as well, so the boxes match the combo even if filling it did not change the
    // selection.
    StufeZeigen();
}

void frmMahnungErstellen::StufeZeigen()
{
    auto* stufen = kombo(QStringLiteral("cmbMahnstufen"));
    const bool gewaehlt = stufen->hasValue();
    control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setText(gewaehlt ? stufen->currentCell(u"Mahntage") : QString());
    control<ui::TextBox>(QStringLiteral("txtDaten(3)"))->setText(gewaehlt ? stufen->currentCell(u"Nachfrist") : QString());
    // Parsed before the selection is checked, but shown only if a level is chosen and its fee is
    // readable. The amount has two decimals in German notation: 2.345 appears as 2,35.
    const std::optional<Decimal> gebuehr = Decimal::parse(stufen->currentCell(u"Mahngebuehr"));
    control<ui::TextBox>(QStringLiteral("txtDaten(4)"))
        ->setText(gewaehlt && gebuehr ? gebuehr->toString(Notation::German, 2, Rounding::HalfAwayFromZero, true) : QString());
}

void frmMahnungErstellen::Erstellen()
{
    const QString stufe = wert(QStringLiteral("cmbMahnstufen"));
    // Without a level nothing is sent to the module, and the window stays open for a choice.
    if (stufe.isEmpty()) {
        Fehlermeldung(modMahnwesen::Meldung::KeineStufe);
        return;
    }
    const modVerkauf::Ergebnis r
        = modMahnwesen::MahnungErstellen(db(), session(), { m_mandant, m_standort, stufe.toInt(), m_rechnungsNr, m_jahr });
    if (r.erledigt()) {
        Info(modMahnwesen::Meldung::Erstellt);
        // Only success closes the window; after any other outcome the user can pick another level
        // and try again.
        FensterSchliessen();
        return;
    }
    // A failure that names its function is written to the log book; one without a name, like
    // refusals, is reported through Melden.
    if (r.ausgang == modVerkauf::Ausgang::Fehlgeschlagen && !r.funktion.isEmpty()) {
        // The module's failure: its log-book row without the detailed box, then message 3, which
        // the log writer shows also when the row could not be written (once).
        Session& s = session();
        services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(), r.funktion,
            r.eintrag, r.fehlernummer, r.fehler, s.strAnwender, false, modVerkauf::Meldung::Fehler);
    } else {
        Melden(r, { modMahnwesen::Meldung::Gesperrt, modMahnwesen::Meldung::KeineStufe });
    }
    // Follows either branch, so a failure ends with the message that no notice was created, after
    // the one giving its cause. Other outcomes do not get it.
    if (r.ausgang == modVerkauf::Ausgang::Fehlgeschlagen)
        Fehlermeldung(modMahnwesen::Meldung::NichtErstellt);
}

} // namespace tarvik::sales
