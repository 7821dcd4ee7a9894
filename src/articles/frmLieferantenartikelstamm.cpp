/*
 * Describes the supplier-article window almost wholly as data and adds the few steps the data
 * cannot express. Einstellungen builds the table, key, fields and scale lines; the constructor
 * appends the functions of each tab, hands the settings over and then adds the tab pages. After
 * that the overrides supply combo contents, mandatory fields, scale keys and line checks. The
 * article combo is the state both tabs share: it names the article of the row and also the article
 * whose price scale is listed, so choosing another article refills the scale.
 */
#include "articles/frmLieferantenartikelstamm.h"

#include "articles/Fenster.h"
#include "articles/modPartnerartikel.h"
#include "articles/tabLieferantArtikel.h"
#include "articles/tabPreisStaffelung.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "services/modTextkonvertierung.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tarvik::articles {

using namespace services::frame;
using services::modLogbuch::MeldungAnzeigen;

namespace {

// Used by the field binding, the base class's description and both methods that read the chosen
// article, so the four places cannot drift apart.
const QString kArtikel = QStringLiteral("cmbEinkaufsArtikel");
// The order matters: checkLine reads index 0 as the lower quantity and index 1 as the upper one.
// The third box holds the price.
const QStringList kStaffelZahlen { QStringLiteral("txtDaten(8)"), QStringLiteral("txtDaten(9)"), QStringLiteral("txtDaten(10)") };
// Counted from zero and tied to the order of the addTabPage calls in the constructor: the article
// page is 0, the scale page 1.
constexpr int kTabStaffel = 1;

// Tells the shared base class which columns, lookup and controls belong to suppliers. The
// constructor passes the result on once.
Partnerartikelart lieferantenartikel()
{
    Partnerartikelart a;
    a.partnerSpalte = QStringLiteral("LieferantID");
    a.nummerSpalte = QStringLiteral("ArtikelNrLieferant");
    a.artikelKombo = kArtikel;
    a.artikelNachschlag = QStringLiteral("EinkaufsArtikel");
    a.artikelProzedur = QStringLiteral("zrp_EinkaufsArtikel");
    a.nummerFeld = QStringLiteral("txtDaten(2)");
    a.kurzFeld = QStringLiteral("txtDaten(3)");
    for (const char* name :
        { "cmbEinkaufsArtikel", "cmbGebinde", "cmbVerpackungsartID", "cmbPreiseinheit", "cmbWahrung", "chkSperreJN" })
        a.auchLeeren.append(QString::fromLatin1(name));
    // The supplier number is text, not a number; lineHeadFromWindow passes it on as a string for
    // the same reason.
    a.partnerAlsText = true;
    return a;
}

} // namespace

// Static, so the settings can be built without a window. Whatever needs a live window, such as the
// marking handlers, is added by the constructor.
WindowSettings frmLieferantenartikelstamm::Einstellungen()
{
    WindowSettings w;
    w.table = QStringLiteral("ArtikelstammLieferant");
    // The key is client, supplier and article: the article comes from the combo, the supplier
    // from the window's opening, both on new rows only.
    w.key = { QStringLiteral("ArtikelNr"), QString(), QString(), KeyBinding::Mode::Fields };
    // The constructor keeps standard functions of kinds 1 and 36 only, so a different value here
    // has to be carried over to that filter and to the scale entries.
    w.editKind = 36;
    w.tabControl = QStringLiteral("tabLieferantenartikel");
    w.speichern.eintrag = QStringLiteral("Fehler beim Speichern des LieferantenArtikelstamms");
    // The save tests for no refusal by the database's rules: an article the supplier has already
    // is a failure as any other, logged and followed by 3 or 4.
    w.speichern.integritaet = Integritaet::AlsFehler;
    // A supplier article another workstation deleted while it was shown is saved again as new.
    w.addsWhenGone = true;

    FieldBinding artikel { kArtikel, QStringLiteral("ArtikelNr"), Storage::Lookup };
    artikel.mandatory = true;
    artikel.showOnly = true; // written on new rows only (VorSpeichern)
    // Takes the binding by value and returns the changed copy, which lets the list below mark a
    // field as mandatory in place.
    const auto pflicht = [](FieldBinding f) {
        f.mandatory = true;
        return f;
    };
    // For the numeric columns of the article row. The scale's boxes are bound separately without
    // the number check flag; checkLine and the check on leaving a box cover them.
    const auto zahl = [](const char* control, const char* column, bool mandatory) {
        FieldBinding f { QString::fromLatin1(control), QString::fromLatin1(column), Storage::Number, Empty::Zero };
        f.mandatory = mandatory;
        f.numberCheck = true;
        return f;
    };
    // The mandatory flags here have a counterpart in Pflichtfelder, which serves the marking and
    // the check in EigeneFunktion. A field made mandatory or optional has to change in both. The
    // long name, container and packing type may stay empty.
    w.fields = { artikel, pflicht({ QStringLiteral("txtDaten(2)"), QStringLiteral("ArtikelNrLieferant") }),
        pflicht({ QStringLiteral("txtDaten(3)"), QStringLiteral("ArtikelbezkurzLieferant") }),
        { QStringLiteral("txtDaten(4)"), QStringLiteral("ArtikelBezLangLieferant") },
        zahl("txtDaten(5)", "Minbestellmenge", true), zahl("txtDaten(6)", "Maxbestellmenge", true),
        { QStringLiteral("cmbGebinde"), QStringLiteral("GebindeID"), Storage::Lookup },
        { QStringLiteral("cmbVerpackungsartID"), QStringLiteral("VerpackungsartID"), Storage::Lookup },
        zahl("txtDaten(7)", "Preis", true),
        pflicht({ QStringLiteral("cmbPreiseinheit"), QStringLiteral("PreiseinheitID"), Storage::Lookup }),
        pflicht({ QStringLiteral("cmbWahrung"), QStringLiteral("WaehrungsID"), Storage::Lookup }) };

    // The quantity price scale of the article the window names: a line per range, keyed by the
    // quantities typed; writing a range that exists changes its price.
    LineTable staffel;
    staffel.table = QStringLiteral("ArtikelstammLieferantStaffel");
    // These pairs, the procedure's parameters below and the values from lineHeadFromWindow share
    // one order: client, supplier, article. Reordering one of them alone would put a supplier
    // number where an article number is expected.
    staffel.keyFromHead = { { QStringLiteral("Mandant"), QStringLiteral("Mandant") },
        { QStringLiteral("LieferantID"), QStringLiteral("LieferantID") },
        { QStringLiteral("ArtikelNr"), QStringLiteral("ArtikelNr") } };
    staffel.headFromWindow = true;
    staffel.key = LineTable::Key::Typed;
    // Both bounds belong to the key. With 10 to 50 stored, saving 10 to 50 again at another price
    // changes that row, while saving 10 to 60 adds a second row beside it.
    staffel.typedKey = { QStringLiteral("AbMenge"), QStringLiteral("BisMenge") };
    // Deleting takes the range in the boxes, whichever row was clicked last.
    staffel.deleteByBoxes = true;
    staffel.fields = { field::binding(QStringLiteral("txtDaten(8)"), QStringLiteral("AbMenge"), Storage::Number).required(),
        field::binding(QStringLiteral("txtDaten(9)"), QStringLiteral("BisMenge"), Storage::Number).required(),
        field::binding(QStringLiteral("txtDaten(10)"), QStringLiteral("Preis"), Storage::Number).required() };
    staffel.procedure = QStringLiteral("zrp_ArtikelstammLieferantStaffel");
    staffel.parameters = { QStringLiteral("@Mandant"), QStringLiteral("@LieferantID"), QStringLiteral("@ArtikelNr") };
    staffel.listView = QStringLiteral("lvArtikel");
    // Captures column and digits by value, because the returned function is stored with the
    // columns and runs long after Einstellungen has ended. Quantities pass -1 and the price passes
    // 2.
    const auto zelle = [](const char* column, int stellen) {
        return [c = QString::fromLatin1(column), stellen](const db::Row& r) { return fenster::zahlZelle(r.value(c), stellen); };
    };
    staffel.columns = { { QStringLiteral("Ab Menge"), 1500, QString(), zelle("AbMenge", -1) },
        { QStringLiteral("Bis Menge"), 1500, QString(), zelle("BisMenge", -1) },
        { QStringLiteral("Preis"), 1500, QString(), zelle("Preis", 2) },
        { QStringLiteral("Gesperrt"), 1000, QString(),
            [](const db::Row& r) { return r.boolean(QStringLiteral("SperreJN")) ? QStringLiteral("X") : QString(); } } };
    staffel.tab = kTabStaffel;
    staffel.confirmSave = true;
    staffel.speichern = { .funktion = QStringLiteral("DatenAnlegenBearbeitenPreisStaffel") };
    // A scale row that could not be deleted, refused by the database's rules or not: the scale's
    // log-book row, then 4.
    staffel.loeschen = Fehlerprofil { .funktion = QStringLiteral("DatenAnlegenBearbeitenPreisStaffel"),
        .eintrag = w.speichern.eintrag,
        .meldungMitLog = 4,
        .meldungOhneLog = 4,
        .integritaet = Integritaet::AlsFehler };
    // The scale is the only line table and so has index 0, the number given to fillLines. That is
    // why lineHeadFromWindow and checkLine can ignore their argument.
    w.lineTables = { staffel };
    return w;
}

frmLieferantenartikelstamm::frmLieferantenartikelstamm(const WindowContext& context)
    : PartnerartikelFenster(QStringLiteral("frmLieferantenartikelstamm"), context, lieferantenartikel())
{
    auto* tabs = ui::makeControl<ui::TabControl>(this, QStringLiteral("tabLieferantenartikel"));

    WindowSettings w = Einstellungen();
    // Article tab: the frame's entries; the scale tab: the scale line's, and its marking.
    const auto markieren = [this] { services::modPflichtfelder::PflichtfelderMarkieren(true, Staffelfelder()); };
    // Each entry is copied and bound to tab 0, which leaves the same ids free for other actions on
    // the scale tab.
    for (FunctionEntry e : standardFunctions(w.editKind)) {
        if (e.kind == 1 || e.kind == 36) {
            e.tab = 0;
            w.functions.append(e);
        }
    }
    using services::frame::entry;
    // An id means something only together with its kind and tab: on the scale tab "2" marks fields
    // for kind 1 but deletes the range for kind 36.
    w.functions << entry(1, "1", Action::SaveLine, kTabStaffel) << entry(1, "2", Action::Custom, kTabStaffel, markieren)
                << entry(1, "3", Action::Documentation, kTabStaffel) << entry(36, "1", Action::SaveLine, kTabStaffel)
                << entry(36, "2", Action::DeleteLine, kTabStaffel) << entry(36, "3", Action::Custom, kTabStaffel, markieren)
                << entry(36, "4", Action::Documentation, kTabStaffel);
    setSettings(w);
    addTabPage(new tabLieferantArtikel);
    addTabPage(new tabPreisStaffelung);
    // The tab pages come before the parts below them: Tab leads through the fields first.
    fenster::RahmenAnlegen(*this, tabs);

    // Passing the window as context object ends the connection when the window is destroyed. The
    // lambda makes a virtual call, so the override below runs with its refill of the scale.
    if (auto* artikel = control<ui::LookupCombo>(kArtikel))
        connect(artikel, &ui::LookupCombo::clicked, this, [this] { ArtikelGewaehlt(); });
    // Without a connection the check on leaving a box is left out; checkLine still tests the same
    // three boxes before a range is written.
    if (session().objConnection)
        fenster::ZahlpruefungBeimVerlassen(session(), *session().objConnection, dialogs(), *this, kStaffelZahlen);
}

// Each call pairs a lookup key with the procedure that fills it. The pair for containers, for
// example, has to match the key and procedure registered in lookups.cpp.
void frmLieferantenartikelstamm::KomboboxenFuellen(bool bolAnlegen)
{
    PartnerartikelFenster::KomboboxenFuellen(bolAnlegen);
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    using services::modComboboxen::ComboboxFuellen;
    ComboboxFuellen(s, db(), *this, QStringLiteral("Preiseinheit"), QStringLiteral("zrp_Preiseinheit"), mandant, bolAnlegen);
    ComboboxFuellen(s, db(), *this, QStringLiteral("Währung"), QStringLiteral("zrp_Waehrung"), mandant, bolAnlegen);
    ComboboxFuellen(s, db(), *this, QStringLiteral("Verpackungsart"), QStringLiteral("zrp_Verpackungsart"), mandant, bolAnlegen);
    ComboboxFuellen(s, db(), *this, QStringLiteral("Gebinde"), QStringLiteral("zrp_Gebinde"), mandant, bolAnlegen);
}

// Controls that are not found are left out, so callers get no null pointers.
QList<QWidget*> frmLieferantenartikelstamm::Pflichtfelder() const
{
    QList<QWidget*> list;
    for (const char* name : { "txtDaten(0)", "cmbMandanten", "cmbEinkaufsArtikel", "txtDaten(2)", "txtDaten(3)", "txtDaten(6)",
             "txtDaten(5)", "txtDaten(7)", "cmbPreiseinheit", "cmbWahrung" })
        if (QWidget* w = control(QString::fromLatin1(name)))
            list.append(w);
    return list;
}

// Adds the scale's boxes to the article's fields. It serves the marking on the scale tab only, not
// the check before saving.
QList<QWidget*> frmLieferantenartikelstamm::Staffelfelder() const
{
    QList<QWidget*> list = Pflichtfelder();
    for (const QString& name : kStaffelZahlen)
        if (QWidget* w = control(name))
            list.append(w);
    return list;
}

// The first tab yields an empty text, the second its caption. The upper bound guards against an
// index beyond the pages added.
QString frmLieferantenartikelstamm::DokumentationsText() const
{
    const QList<TabPage*> pages = tabPages();
    const int tab = aktuellerTab();
    return tab > 0 && tab < pages.size() ? pages.at(tab)->caption() : QString();
}

bool frmLieferantenartikelstamm::EigeneFunktion(const QString& id)
{
    // Deleting the supplier article: its scale rows go with it; the list and the article
    // combo follow.
    if (PartnerartikelFenster::EigeneFunktion(id))
        return true;
    // A change while no row is shown (the supplier has none yet, or it was just deleted) is
    // written as a new row: message 0 for the new row, then message 1.
    if (id == QLatin1String("1") && !bolAnlegen() && aktuellerTab() == 0 && !zeigtDatensatz()) {
        // A true result means a mandatory field is still missing. The function then counts as
        // handled, and nothing is written.
        if (services::modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), Pflichtfelder()))
            return true;
        if (DatenAnlegenBearbeiten(true))
            MeldungAnzeigen(session(), db(), dialogs(), 1, ui::Icon::Information);
        // Also reached when the save failed: returning false would report the id as not handled,
        // although the attempt was already made.
        return true;
    }
    return false;
}

// Does nothing until the combo holds a real choice. The refill comes last and reads the article
// through lineHeadFromWindow.
void frmLieferantenartikelstamm::ArtikelGewaehlt()
{
    auto* artikel = control<ui::LookupCombo>(kArtikel);
    if (!artikel || !artikel->hasValue())
        return;
    PartnerartikelFenster::ArtikelGewaehlt();
    fillLines(0);
}

// An empty list means there is no complete key yet, because the article or the supplier is
// missing. Otherwise client 1, supplier "700" and article "A10" give exactly these three values in
// that order.
QVariantList frmLieferantenartikelstamm::lineHeadFromWindow(int)
{
    auto* artikel = control<ui::LookupCombo>(kArtikel);
    if (!artikel || !artikel->hasValue() || artikel->value().isEmpty() || !hatPartner())
        return {};
    return { session().lngMandant, partner().toString(), artikel->value() };
}

bool frmLieferantenartikelstamm::checkLine(int)
{
    Session& s = session();
    if (!fenster::ZahlenPruefen(s, db(), dialogs(), *this, kStaffelZahlen))
        return false;
    // A missing box or a text that is no number gives no value, and the comparison below is then
    // skipped.
    const auto zahl = [this](const QString& name) {
        auto* box = control<ui::TextBase>(name);
        return box ? zahlAusText(box->text()) : std::nullopt;
    };
    const std::optional<Decimal> ab = zahl(kStaffelZahlen.at(0));
    const std::optional<Decimal> bis = zahl(kStaffelZahlen.at(1));
    // From 100 to 50 is refused; from 50 to 50 passes, since only a smaller upper bound counts as
    // reversed.
    if (ab && bis && *bis < *ab) {
        // The message is attached to the upper quantity's box. The line is refused even if that
        // box is not found.
        if (QWidget* box = control(kStaffelZahlen.at(1)))
            services::modTextfeldFormatierung::EingabeFehlerMelden(s, db(), dialogs(), *box, BereichUmgekehrt::Meldung);
        return false;
    }
    return true;
}

} // namespace tarvik::articles
