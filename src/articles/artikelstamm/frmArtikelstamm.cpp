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
namespace S = modArtikelSatelliten;
namespace G = modArtikelGewichte;
namespace M = modArtikelstamm;

namespace {

const QString kFenster = QStringLiteral("frmArtikelstamm");
const QString kTabs = QStringLiteral("SSTab");

// A read-only field shows the beginning of a long text, not its end.
void anfangZeigen(ui::TextBox* box, const QString& text)
{
    box->setText(text);
    if (QLineEdit* edit = box->lineEdit())
        edit->setCursorPosition(0);
}

} // namespace

// --- declaration -------------------------------------------------------------------------------

WindowSettings frmArtikelstamm::Einstellungen()
{
    WindowSettings w;
    w.table = QStringLiteral("Artikelstamm");
    w.key = { QStringLiteral("ArtikelNr"), QStringLiteral("txtArtikel(0)"), QString(), KeyBinding::Mode::Typed };
    w.key.text = true;
    w.editKind = 2;
    w.searchKey = QStringLiteral("Artikelstamm");
    w.tabControl = kTabs;
    w.lockBox = QStringLiteral("chkSperreJN");
    w.lockDate = QStringLiteral("txtArtikel(4)");
    w.logEntry = QStringLiteral("Fehler beim Speichern der Artikeldaten:");
    w.logDetails = true;
    w.logFunction = QStringLiteral("ArtikelDatenAnlegenBearbeiten");
    w.captionsInCreate = false;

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
    for (int b = 0; b < K::Chargenfuehrung; ++b) {
        const K::Box box = K::Box(b);
        w.fields.append(field::binding(K::steuerelement(box), K::spalte(box), Storage::Flag));
    }
    w.fields.append(field::binding("txtBemerkungen", "Bemerkungen", Storage::Text, Empty::EmptyText));
    for (FieldBinding& f : w.fields) {
        if (M::Hauptfelder().contains(f.control))
            f.mandatory = true;
    }
    return w;
}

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

    WindowSettings w = Einstellungen();
    w.functions = {
        entry(1, "1", Action::Custom, -1, [this] { TabSpeichern(); }),
        entry(1, "2", Action::Custom, -1, [this] { Markieren(); }),
        entry(1, "3", Action::Documentation),
        entry(1, "100", Action::Custom, -1, [this] { EtikettDrucken(); }),
        entry(2, "1", Action::Custom, -1, [this] { TabSpeichern(); }),
        entry(2, "2", Action::Custom, -1, [this] { TabLoeschen(); }),
        entry(2, "3", Action::Custom, -1, [this] { Markieren(); }),
        entry(2, "4", Action::Documentation),
        entry(2, "5", Action::Custom, -1, [this] { ArtikelSuchen(); }),
        entry(2, "100", Action::Custom, -1, [this] { EtikettDrucken(); }),
    };
    setSettings(w);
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
    verbindeRegeln();
    resize(1000, 700);
}

frmArtikelstamm::~frmArtikelstamm() = default;

QList<QWidget*> frmArtikelstamm::controls(std::initializer_list<const char*> names) const
{
    QStringList list;
    for (const char* name : names)
        list.append(QString::fromLatin1(name));
    return controls(list);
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
    auto* m = control<ui::LookupCombo>(QStringLiteral("cmbMandanten"));
    return m && m->hasValue() ? m->value() : QString::number(session().lngMandant);
}

void frmArtikelstamm::fuellen(const QString& key, const QString& procedure, bool sperre)
{
    const services::lookup::LookupKey* k = services::lookup::find(services::lookup::Filler::Main, key);
    if (k) {
        if (auto* target = control<ui::LookupCombo>(k->target))
            target->clear();
    }
    services::modComboboxen::ComboboxFuellen(session(), db(), dialogs(), *this, key, procedure, mandantText(), sperre);
}

void frmArtikelstamm::neuFuellen(const QString& key, const QString& procedure, const QString& mandant, bool sperre)
{
    // A choice of the person refills whatever it was filled for (and the lists below it).
    m_gefuelltFuer.clear();
    services::modComboboxen::ComboboxNeuFuellen(session(), db(), dialogs(), *this, key, procedure, mandant, sperre);
}

void frmArtikelstamm::abhaengigFuellen(
    const QString& key, const QString& procedure, const QString& mandant, bool sperre, std::initializer_list<const char*> eltern)
{
    QString werte = mandant;
    for (const char* name : eltern) {
        auto* parent = control<ui::LookupCombo>(QString::fromLatin1(name));
        werte += u'|' + (parent && parent->hasValue() ? parent->value() : QString());
    }
    const auto it = m_gefuelltFuer.constFind(key);
    if (it != m_gefuelltFuer.constEnd() && *it == werte)
        return;
    services::modComboboxen::ComboboxNeuFuellen(session(), db(), dialogs(), *this, key, procedure, mandant, sperre);
    // Refilling a list empties the lists below it: they are filled again when next asked.
    const QStringList unten = key == u"Warenhauptgruppe" ? QStringList { QStringLiteral("Warenuntergruppe") }
        : key == u"Lagerhauptgruppe"                     ? QStringList { QStringLiteral("Lageruntergruppe") }
        : key == u"LagerArtikelstamm"                    ? QStringList { QStringLiteral("Lagerbereiche") }
                                                         : QStringList {};
    for (const QString& k : unten)
        m_gefuelltFuer.remove(k);
    m_gefuelltFuer.insert(key, werte);
}

// --- opening -----------------------------------------------------------------------------------

void frmArtikelstamm::KomboboxenFuellen(bool bolAnlegen)
{
    m_gefuelltFuer.clear();
    Session& s = session();
    auto* mandanten = control<ui::LookupCombo>(QStringLiteral("cmbMandanten"));
    mandanten->clear();
    services::modComboboxen::ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("Mandanten"),
        QStringLiteral("zrp_Mandanten"), QString::number(s.lngMandant), false);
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
    for (const auto& [key, procedure] : listen)
        fuellen(QString::fromUtf8(key), QString::fromLatin1(procedure), bolAnlegen);
    control<ui::LookupCombo>(QStringLiteral("cmbWELager"))->clear();
    try {
        services::modComboFoxen2::ComboboxFuellen(s, db(), *this, QStringLiteral("cmbWELager"),
            QStringLiteral("zrp_LagerArtikelstamm"), mandantText(), false, QStringLiteral("Verkauf"), s.strSprache);
    } catch (const std::exception& e) {
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        dialogs().message(f.beschreibung, ui::Icon::Critical);
    }
    const std::pair<const char*, const char*> weitere[] = { { "Packmittel", "zrp_Packmittel" },
        { "Verpackungsart", "zrp_Verpackungsart" }, { "GGVS", "zrp_GGVS" }, { "Sondervorschrift", "zrp_Sondervorschrift" },
        { "Gefahrstoffkennzeichen", "zrp_Gefahrstoffkennzeichen" }, { "Gefahrgutkennzeichen", "zrp_Gefahrgutkennzeichen" } };
    for (const auto& [key, procedure] : weitere)
        fuellen(QString::fromLatin1(key), QString::fromLatin1(procedure), bolAnlegen);
    fuellen(QStringLiteral("Standorte"), QStringLiteral("zrp_Standorte"), false);
    fuellen(QStringLiteral("Lieferanten"), QStringLiteral("zrp_Lieferanten"), false);

    services::modPflichtfelder::FelderSperren(
        true, controls({ "chkRezepturJN", "chkFERezpturJN", "chkQSJN", "chkProduktionJN" }));
    services::modPflichtfelder::FelderSperren(false, controls({ "chkStuecklisteJN", "chkRohstoffJN" }));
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
    if (!zeigtDatensatz()) {
        TabsLeeren();
        TabsNachKennzeichen();
    }
}

void frmArtikelstamm::NachOeffnen(bool bolAnlegen)
{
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
    if (!bolAnlegen)
        return;
    for (const char* name : { "cmbKostenstelle", "cmbKostentraeger", "cmbErloeskonto", "cmbEinkaufskonto", "cmbStandorte" }) {
        auto* box = control<ui::LookupCombo>(QString::fromLatin1(name));
        if (box && box->rowCount() > 0)
            box->setListIndex(0);
    }
    Standortregel();
    if (auto* lager = control<ui::LookupCombo>(QStringLiteral("cmbLager")); lager && lager->rowCount() > 0) {
        lager->setListIndex(0);
        Lagerregel();
        if (auto* bereich = control<ui::LookupCombo>(QStringLiteral("cmbLagerbereiche")); bereich && bereich->rowCount() > 0)
            bereich->setListIndex(0);
    }
    Kontoregel();
    if (auto* we = control<ui::LookupCombo>(QStringLiteral("cmbWELager")); we && we->rowCount() > 0)
        we->setListIndex(0);
    control<ui::TextBox>(QStringLiteral("txtAnkommendeWare(0)"))->setText(QStringLiteral("0"));
    control<ui::TextBox>(QStringLiteral("txtAnkommendeWare(1)"))->setText(QStringLiteral("0"));
    services::modPflichtfelder::PflichtfelderMarkieren(true, Pflichtfelder());
}

void frmArtikelstamm::closeEvent(QCloseEvent* event)
{
    if (session().objConnection) {
        for (const char* list : { "lvView", "lvPreise" })
            if (auto* view = control<ui::ListView>(QString::fromLatin1(list)))
                services::modSprache::ListViewSpaltenSpeichern(session(), db(), *this, *view, false);
    }
    MaintenanceWindow::closeEvent(event);
}

// --- rules -------------------------------------------------------------------------------------

void frmArtikelstamm::verbindeRegeln()
{
    const auto klick = [this](const char* name, auto&& f) {
        if (auto* box = control<ui::TextBase>(QString::fromLatin1(name)))
            connect(box, &ui::TextBase::clicked, this, f);
    };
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
    if (auto* packmittel = control<ui::LookupCombo>(QStringLiteral("cmbPackmittelID"))) {
        connect(packmittel, &ui::TextBase::focusOut, this, [this, packmittel] {
            if (!packmittel->hasValue())
                Packmittelregel();
        });
    }

    if (auto* ean = control<ui::TextBox>(QStringLiteral("txtArtikel(5)"))) {
        connect(ean, &ui::TextBase::textChanged, this, [this](const QString& text) {
            if (auto* label = control<QLabel>(QStringLiteral("Label1")))
                label->setText(text);
        });
    }
    for (int i = 0; i < 6; ++i) {
        if (auto* box = control<ui::TextBox>(ui::controlName(QStringLiteral("txtStapelgewicht"), i)))
            connect(box, &ui::TextBase::textChanged, this, [this, i] { StapelfeldGeaendert(i); });
    }

    // The number check when a number box of the tabs is left (the main row's through the frame).
    QList<ui::TextBase*> zahlen;
    for (const char* array : { "txtAnkommendeWare", "txtVKPreis", "txtNatural", "txtLagerbestand", "txtStapelgewicht" })
        for (auto* box : ui::controlArray<ui::TextBase>(this, QString::fromLatin1(array)))
            if (QString::fromLatin1(array) != u"txtNatural" || ui::controlIndex(box) != 0)
                zahlen.append(box);
    if (auto* ve = control<ui::TextBase>(QStringLiteral("txtVerpackungsEinheit")))
        zahlen.append(ve);
    for (ui::TextBase* box : zahlen) {
        connect(box, &ui::TextBase::focusOut, this, [this, box] {
            if (session().objConnection)
                services::modTextfeldFormatierung::ZahlPruefen(session(), db(), dialogs(), *box);
        });
    }
}

K::Zustand frmArtikelstamm::Kennzeichen() const
{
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
    auto* tabs = control<ui::TabControl>(kTabs);
    const QList<int> sichtbar = K::SichtbareTabs(Kennzeichen());
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabShown(i, sichtbar.contains(i));
}

void frmArtikelstamm::KennzeichenGeklickt(K::Box box)
{
    const K::Zustand vorher = Kennzeichen();
    auto* geklickt = control<ui::CheckBox>(K::steuerelement(box));
    const K::Zustand nachher = K::Klick(vorher, box, geklickt && geklickt->value() == 1);
    for (int b = 0; b < K::AnzahlBoxen; ++b)
        if (auto* check = control<ui::CheckBox>(K::steuerelement(K::Box(b))))
            check->setValue(nachher[size_t(b)] ? 1 : 0);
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
    const bool an = box->value() == 1;
    services::modPflichtfelder::FelderSperren(!an, { combo });
    if (!an)
        services::modPflichtfelder::FelderLeeren({ combo });
}

void frmArtikelstamm::Naturalregel(bool an)
{
    const QList<QWidget*> felder
        = controls({ "cmbNaturalarabattArtikel", "txtNatural(0)", "txtNatural(1)", "txtNatural(2)", "txtNatural(3)" });
    services::modPflichtfelder::FelderSperren(!an, felder);
    if (!an)
        services::modPflichtfelder::FelderLeeren(felder);
}

void frmArtikelstamm::NaturalArtikelGewaehlt()
{
    auto* combo = control<ui::LookupCombo>(QStringLiteral("cmbNaturalarabattArtikel"));
    anfangZeigen(control<ui::TextBox>(QStringLiteral("txtNatural(0)")), combo->hasValue() ? combo->currentCell(2) : QString());
}

void frmArtikelstamm::Kontoregel()
{
    auto* konto = control<ui::LookupCombo>(QStringLiteral("cmbEinkaufskonto"));
    for (int i = 0; i < 4; ++i)
        anfangZeigen(control<ui::TextBox>(ui::controlName(QStringLiteral("txtKonto"), i)),
            konto->hasValue() ? konto->currentCell(3 + i) : QString());
}

void frmArtikelstamm::Standortregel()
{
    auto* standort = control<ui::LookupCombo>(QStringLiteral("cmbStandorte"));
    if (!standort->hasValue())
        return;
    neuFuellen(QStringLiteral("LagerArtikelstamm"), QStringLiteral("zrp_LagerArtikelstamm"),
        QString::number(session().lngMandant), false);
    control<ui::LookupCombo>(QStringLiteral("cmbLagerbereiche"))->clear();
    m_gefuelltFuer.remove(QStringLiteral("Lagerbereiche"));
}

void frmArtikelstamm::Lagerregel()
{
    auto* lager = control<ui::LookupCombo>(QStringLiteral("cmbLager"));
    if (!lager->hasValue())
        return;
    neuFuellen(QStringLiteral("Lagerbereiche"), QStringLiteral("zrp_Lagerbereiche"), mandantText(), false);
}

void frmArtikelstamm::Verpackungsregel()
{
    auto* art = control<ui::LookupCombo>(QStringLiteral("cmbVerpackungsartID"));
    for (int i = 0; i < 7; ++i)
        anfangZeigen(control<ui::TextBox>(ui::controlName(QStringLiteral("txtVerpackung"), i)),
            art->hasValue() ? art->currentCell(3 + i) : QString());
    const QList<QWidget*> felder = controls({ "txtStapelgewicht(0)", "txtStapelgewicht(2)", "txtStapelgewicht(3)" });
    services::modPflichtfelder::FelderSperren(!art->hasValue(), felder);
    if (!art->hasValue())
        services::modPflichtfelder::FelderLeeren(felder);
}

void frmArtikelstamm::Packmittelregel()
{
    auto* mittel = control<ui::LookupCombo>(QStringLiteral("cmbPackmittelID"));
    for (int i = 0; i < 7; ++i)
        anfangZeigen(control<ui::TextBox>(ui::controlName(QStringLiteral("txtPackmittel"), i)),
            mittel->hasValue() ? mittel->currentCell(3 + i) : QString());
    const QList<QWidget*> felder = controls({ "txtStapelgewicht(4)", "txtStapelgewicht(5)" });
    services::modPflichtfelder::FelderSperren(!mittel->hasValue(), felder);
    if (!mittel->hasValue())
        services::modPflichtfelder::FelderLeeren(felder);
}

void frmArtikelstamm::StapelfeldGeaendert(int feld)
{
    if (m_gewichtAktiv)
        return;
    m_gewichtAktiv = true;
    const auto text = [this](const QString& name, int i) { return control<ui::TextBox>(ui::controlName(name, i))->text(); };
    auto* geaendert = control<ui::TextBox>(ui::controlName(QStringLiteral("txtStapelgewicht"), feld));
    const QString bereinigt = G::Bereinigt(geaendert->text());
    if (bereinigt != geaendert->text()) {
        // A letter typed after the digits goes again; nothing else happens.
        geaendert->setText(bereinigt);
        if (auto* edit = geaendert->lineEdit())
            edit->setCursorPosition(int(bereinigt.size()));
        m_gewichtAktiv = false;
        // The shortened text is a change of its own: the rules run on it.
        StapelfeldGeaendert(feld);
        return;
    }
    G::Operanden o;
    auto* einheit = control<ui::LookupCombo>(QStringLiteral("cmbMengeneinheit"));
    // The packing fields show the cells of the lists, in the database's spelling.
    o.faktorKG = einheit->hasValue() ? G::Zellenzahl(einheit->currentCell(3)) : Decimal();
    o.artikelgewicht = G::Zahl(text(QStringLiteral("txtArtikel"), 12));
    o.leergewichtVE = G::Zellenzahl(text(QStringLiteral("txtVerpackung"), 5));
    o.maxStapelVE = G::Zellenzahl(text(QStringLiteral("txtVerpackung"), 6));
    o.leergewichtPt = G::Zellenzahl(text(QStringLiteral("txtPackmittel"), 5));
    o.packmittelGewaehlt = control<ui::LookupCombo>(QStringLiteral("cmbPackmittelID"))->hasValue();
    std::array<QString, 6> felder;
    for (int i = 0; i < 6; ++i)
        felder[size_t(i)] = text(QStringLiteral("txtStapelgewicht"), i);
    const G::Ergebnis e = G::FeldGeaendert(feld, felder, o);
    for (int i = 0; i < 6; ++i)
        if (i != feld && e.felder[size_t(i)] != felder[size_t(i)])
            control<ui::TextBox>(ui::controlName(QStringLiteral("txtStapelgewicht"), i))->setText(e.felder[size_t(i)]);
    if (e.warnung)
        control<QLabel>(QStringLiteral("lblPackmittelinfo(0)"))->setVisible(*e.warnung);
    m_gewichtAktiv = false;
}

void frmArtikelstamm::KlassifizierungAnzeigen()
{
    auto* ggvs = control<ui::LookupCombo>(QStringLiteral("cmbGGVSID"));
    const auto zelle = [ggvs](int column) { return ggvs->hasValue() ? ggvs->currentCell(column) : QString(); };
    for (int i = 0; i < 4; ++i)
        anfangZeigen(control<ui::TextBox>(ui::controlName(QStringLiteral("txtGGVS"), i)), zelle(2 + i));
    control<ui::TextBox>(QStringLiteral("txtGGVS(5)"))->setText(zelle(7));
}

void frmArtikelstamm::ProvisionAnzeigen()
{
    auto* vorschrift = control<ui::LookupCombo>(QStringLiteral("cmbSondervorschriftID"));
    control<ui::TextBox>(QStringLiteral("txtGGVS(4)"))->setText(vorschrift->hasValue() ? vorschrift->currentCell(2) : QString());
}

void frmArtikelstamm::SatzErstellen()
{
    modGefahrgutSatz::Teile t;
    const auto text = [this](int i) { return control<ui::TextBox>(ui::controlName(QStringLiteral("txtGGVS"), i))->text(); };
    t.unNr = text(0);
    t.beschreibung = text(1);
    t.klasse = text(2);
    t.verpackungsgruppe = text(3);
    t.sondervorschriftGewaehlt = control<ui::LookupCombo>(QStringLiteral("cmbSondervorschriftID"))->hasValue();
    t.sondervorschriftNr = text(4);
    t.verpackungsart = text(5);
    control<ui::TextBox>(QStringLiteral("txtGGVSSatzaufbau"))
        ->setText(services::modSprache::FeldText(
            session(), modGefahrgutSatz::SatzaufbauErstellen(t, session().strSprache), QString(), QString()));
}

void frmArtikelstamm::KlassifizierungGewaehlt()
{
    KlassifizierungAnzeigen();
    // The classification presets its special provision; another one may be chosen after it.
    auto* ggvs = control<ui::LookupCombo>(QStringLiteral("cmbGGVSID"));
    control<ui::LookupCombo>(QStringLiteral("cmbSondervorschriftID"))
        ->setValue(ggvs->hasValue() ? QVariant(ggvs->currentCell(6)) : QVariant());
    ProvisionAnzeigen();
    SatzErstellen();
}

void frmArtikelstamm::SondervorschriftGewaehlt()
{
    // The line follows the provision chosen, so that it says what is saved.
    ProvisionAnzeigen();
    SatzErstellen();
}

void frmArtikelstamm::KennzeichenBild(bool gefahrstoff)
{
    auto* combo = control<ui::LookupCombo>(
        gefahrstoff ? QStringLiteral("cmbGefahrstoffkennzeichenID") : QStringLiteral("cmbGefahrgutkennzeichenID"));
    auto* bild = control<QLabel>(gefahrstoff ? QStringLiteral("imgGefahrKz") : QStringLiteral("imgGefahrZettel"));
    auto* text
        = control<ui::TextBox>(gefahrstoff ? QStringLiteral("txtGefahrgutKennzeichen") : QStringLiteral("txtGefahrgutzettel"));
    bild->clear();
    if (combo->hasValue() && !combo->currentCell(2).isEmpty()) {
        // The picture stored with the mark; a path in the mark is never opened.
        QPixmap pixmap;
        const QByteArray daten = S::KennzeichenBild(session(), db(), gefahrstoff, combo->value());
        if (!daten.isEmpty() && pixmap.loadFromData(daten))
            bild->setPixmap(pixmap);
    }
    anfangZeigen(text, combo->hasValue() ? combo->currentCell(4) : QString());
}

// --- showing -----------------------------------------------------------------------------------

db::RowSet frmArtikelstamm::laden(const QString& procedure, const QString& nr)
{
    return M::Laden(session(), db(), procedure, nr);
}

void frmArtikelstamm::TabsLeeren()
{
    if (m_tabFelder.isEmpty()) {
        const QList<TabPage*> pages = tabPages();
        for (int i = 1; i <= 7 && i < pages.size(); ++i)
            for (QWidget* w : ui::allControls(pages.at(i)))
                if (!w->objectName().startsWith(QLatin1String("lblArtikelUberschrift")))
                    m_tabFelder.append(w);
    }
    services::modPflichtfelder::FelderLeeren(m_tabFelder);
    for (const char* list : { "lvView", "lvPreise" })
        control<ui::ListView>(QString::fromLatin1(list))->clearItems();
    for (const char* bild : { "imgGefahrKz", "imgGefahrZettel" })
        control<QLabel>(QString::fromLatin1(bild))->clear();
    control<QLabel>(QStringLiteral("lblPackmittelinfo(0)"))->hide();
}

void frmArtikelstamm::UeberschriftenSetzen()
{
    QString text;
    if (zeigtDatensatz() && cursor() && cursor()->hasCurrent()) {
        const Session& s = session();
        text = QStringLiteral("Artikel: ") + services::modSprache::FeldText(s, cursor()->value(QStringLiteral("ArtikelNr")))
            + QStringLiteral(" Bezeichnung: ")
            + services::modSprache::FeldText(s, cursor()->value(QStringLiteral("ArtikelbezKurz")));
    }
    for (int i = 0; i < 8; ++i)
        if (auto* label = control<QLabel>(ui::controlName(QStringLiteral("lblArtikelUberschrift"), i)))
            label->setText(text);
}

void frmArtikelstamm::NachAnzeigen()
{
    UeberschriftenSetzen();
    TabsNachKennzeichen();
    if (m_nurKopf)
        return;
    // Every tab is emptied first: a loader that fails leaves its tab and the later ones empty,
    // never with another article's data that a save could write.
    TabsLeeren();
    const QString nr = GezeigterArtikel();
    try {
        SpracheLaden(nr);
        EinkaufLaden(nr);
        VerkaufLaden(nr);
        LagerLaden(nr);
        PackmittelLaden(nr);
        SicherheitLaden(nr);
        PreiseLaden(nr);
    } catch (const std::exception& e) {
        const Session& s = session();
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("DatenAnzeigen im Formular: ") + kFenster, QStringLiteral("Fehler beim Anzeigen des Daten:") + nr,
            f.nummer, f.beschreibung, s.strAnwender, true, 0);
    }
}

QString frmArtikelstamm::GezeigterArtikel() const
{
    if (zeigtDatensatz() && cursor() && cursor()->hasCurrent())
        return db::values::text(cursor()->value(QStringLiteral("ArtikelNr")));
    return {};
}

void frmArtikelstamm::SpracheLaden(const QString& nr)
{
    auto* list = control<ui::ListView>(QStringLiteral("lvView"));
    list->clearItems();
    for (const M::Listenzeile& z : M::Sprachzeilen(session(), db(), nr))
        list->addItem(z.zellen, z.schluessel);
}

namespace {
void setzeText(const ui::WorkingWindow* w, const char* name, const QString& text)
{
    if (auto* box = w->control<ui::TextBase>(QString::fromLatin1(name)))
        box->setText(text);
}
void setzeWert(const ui::WorkingWindow* w, const char* name, const QVariant& value)
{
    if (auto* box = w->control<ui::LookupCombo>(QString::fromLatin1(name)))
        box->setValue(db::values::isNull(value) ? QVariant() : value);
}
void setzeHaken(const ui::WorkingWindow* w, const char* name, const QVariant& value)
{
    if (auto* box = w->control<ui::CheckBox>(QString::fromLatin1(name)))
        box->setValue(db::values::boolean(value) ? 1 : 0);
}
} // namespace

void frmArtikelstamm::EinkaufLaden(const QString& nr)
{
    const db::RowSet rs = laden(QStringLiteral("zrp_Artikeleinkauf"), nr);
    if (rs.isEmpty())
        return;
    const db::Row r = rs.first();
    setzeWert(this, "cmbEinkaufskonto", r.value(QStringLiteral("EinkaufskontoID")));
    Kontoregel();
    setzeWert(this, "cmbWarenklasse", r.value(QStringLiteral("WarenklasseID")));
    abhaengigFuellen(QStringLiteral("Warenhauptgruppe"), QStringLiteral("zrp_Warenhauptgruppen"), mandantText(), bolAnlegen(),
        { "cmbWarenklasse" });
    setzeWert(this, "cmbWarenhauptgruppe", r.value(QStringLiteral("WarenhauptgruppeID")));
    abhaengigFuellen(QStringLiteral("Warenuntergruppe"), QStringLiteral("zrp_Warenuntergruppen"), mandantText(), bolAnlegen(),
        { "cmbWarenklasse", "cmbWarenhauptgruppe" });
    setzeWert(this, "cmbWarenuntergruppe", r.value(QStringLiteral("WarenuntergruppeID")));
    setzeWert(this, "cmbLieferanten", r.value(QStringLiteral("LieferantID")));
    setzeWert(this, "cmbWELager", r.value(QStringLiteral("LagerID")));
    setzeHaken(this, "chkWarenPruefungJN", r.value(QStringLiteral("WarenpruefungJN")));
    setzeText(this, "txtAnkommendeWare(0)", M::Zahltext(r.value(QStringLiteral("Unterlieferung")), QStringLiteral("0")));
    setzeText(this, "txtAnkommendeWare(1)", M::Zahltext(r.value(QStringLiteral("Ueberlieferung")), QStringLiteral("0")));
    setzeText(this, "txtLetzteBestellung(0)", r.text(QStringLiteral("LetzteBestellNr")));
    setzeText(this, "txtLetzteBestellung(1)", M::Betragtext(r.value(QStringLiteral("LetzterBestellwert"))));
    setzeText(this, "txtLetzteBestellung(2)", M::Betragtext(r.value(QStringLiteral("Gewicht"))));
}

void frmArtikelstamm::VerkaufLaden(const QString& nr)
{
    const db::RowSet rs = laden(QStringLiteral("zrp_Artikelverkauf"), nr);
    if (rs.isEmpty()) {
        Naturalregel(false);
        return;
    }
    const db::Row r = rs.first();
    setzeWert(this, "cmbKostentraeger", r.value(QStringLiteral("KostentraegerID")));
    setzeWert(this, "cmbKostenstelle", r.value(QStringLiteral("KostenstelleID")));
    setzeWert(this, "cmbErloeskonto", r.value(QStringLiteral("ErloeskontoID")));
    setzeWert(this, "cmbGebinde", r.value(QStringLiteral("GebindeID")));
    setzeWert(this, "cmbVerkaufsgruppeID", r.value(QStringLiteral("VerkaufsgruppeID")));
    setzeHaken(this, "chkProvisionJN", r.value(QStringLiteral("ProvisionsfaehigJN")));
    setzeHaken(this, "chkStatistikJN", r.value(QStringLiteral("StatistikJN")));
    setzeHaken(this, "chkBonusJN", r.value(QStringLiteral("BonusJN")));
    setzeHaken(this, "chkNaturalrabattJN", r.value(QStringLiteral("NaturalrabattJN")));
    setzeHaken(this, "chkMusterJN", r.value(QStringLiteral("MusterJN")));
    setzeText(this, "txtVerpackungsEinheit",
        services::modSprache::FeldText(session(), M::Zahltext(r.value(QStringLiteral("Verpackungseinheit")))));
    const char* preise[] = { "VKPreisAbWerk", "VKPreisFreiHaus", "VKPreis1", "VKPreis2", "VKPreis3", "VKPreis4" };
    for (int i = 0; i < 6; ++i)
        control<ui::TextBox>(ui::controlName(QStringLiteral("txtVKPreis"), i))
            ->setText(M::Zahltext(r.value(QString::fromLatin1(preise[i])), QStringLiteral("0")));
    const QString natural = services::modSprache::FeldText(session(), r.value(QStringLiteral("NaturalArtikelNr")));
    Naturalregel(control<ui::CheckBox>(QStringLiteral("chkNaturalrabattJN"))->value() == 1);
    if (!natural.isEmpty()) {
        setzeWert(this, "cmbNaturalarabattArtikel", natural);
        NaturalArtikelGewaehlt();
        setzeText(this, "txtNatural(1)", M::Zahltext(r.value(QStringLiteral("NaturalAbMenge"))));
        setzeText(this, "txtNatural(2)", M::Zahltext(r.value(QStringLiteral("Naturalmenge"))));
        setzeText(this, "txtNatural(3)", M::Zahltext(r.value(QStringLiteral("NaturalPreis"))));
    }
    setzeText(this, "txtLetzterAuftrag(0)", r.text(QStringLiteral("LetzteAuftragsNr")));
    setzeText(this, "txtLetzterAuftrag(1)", M::Betragtext(r.value(QStringLiteral("LetzterAuftragswert"))));
    setzeText(this, "txtLetzterAuftrag(2)", M::Betragtext(r.value(QStringLiteral("Gewicht"))));
}

void frmArtikelstamm::LagerLaden(const QString& nr)
{
    const db::RowSet rs = laden(QStringLiteral("zrp_Artikellager"), nr);
    if (rs.isEmpty()) {
        Schluesselregel("chkChargenfuehrung", "cmbChargenschluessel");
        Schluesselregel("chkDispoJN", "cmbDisposchluessel");
        return;
    }
    const db::Row r = rs.first();
    setzeHaken(this, "chkChargenfuehrung", r.value(QStringLiteral("ChargeJN")));
    Schluesselregel("chkChargenfuehrung", "cmbChargenschluessel");
    setzeWert(this, "cmbChargenschluessel", r.value(QStringLiteral("ChargenschluesselID")));
    setzeWert(this, "cmbStandorte", r.value(QStringLiteral("StandortID")));
    if (control<ui::LookupCombo>(QStringLiteral("cmbStandorte"))->hasValue())
        abhaengigFuellen(QStringLiteral("LagerArtikelstamm"), QStringLiteral("zrp_LagerArtikelstamm"),
            QString::number(session().lngMandant), false, { "cmbStandorte" });
    setzeWert(this, "cmbLager", r.value(QStringLiteral("LagerID")));
    if (control<ui::LookupCombo>(QStringLiteral("cmbLager"))->hasValue())
        abhaengigFuellen(QStringLiteral("Lagerbereiche"), QStringLiteral("zrp_Lagerbereiche"), mandantText(), false,
            { "cmbStandorte", "cmbLager" });
    setzeWert(this, "cmbLagerbereiche", r.value(QStringLiteral("LagerbereichID")));
    setzeHaken(this, "chkDispoJN", r.value(QStringLiteral("DispoJN")));
    Schluesselregel("chkDispoJN", "cmbDisposchluessel");
    setzeWert(this, "cmbDisposchluessel", r.value(QStringLiteral("DispositionsschluesselID")));
    const char* bestaende[] = { "Mindestbestand", "Maximalbestand", "Meldebestand" };
    for (int i = 0; i < 3; ++i)
        control<ui::TextBox>(ui::controlName(QStringLiteral("txtLagerbestand"), i))
            ->setText(M::Zahltext(r.value(QString::fromLatin1(bestaende[i])), QStringLiteral("0")));
    setzeWert(this, "cmbLagerklasse", r.value(QStringLiteral("LagerklasseID")));
    abhaengigFuellen(QStringLiteral("Lagerhauptgruppe"), QStringLiteral("zrp_Lagerhauptgruppen"), mandantText(), bolAnlegen(),
        { "cmbLagerklasse" });
    setzeWert(this, "cmbLagerHauptgruppe", r.value(QStringLiteral("LagerhauptgruppeID")));
    abhaengigFuellen(QStringLiteral("Lageruntergruppe"), QStringLiteral("zrp_Lageruntergruppen"), mandantText(), bolAnlegen(),
        { "cmbLagerklasse", "cmbLagerHauptgruppe" });
    setzeWert(this, "cmbLageruntergruppe", r.value(QStringLiteral("LageruntergruppeID")));
}

void frmArtikelstamm::PackmittelLaden(const QString& nr)
{
    const db::RowSet rs = laden(QStringLiteral("zrp_Artikelpackmittel"), nr);
    m_gewichtAktiv = true; // the stored figures are shown as stored
    if (rs.isEmpty()) {
        Verpackungsregel();
        Packmittelregel();
        m_gewichtAktiv = false;
        return;
    }
    const db::Row r = rs.first();
    setzeWert(this, "cmbVerpackungsartID", r.value(QStringLiteral("VerpackungsID")));
    Verpackungsregel();
    setzeWert(this, "cmbPackmittelID", r.value(QStringLiteral("PackmittelID")));
    Packmittelregel();
    const char* spalten[] = { "MengeProVerpackung", "GesamtgewichtVerpackung", "AnzahlLagen", "MengeProLage",
        "MengeProPackmittel", "GesamtgewichtPackmittel" };
    for (int i = 0; i < 6; ++i)
        control<ui::TextBox>(ui::controlName(QStringLiteral("txtStapelgewicht"), i))
            ->setText(M::Zahltext(r.value(QString::fromLatin1(spalten[i])), i == 5 ? QStringLiteral("0") : QString()));
    m_gewichtAktiv = false;
    // The warning says what the stored figures say.
    const Decimal maximum = G::Zellenzahl(control<ui::TextBox>(QStringLiteral("txtVerpackung(6)"))->text());
    const bool karton = G::Zahl(control<ui::TextBox>(QStringLiteral("txtStapelgewicht(1)"))->text()) > maximum;
    const bool palette = control<ui::LookupCombo>(QStringLiteral("cmbPackmittelID"))->hasValue()
        && !db::values::isNull(r.value(QStringLiteral("GesamtgewichtPackmittel")))
        && G::Zahl(control<ui::TextBox>(QStringLiteral("txtStapelgewicht(5)"))->text()) >= maximum;
    const bool verpackung = control<ui::LookupCombo>(QStringLiteral("cmbVerpackungsartID"))->hasValue();
    control<QLabel>(QStringLiteral("lblPackmittelinfo(0)"))->setVisible(verpackung && (karton || palette));
}

void frmArtikelstamm::SicherheitLaden(const QString& nr)
{
    const db::RowSet rs = laden(QStringLiteral("zrp_Artikelsicherheit"), nr);
    if (rs.isEmpty())
        return;
    const db::Row r = rs.first();
    setzeWert(this, "cmbGGVSID", r.value(QStringLiteral("GGVSID")));
    setzeWert(this, "cmbSondervorschriftID", r.value(QStringLiteral("SondervorschrifID")));
    setzeWert(this, "cmbGefahrstoffkennzeichenID", r.value(QStringLiteral("GefahrstoffkennzeichenID")));
    setzeWert(this, "cmbGefahrgutkennzeichenID", r.value(QStringLiteral("GefahrzettelID")));
    // The stored provision stays as stored; the line is composed from what is shown.
    KlassifizierungAnzeigen();
    ProvisionAnzeigen();
    SatzErstellen();
    KennzeichenBild(false);
    KennzeichenBild(true);
}

void frmArtikelstamm::PreiseLaden(const QString& nr)
{
    auto* list = control<ui::ListView>(QStringLiteral("lvPreise"));
    list->clearItems();
    for (const M::Listenzeile& z : M::Preiszeilen(session(), db(), nr))
        list->addItem(z.zellen, z.schluessel);
}

// --- function box ------------------------------------------------------------------------------

QList<QWidget*> frmArtikelstamm::Pflichtfelder() const
{
    return controls(M::Hauptfelder());
}

QString frmArtikelstamm::DokumentationsText() const
{
    const int tab = aktuellerTab();
    return tab == 0 ? QString() : control<ui::TabControl>(kTabs)->tabCaption(tab);
}

M::Tabzustand frmArtikelstamm::Tabzustand() const
{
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

void frmArtikelstamm::Markieren()
{
    services::modPflichtfelder::PflichtfelderMarkieren(true, controls(M::Markierfelder(aktuellerTab(), Tabzustand())));
}

S::Werte frmArtikelstamm::WerteDesTabs(int tab, QString* unlesbar) const
{
    M::Eingaben eingaben;
    for (const QString& name : M::Eingabefelder(tab)) {
        if (auto* combo = control<ui::LookupCombo>(name))
            eingaben.insert(name, combo->hasValue() ? combo->value() : QString());
        else if (auto* box = control<ui::CheckBox>(name))
            eingaben.insert(name, box->value() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
        else if (auto* text = control<ui::TextBase>(name))
            eingaben.insert(name, text->text());
    }
    return M::Werte(session(), tab, eingaben, *unlesbar);
}

void frmArtikelstamm::TabSpeichern()
{
    const int tab = aktuellerTab();
    if (tab == 7)
        return;
    if (services::modPflichtfelder::PflichtfelderPruefen(
            session(), db(), dialogs(), controls(M::Pflichtfelder(tab, Tabzustand()))))
        return;
    if (tab == 0 || tab == 8) {
        // The window keeps what the tabs show; only the main row's display follows the save.
        m_nurKopf = true;
        Speichern();
        m_nurKopf = false;
        return;
    }
    // The row belongs to the article typed in create mode, and to the article shown in edit mode.
    const bool neu = bolAnlegen();
    const QString nr = neu ? control<ui::TextBase>(QStringLiteral("txtArtikel(0)"))->text().trimmed() : GezeigterArtikel();
    if (nr.isEmpty()) {
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 11, ui::Icon::Critical);
        return;
    }
    QString unlesbar;
    const S::Werte werte = WerteDesTabs(tab, &unlesbar);
    if (!unlesbar.isEmpty()) {
        if (QWidget* box = control(unlesbar))
            services::modTextfeldFormatierung::EingabeFehlerMelden(session(), db(), dialogs(), *box, 15);
        else
            services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 15, ui::Icon::Critical);
        return;
    }
    const S::Ergebnis e = S::Speichern(session(), db(), tab, nr, werte, tab == 1 ? true : neu);
    ErgebnisMelden(e, tab, nr, neu);
    if (e.art != S::Ergebnis::Art::Gespeichert)
        return;
    if (e.kennzeichenGesetzt) {
        // The main row now carries the flag: the box shows it, and the rows are read again so
        // that the next save of the main row is not taken for a change by someone else.
        const char* box = tab == 2 ? "chkEinkaufJN" : tab == 3 ? "chkVerkaufJN" : tab == 4 ? "chkLagerJN" : "chkGefahrgutJN";
        control<ui::CheckBox>(QString::fromLatin1(box))->setValue(1);
        if (cursor())
            cursor()->requery();
    }
    if (tab == 1 && !neu)
        SpracheLaden(nr);
    // What this tab shows is saved; the other tabs keep what was typed there and not yet saved.
    StandMerken(tabPages().value(tab));
    if (const char* box = e.kennzeichenGesetzt ? (tab == 2 ? "chkEinkaufJN"
                                  : tab == 3               ? "chkVerkaufJN"
                                  : tab == 4               ? "chkLagerJN"
                                                           : "chkGefahrgutJN")
                                               : nullptr)
        StandMerken(control(QString::fromLatin1(box)));
}

void frmArtikelstamm::ErgebnisMelden(const S::Ergebnis& e, int tab, const QString& nr, bool neu)
{
    Session& s = session();
    switch (e.art) {
    case S::Ergebnis::Art::Gespeichert:
        for (int m : e.meldungen)
            services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), m, ui::Icon::Information);
        break;
    case S::Ergebnis::Art::Abgelehnt:
        if (e.meldung != 0)
            services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), e.meldung, ui::Icon::Critical);
        else
            dialogs().message(e.text, ui::Icon::Critical);
        break;
    case S::Ergebnis::Art::Fehler: {
        const S::Tabelle& t = S::tabelle(tab);
        const bool geschrieben = services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer,
            QDateTime::currentDateTime(), QString::fromUtf16(t.logFunktion) + kFenster, QString::fromUtf16(t.logEintrag) + nr,
            e.fehlerNummer, e.beschreibung, s.strAnwender, true, 0);
        if (!geschrieben)
            services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), neu ? 3 : 4, ui::Icon::Critical);
        break;
    }
    }
}

bool frmArtikelstamm::SpeicherFehler(const SaveOutcome& outcome, bool neu)
{
    const bool doppelt = outcome.kind == SaveOutcome::Kind::Refused && outcome.message == 21;
    if (outcome.kind != SaveOutcome::Kind::Failed && !doppelt)
        return false;
    // The log book's detailed box says what went wrong (a number that exists already, too).
    Session& s = session();
    const QString nr = control<ui::TextBase>(QStringLiteral("txtArtikel(0)"))->text();
    const bool geschrieben = services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer,
        QDateTime::currentDateTime(), QStringLiteral("ArtikelDatenAnlegenBearbeiten im Formular: ") + kFenster,
        QStringLiteral("Fehler beim Speichern der Artikeldaten:") + nr, outcome.errorNumber, outcome.description, s.strAnwender,
        true, 0);
    if (!geschrieben)
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), neu ? 3 : 4, ui::Icon::Critical);
    return true;
}

void frmArtikelstamm::TabLoeschen()
{
    const int tab = aktuellerTab();
    if (tab == 7 || tab == 8)
        return;
    if (tab == 0) {
        if (Loeschen()) {
            TabsLeeren();
            UeberschriftenSetzen();
            TabsNachKennzeichen();
        }
        return;
    }
    const QString nr = GezeigterArtikel();
    if (nr.isEmpty())
        return;
    QVariant sprache;
    if (tab == 1) {
        // Only the language row chosen in the list; without one there is nothing to delete.
        auto* list = control<ui::ListView>(QStringLiteral("lvView"));
        const int row = list->selectedRow();
        if (row < 0)
            return;
        sprache = M::Schluessel(list->key(row));
    }
    Session& s = session();
    if (!dialogs().question(services::modLogbuch::Meldung(s, db(), 17), ui::Icon::Question, ui::kTitle, false))
        return;
    const S::Ergebnis e = S::Loeschen(s, db(), tab, nr, sprache);
    switch (e.art) {
    case S::Ergebnis::Art::Gespeichert:
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 2, ui::Icon::Information);
        DatensatzAnzeigen();
        break;
    case S::Ergebnis::Art::Abgelehnt:
        if (e.meldung != 0)
            services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), e.meldung, ui::Icon::Critical);
        else
            dialogs().message(e.text, ui::Icon::Information);
        break;
    case S::Ergebnis::Art::Fehler:
        services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("RegisterDatensatzLoeschen im Formular: ") + kFenster,
            QStringLiteral("Fehler beim Löschen des Datensatzes"), e.fehlerNummer, e.beschreibung, s.strAnwender, true, 0);
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 5, ui::Icon::Critical);
        break;
    }
}

void frmArtikelstamm::ArtikelSuchen()
{
    if (!cursor())
        return;
    const std::optional<QString> ergebnis = search().Suchen(settings().searchKey, 0);
    session().varSuchergebnis = ergebnis ? QVariantList { *ergebnis } : QVariantList {};
    if (!ergebnis || ergebnis->isEmpty())
        return;
    db::TableCursor& rows = *cursor();
    QVariantList vorher;
    if (rows.hasCurrent())
        for (const QString& k : rows.keyColumns())
            vorher.append(rows.value(k));
    // The article number is always a text: "00123" and "123" are two articles.
    if (rows.find(QStringLiteral("ArtikelNr"), *ergebnis, false)) {
        DatensatzAnzeigen();
        return;
    }
    // Deleted meanwhile: the window shows nothing, so that nothing is saved into another article.
    if (!vorher.isEmpty())
        rows.findKey(vorher);
    services::modDatenFelder::DatenfelderLeeren(*this);
    QList<QWidget*> andere;
    for (const FieldBinding& f : settings().fields)
        if (f.storage == Storage::Lookup || f.storage == Storage::Flag)
            if (QWidget* w = c(f.control))
                andere.append(w);
    services::modPflichtfelder::FelderLeeren(andere + controls({ "chkSperreJN" }));
    TabsLeeren();
    UeberschriftenSetzen();
    for (int i = 0; i < 8; ++i)
        if (auto* label = control<QLabel>(ui::controlName(QStringLiteral("lblArtikelUberschrift"), i)))
            label->clear();
    TabsNachKennzeichen();
}

void frmArtikelstamm::EtikettDrucken()
{
    Session& s = session();
    const QString nr = control<ui::TextBase>(QStringLiteral("txtArtikel(0)"))->text();
    const db::Params params { { QStringLiteral("Mandant"), mandantText().toLongLong() }, { QStringLiteral("ArtikelNr"), nr } };
    // The report commands run on their own connection (the shared one when none is set up).
    if (!m_berichte)
        m_berichte = s.strReportConnection.isEmpty() ? std::make_unique<printing::ReportCommands>(s.objConnection)
                                                     : std::make_unique<printing::ReportCommands>(s);
    const db::RowSet& rows = m_berichte->run(QStringLiteral("dbo_zrp_rpt_ArtikelEtikett"), params);
    if (etikettVorschau) {
        etikettVorschau(rows);
        return;
    }
    printing::PrintContext ctx(s, db(), dialogs());
    ctx.parent = this;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        ctx.mdiArea = sub->mdiArea();
    printing::modDrucken2::Drucken(ctx, QStringLiteral("rptArtikelEtikett"), rows, false, true);
}

} // namespace tarvik::articles::artikelstamm
