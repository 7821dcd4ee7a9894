#include "articles/frmPreislisten.h"

#include "articles/Fenster.h"
#include "articles/tabPreislistenkopf.h"
#include "articles/tabPreislistenpositionen.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/TableCursor.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "services/modTextkonvertierung.h"
#include "services/search/SearchDialogs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QHBoxLayout>
#include <QHash>
#include <QVBoxLayout>
#include <iterator>
#include <memory>

namespace tarvik::articles {

using namespace services::frame;
using services::modLogbuch::MeldungAnzeigen;

namespace {

constexpr int kTabPositionen = 1;
const QStringList kPositionZahlen { QStringLiteral("txtDaten(4)"), QStringLiteral("txtDaten(5)"), QStringLiteral("txtDaten(6)"),
    QStringLiteral("txtDaten(7)") };

// The field lists of the function box, in checking or marking order.
const char* const kListeA[] = { "cmbMandanten", "txtDaten(2)", "cmbWahrung" };
const char* const kListeB[] = { "cmbMandanten", "txtDaten(2)" };
const char* const kListeC[] = { "txtDaten(0)", "cmbMandanten", "txtDaten(2)", "cmbWahrung" };
const char* const kListeD[] = { "txtDaten(0)", "txtDaten(2)", "cmbMandanten", "cmbWahrung" };
const char* const kListeG[] = { "txtDaten(0)", "cmbWahrung", "cmbMandanten", "txtDaten(2)", "cmbVerkaufsArtikel", "txtDaten(4)",
    "txtDaten(5)", "txtDaten(6)", "txtDaten(7)" };
const char* const kListeH[] = { "txtDaten(0)", "cmbMandanten", "txtDaten(2)", "cmbVerkaufsArtikel", "txtDaten(4)", "txtDaten(5)",
    "txtDaten(6)", "txtDaten(7)", "cmbWahrung" };

} // namespace

WindowSettings frmPreislisten::Einstellungen()
{
    WindowSettings w;
    w.table = QStringLiteral("Preislistenkopf");
    w.key = { QStringLiteral("PreislisteID"), QStringLiteral("txtDaten(0)"), QStringLiteral("PrLis"),
        KeyBinding::Mode::NumberRange };
    w.editKind = 36;
    w.tabControl = QStringLiteral("tabPreislisten");
    w.speichern.eintrag = QStringLiteral("Fehler beim Speichern des Preislistenkopf");
    w.speichern.details = true;
    // The head's save tests for no refusal by the database's rules: a number held already is a
    // failure as any other, logged and followed by 3 or 4.
    w.speichern.integritaet = Integritaet::AlsFehler;
    // A list's positions go with it; a list still assigned to a customer stays.
    w.beforeDelete = modPreislisten::PreislisteFreigeben;
    FieldBinding name { QStringLiteral("txtDaten(2)"), QStringLiteral("Preisliste") };
    name.mandatory = true;
    w.fields = { { QStringLiteral("chkNaturalJN"), QStringLiteral("NaturalJN"), Storage::Flag },
        { QStringLiteral("txtDatum(0)"), QStringLiteral("GueltigAb"), Storage::Date },
        { QStringLiteral("txtDatum(1)"), QStringLiteral("GueltigBis"), Storage::Date }, name,
        { QStringLiteral("cmbWahrung"), QStringLiteral("WaehrungsID"), Storage::Lookup },
        { QStringLiteral("txtDaten(3)"), QStringLiteral("Beschreibung") } };

    // The positions of the list shown: a line per article and quantity range, keyed by what is
    // typed; writing a key that exists changes its price and discount.
    LineTable positionen;
    positionen.table = QStringLiteral("Preislistenposition");
    positionen.keyFromHead = { { QStringLiteral("Mandant"), QStringLiteral("Mandant") },
        { QStringLiteral("PreislisteID"), QStringLiteral("PreislisteID") } };
    positionen.key = LineTable::Key::Typed;
    positionen.typedKey = { QStringLiteral("ArtikelNr"), QStringLiteral("AbMenge"), QStringLiteral("BisMenge") };
    // Deleting takes the article of the row chosen in the list and the quantity range in the boxes.
    positionen.deleteByBoxes = true;
    positionen.deleteKeyFromChosen = { QStringLiteral("ArtikelNr") };
    positionen.fields = { field::binding(QStringLiteral("cmbVerkaufsArtikel"), QStringLiteral("ArtikelNr"), Storage::Lookup)
                              .required()
                              .keepsTypedText(),
        field::binding(QStringLiteral("txtDaten(4)"), QStringLiteral("AbMenge"), Storage::Number).required(),
        field::binding(QStringLiteral("txtDaten(5)"), QStringLiteral("BisMenge"), Storage::Number).required(),
        field::binding(QStringLiteral("txtDaten(6)"), QStringLiteral("Preis"), Storage::Number).required(),
        field::binding(QStringLiteral("txtDaten(7)"), QStringLiteral("Rabatt"), Storage::Number).required().shownAsAmount() };
    positionen.procedure = QStringLiteral("zrp_Preislistenposition");
    positionen.parameters = { QStringLiteral("@Mandant"), QStringLiteral("@PreislisteID") };
    positionen.listView = QStringLiteral("lvPreislistenPositionen");
    // A list shows thousands of positions whose quantities, prices and discounts repeat: the
    // frame writes each number's text once per fill.
    const auto zahl = [](int stellen) { return [stellen](const QVariant& v) { return fenster::zahlZelle(v, stellen); }; };
    positionen.columns = { { QStringLiteral("Artikel-Nr"), 1500, QStringLiteral("ArtikelNr") },
        { QStringLiteral("Bezeichnung"), 2500, QStringLiteral("ArtikelbezKurz") },
        { QStringLiteral("Ab Menge"), 1000, QStringLiteral("AbMenge"), {}, {}, {}, zahl(-1) },
        { QStringLiteral("Bis Menge"), 1000, QStringLiteral("BisMenge"), {}, {}, {}, zahl(-1) },
        { QStringLiteral("Preis"), 1100, QStringLiteral("Preis"), {}, {}, {}, zahl(2) },
        { QStringLiteral("Rabatt"), 900, QStringLiteral("Rabatt"), {}, {}, {}, zahl(2) } };
    positionen.tab = kTabPositionen;
    positionen.confirmSave = true;
    // A changed position asks for its reason as a changed head does.
    positionen.changeReasons = true;
    // A position that could not be written, a refusal by the database's rules too: its own
    // log-book row without the detailed box, then 3 (a new position) or 4 (a change).
    positionen.speichern = { .funktion = QStringLiteral("DatenAnlegenBearbeitenPosition"),
        .eintrag = QStringLiteral("Fehler beim Speichern der Preislistenposition"),
        .details = false,
        .integritaet = Integritaet::AlsFehler };
    // A position whose removal failed is told as the deletion service tells it (28 for a refusal
    // by the rules, else its log-book row, the box and 5), not as a failed save.
    positionen.loeschen = Loeschdienstprofil();
    w.lineTables = { positionen };
    return w;
}

frmPreislisten::frmPreislisten(const WindowContext& context)
    : MaintenanceWindow(
        QStringLiteral("frmPreislisten"), context.session, context.dialogs, context.search, context.dokumentation, context.parent)
{
    auto* tabs = ui::makeControl<ui::TabControl>(this, QStringLiteral("tabPreislisten"));

    WindowSettings w = Einstellungen();
    const auto pruefenUnd = [this](const char* const* liste, int n, std::function<void()> dann) {
        return [this, liste, n, dann] {
            if (!services::modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), Felder(liste, n)))
                dann();
        };
    };
    const auto markieren = [this](const char* const* liste, int n) {
        return [this, liste, n] { services::modPflichtfelder::PflichtfelderMarkieren(true, Felder(liste, n)); };
    };
#define LISTE(l) l, int(std::size(l))
    using services::frame::entry;
    w.functions = {
        entry(1, "1", Action::Custom, 0, pruefenUnd(LISTE(kListeA), [this] { KopfSpeichern(true); })),
        entry(1, "2", Action::Custom, 0, markieren(LISTE(kListeC))),
        entry(1, "3", Action::Documentation, 0),
        entry(1, "4", Action::CaptureCaptions, 0),
        entry(1, "1", Action::SaveLine, kTabPositionen),
        entry(1, "2", Action::Custom, kTabPositionen, markieren(LISTE(kListeG))),
        entry(1, "3", Action::Documentation, kTabPositionen),
        entry(1, "4", Action::CaptureCaptions, kTabPositionen),
        entry(36, "1", Action::Custom, 0, pruefenUnd(LISTE(kListeB), [this] { KopfSpeichern(false); })),
        entry(36, "2", Action::Delete, 0),
        entry(36, "3", Action::Custom, 0, markieren(LISTE(kListeD))),
        entry(36, "4", Action::Documentation, 0),
        entry(36, "1", Action::SaveLine, kTabPositionen),
        entry(36, "2", Action::DeleteLine, kTabPositionen),
        entry(36, "3", Action::Custom, kTabPositionen, markieren(LISTE(kListeH))),
        entry(36, "4", Action::Documentation, kTabPositionen),
    };
#undef LISTE
    setSettings(w);
    addTabPage(new tabPreislistenkopf);
    addTabPage(new tabPreislistenpositionen);
    // The tab pages come before the parts below them: Tab leads through the fields first.
    fenster::RahmenAnlegen(*this, tabs);

    if (session().objConnection)
        fenster::ZahlpruefungBeimVerlassen(session(), *session().objConnection, dialogs(), *this, kPositionZahlen);
}

QList<QWidget*> frmPreislisten::Felder(const char* const* names, int count) const
{
    QList<QWidget*> list;
    for (int i = 0; i < count; ++i)
        if (QWidget* w = control(QString::fromLatin1(names[i])))
            list.append(w);
    return list;
}

void frmPreislisten::KomboboxenFuellen(bool bolAnlegen)
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    using services::modComboboxen::ComboboxFuellen;
    fenster::MandantFestlegen(*this, db(), bolAnlegen);
    ComboboxFuellen(s, db(), *this, QStringLiteral("Währung"), QStringLiteral("zrp_Waehrung"), mandant, bolAnlegen);
    ComboboxFuellen(
        s, db(), *this, QStringLiteral("VerkaufsArtikel"), QStringLiteral("zrp_Verkaufsartikel"), mandant, bolAnlegen);
}

void frmPreislisten::NachOeffnen(bool)
{
    ErstesFeldFokussieren();
}

bool frmPreislisten::KopfSpeichern(bool neu)
{
    return DatenAnlegenBearbeiten(neu);
}

bool frmPreislisten::Pruefen(bool)
{
    return true;
}

QString frmPreislisten::DokumentationsText() const
{
    const QList<TabPage*> pages = tabPages();
    const int tab = aktuellerTab();
    return tab > 0 && tab < pages.size() ? pages.at(tab)->caption() : QString();
}

bool frmPreislisten::checkLine(int)
{
    Session& s = session();
    if (!fenster::ZahlenPruefen(s, db(), dialogs(), *this, kPositionZahlen))
        return false;
    const auto box = [this](int i) { return control<ui::TextBase>(kPositionZahlen.at(i)); };
    const std::optional<Decimal> ab = box(0) ? zahlAusText(box(0)->text()) : std::nullopt;
    const std::optional<Decimal> bis = box(1) ? zahlAusText(box(1)->text()) : std::nullopt;
    if (ab && bis && *bis < *ab) {
        services::modTextfeldFormatierung::EingabeFehlerMelden(s, db(), dialogs(), *box(1), BereichUmgekehrt::Meldung);
        return false;
    }
    return true;
}

} // namespace tarvik::articles
