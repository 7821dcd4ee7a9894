/*
 * Maintains the containers of a client on one tab and their foreign-language names on a second.
 * Einstellungen describes the table, its fields and its save and delete behaviour; the constructor
 * adds the functions per tab, hands the settings to the base window and adds the pages. Whenever a
 * record has been shown, NachAnzeigen refills the list of foreign names. DatenAnlegenSprache saves
 * a further name for the current record and refills the same list, so both paths depend on the
 * cursor standing on a saved container.
 */
#include "articles/frmGebinde.h"

#include "articles/Fenster.h"
#include "articles/modGebinde.h"
#include "articles/tabGebinde.h"
#include "articles/tabGebindeFremdsprache.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/TableCursor.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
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

namespace {
// Has to match the order of the addTabPage calls in the constructor: tabGebinde comes first as 0,
// tabGebindeFremdsprache second as 1.
constexpr int kTabSprache = 1;
} // namespace

WindowSettings frmGebinde::Einstellungen()
{
    WindowSettings w;
    w.table = QStringLiteral("Gebinde");
    w.key
        = { QStringLiteral("GebindeID"), QStringLiteral("txtDaten(0)"), QStringLiteral("Gebin"), KeyBinding::Mode::NumberRange };
    w.editKind = 2;
    w.searchKey = QStringLiteral("dbo.Gebinde");
    w.tabControl = QStringLiteral("tabGebinde");
    // This box and the key box txtDaten(0) are bound through settings of their own, which is why
    // the numbers 0 and 3 do not occur in the field list below.
    w.lockDate = QStringLiteral("txtDaten(3)");
    w.speichern.eintrag = QStringLiteral("Fehler beim Speichern der Gebinde");
    w.speichern.details = true;
    // The save tests for no refusal by the database's rules: a key held already is a failure as
    // any other, logged and followed by 3 or 4.
    w.speichern.integritaet = Integritaet::AlsFehler;
    // A foreign name that could not be saved on its tab.
    w.tabLogs = { { kTabSprache, QStringLiteral("DatenAnlegenSprache"),
        QStringLiteral("Fehler beim Speichern der GebindeFremdsprache") } };
    // A container's foreign names go with it.
    w.beforeDelete = modGebinde::GebindeFreigeben;
    // Binds a box to a number column with the number check switched on. The last argument says
    // what an empty box stands for: Null for the gross and net quantity, so that "not given" stays
    // distinct from 0, and Zero for volume, empty weight and price.
    const auto zahl = [](const char* control, const char* column, Empty empty) {
        FieldBinding f { QString::fromLatin1(control), QString::fromLatin1(column), Storage::Number, empty };
        f.numberCheck = true;
        return f;
    };
    // The two mandatory texts are built ahead of the list because mandatory is set by name after
    // the braces.
    FieldBinding gebinde { QStringLiteral("txtDaten(1)"), QStringLiteral("Gebinde") };
    gebinde.mandatory = true;
    FieldBinding beschreibung { QStringLiteral("txtDaten(2)"), QStringLiteral("Beschreibung"), Storage::Text, Empty::EmptyText };
    beschreibung.mandatory = true;
    w.fields = { gebinde, beschreibung, zahl("txtDaten(4)", "GebindeMengeBrutto", Empty::Null),
        { QStringLiteral("cmbMengeneinheitB"), QStringLiteral("MengeneinheitBruttoID"), Storage::Lookup },
        zahl("txtDaten(5)", "GebindeMengeNetto", Empty::Null),
        { QStringLiteral("cmbMengeneinheitN"), QStringLiteral("MengeneinheitNettoID"), Storage::Lookup },
        { QStringLiteral("cmbMengeneinheitG"), QStringLiteral("GebindeLeerEinheitID"), Storage::Lookup },
        zahl("txtDaten(6)", "Volumen", Empty::Zero),
        { QStringLiteral("cmbVolumeneinheit"), QStringLiteral("VolumenEinheitID"), Storage::Lookup },
        zahl("txtDaten(7)", "GebindeLeerGewicht", Empty::Zero), zahl("txtDaten(8)", "Preis", Empty::Zero),
        { QStringLiteral("cmbWahrung"), QStringLiteral("WaehrungID"), Storage::Lookup },
        { QStringLiteral("chkLeihgebindeJN"), QStringLiteral("LeihgebindeJN"), Storage::Flag } };
    return w;
}

frmGebinde::frmGebinde(const WindowContext& context)
    : MaintenanceWindow(
        QStringLiteral("frmGebinde"), context.session, context.dialogs, context.search, context.dokumentation, context.parent)
{
    auto* tabs = ui::makeControl<ui::TabControl>(this, QStringLiteral("tabGebinde"));

    WindowSettings w = Einstellungen();
    // Of the standard functions, kinds 1 and 2 are kept and tied to tab 0; other kinds are
    // dropped. The second tab gets its own entries below.
    for (FunctionEntry e : standardFunctions(w.editKind)) {
        if (e.kind == 1 || e.kind == 2) {
            e.tab = 0;
            w.functions.append(e);
        }
    }
    // PflichtfelderPruefen returns true when the save must not go on. The result of
    // DatenAnlegenSprache can be ignored here, as it has reported a failure itself.
    const auto speichern = [this] {
        if (!services::modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), Sprachfelder()))
            DatenAnlegenSprache();
    };
    const auto markieren = [this] { services::modPflichtfelder::PflichtfelderMarkieren(true, Sprachfelder()); };
    using services::frame::entry;
    // The numbers are not the same for both kinds: marking the mandatory fields is "2" for kind 1
    // but "3" for kind 2, and kind 2 has no "2" on this tab.
    w.functions << entry(1, "1", Action::Custom, kTabSprache, speichern) << entry(1, "2", Action::Custom, kTabSprache, markieren)
                << entry(1, "3", Action::Documentation, kTabSprache) << entry(2, "1", Action::Custom, kTabSprache, speichern)
                << entry(2, "3", Action::Custom, kTabSprache, markieren) << entry(2, "4", Action::Documentation, kTabSprache)
                << entry(2, "5", Action::Search, kTabSprache);
    setSettings(w);
    addTabPage(new tabGebinde);
    addTabPage(new tabGebindeFremdsprache);
    // The tab pages come before the parts below them: Tab leads through the fields first.
    fenster::RahmenAnlegen(*this, tabs);
}

// The mandatory fields of the second tab, used both for checking and for marking. The long name,
// txtGebindeSprache(1), is left out and may stay empty. A control that is not found is skipped.
QList<QWidget*> frmGebinde::Sprachfelder() const
{
    QList<QWidget*> list;
    for (const char* name : { "cmbSprache", "txtGebindeSprache(0)" })
        if (QWidget* w = control(QString::fromLatin1(name)))
            list.append(w);
    return list;
}

void frmGebinde::KomboboxenFuellen(bool bolAnlegen)
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    using services::modComboboxen::ComboboxFuellen;
    // Gross, net, volume and empty-weight units are filled from the same procedure, so a unit
    // added there shows up in the four combos.
    for (const char* key : { "MengeneinheitB", "MengeneinheitN", "Volumeneinheit", "MengeneinheitG" })
        ComboboxFuellen(s, db(), *this, QString::fromLatin1(key), QStringLiteral("zrp_Mengeneinheit"), mandant, bolAnlegen);
    ComboboxFuellen(s, db(), *this, QStringLiteral("Währung"), QStringLiteral("zrp_Waehrung"), mandant, bolAnlegen);
    ComboboxFuellen(s, db(), *this, QStringLiteral("Sprache"), QStringLiteral("zrp_Sprache"), mandant, bolAnlegen);
}

void frmGebinde::NachOeffnen(bool)
{
    ErstesFeldFokussieren();
}

void frmGebinde::NachAnzeigen()
{
    FremdspracheAnzeigen();
}

// Gives the caption of the current tab for the second tab on, and an empty text for the first.
// With two pages, tab 1 gives the caption, while 0, -1 and 2 give the empty text.
QString frmGebinde::DokumentationsText() const
{
    const QList<TabPage*> pages = tabPages();
    const int tab = aktuellerTab();
    return tab > 0 && tab < pages.size() ? pages.at(tab)->caption() : QString();
}

void frmGebinde::FremdspracheAnzeigen()
{
    auto* liste = control<ui::ListView>(QStringLiteral("lvView"));
    if (!liste || !session().objConnection)
        return;
    // Emptied before the checks below, so that a new record or a failed read does not leave the
    // names of the previous container standing.
    liste->clearItems();
    db::TableCursor* rows = cursor();
    if (!rows || !zeigtDatensatz() || !rows->hasCurrent())
        return;
    const Session& s = session();
    LesenVersuchen(QStringLiteral("FremdspracheAnzeigen"), QStringLiteral("Fehler beim Lesen der GebindeFremdsprache"), [&] {
        const db::RowSet rs = db().call(QStringLiteral("zrp_GebindeFremdsprache"),
            { { QStringLiteral("@Mandant"), s.lngMandant },
                { QStringLiteral("@GebindeID"), db::values::integer(rows->value(QStringLiteral("GebindeID"))) } });
        // Cells go by position: language, foreign name, own name. The list's columns have to keep
        // this order.
        for (const db::Row r : rs)
            liste->addItem({ r.text(QStringLiteral("Sprache")),
                services::modSprache::FeldText(s, r.value(QStringLiteral("BezeichnungFremd")), QString(), QString()),
                services::modSprache::FeldText(s, r.value(QStringLiteral("Bezeichnung")), QString(), QString()) });
    });
}

// Does not check the mandatory fields; the function entries do that before they call it. A missing
// record and a database error take the same way out: the catch reports them for the language tab
// and false is returned.
bool frmGebinde::DatenAnlegenSprache()
{
    Session& s = session();
    try {
        db::TableCursor* rows = cursor();
        // A foreign name belongs to the container shown; one not saved yet has no number.
        if (!rows || !zeigtDatensatz() || !rows->hasCurrent())
            throw db::DbError(
                db::ErrorCategory::NoCurrentRecord, QStringLiteral("The container has no number yet: save it first."));
        // A missing control or a combo without a choice does not stop the save: the language is
        // then passed as 0 and the text as empty.
        auto* sprache = control<ui::LookupCombo>(QStringLiteral("cmbSprache"));
        auto* kurz = control<ui::TextBase>(QStringLiteral("txtGebindeSprache(0)"));
        auto* lang = control<ui::TextBase>(QStringLiteral("txtGebindeSprache(1)"));
        modGebinde::FremdspracheAnlegen(s, db(), s.lngMandant, db::values::integer(rows->value(QStringLiteral("GebindeID"))),
            sprache && sprache->hasValue() ? sprache->value().toLongLong() : 0, kurz ? kurz->text() : QString(),
            lang ? lang->text() : QString());
    } catch (const std::exception& e) {
        TabFehlerMelden(kTabSprache, e, bolAnlegen());
        return false;
    }
    // Stands outside the try, so trouble in refilling the list is not reported as a failed save.
    FremdspracheAnzeigen();
    return true;
}

} // namespace tarvik::articles
