/*
 * Shows one packing slip position and lets the user lower its packed quantity or remove it. Aufruf
 * stores the key and the two passed texts, then DatensatzZeigen reads the row, fills the boxes and
 * decides by the slip's status whether an entry is possible. EingabePruefen judges the new
 * quantity while it is typed; PackmengeAendern checks it again, asks its questions and hands the
 * change to modVerkauf with the same stored key. m_pruefen is shared by the two display paths and
 * keeps the typing check quiet while code writes into the boxes.
 */
#include "sales/belege/frmPackscheinPositionBearbeiten.h"

#include "core/Session.h"
#include "db/Database.h"
#include "sales/belege/modBelege.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/search/SearchDialogs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/TextBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::sales {

using services::frame::Action;
using services::frame::WindowSettings;

namespace {

constexpr int kArt = 20;
constexpr qint32 kMeldungGrund = 12;
// Which of these two goes to Melden depends on whether the step was a change (4) or a removal (5).
constexpr qint32 kMeldungSpeicherfehler = 4;
constexpr qint32 kMeldungLoeschfehler = 5;
// Told both for an entry that is no number and for a negative one.
constexpr qint32 kMeldungZahl = 15;
constexpr qint32 kMeldungLoeschen = 17;
constexpr qint32 kMeldungGeaendert = 1474; // followed by what was changed
constexpr qint32 kMeldungEntfernt = 1475; // followed by what was removed
// Every change asks this first. A removal then asks kFrageEntfernen and kMeldungLoeschen as well,
// so it takes three confirmations.
constexpr qint32 kFrageAendern = 61;
constexpr qint32 kFrageEntfernen = 62;

// Formats a quantity as the list cells do. The text written to txtDaten(4) is parsed back into a
// decimal by EingabePruefen and PackmengeAendern, so a change of form here must stay readable
// there.
QString menge(const QVariant& v)
{
    return printing::Listenfenster::Zelle(v, printing::Listenfenster::Form::Zahl);
}

} // namespace

frmPackscheinPositionBearbeiten::frmPackscheinPositionBearbeiten(Session& session, ui::Dialogs& dialogs,
    services::SearchDialogs& search, services::frame::Dokumentation dokumentation, QWidget* parent)
    : Verkaufslistenfenster(
        QStringLiteral("frmPackscheinPositionBearbeiten"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* rahmen = ui::makeControl<ui::Frame>(this, QStringLiteral("frmDaten"));
    auto* grid = new QGridLayout(rahmen);
    grid->addWidget(ui::makeControl<QLabel>(rahmen, QStringLiteral("lblAuftrag"), 0), 0, 0);
    grid->addWidget(ui::makeControl<ui::TextBox>(rahmen, QStringLiteral("txtAuftrag"), 0), 0, 1);
    grid->addWidget(ui::makeControl<QLabel>(rahmen, QStringLiteral("lblAuftrag"), 1), 0, 2);
    grid->addWidget(ui::makeControl<ui::TextBox>(rahmen, QStringLiteral("txtAuftrag"), 1), 0, 3);
    Feld(rahmen, grid, 1, 0, QStringLiteral("txtDaten(0)"), 0, true);
    Feld(rahmen, grid, 2, 0, QStringLiteral("txtDaten(1)"), 1, true);
    Feld(rahmen, grid, 3, 0, QStringLiteral("txtDaten(2)"), 2, true);
    // The quantity unit has no label of its own: it sits on the row of the ordered quantity, and
    // retranslateUi therefore has no caption for lblDaten(3).
    grid->addWidget(ui::makeControl<ui::TextBox>(rahmen, QStringLiteral("txtDaten"), 3), 3, 3);
    Feld(rahmen, grid, 4, 0, QStringLiteral("txtDaten(4)"), 4, true);
    Feld(rahmen, grid, 5, 0, QStringLiteral("txtDaten(5)"), 5, true);
    Feld(rahmen, grid, 6, 0, QStringLiteral("txtDaten(6)"), 6, true);
    Feld(rahmen, grid, 7, 0, QStringLiteral("txtDaten(7)"), 7, false);
    grid->addWidget(ui::makeControl<ui::CheckBox>(rahmen, QStringLiteral("chkNRArtikelJN")), 8, 1);
    // These three boxes are made directly and not through Feld, so they are locked here. The only
    // quantity the user enters is txtDaten(7).
    for (const char* n : { "txtAuftrag(0)", "txtAuftrag(1)", "txtDaten(3)" })
        control<ui::TextBox>(QString::fromLatin1(n))->setLocked(true);
    control(QStringLiteral("chkNRArtikelJN"))->setEnabled(false);
    grid->setColumnStretch(1, 1);
    layout->addWidget(rahmen);

    auto* status = ui::makeControl<ui::Frame>(this, QStringLiteral("frmStatus"));
    auto* sg = new QGridLayout(status);
    // Fills three rows, then the next pair of columns: i = 2 lands in row 2, column 0, and i = 3
    // in row 0, column 2. The label index 8 + i continues the lblDaten numbering, so the captions
    // run from lblDaten(8) to lblDaten(12).
    for (int i = 0; i < 5; ++i)
        Feld(status, sg, i % 3, (i / 3) * 2, QStringLiteral("txtStatus(%1)").arg(i), 8 + i, true);
    layout->addWidget(status);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    retranslateUi();

    connect(control<ui::TextBox>(QStringLiteral("txtDaten(7)")), &ui::TextBase::textChanged, this, [this] { EingabePruefen(); });

    WindowSettings w = Listeneinstellungen(kArt);
    w.functions = { Eintrag(kArt, "1", Action::Custom, [this] { PackmengeAendern(); }), Eintrag(kArt, "2", Action::Documentation),
        Eintrag(kArt, "3", Action::CaptureCaptions) };
    setSettings(w);
}

void frmPackscheinPositionBearbeiten::retranslateUi()
{
    setWindowTitle(QStringLiteral("Packscheinposition bearbeiten"));
    setCaptions({ { "lblAuftrag(0)", "Packschein-Nr / Position:" }, { "lblAuftrag(1)", "Jahr:" },
        { "lblDaten(0)", "Artikel-Nr:" }, { "lblDaten(1)", "Bezeichnung:" }, { "lblDaten(2)", "Auftragsmenge:" },
        { "lblDaten(4)", "Packmenge:" }, { "lblDaten(5)", "Buchungs-Nr:" }, { "lblDaten(6)", "Liefertermin:" },
        { "lblDaten(7)", "Neue Packmenge:" }, { "chkNRArtikelJN", "Naturalrabatt" }, { "lblDaten(8)", "Anlage:" },
        { "lblDaten(9)", "Änderung:" }, { "lblDaten(10)", "Anwender:" }, { "lblDaten(11)", "Änderung Anwender:" },
        { "lblDaten(12)", "Änderungsgrund:" }, { "frmDaten", "Position" }, { "frmStatus", "Status" } });
}

void frmPackscheinPositionBearbeiten::Aufruf(qint32 mandant, qint64 packscheinNr, qint32 packscheinJahr, qint32 position,
    const QString& artikelbezKurz, const QString& mengeneinheit)
{
    // The members must be set before DatensatzZeigen, which reads the position by them. Another
    // call simply replaces the position shown, and a later change goes to the position stored
    // here.
    m_mandant = mandant;
    m_nummer = packscheinNr;
    m_jahr = packscheinJahr;
    m_position = position;
    m_bezeichnung = artikelbezKurz;
    m_einheit = mengeneinheit;
    MaintenanceWindow::Aufruf(false);
    DatensatzZeigen();
}

void frmPackscheinPositionBearbeiten::DatensatzZeigen()
{
    // The check is off while the boxes are emptied and refilled. Emptying comes first so that a
    // read without a row leaves no values of the previous position behind; it also discards the
    // last entry in txtDaten(7).
    m_pruefen = false;
    for (const QString& n : { QStringLiteral("txtAuftrag(0)"), QStringLiteral("txtAuftrag(1)") })
        control<ui::TextBox>(n)->setText({});
    for (int i = 0; i < 8; ++i)
        control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i))->setText({});
    for (int i = 0; i < 5; ++i)
        control<ui::TextBox>(QStringLiteral("txtStatus(%1)").arg(i))->setText({});
    db::RowSet rs;
    Versuchen(QStringLiteral("PositionOeffnen"),
        [&] { rs = modVerkauf::Packscheinposition(db(), m_mandant, m_nummer, m_jahr, m_position); });
    // Locked until a row proves otherwise: with no row found, the window stays blank and no change
    // can be started.
    bool gesperrt = true;
    if (!rs.isEmpty()) {
        const db::Row r = rs.first();
        const auto setze = [this](const QString& name, const QString& t) { control<ui::TextBox>(name)->setText(t); };
        setze(QStringLiteral("txtAuftrag(0)"), QStringLiteral("%1 / %2").arg(m_nummer).arg(m_position));
        setze(QStringLiteral("txtAuftrag(1)"), QString::number(m_jahr));
        setze(QStringLiteral("txtDaten(0)"), Zelle(r.value(QStringLiteral("ArtikelNr")), Form::Text));
        // The short name and, below, the unit come from the caller and not from the row, so they
        // stay as they were when the window was opened.
        setze(QStringLiteral("txtDaten(1)"), m_bezeichnung);
        setze(QStringLiteral("txtDaten(2)"), menge(r.value(QStringLiteral("Auftragsmenge"))));
        setze(QStringLiteral("txtDaten(3)"), m_einheit);
        setze(QStringLiteral("txtDaten(4)"), menge(r.value(QStringLiteral("Packmenge"))));
        setze(QStringLiteral("txtDaten(5)"), Zelle(r.value(QStringLiteral("BuchungsID")), Form::Text));
        setze(QStringLiteral("txtDaten(6)"), Zelle(r.value(QStringLiteral("Liefertermin")), Form::Datum));
        control<ui::CheckBox>(QStringLiteral("chkNRArtikelJN"))->setChecked(r.boolean(QStringLiteral("NRArtikelJN")));
        // the audit dates as every window's audit boxes show them, whatever form the engine hands
        setze(QStringLiteral("txtStatus(0)"), datumText(db::values::date(r.value(QStringLiteral("DatumAnlage")))));
        setze(QStringLiteral("txtStatus(1)"), datumText(db::values::date(r.value(QStringLiteral("DatumAenderung")))));
        setze(QStringLiteral("txtStatus(2)"), Zelle(r.value(QStringLiteral("Anwender")), Form::Text));
        setze(QStringLiteral("txtStatus(3)"), Zelle(r.value(QStringLiteral("AenderungsAnwender")), Form::Text));
        setze(QStringLiteral("txtStatus(4)"), Zelle(r.value(QStringLiteral("Aenderungsgrund")), Form::Text));
        // A slip at exactly PackscheinFreigegeben can still be changed; any higher status locks
        // the entry.
        gesperrt = r.integer(QStringLiteral("Verarbeitungsstatus")) > modVerkauf::Status::PackscheinFreigegeben;
    }
    // Runs on every display, also after a refused change, so the lock follows a status the slip
    // has reached in the meantime.
    services::modPflichtfelder::FelderSperren(gesperrt,
        { control(QStringLiteral("cmdAusfuehren")), control(QStringLiteral("cmbFunktion")),
            control(QStringLiteral("txtDaten(7)")) });
    control(QStringLiteral("cmdAusfuehren"))->setEnabled(!gesperrt);
    m_pruefen = true;
}

// Checks the entry on each change of its text. With 10 packed, 4 is left alone, 12 brings the
// message and is replaced by the packed quantity, and -3 brings the number message and empties the
// box. Nothing is judged while the entry or the packed quantity is blank.
void frmPackscheinPositionBearbeiten::EingabePruefen()
{
    auto* eingabe = control<ui::TextBox>(QStringLiteral("txtDaten(7)"));
    const QString t = eingabe->text().trimmed();
    const QString gepacktText = control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->text().trimmed();
    if (!m_pruefen || t.isEmpty() || gepacktText.isEmpty())
        return;
    // A number being typed ("-", "1,") is not judged yet.
    if (t == QStringLiteral("-") || t.endsWith(u',') || t.endsWith(u'.'))
        return;
    const std::optional<Decimal> x = ui::TextBox::parseDecimal(t);
    const std::optional<Decimal> p = ui::TextBox::parseDecimal(gepacktText);
    // The corrections below change the same box this method listens to; without the flag they
    // would start the check again from within itself.
    m_pruefen = false;
    if (!x || *x < Decimal()) {
        Fehlermeldung(kMeldungZahl);
        eingabe->setText({});
    } else if (p && *x > *p) {
        Fehlermeldung(modVerkauf::Meldung::PackmengeZuGross);
        eingabe->setText(gepacktText);
    }
    m_pruefen = true;
}

// Function "1". The order matters: all checks, questions and the change reason come before the one
// call that writes, so that leaving at any of them changes nothing.
void frmPackscheinPositionBearbeiten::PackmengeAendern()
{
    auto* eingabe = control<ui::TextBox>(QStringLiteral("txtDaten(7)"));
    if (services::modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), { eingabe }))
        return;
    const std::optional<Decimal> x = eingabe->decimal();
    const std::optional<Decimal> p = control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->decimal();
    // Checked again because EingabePruefen lets unfinished entries such as "-" or "1," stand. A
    // packed quantity that cannot be read also ends here, since there would be no upper limit to
    // compare with.
    if (!x || !p || *x < Decimal()) {
        Fehlermeldung(kMeldungZahl);
        eingabe->setText({});
        return;
    }
    if (*x > *p) {
        Fehlermeldung(modVerkauf::Meldung::PackmengeZuGross);
        return;
    }
    if (!Frage(kFrageAendern))
        return;
    // The entry is at most the packed quantity by now, so "not smaller" means equal. With 10
    // packed, 4 stores 4, 0 stores 0 and keeps the position, and 10 removes it.
    const bool entfernen = !(*x < *p);
    if (entfernen && (!Frage(kFrageEntfernen) || !Frage(kMeldungLoeschen)))
        return;
    // Stays 0 when no change reason is required. A -1 from the dialog counts as no reason given
    // and stops the change.
    qint32 grund = 0;
    if (bolAenderungsgrundAngeben) {
        grund = search().Aenderungsgrund();
        if (grund == -1) {
            Fehlermeldung(kMeldungGrund);
            return;
        }
    }
    modVerkauf::Kontext ctx = Kontext();
    const modVerkauf::Ergebnis r
        = modVerkauf::PackscheinpositionAendern(ctx, m_mandant, m_nummer, m_jahr, m_position, *x, entfernen, grund);
    // a failed change: its log-book row with the detailed box, then message 4 (also when the row
    // could not be written: a failure is never confirmed as a change); a failed removal as the
    // deletion service tells a failed deletion: its row and message 5, or 28 alone
    Melden(r, { modVerkauf::Meldung::SchonVerarbeitet }, entfernen ? kMeldungLoeschfehler : kMeldungSpeicherfehler);
    // Reloading shows the position and its lock as they are stored now, and empties the entry.
    if (!r.erledigt()) {
        DatensatzZeigen();
        return;
    }
    // What was changed: the packing slip and position, the article, the quantities.
    const QString was = QStringLiteral("%1-%2 / %3, %4").arg(m_jahr).arg(m_nummer).arg(m_position).arg(Artikeltext());
    // The position no longer exists, so the window closes instead of reloading. The message names
    // the quantity that was packed before.
    if (entfernen) {
        dialogs().message(services::modLogbuch::Meldung(session(), db(), kMeldungEntfernt) + u'\n' + was + QStringLiteral(": ")
                + services::frame::field::amountText(*p),
            ui::Icon::Information);
        FensterSchliessen();
        return;
    }
    dialogs().message(services::modLogbuch::Meldung(session(), db(), kMeldungGeaendert) + u'\n' + was + QStringLiteral(": ")
            + services::frame::field::amountText(*p) + QStringLiteral(" -> ") + services::frame::field::amountText(*x),
        ui::Icon::Information);
    // Reloaded only after the message, whose text uses the old quantity and the article number
    // taken from the boxes.
    DatensatzZeigen();
}

QString frmPackscheinPositionBearbeiten::Artikeltext() const
{
    // Reads the number from the displayed box, so it has to be called before DatensatzZeigen
    // empties it. A blank short name leaves the number alone, without a trailing space.
    const QString nr = control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->text().trimmed();
    return m_bezeichnung.trimmed().isEmpty() ? nr : nr + u' ' + m_bezeichnung.trimmed();
}

} // namespace tarvik::sales
