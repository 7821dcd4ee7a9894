/*
 * Runs the article master window: the main row of table Artikelstamm and the rows that belong to
 * it, spread over nine tabs. Einstellungen declares fields, lists and log texts for the frame; the
 * constructor builds the pages, binds the function box and has verbindeRegeln tie controls to
 * rules. A rule runs when the person clicks, or through FeldAngezeigt when a field is shown from
 * the row; the second path skips list refills that m_gefuelltFuer records as done. Which tabs can
 * be seen follows from the check boxes.
 */
#include "articles/artikelstamm/frmArtikelstamm.h"

#include "articles/Fenster.h"
#include "articles/artikelstamm/Strichcode.h"
#include "articles/artikelstamm/modArtikelGewichte.h"
#include "articles/artikelstamm/modArtikelstamm.h"
#include "articles/artikelstamm/modGefahrgutSatz.h"
#include "articles/artikelstamm/tabArtikelstammdaten.h"
#include "articles/artikelstamm/tabBemerkungen.h"
#include "articles/artikelstamm/tabEinkauf.h"
#include "articles/artikelstamm/tabLager.h"
#include "articles/artikelstamm/tabPackmittel.h"
#include "articles/artikelstamm/tabPreise.h"
#include "articles/artikelstamm/tabSicherheit.h"
#include "articles/artikelstamm/tabSprache.h"
#include "articles/artikelstamm/tabVerkauf.h"
#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/RowSet.h"
#include "db/TableCursor.h"
#include "printing/PrintContext.h"
#include "printing/ReportCommands.h"
#include "printing/modDrucken.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modDatenFelder.h"
#include "services/modListviewColor.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "services/modTextkonvertierung.h"
#include "services/modUebersetzung.h"
#include "services/search/SearchDialogs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QVBoxLayout>

namespace tarvik::articles::artikelstamm {

using namespace services::frame;
namespace K = modArtikelKennzeichen;
namespace G = modArtikelGewichte;
namespace M = modArtikelstamm;

namespace {

const QString kFenster = QStringLiteral("frmArtikelstamm");
const QString kTabs = QStringLiteral("SSTab");
// A row beside an article that is not saved yet.
constexpr qint32 kMeldungHauptsatzFehlt = 1802;
// the cells of a packing list (packing kind, packing means) its seven boxes show
const char16_t* const kPackzellen[]
    = { u"Beschreibung", u"Laenge", u"Breite", u"Hoehe", u"Volumen", u"GewichtLeer", u"MaxStapelgewicht" };

// A read-only field shows the beginning of a long text, not its end.
void anfangZeigen(ui::TextBox* box, const QString& text)
{
    // QLineEdit moves the cursor to the end when its text is set, so the cursor is put back
    // afterwards and not before.
    box->setText(text);
    if (QLineEdit* edit = box->lineEdit())
        edit->setCursorPosition(0);
}

} // namespace

// --- declaration -------------------------------------------------------------------------------

WindowSettings frmArtikelstamm::Einstellungen()
{
    // Returns the declaration without the function box entries. Those call methods of the window,
    // so the constructor adds them before it hands the settings over.
    WindowSettings w;
    w.table = QStringLiteral("Artikelstamm");
    w.key = { QStringLiteral("ArtikelNr"), QStringLiteral("txtArtikel(0)"), QString(), KeyBinding::Mode::Typed };
    // The article number is typed by the person and handled as text, so a number such as 00815
    // keeps its leading zeros.
    w.key.text = true;
    w.editKind = 2;
    w.searchKey = QStringLiteral("Artikelstamm");
    w.tabControl = kTabs;
    w.lockBox = QStringLiteral("chkSperreJN");
    w.lockDate = QStringLiteral("txtArtikel(4)");
    // A failed save, a row changed or deleted meanwhile and a number that exists already: the
    // log-book row of the routine that saves the tab in front, with the article number, and the
    // log writer's detailed box; a message only when the row could not be written.
    w.speichern.eintrag = QStringLiteral("Fehler beim Speichern der Artikeldaten:");
    w.speichern.details = true;
    w.speichern.funktion = QStringLiteral("ArtikelDatenAnlegenBearbeiten");
    w.logJoin = QStringLiteral(" im Formular: ");
    w.logEntryWithKey = true;
    w.speichern.integritaet = services::frame::Integritaet::AlsFehler;
    w.speichern.meldungMitLog = services::frame::Fehlerprofil::kKeine;
    w.displayLogEntry = QStringLiteral("Fehler beim Anzeigen des Daten:");
    using R = M::Register::Tab;
    // Tabs that store rows of their own get their own routine name and log text. The first tab,
    // the price list and the remarks have no entry here.
    w.tabLogs = {
        { R::Sprache, QStringLiteral("ArtikelSprache"), QStringLiteral("Fehler beim Speichern des ArtikelSprache:") },
        { R::Einkauf, QStringLiteral("ArtikelEinkauf"), QStringLiteral("Fehler beim Speichern des ArtikelEinkauf:") },
        { R::Verkauf, QStringLiteral("ArtikelVerkauf"), QStringLiteral("Fehler beim Speichern des ArtikelVerkauf:") },
        { R::Lager, QStringLiteral("ArtikelLager"), QStringLiteral("Fehler beim Speichern des ArtikelLager:") },
        { R::Packmittel, QStringLiteral("ArtikelstammPackmittel"),
            QStringLiteral("Fehler beim Speichern der ArtikelPackmittel:") },
        { R::Sicherheit, QStringLiteral("ArtikelSicherheit"), QStringLiteral("Fehler beim Speichern der ArtikelSicherheit:") },
    };
    w.captionsInCreate = false;
    // A documentation that could not be written is told with the warning icon, in both modes.
    w.documentationFailureWarning = true;

    // A binding names the control, the column, how the value is stored and what an empty box
    // writes: an empty txtArtikel(6) stores 0 in Nennfuellmenge, an empty txtArtikel(3) an empty
    // text in Matchcode. Where the last argument is missing, as for ArtikelgruppeID, the default
    // of field::binding applies.
    w.fields = {
        field::binding("txtArtikel(13)", "ArtikelNr2", Storage::Text, Empty::EmptyText),
        field::binding("txtArtikel(1)", "ArtikelbezKurz", Storage::Text, Empty::EmptyText),
        field::binding("txtArtikel(2)", "ArtikelbezLang", Storage::Text, Empty::EmptyText),
        field::binding("cmbArtikelgruppe", "ArtikelgruppeID", Storage::Lookup),
        field::binding("txtArtikel(3)", "Matchcode", Storage::Text, Empty::EmptyText),
        field::binding("txtArtikel(5)", "EANCode", Storage::PlainText),
        field::binding("txtArtikel(6)", "Nennfuellmenge", Storage::Number, Empty::Zero).numberChecked(),
        field::binding("cmbNenneinheit", "NenneinheitID", Storage::Lookup, Empty::Zero),
        field::binding("txtArtikel(7)", "ZolltarifNr", Storage::PlainText, Empty::EmptyText),
        field::binding("cmbMengeneinheit", "MengeneinheitID", Storage::Lookup),
        field::binding("cmbUSTSchluessel", "USTID", Storage::Lookup),
        field::binding("txtArtikel(8)", "Standardpreis", Storage::Number, Empty::Zero).numberChecked(),
        field::binding("cmbWahrung", "WaehrungsID", Storage::Lookup),
        field::binding("txtArtikel(9)", "Dichte", Storage::Number, Empty::Zero).numberChecked(),
        field::binding("cmbPreiseinheit", "PreiseinheitID", Storage::Lookup),
        field::binding("txtArtikel(10)", "Verfallzeit", Storage::Integer, Empty::Zero).numberChecked(),
        field::binding("txtArtikel(11)", "Quarantaenezeit", Storage::Integer, Empty::Zero).numberChecked(),
        field::binding("txtArtikel(12)", "Gewicht", Storage::Number, Empty::Zero).numberChecked(),
    };
    // Binds the check boxes that come before Chargenfuehrung in K::Box as flag columns of the main
    // row. Chargenfuehrung and whatever follows it are left out, so the order of the enumerators
    // decides what is stored here: one inserted in front of it becomes a column of the main row.
    for (int b = 0; b < K::Chargenfuehrung; ++b) {
        const K::Box box = K::Box(b);
        w.fields.append(field::binding(K::steuerelement(box), K::spalte(box), Storage::Flag));
    }
    w.fields.append(field::binding("txtBemerkungen", "Bemerkungen", Storage::Text, Empty::EmptyText));
    // M::Hauptfelder decides which boxes are mandatory. The loop has to follow the last append,
    // because a binding added later would stay optional.
    for (FieldBinding& f : w.fields) {
        if (M::Hauptfelder().contains(f.control))
            f.mandatory = true;
    }
    w.satellites = M::Satelliten();

    const auto spalte = [](const char* header, int twips, const char* column) {
        return ChildList::Column { QString::fromUtf8(header), twips, QString::fromLatin1(column) };
    };
    // A column with a formatted number. The inner lambda copies name, since it is called for rows
    // long after this function's locals are gone.
    const auto zahl = [](const char* header, const char* column) {
        const QString name = QString::fromLatin1(column);
        return ChildList::Column { QString::fromUtf8(header), 1200, name,
            [name](const db::Row& r) { return M::Zahltext(r.value(name)); } };
    };
    // A flag column that shows X for true and nothing for false; it copies name for the same
    // reason.
    const auto kreuz = [](const char* header, const char* column) {
        const QString name = QString::fromLatin1(column);
        return ChildList::Column { QString::fromUtf8(header), 700, name,
            [name](const db::Row& r) { return r.boolean(name) ? QStringLiteral("X") : QString(); } };
    };
    // Pairs a procedure parameter with a column name. Both lists use the same pairs, so both are
    // limited to one client and one article.
    const QList<std::pair<QString, QString>> artikel { { QStringLiteral("@Mandant"), QStringLiteral("Mandant") },
        { QStringLiteral("@ArtikelNr"), QStringLiteral("ArtikelNr") } };
    ChildList sprachen;
    sprachen.listView = QStringLiteral("lvView");
    sprachen.procedure = QStringLiteral("zrp_Artikelsprache");
    sprachen.parameters = artikel;
    sprachen.columns = { spalte("SpracheID", 900, "SpracheID"), spalte("Sprache", 1500, "Sprache"),
        spalte("Fremdsprache (kurz)", 2500, "FremdBezKurz"), spalte("Fremdsprache (lang)", 3500, "FremdBezLang") };
    // SpracheLoeschen gets this column's value back from the list as the key of the row to delete,
    // so it must stay the language's ID. The price list has no key column, as nothing is deleted
    // from it.
    sprachen.keyColumn = QStringLiteral("SpracheID");
    ChildList preise;
    preise.listView = QStringLiteral("lvPreise");
    preise.procedure = QStringLiteral("zrp_ArtikelstammPreislisten");
    preise.parameters = artikel;
    preise.columns = { spalte("P-Nr:", 900, "PreislisteID"), zahl("Ab Menge", "AbMenge"), zahl("Bis Menge", "BisMenge"),
        zahl("Preis", "Preis"), zahl("Rabatt", "Rabatt"), kreuz("NR", "NaturalJN"), kreuz("Gesperrt", "SperreJN") };
    w.childLists = { sprachen, preise };
    w.listsStoredOnClose = { QStringLiteral("lvView"), QStringLiteral("lvPreise") };
    return w;
}

// The build order matters: the header and the tab control, then the settings, the pages, the
// footer, and last the rules, which look up their controls by name.
frmArtikelstamm::frmArtikelstamm(const WindowContext& context)
    : MaintenanceWindow(kFenster, context.session, context.dialogs, context.search, context.dokumentation, context.parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblMandanten")));
    kopf->addWidget(ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbMandanten")), 1);
    kopf->addStretch(2);
    layout->addLayout(kopf);
    layout->addWidget(ui::makeControl<ui::TabControl>(this, kTabs), 1);
    ui::setCaption(c(QStringLiteral("lblMandanten")), QStringLiteral("Mandant:"));
    setWindowTitle(QStringLiteral("Artikelstamm"));

    // The function box acts on the tab in front: "1" saves its row (the main row on the first and
    // the last tab), "2" in edit mode deletes it; the price list is only read.
    WindowSettings w = Einstellungen();
    const auto nichts = [] {};
    using R = M::Register::Tab;
    // Kind 1 is create mode, kind 2 edit mode. An entry with a tab number stands beside the
    // general one with the same id for a tab that needs something else: the language tab has its
    // own save, and on the price list id 1 does nothing.
    for (int kind : { 1, 2 }) {
        w.functions.append(entry(kind, "1", Action::SaveTab));
        w.functions.append(entry(kind, "1", Action::Custom, R::Sprache, [this] { SpracheSpeichern(); }));
        w.functions.append(entry(kind, "1", Action::Custom, R::Preise, nichts));
        w.functions.append(entry(kind, "100", Action::Custom, -1, [this] { EtikettDrucken(); }));
    }
    // The ids shift between the modes: 2 marks the mandatory boxes in create mode but deletes in
    // edit mode, where marking is 3 and documentation 4. Deleting does nothing on the remarks tab,
    // because Bemerkungen is a column of the main row and not a row of its own.
    w.functions += { entry(1, "2", Action::MarkMandatory), entry(1, "3", Action::Documentation), entry(2, "2", Action::Delete),
        entry(2, "2", Action::Custom, R::Artikelstammdaten, [this] { HauptzeileLoeschen(); }),
        entry(2, "2", Action::Custom, R::Sprache, [this] { SpracheLoeschen(); }),
        entry(2, "2", Action::Custom, R::Preise, nichts), entry(2, "2", Action::Custom, R::Bemerkungen, nichts),
        entry(2, "3", Action::MarkMandatory), entry(2, "4", Action::Documentation),
        entry(2, "5", Action::Custom, -1, [this] { ArtikelSuchen(); }) };
    setSettings(w);
    // The order of these calls gives the tab numbers, from 0 for tabArtikelstammdaten to 8 for
    // tabBemerkungen. KomboboxenFuellen and TabsLeeren use such numbers directly, so a page
    // inserted in between shifts what they show and clear.
    addTabPage(new tabArtikelstammdaten);
    addTabPage(new tabSprache);
    addTabPage(new tabEinkauf);
    addTabPage(new tabVerkauf);
    addTabPage(new tabLager);
    addTabPage(new tabPackmittel);
    addTabPage(new tabSicherheit);
    addTabPage(new tabPreise);
    addTabPage(new tabBemerkungen);
    // The parts below the tabs are made after the tabs' fields, so that Tab leads through the
    // shown tab's fields before the audit boxes and the function box.
    layout->addWidget(FusszeileErstellen(this));
    // Has to follow the pages: a control that is not found at this point is either left
    // unconnected or, like the tab control, used without a check.
    verbindeRegeln();
    resize(1000, 700);
}

frmArtikelstamm::~frmArtikelstamm() = default;

void frmArtikelstamm::ArtikelSuchen()
{
    // The search leaves the chosen key as the first entry of varSuchergebnis. An empty entry or an
    // empty list counts as nothing chosen, and the window stays as it is.
    Suchen();
    const QString gesucht
        = session().varSuchergebnis.isEmpty() ? QString() : session().varSuchergebnis.first().toString().trimmed();
    if (gesucht.isEmpty())
        return;
    // When the current row carries the number searched for, the search has already moved there.
    // Both sides are trimmed, so padding in the column does not count as a difference.
    const db::TableCursor* zeilen = cursor();
    if (zeilen && zeilen->hasCurrent() && db::values::text(zeilen->value(QStringLiteral("ArtikelNr"))).trimmed() == gesucht)
        return;
    // An article found by the search but deleted meanwhile: showing it fails, with the display's
    // log-book row (the article shown stays, and with it the row a save changes).
    const WindowSettings& w = settings();
    Session& s = session();
    // The error is built for its number and text and is not thrown, so the window carries on after
    // the log row is written.
    const db::DbError fehler(
        db::ErrorCategory::NoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
        w.displayLogFunction + w.logJoin + systemName(),
        w.displayLogEntry + control<ui::TextBox>(QStringLiteral("txtArtikel(0)"))->text(), fehler.oldNumber(),
        fehler.description(), s.strAnwender, true, 0);
}

QWidget* frmArtikelstamm::feld(const char* name, int index) const
{
    // Looks a control up by name and keeps the result, because the display rules ask for the same
    // boxes for each article shown. When indexVersion() has changed, the kept pointers are dropped
    // before one of them is used.
    const quint64 stand = indexVersion();
    if (stand != m_felderStand) {
        m_felder.clear();
        m_felderStand = stand;
    }
    const auto key = std::make_pair(name, index);
    if (const auto it = m_felder.find(key); it != m_felder.end())
        return it->second;
    const QString text = QString::fromLatin1(name);
    // A negative index means a plain name; otherwise the name is built with the index, so
    // "txtKonto" with 2 looks for txtKonto(2).
    QWidget* w = control(index < 0 ? text : ui::controlName(text, index));
    // A control that was not found is kept as null too, so the search for it is not repeated until
    // the index version changes.
    m_felder.emplace(key, w);
    return w;
}

QList<QWidget*> frmArtikelstamm::controls(std::initializer_list<const char*> names) const
{
    // Names without a control are left out. The result can be shorter than the names, so it must
    // not be indexed in step with them.
    QList<QWidget*> list;
    for (const char* name : names)
        if (QWidget* w = feld(name))
            list.append(w);
    return list;
}

QList<QWidget*> frmArtikelstamm::controls(const QStringList& names) const
{
    QList<QWidget*> list;
    for (const QString& name : names)
        if (QWidget* w = c(name))
            list.append(w);
    return list;
}

QString frmArtikelstamm::mandantText() const
{
    // The client as text for the list procedures: the one chosen in the box or, while the box has
    // no value, the session's.
    auto* m = control<ui::LookupCombo>(QStringLiteral("cmbMandanten"));
    return m && m->hasValue() ? m->value() : QString::number(session().lngMandant);
}

void frmArtikelstamm::fuellen(const QString& key, const QString& procedure, bool sperre)
{
    // The lookup key knows which combo it fills, and that combo is emptied first so that old
    // entries do not stay beside the new ones. With an unknown key nothing is emptied, and the
    // filler is called all the same.
    const services::lookup::LookupKey* k = services::lookup::find(db(), services::lookup::Filler::Main, key);
    if (k) {
        if (auto* target = control<ui::LookupCombo>(k->target))
            target->clear();
    }
    services::modComboboxen::ComboboxFuellen(session(), db(), dialogs(), *this, key, procedure, mandantText(), sperre);
}

// Refills a list without asking whether it is needed, unlike abhaengigFuellen, which serves the
// display of rows.
void frmArtikelstamm::neuFuellen(const QString& key, const QString& procedure, const QString& mandant, bool sperre)
{
    // A choice of the person refills whatever it was filled for (and the lists below it).
    m_gefuelltFuer.clear();
    services::modComboboxen::ComboboxNeuFuellen(session(), db(), dialogs(), *this, key, procedure, mandant, sperre);
}

void frmArtikelstamm::abhaengigFuellen(
    const QString& key, const QString& procedure, const QString& mandant, bool sperre, const QList<const char*>& eltern)
{
    // Builds a record of what the list is filled for: client 1, cmbWarenklasse 5 and
    // cmbWarenhauptgruppe 7 give "1|5|7". A parent without a value adds an empty part, "1|5|", so
    // that counts as a state of its own and differs from the one before.
    QString werte = mandant;
    for (const char* name : eltern) {
        auto* parent = control<ui::LookupCombo>(QString::fromLatin1(name));
        werte += u'|' + (parent && parent->hasValue() ? parent->value() : QString());
    }
    // Same client and same parents as at the last filling: the entries still fit, and moving
    // between articles of one group costs no further reading of the list.
    const auto it = m_gefuelltFuer.constFind(key);
    if (it != m_gefuelltFuer.constEnd() && *it == werte)
        return;
    services::modComboboxen::ComboboxNeuFuellen(session(), db(), dialogs(), *this, key, procedure, mandant, sperre);
    // Refilling a list empties the lists below it: they are filled again when next asked.
    const QStringList unten = key == u"Warenhauptgruppe" ? QStringList { QStringLiteral("Warenuntergruppe") }
        : key == u"Lagerhauptgruppe"                     ? QStringList { QStringLiteral("Lageruntergruppe") }
        : key == u"LagerArtikelstamm"                    ? QStringList { QStringLiteral("Lagerbereiche") }
                                                         : QStringList {};
    // The records of the lists below go too. Otherwise an article whose parents match the old
    // record would find the emptied list and skip its filling.
    for (const QString& k : unten)
        m_gefuelltFuer.remove(k);
    // Recorded after the filling, so that a filling that throws is tried again the next time.
    m_gefuelltFuer.insert(key, werte);
}

// --- opening -----------------------------------------------------------------------------------

void frmArtikelstamm::KomboboxenFuellen(bool bolAnlegen)
{
    // The lists are filled from scratch here, so what was recorded for the earlier entries no
    // longer holds.
    m_gefuelltFuer.clear();
    Session& s = session();
    auto* mandanten = control<ui::LookupCombo>(QStringLiteral("cmbMandanten"));
    mandanten->clear();
    services::modComboboxen::ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("Mandanten"),
        QStringLiteral("zrp_Mandanten"), QString::number(s.lngMandant), false);
    // Must come before the other lists, because mandantText() reads this combo for their client
    // parameter.
    mandanten->setValue(s.lngMandant);

    const std::pair<const char*, const char*> listen[] = { { "Mengeneinheit", "zrp_Mengeneinheit" },
        { "Nenneinheit", "zrp_Nenneinheit" }, { "Preiseinheit", "zrp_Preiseinheit" }, { "USTSchluessel", "zrp_USTSchluessel" },
        { "Artikelgruppe", "zrp_Artikelgruppe" }, { "Währung", "zrp_Waehrung" }, { "Artikelsprache", "zrp_Sprache" },
        { "Einkaufskonto", "zrp_Einkaufskonto" }, { "Kostentraeger", "zrp_Kostentraeger" },
        { "Kostenstelle", "zrp_Kostenstelle" }, { "Erloeskonto", "zrp_Erloeskonto" },
        { "NaturalrabattArtikel", "zrp_NaturalrabattArtikel" }, { "Gebinde", "zrp_Gebinde" },
        { "Verkaufsgruppe", "zrp_Verkaufsgruppe" }, { "Chargenschluessel", "zrp_Chargenschluessel" },
        { "Disposchluessel", "zrp_Disposchluessel" }, { "Lagerklasse", "zrp_Lagerklasse" },
        { "Warenklasse", "zrp_Warenklasse" } };
    // The keys are read as UTF-8 because of "Währung"; the procedure names are plain ASCII, for
    // which Latin-1 is enough.
    for (const auto& [key, procedure] : listen)
        fuellen(QString::fromUtf8(key), QString::fromLatin1(procedure), bolAnlegen);
    // This combo is filled through another service that takes the control's name instead of a
    // lookup key, so it is emptied here by hand. LesenVersuchen gets the routine name and the text
    // that go with a failed read.
    control<ui::LookupCombo>(QStringLiteral("cmbWELager"))->clear();
    LesenVersuchen(QStringLiteral("KomboboxenFuellen"), QStringLiteral("Fehler beim Füllen der Kombobox"), [&] {
        services::modComboFoxen2::ComboboxFuellen(s, db(), *this, QStringLiteral("cmbWELager"),
            QStringLiteral("zrp_LagerArtikelstamm"), mandantText(), false, QStringLiteral("Verkauf"), s.strSprache);
    });
    const std::pair<const char*, const char*> weitere[] = { { "Packmittel", "zrp_Packmittel" },
        { "Verpackungsart", "zrp_Verpackungsart" }, { "GGVS", "zrp_GGVS" }, { "Sondervorschrift", "zrp_Sondervorschrift" },
        { "Gefahrstoffkennzeichen", "zrp_Gefahrstoffkennzeichen" }, { "Gefahrgutkennzeichen", "zrp_Gefahrgutkennzeichen" } };
    for (const auto& [key, procedure] : weitere)
        fuellen(QString::fromLatin1(key), QString::fromLatin1(procedure), bolAnlegen);
    // These two lists pass false in both modes, where the lists above pass the mode.
    fuellen(QStringLiteral("Standorte"), QStringLiteral("zrp_Standorte"), false);
    fuellen(QStringLiteral("Lieferanten"), QStringLiteral("zrp_Lieferanten"), false);

    // Four of the check boxes cannot be changed by the person in this window, while the two below
    // are opened explicitly.
    services::modPflichtfelder::FelderSperren(
        true, controls({ "chkRezepturJN", "chkFERezpturJN", "chkQSJN", "chkProduktionJN" }));
    services::modPflichtfelder::FelderSperren(false, controls({ "chkStuecklisteJN", "chkRohstoffJN" }));
    // Starts with the main data, the languages and the remarks. The other tabs come in later
    // through TabsNachKennzeichen, once the check boxes hold the values of an article.
    auto* tabs = control<ui::TabControl>(kTabs);
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabShown(i, i == 0 || i == 1 || i == 8);
}

void frmArtikelstamm::NachTabelleOeffnen(bool /*bolAnlegen*/)
{
    // The client company is the session's in both modes and cannot be changed here.
    auto* mandanten = control<ui::LookupCombo>(QStringLiteral("cmbMandanten"));
    mandanten->setValue(session().lngMandant);
    services::modPflichtfelder::FelderSperren(true, { mandanten });
    // With no row on display, as in create mode or with an empty table, NachAnzeigen may not have
    // run, so the tabs are emptied and shown or hidden from here.
    if (!zeigtDatensatz()) {
        TabsLeeren();
        TabsNachKennzeichen();
    }
}

void frmArtikelstamm::NachOeffnen(bool bolAnlegen)
{
    // Adds the label printing to the function box. The part before the tab character is the id and
    // must match the "100" bound in the constructor.
    if (auto* box = control<ui::LookupCombo>(QStringLiteral("cmbFunktion")))
        box->addItem(QStringLiteral("100\tEtikett"));
    for (const char* list : { "lvView", "lvPreise" }) {
        if (auto* view = control<ui::ListView>(QString::fromLatin1(list))) {
            services::modListviewColor::ListviewFaerben(*view);
            view->setSortOnHeaderClick(true);
        }
    }
    // The client box is locked: the typing starts in the first box that takes it.
    ErstesFeldFokussieren();
    // What follows presets a new article; in edit mode the boxes hold the values of the row and
    // must not be overwritten.
    if (!bolAnlegen)
        return;
    // Presets the first entry where the list has one; an empty list leaves its box without a
    // value.
    for (const char* name : { "cmbKostenstelle", "cmbKostentraeger", "cmbErloeskonto", "cmbEinkaufskonto", "cmbStandorte" }) {
        auto* box = control<ui::LookupCombo>(QString::fromLatin1(name));
        if (box && box->rowCount() > 0)
            box->setListIndex(0);
    }
    // Site, warehouse and storage area are preset in this order, because each choice fills the
    // list below it. Setting an index is not relied on to run the rule, so the rule is called
    // here.
    Standortregel();
    if (auto* lager = control<ui::LookupCombo>(QStringLiteral("cmbLager")); lager && lager->rowCount() > 0) {
        lager->setListIndex(0);
        Lagerregel();
        if (auto* bereich = control<ui::LookupCombo>(QStringLiteral("cmbLagerbereiche")); bereich && bereich->rowCount() > 0)
            bereich->setListIndex(0);
    }
    // Fills the account boxes for the purchase account preset above.
    Kontoregel();
    if (auto* we = control<ui::LookupCombo>(QStringLiteral("cmbWELager")); we && we->rowCount() > 0)
        we->setListIndex(0);
    control<ui::TextBox>(QStringLiteral("txtAnkommendeWare(0)"))->setText(QStringLiteral("0"));
    control<ui::TextBox>(QStringLiteral("txtAnkommendeWare(1)"))->setText(QStringLiteral("0"));
    // Comes last, because the boxes to mark depend on check boxes and combos that the presets
    // above may have changed.
    services::modPflichtfelder::PflichtfelderMarkieren(true, Pflichtfelder());
}

// --- rules -------------------------------------------------------------------------------------

void frmArtikelstamm::verbindeRegeln()
{
    // The headings of hidden tabs are not kept up to date, so the one coming to the front gets its
    // text at this moment.
    connect(control<ui::TabControl>(kTabs), &QTabWidget::currentChanged, this, [this] { UeberschriftZeigen(); });
    // Connects a rule to a box's click and passes over names that have no control. These are the
    // person's choices; values shown from a row take the path through m_nachAnzeige below.
    const auto klick = [this](const char* name, auto&& f) {
        if (auto* box = control<ui::TextBase>(QString::fromLatin1(name)))
            connect(box, &ui::TextBase::clicked, this, f);
    };
    // The boxes before Chargenfuehrung influence each other and the tabs. Chargenfuehrung is left
    // out and connected below to the simpler rule of its key combo.
    for (int b = 0; b < K::Chargenfuehrung; ++b) {
        const K::Box box = K::Box(b);
        if (auto* check = control<ui::CheckBox>(K::steuerelement(box)))
            connect(check, &QCheckBox::clicked, this, [this, box] { KennzeichenGeklickt(box); });
    }
    if (auto* charge = control<ui::CheckBox>(QStringLiteral("chkChargenfuehrung")))
        connect(charge, &QCheckBox::clicked, this, [this] { Schluesselregel("chkChargenfuehrung", "cmbChargenschluessel"); });
    if (auto* dispo = control<ui::CheckBox>(QStringLiteral("chkDispoJN")))
        connect(dispo, &QCheckBox::clicked, this, [this] { Schluesselregel("chkDispoJN", "cmbDisposchluessel"); });
    if (auto* natural = control<ui::CheckBox>(QStringLiteral("chkNaturalrabattJN")))
        connect(natural, &QCheckBox::clicked, this, [this](bool on) { Naturalregel(on); });

    klick("cmbEinkaufskonto", [this] { Kontoregel(); });
    klick("cmbWarenklasse", [this] {
        neuFuellen(QStringLiteral("Warenhauptgruppe"), QStringLiteral("zrp_Warenhauptgruppen"), mandantText(), bolAnlegen());
    });
    klick("cmbWarenhauptgruppe", [this] {
        neuFuellen(QStringLiteral("Warenuntergruppe"), QStringLiteral("zrp_Warenuntergruppen"), mandantText(), bolAnlegen());
    });
    klick("cmbLagerklasse", [this] {
        neuFuellen(QStringLiteral("Lagerhauptgruppe"), QStringLiteral("zrp_Lagerhauptgruppen"), mandantText(), bolAnlegen());
    });
    klick("cmbLagerHauptgruppe", [this] {
        neuFuellen(QStringLiteral("Lageruntergruppe"), QStringLiteral("zrp_Lageruntergruppen"), mandantText(), bolAnlegen());
    });
    klick("cmbStandorte", [this] { Standortregel(); });
    klick("cmbLager", [this] { Lagerregel(); });
    klick("cmbNaturalarabattArtikel", [this] { NaturalArtikelGewaehlt(); });
    klick("cmbVerpackungsartID", [this] { Verpackungsregel(); });
    klick("cmbPackmittelID", [this] { Packmittelregel(); });
    klick("cmbGGVSID", [this] { KlassifizierungGewaehlt(); });
    klick("cmbSondervorschriftID", [this] { SondervorschriftGewaehlt(); });
    klick("cmbGefahrstoffkennzeichenID", [this] { KennzeichenBild(true); });
    klick("cmbGefahrgutkennzeichenID", [this] { KennzeichenBild(false); });
    // Someone can also empty this box without choosing an entry. The rule then runs on leaving it,
    // so that the figures of the former packing means do not stay.
    if (auto* packmittel = control<ui::LookupCombo>(QStringLiteral("cmbPackmittelID"))) {
        connect(packmittel, &ui::TextBase::focusOut, this, [this, packmittel] {
            if (!packmittel->hasValue())
                Packmittelregel();
        });
    }

    // The bar code label follows the EAN box with every change of its text, typed or shown from a
    // row.
    if (auto* ean = control<ui::TextBox>(QStringLiteral("txtArtikel(5)"))) {
        connect(ean, &ui::TextBase::textChanged, this, [this](const QString& text) {
            if (auto* label = control<QLabel>(QStringLiteral("Label1")))
                label->setText(text);
        });
    }
    // The index is captured with the connection, so that the calculation knows which of the six
    // weights was changed and leaves that one to the person.
    for (int i = 0; i < 6; ++i) {
        if (auto* box = control<ui::TextBox>(ui::controlName(QStringLiteral("txtStapelgewicht"), i)))
            connect(box, &ui::TextBase::textChanged, this, [this, i] { StapelfeldGeaendert(i); });
    }

    // The rules that follow a value shown from the rows, in the order the fields are shown: a
    // dependent list holds the entries of its parent before its own value is set.
    const auto abhaengig = [this](const char* key, const char* procedure, QList<const char*> eltern) {
        // The lambda keeps the pointers and not copies of the texts, so key, procedure and the
        // names in eltern must be string literals.
        return [this, key, procedure, eltern] {
            abhaengigFuellen(QString::fromLatin1(key), QString::fromLatin1(procedure), mandantText(), bolAnlegen(), eltern);
        };
    };
    const auto gewaehlt = [this](const char* name) { return control<ui::LookupCombo>(QString::fromLatin1(name))->hasValue(); };
    // Wraps a rule so that an exception stays inside it. What the rule had done before the
    // exception stays as it is.
    const auto regelOhneFehler = [](std::function<void()> regel) {
        return [regel = std::move(regel)] {
            try {
                regel();
            } catch (const std::exception&) {
                // the rule ends here; showing the article goes on
            }
        };
    };
    // Its entries point into m_nachAnzeige, so they are dropped before that map is replaced.
    m_nachAnzeigeFeld.clear();
    m_nachAnzeige = {
        { QStringLiteral("cmbEinkaufskonto"), [this] { Kontoregel(); } },
        { QStringLiteral("cmbWarenklasse"), abhaengig("Warenhauptgruppe", "zrp_Warenhauptgruppen", { "cmbWarenklasse" }) },
        { QStringLiteral("cmbWarenhauptgruppe"),
            abhaengig("Warenuntergruppe", "zrp_Warenuntergruppen", { "cmbWarenklasse", "cmbWarenhauptgruppe" }) },
        { QStringLiteral("chkNaturalrabattJN"),
            [this] { Naturalregel(control<ui::CheckBox>(QStringLiteral("chkNaturalrabattJN"))->value() == 1); } },
        { QStringLiteral("cmbNaturalarabattArtikel"), [this] { NaturalArtikelGewaehlt(); } },
        { QStringLiteral("chkChargenfuehrung"), [this] { Schluesselregel("chkChargenfuehrung", "cmbChargenschluessel"); } },
        { QStringLiteral("cmbStandorte"),
            [this, gewaehlt] {
                // An article without a site leaves the warehouse list alone; filling it for an
                // empty parent would be of no use.
                if (gewaehlt("cmbStandorte"))
                    abhaengigFuellen(QStringLiteral("LagerArtikelstamm"), QStringLiteral("zrp_LagerArtikelstamm"),
                        QString::number(session().lngMandant), false, { "cmbStandorte" });
            } },
        { QStringLiteral("cmbLager"),
            [this, gewaehlt] {
                if (gewaehlt("cmbLager"))
                    abhaengigFuellen(QStringLiteral("Lagerbereiche"), QStringLiteral("zrp_Lagerbereiche"), mandantText(), false,
                        { "cmbStandorte", "cmbLager" });
            } },
        { QStringLiteral("chkDispoJN"), [this] { Schluesselregel("chkDispoJN", "cmbDisposchluessel"); } },
        { QStringLiteral("cmbLagerklasse"), abhaengig("Lagerhauptgruppe", "zrp_Lagerhauptgruppen", { "cmbLagerklasse" }) },
        { QStringLiteral("cmbLagerHauptgruppe"),
            abhaengig("Lageruntergruppe", "zrp_Lageruntergruppen", { "cmbLagerklasse", "cmbLagerHauptgruppe" }) },
        { QStringLiteral("cmbVerpackungsartID"), [this] { Verpackungsregel(); } },
        { QStringLiteral("cmbPackmittelID"), [this] { Packmittelregel(); } },
        { QStringLiteral("txtStapelgewicht(5)"), [this] { PackmittelWarnung(); } },
        // The stored provision stays as stored; the line is composed from what is shown. An error
        // inside the classification or a mark rule ends that rule and is otherwise ignored: the
        // article is shown all the same.
        { QStringLiteral("cmbGGVSID"), regelOhneFehler([this] { KlassifizierungAnzeigen(); }) },
        { QStringLiteral("cmbSondervorschriftID"), [this] { ProvisionAnzeigen(); } },
        { QStringLiteral("cmbGefahrstoffkennzeichenID"), regelOhneFehler([this] { KennzeichenBild(true); }) },
        { QStringLiteral("cmbGefahrgutkennzeichenID"), regelOhneFehler([this] { KennzeichenBild(false); }) },
        { QStringLiteral("txtGGVSSatzaufbau"), regelOhneFehler([this] { SatzErstellen(); }) },
    };
}

void frmArtikelstamm::FeldAngezeigt(const FieldBinding& field)
{
    // Called for fields as they are shown, so the rule found for a binding is kept under the
    // binding's address. An address can come to hold another binding when the settings are
    // replaced; the comparison of the name's data pointer and size detects that and has the rule
    // looked up again.
    auto found = m_nachAnzeigeFeld.constFind(&field);
    if (found == m_nachAnzeigeFeld.constEnd() || found->control.constData() != field.control.constData()
        || found->control.size() != field.control.size()) {
        // A field without a rule is kept with a null pointer, which also spares it the next lookup
        // by name.
        const auto it = m_nachAnzeige.constFind(field.control);
        found = m_nachAnzeigeFeld.insert(&field, { field.control, it != m_nachAnzeige.constEnd() ? &*it : nullptr });
    }
    if (const std::function<void()>* regel = found->regel)
        (*regel)();
}

K::Zustand frmArtikelstamm::Kennzeichen() const
{
    // The state starts as all false, so a check box that does not exist counts as not set.
    K::Zustand z {};
    for (int b = 0; b < K::AnzahlBoxen; ++b)
        if (auto* box = control<ui::CheckBox>(K::steuerelement(K::Box(b))))
            z[size_t(b)] = box->value() == 1;
    return z;
}

QList<int> frmArtikelstamm::SichtbareTabs() const
{
    return control<ui::TabControl>(kTabs)->shownTabs();
}

void frmArtikelstamm::TabsNachKennzeichen()
{
    // Hides and shows tabs by their number; SichtbareTabs of the rules module decides from the
    // check boxes alone, so this must run after the boxes have changed.
    auto* tabs = control<ui::TabControl>(kTabs);
    const QList<int> sichtbar = K::SichtbareTabs(Kennzeichen());
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabShown(i, sichtbar.contains(i));
}

void frmArtikelstamm::KennzeichenGeklickt(K::Box box)
{
    // Qt sends clicked after the box has switched, so vorher already holds the new state of the
    // box clicked. K::Klick gets that state as a separate argument too and returns what all the
    // boxes should show.
    const K::Zustand vorher = Kennzeichen();
    auto* geklickt = control<ui::CheckBox>(K::steuerelement(box));
    const K::Zustand nachher = K::Klick(vorher, box, geklickt && geklickt->value() == 1);
    // Writes the whole result back, since one click can change other boxes. The handlers listen to
    // clicked, which a value set by code does not send, so this does not start the rule again.
    for (int b = 0; b < K::AnzahlBoxen; ++b)
        if (auto* check = control<ui::CheckBox>(K::steuerelement(K::Box(b))))
            check->setValue(nachher[size_t(b)] ? 1 : 0);
    // A batch flag changed by code sends no click either, so its key combo is locked or opened
    // from here.
    if (vorher[K::Chargenfuehrung] != nachher[K::Chargenfuehrung])
        Schluesselregel("chkChargenfuehrung", "cmbChargenschluessel");
    TabsNachKennzeichen();
}

void frmArtikelstamm::Schluesselregel(const char* boxName, const char* comboName)
{
    auto* box = control<ui::CheckBox>(QString::fromLatin1(boxName));
    QWidget* combo = c(QString::fromLatin1(comboName));
    if (!box || !combo)
        return;
    // The key can be chosen while its check box is set. Otherwise the combo is locked and emptied,
    // so that no key is saved for a switched-off option.
    const bool an = box->value() == 1;
    services::modPflichtfelder::FelderSperren(!an, { combo });
    if (!an)
        services::modPflichtfelder::FelderLeeren({ combo });
}

void frmArtikelstamm::Naturalregel(bool an)
{
    // The five boxes of the discount in kind open and close together; switching the discount off
    // also empties them, so that no remnant is stored.
    const QList<QWidget*> felder
        = controls({ "cmbNaturalarabattArtikel", "txtNatural(0)", "txtNatural(1)", "txtNatural(2)", "txtNatural(3)" });
    services::modPflichtfelder::FelderSperren(!an, felder);
    if (!an)
        services::modPflichtfelder::FelderLeeren(felder);
}

void frmArtikelstamm::NaturalArtikelGewaehlt()
{
    // The name is a copy of the chosen entry's cell. Without a choice the box is emptied, so it
    // cannot show the name of the article before.
    auto* combo = control<ui::LookupCombo>(QStringLiteral("cmbNaturalarabattArtikel"));
    anfangZeigen(control<ui::TextBox>(QStringLiteral("txtNatural(0)")),
        combo->hasValue() ? combo->currentCell(u"ArtikelbezLang") : QString());
}

void frmArtikelstamm::Kontoregel()
{
    // The order of the cells matches txtKonto(0) to txtKonto(3): description, then the accounts
    // for home, EC and foreign purchases. Without an account all four are emptied.
    auto* konto = feld<ui::LookupCombo>("cmbEinkaufskonto");
    const char16_t* const zellen[] = { u"Beschreibung", u"KontoInland", u"KontoEG", u"KontoAusland" };
    for (int i = 0; i < 4; ++i)
        anfangZeigen(feld<ui::TextBox>("txtKonto", i), konto->hasValue() ? konto->currentCell(zellen[i]) : QString());
}

void frmArtikelstamm::Standortregel()
{
    // Without a site the warehouse list and the storage areas keep what they hold.
    auto* standort = control<ui::LookupCombo>(QStringLiteral("cmbStandorte"));
    if (!standort->hasValue())
        return;
    neuFuellen(QStringLiteral("LagerArtikelstamm"), QStringLiteral("zrp_LagerArtikelstamm"),
        QString::number(session().lngMandant), false);
    // The storage areas belong to a warehouse of the former site. They are emptied here and filled
    // again by Lagerregel once a warehouse is chosen.
    control<ui::LookupCombo>(QStringLiteral("cmbLagerbereiche"))->clear();
    m_gefuelltFuer.remove(QStringLiteral("Lagerbereiche"));
}

void frmArtikelstamm::Lagerregel()
{
    // Without a warehouse the list of storage areas stays as it is; there is nothing to fill it
    // for.
    auto* lager = control<ui::LookupCombo>(QStringLiteral("cmbLager"));
    if (!lager->hasValue())
        return;
    neuFuellen(QStringLiteral("Lagerbereiche"), QStringLiteral("zrp_Lagerbereiche"), mandantText(), false);
}

void frmArtikelstamm::Verpackungsregel()
{
    // Box i takes cell kPackzellen[i], so txtVerpackung(5) holds the empty weight and
    // txtVerpackung(6) the maximum stacking weight. StapelfeldGeaendert and PackmittelWarnung read
    // them by these numbers.
    auto* art = feld<ui::LookupCombo>("cmbVerpackungsartID");
    for (int i = 0; i < 7; ++i)
        anfangZeigen(feld<ui::TextBox>("txtVerpackung", i), art->hasValue() ? art->currentCell(kPackzellen[i]) : QString());
    // Weights 0, 2 and 3 need a packing kind. Without one they are locked and emptied.
    const QList<QWidget*> felder = controls({ "txtStapelgewicht(0)", "txtStapelgewicht(2)", "txtStapelgewicht(3)" });
    services::modPflichtfelder::FelderSperren(!art->hasValue(), felder);
    if (!art->hasValue())
        services::modPflichtfelder::FelderLeeren(felder);
}

void frmArtikelstamm::Packmittelregel()
{
    auto* mittel = feld<ui::LookupCombo>("cmbPackmittelID");
    for (int i = 0; i < 7; ++i)
        anfangZeigen(feld<ui::TextBox>("txtPackmittel", i), mittel->hasValue() ? mittel->currentCell(kPackzellen[i]) : QString());
    // Weights 4 and 5 belong to the packing means in the same way, so each of the two combos opens
    // and closes its own group and leaves the other alone.
    const QList<QWidget*> felder = controls({ "txtStapelgewicht(4)", "txtStapelgewicht(5)" });
    services::modPflichtfelder::FelderSperren(!mittel->hasValue(), felder);
    if (!mittel->hasValue())
        services::modPflichtfelder::FelderLeeren(felder);
}

void frmArtikelstamm::StapelfeldGeaendert(int feld)
{
    // a stored row shown is shown as stored
    if (m_gewichtAktiv || zeigtAn())
        return;
    // Each setText below sends textChanged, which is connected to this method. The flag ends those
    // inner calls at once, so that calculated values do not set off further calculations.
    m_gewichtAktiv = true;
    const auto text = [this](const QString& name, int i) { return control<ui::TextBox>(ui::controlName(name, i))->text(); };
    auto* geaendert = control<ui::TextBox>(ui::controlName(QStringLiteral("txtStapelgewicht"), feld));
    // Takes out what does not belong in a number and goes on only with a text that needs no
    // change.
    const QString bereinigt = G::Bereinigt(geaendert->text());
    if (bereinigt != geaendert->text()) {
        // A letter typed after the digits goes again; nothing else happens.
        geaendert->setText(bereinigt);
        if (auto* edit = geaendert->lineEdit())
            edit->setCursorPosition(int(bereinigt.size()));
        // The flag is dropped before the call, which would otherwise return at once. The call ends
        // as long as Bereinigt leaves its own result unchanged.
        m_gewichtAktiv = false;
        // The shortened text is a change of its own: the rules run on it.
        StapelfeldGeaendert(feld);
        return;
    }
    // Gathers the figures the calculation needs from the other tabs. Two readers are in use: Zahl
    // for what the person types, such as the article weight, and Zellenzahl for texts copied from
    // list cells.
    G::Operanden o;
    auto* einheit = control<ui::LookupCombo>(QStringLiteral("cmbMengeneinheit"));
    // The packing fields show the cells of the lists, in the database's spelling.
    o.faktorKG = einheit->hasValue() ? G::Zellenzahl(einheit->currentCell(u"UmrechnungsfaktorKG")) : Decimal();
    o.artikelgewicht = G::Zahl(text(QStringLiteral("txtArtikel"), 12));
    o.leergewichtVE = G::Zellenzahl(text(QStringLiteral("txtVerpackung"), 5));
    o.maxStapelVE = G::Zellenzahl(text(QStringLiteral("txtVerpackung"), 6));
    o.leergewichtPt = G::Zellenzahl(text(QStringLiteral("txtPackmittel"), 5));
    // Lets the calculation tell a missing packing means from one with an empty weight of zero.
    o.packmittelGewaehlt = control<ui::LookupCombo>(QStringLiteral("cmbPackmittelID"))->hasValue();
    std::array<QString, 6> felder;
    for (int i = 0; i < 6; ++i)
        felder[size_t(i)] = text(QStringLiteral("txtStapelgewicht"), i);
    // The calculation gets the texts of all six weights and the number of the changed one, and
    // returns six texts without touching a control.
    const G::Ergebnis e = G::FeldGeaendert(feld, felder, o);
    // Writes the boxes whose text differs, except the one being typed in: setting that one would
    // move the cursor under the person's hands.
    for (int i = 0; i < 6; ++i)
        if (i != feld && e.felder[size_t(i)] != felder[size_t(i)])
            control<ui::TextBox>(ui::controlName(QStringLiteral("txtStapelgewicht"), i))->setText(e.felder[size_t(i)]);
    // The warning is optional: when the calculation makes no statement about it, the label keeps
    // its present state.
    if (e.warnung)
        control<QLabel>(QStringLiteral("lblPackmittelinfo(0)"))->setVisible(*e.warnung);
    m_gewichtAktiv = false;
}

void frmArtikelstamm::KlassifizierungAnzeigen()
{
    auto* ggvs = control<ui::LookupCombo>(QStringLiteral("cmbGGVSID"));
    // Gives an empty text when no classification is chosen, so the boxes below are emptied rather
    // than left with the values of the article before.
    const auto zelle = [ggvs](QAnyStringView name) { return ggvs->hasValue() ? ggvs->currentCell(name) : QString(); };
    const char16_t* const zellen[] = { u"UnNr", u"Beschreibung", u"Gefahrgutklasse", u"Verpackungsgruppe" };
    for (int i = 0; i < 4; ++i)
        anfangZeigen(feld<ui::TextBox>("txtGGVS", i), zelle(zellen[i]));
    // Box 4 is left out of this method: it holds the number of the special provision and is
    // written by ProvisionAnzeigen.
    control<ui::TextBox>(QStringLiteral("txtGGVS(5)"))->setText(zelle(u"Verpackungsart"));
}

void frmArtikelstamm::ProvisionAnzeigen()
{
    // The number comes from the provision combo and not from the classification, because the
    // person may have chosen a different provision.
    auto* vorschrift = control<ui::LookupCombo>(QStringLiteral("cmbSondervorschriftID"));
    control<ui::TextBox>(QStringLiteral("txtGGVS(4)"))
        ->setText(vorschrift->hasValue() ? vorschrift->currentCell(u"VorschriftNr") : QString());
}

void frmArtikelstamm::SatzErstellen()
{
    // Composes the line from the boxes on display, so KlassifizierungAnzeigen and
    // ProvisionAnzeigen must have run before it. The result depends on the session's language and
    // replaces what the box held.
    modGefahrgutSatz::Teile t;
    const auto text = [this](int i) { return feld<ui::TextBox>("txtGGVS", i)->text(); };
    t.unNr = text(0);
    t.beschreibung = text(1);
    t.klasse = text(2);
    t.verpackungsgruppe = text(3);
    t.sondervorschriftGewaehlt = feld<ui::LookupCombo>("cmbSondervorschriftID")->hasValue();
    t.sondervorschriftNr = text(4);
    t.verpackungsart = text(5);
    feld<ui::TextBox>("txtGGVSSatzaufbau")
        ->setText(services::modSprache::FeldText(
            session(), modGefahrgutSatz::SatzaufbauErstellen(t, session().strSprache), QString(), QString()));
}

void frmArtikelstamm::KlassifizierungGewaehlt()
{
    KlassifizierungAnzeigen();
    // The classification presets its special provision; another one may be chosen after it.
    auto* ggvs = control<ui::LookupCombo>(QStringLiteral("cmbGGVSID"));
    // Has to come before the two calls below, which read the provision from this combo. Without a
    // classification the provision is emptied as well.
    control<ui::LookupCombo>(QStringLiteral("cmbSondervorschriftID"))
        ->setValue(ggvs->hasValue() ? QVariant(ggvs->currentCell(u"SondervorschriftID")) : QVariant());
    ProvisionAnzeigen();
    SatzErstellen();
}

void frmArtikelstamm::SondervorschriftGewaehlt()
{
    // The line follows the provision chosen, so that it says what is saved.
    ProvisionAnzeigen();
    // Uses box 4, which the call above has just written; in the other order the line would name
    // the former provision.
    SatzErstellen();
}

void frmArtikelstamm::KennzeichenBild(bool gefahrstoff)
{
    // One method serves both marks: the argument picks the combo, the picture label, the text box
    // and the cell that says whether the mark has a picture.
    auto* combo = control<ui::LookupCombo>(
        gefahrstoff ? QStringLiteral("cmbGefahrstoffkennzeichenID") : QStringLiteral("cmbGefahrgutkennzeichenID"));
    auto* bild = control<QLabel>(gefahrstoff ? QStringLiteral("imgGefahrKz") : QStringLiteral("imgGefahrZettel"));
    auto* text
        = control<ui::TextBox>(gefahrstoff ? QStringLiteral("txtGefahrgutKennzeichen") : QStringLiteral("txtGefahrgutzettel"));
    // Emptied first, so that an article without a mark, or with a picture that cannot be read,
    // does not keep the picture of the article before.
    bild->clear();
    if (combo->hasValue() && !combo->currentCell(gefahrstoff ? u"Gefahrstoff" : u"Gefahrgut").isEmpty()) {
        // The picture stored with the mark; a path in the mark is never opened.
        QPixmap pixmap;
        // The bytes come from the database by the mark's key. Empty data, or data that QPixmap
        // cannot decode, leaves the label without a picture and raises no error.
        const QByteArray daten = M::KennzeichenBild(session(), db(), gefahrstoff, combo->value());
        if (!daten.isEmpty() && pixmap.loadFromData(daten))
            bild->setPixmap(pixmap);
    }
    anfangZeigen(text, combo->hasValue() ? combo->currentCell(u"Beschreibung") : QString());
}

// --- showing -----------------------------------------------------------------------------------

void frmArtikelstamm::TabsLeeren()
{
    // Collects the controls once and keeps them for later calls. A control added to one of these
    // pages after the first call would not be emptied.
    if (m_tabFelder.isEmpty()) {
        const QList<TabPage*> pages = tabPages();
        // Pages 1 to 7 are covered; the first tab and the remarks show fields of the main row and
        // are not emptied here. The heading labels are left out because UeberschriftZeigen looks
        // after them.
        for (int i = 1; i <= 7 && i < pages.size(); ++i)
            for (QWidget* w : ui::allControls(pages.at(i)))
                if (!w->objectName().startsWith(QLatin1String("lblArtikelUberschrift")))
                    m_tabFelder.append(w);
    }
    services::modPflichtfelder::FelderLeeren(m_tabFelder);
    // Lists, pictures and the weight warning are handled one by one, with the call that suits each
    // of them.
    for (const char* list : { "lvView", "lvPreise" })
        control<ui::ListView>(QString::fromLatin1(list))->clearItems();
    for (const char* bild : { "imgGefahrKz", "imgGefahrZettel" })
        control<QLabel>(QString::fromLatin1(bild))->clear();
    control<QLabel>(QStringLiteral("lblPackmittelinfo(0)"))->hide();
}

void frmArtikelstamm::UeberschriftenSetzen()
{
    QString text;
    // Builds a heading such as "Artikel: 4711 Bezeichnung: Schraube" from the stored row, not from
    // the boxes, so that typing does not change it. Without a row the text stays empty and clears
    // the heading.
    if (zeigtDatensatz() && cursor() && cursor()->hasCurrent()) {
        const Session& s = session();
        text = QStringLiteral("Artikel: ") + services::modSprache::FeldText(s, cursor()->value(QStringLiteral("ArtikelNr")))
            + QStringLiteral(" Bezeichnung: ")
            + services::modSprache::FeldText(s, cursor()->value(QStringLiteral("ArtikelbezKurz")));
    }
    m_ueberschrift = text;
    UeberschriftZeigen();
}

void frmArtikelstamm::UeberschriftZeigen()
{
    // Each tab has its heading; those of the tabs behind are set when their tab comes to the
    // front (setting a label's text lays it out anew).
    const QWidget* vorn = control<ui::TabControl>(kTabs)->currentWidget();
    // A heading on a tab behind can still hold the previous article; that is not seen, because the
    // tab change calls this method again. With no tab in front all the headings found are set.
    for (int i = 0; i < 8; ++i)
        if (auto* label = feld<QLabel>("lblArtikelUberschrift", i); label && (!vorn || vorn->isAncestorOf(label)))
            label->setText(m_ueberschrift);
}

void frmArtikelstamm::NachAnzeigen()
{
    // Runs after the row's fields are shown, since the tabs follow from the check boxes as they
    // now stand.
    UeberschriftenSetzen();
    TabsNachKennzeichen();
}

QString frmArtikelstamm::GezeigterArtikel() const
{
    // Takes the number from the row and not from the key box, whose text may have been changed
    // since. An empty text means that no article is shown, and callers treat it as a reason to
    // stop.
    if (zeigtDatensatz() && cursor() && cursor()->hasCurrent())
        return db::values::text(cursor()->value(QStringLiteral("ArtikelNr")));
    return {};
}

void frmArtikelstamm::PackmittelWarnung()
{
    // The warning says what the figures shown say.
    const Decimal maximum = G::Zellenzahl(control<ui::TextBox>(QStringLiteral("txtVerpackung(6)"))->text());
    const QString palettengewicht = control<ui::TextBox>(QStringLiteral("txtStapelgewicht(5)"))->text();
    // The two limits differ at the boundary. With a maximum of 500, a weight of 500 in
    // txtStapelgewicht(1) gives no warning and 501 does, while txtStapelgewicht(5) warns from 500
    // on. The second needs a packing means and a weight that is not empty.
    const bool karton = G::Zahl(control<ui::TextBox>(QStringLiteral("txtStapelgewicht(1)"))->text()) > maximum;
    const bool palette = control<ui::LookupCombo>(QStringLiteral("cmbPackmittelID"))->hasValue()
        && !palettengewicht.trimmed().isEmpty() && G::Zahl(palettengewicht) >= maximum;
    const bool verpackung = control<ui::LookupCombo>(QStringLiteral("cmbVerpackungsartID"))->hasValue();
    // Without a packing kind there is no maximum to compare with, so the label is hidden whatever
    // the weights say.
    control<QLabel>(QStringLiteral("lblPackmittelinfo(0)"))->setVisible(verpackung && (karton || palette));
}

// --- function box ------------------------------------------------------------------------------

QList<QWidget*> frmArtikelstamm::Pflichtfelder() const
{
    // Marked by "mark": the boxes of the tab in front.
    return controls(M::Markierfelder(aktuellerTab(), Tabzustand()));
}

QList<QWidget*> frmArtikelstamm::PflichtfelderTab(int tab) const
{
    // Lists the boxes that must be filled before the given tab is saved. The tab is passed in, so
    // it need not be the one in front, whereas the marking above always takes the front tab.
    return controls(M::Pflichtfelder(tab, Tabzustand()));
}

QString frmArtikelstamm::DokumentationsText() const
{
    const int tab = aktuellerTab();
    // The main data tab gives an empty text; the other tabs give their caption, which tells which
    // part of the article was worked on.
    return tab == M::Register::Artikelstammdaten ? QString() : control<ui::TabControl>(kTabs)->tabCaption(tab);
}

M::Tabzustand frmArtikelstamm::Tabzustand() const
{
    // Collects the switches on which mandatory boxes depend, so that the rules module can decide
    // without access to the window. The controls are used without a null check, so the pages must
    // exist by then.
    const auto haken = [this](const char* name) { return control<ui::CheckBox>(QString::fromLatin1(name))->value() == 1; };
    const auto gewaehlt = [this](const char* name) { return control<ui::LookupCombo>(QString::fromLatin1(name))->hasValue(); };
    M::Tabzustand z;
    z.neu = bolAnlegen();
    z.natural = haken("chkNaturalrabattJN");
    z.charge = haken("chkChargenfuehrung");
    z.dispo = haken("chkDispoJN");
    z.packmittel = gewaehlt("cmbPackmittelID");
    z.verpackung = gewaehlt("cmbVerpackungsartID");
    return z;
}

void frmArtikelstamm::SpracheSpeichern()
{
    // The check returns true when the save must not go on, and then nothing is written.
    if (services::modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), PflichtfelderTab(M::Register::Sprache)))
        return;
    // The row belongs to the article typed in create mode, and to the article shown in edit mode.
    const QString nr
        = bolAnlegen() ? control<ui::TextBase>(QStringLiteral("txtArtikel(0)"))->text().trimmed() : GezeigterArtikel();
    auto* sprache = control<ui::LookupCombo>(QStringLiteral("cmbSprache"));
    // There are three ways out. An empty number or a false result means that the main row is
    // missing and leads to the message; an exception is reported for the language tab; otherwise
    // the save is confirmed below.
    try {
        // The empty number is tested first, so the database is not asked for an article without a
        // key.
        if (nr.isEmpty()
            || !M::SpracheHinzufuegen(session(), db(), nr, M::Schluessel(sprache->value()),
                control<ui::TextBase>(QStringLiteral("txtArtikelSpracheKurz"))->text(),
                control<ui::TextBase>(QStringLiteral("txtArtikelSpracheLang"))->text())) {
            // the article the row belongs to, named by the tab that stores it
            dialogs().message(services::modLogbuch::Meldung(session(), db(), kMeldungHauptsatzFehlt)
                    + QStringLiteral(" (Registerkarte \"%1\")")
                          .arg(control<ui::TabControl>(kTabs)->tabCaption(M::Register::Artikelstammdaten)),
                ui::Icon::Critical, ui::kTitle);
            return;
        }
    } catch (const std::exception& e) {
        TabFehlerMelden(M::Register::Sprache, e, true);
        return;
    }
    services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 0, ui::Icon::Information);
    // In create mode no stored article is shown whose list could be read again.
    if (!bolAnlegen())
        KinderlistenFuellen();
    StandMerken(tabPages().value(M::Register::Sprache));
}

void frmArtikelstamm::SpracheLoeschen()
{
    // Only the language row chosen in the list; without one there is nothing to delete.
    auto* list = control<ui::ListView>(QStringLiteral("lvView"));
    // A negative row means that nothing is selected. Together with an empty article number, as in
    // create mode, it ends the method without a message.
    const int row = list->selectedRow();
    const QString nr = GezeigterArtikel();
    if (row < 0 || nr.isEmpty())
        return;
    Session& s = session();
    // The list's key is the SpracheID column declared in Einstellungen; M::Schluessel turns its
    // text into the value used to look up the row.
    const QVariant sprache = M::Schluessel(list->key(row));
    // The row as it is now, handed to the deletion service (17, 2; 28; a row deleted meanwhile:
    // its log-book row, box and 5).
    const std::unique_ptr<db::TableCursor> zeile = M::SpracheZeile(s, db(), nr, sprache);
    // Remembered before the deletion, which can change the cursor. Afterwards it could no longer
    // be told whether the row was missing from the start.
    const bool vorhanden = zeile->hasCurrent();
    // After a deletion the whole article is shown anew. After a deletion that did not happen the
    // list is read again just when the row is gone; if the row is still there, the list and its
    // selection stay.
    if (services::modDatenFelder::DatensatzLoeschen(s, db(), dialogs(), *zeile)) {
        DatensatzAnzeigen();
        return;
    }
    // A row no longer there is no longer listed.
    if (!vorhanden || !zeile->hasCurrent())
        KinderlistenFuellen();
}

void frmArtikelstamm::HauptzeileLoeschen()
{
    // A deletion that was declined or failed leaves the window untouched.
    if (!Loeschen())
        return;
    // The tabs are emptied before their visibility is worked out, so that neither the heading nor
    // the set of tabs comes from the deleted article.
    TabsLeeren();
    UeberschriftenSetzen();
    TabsNachKennzeichen();
}

void frmArtikelstamm::EtikettDrucken()
{
    Session& s = session();
    // The number is taken from the key box, so the label can be asked for in both modes. An empty
    // or unsaved number is passed on as it stands.
    const QString nr = control<ui::TextBase>(QStringLiteral("txtArtikel(0)"))->text();
    const db::Params params { { QStringLiteral("Mandant"), mandantText().toLongLong() }, { QStringLiteral("ArtikelNr"), nr } };
    // The report commands run on their own connection (the shared one when none is set up).
    if (!m_berichte)
        m_berichte = s.strReportConnection.isEmpty() ? std::make_unique<printing::ReportCommands>(s.objConnection)
                                                     : std::make_unique<printing::ReportCommands>(s);
    // The command object is created at the first label and then kept by the window, so later
    // labels use the same one.
    const db::RowSet& rows = m_berichte->run(QStringLiteral("dbo_zrp_rpt_ArtikelEtikett"), params);
    // When a preview function is set it receives the rows and nothing is printed.
    if (etikettVorschau) {
        etikettVorschau(rows);
        return;
    }
    printing::PrintContext ctx(s, db(), dialogs());
    ctx.parent = this;
    // The MDI area is passed on when the window sits in a sub-window; as a window of its own it
    // leaves that member as the context created it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        ctx.mdiArea = sub->mdiArea();
    printing::modDrucken2::Drucken(ctx, QStringLiteral("rptArtikelEtikett"), rows, false, true);
}

} // namespace tarvik::articles::artikelstamm
