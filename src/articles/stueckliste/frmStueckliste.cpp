#include "articles/stueckliste/frmStueckliste.h"

#include "articles/Fenster.h"
#include "articles/stueckliste/StuecklistenTabs.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "printing/ReportCommands.h"
#include "printing/modDrucken.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modDatenFelder.h"
#include "services/modDatensatzNavigation.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextkonvertierung.h"
#include "services/modUebersetzung.h"
#include "services/search/SearchDialogs.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tarvik::articles {

using namespace services::frame;
namespace mod = modStueckliste;

namespace {

const QString kFenster = QStringLiteral("frmStueckliste");
const QString kBericht = QStringLiteral("rptStueckliste");
const QString kBefehl = QStringLiteral("dbo_zrp_rpt_Stueckliste");

} // namespace

// The two kinds of lines of a bill: positions and work steps.
struct frmStueckliste::Zeilenart {
    QString nummernfeld; // the box of the line number
    QString tabelle; // and the line's table
    QString nummernspalte; // with its column
    QString funktion; // the window's routine, for the log
    bool (*vorhanden)(db::Database&, const mod::Schluessel&, qint32);
    bool (*loeschen)(db::UnitOfWork&, const mod::Schluessel&, qint32);
};

namespace {

const frmStueckliste::Zeilenart kPosition { QStringLiteral("txtPos"), QStringLiteral("StuecklistenPosition"),
    QStringLiteral("StuecklistenPosition"), QStringLiteral("PositionSpeichern"), mod::PositionVorhanden, mod::PositionLoeschen };
const frmStueckliste::Zeilenart kArbeitsschritt { QStringLiteral("txtAPos"), QStringLiteral("StuecklistenArbeitsplan"),
    QStringLiteral("ArbeitsPosition"), QStringLiteral("ArbeitsschrittSpeichern"), mod::ArbeitsschrittVorhanden,
    mod::ArbeitsschrittLoeschen };

QString daten(int index)
{
    return ui::controlName(QStringLiteral("txtDaten"), index);
}

// The number fields of the head: the box, its column, and whether it keeps two decimals.
struct Kopfzahl {
    int index;
    const char* column;
    bool betrag;
};
constexpr Kopfzahl kKopfzahlen[] = { { 3, "Bezugsmenge", false }, { 4, "Ruestmenge", false }, { 5, "Standardpreis", true },
    { 6, "Produktionskosten", true }, { 7, "MinFertigungsMenge", false }, { 8, "MaxFertigungsMenge", false } };

// A stored number as the boxes show it: German notation, two places for amounts.
QString zahlText(const QVariant& value, bool betrag, const QString& leer = {})
{
    const std::optional<Decimal> d = Decimal::fromVariant(value);
    if (!d)
        return leer;
    return betrag ? d->toString(Notation::German, 2) : d->toGerman();
}

} // namespace

WindowSettings frmStueckliste::Einstellungen()
{
    WindowSettings w;
    w.table = QStringLiteral("Stuecklistenkopf");
    // The number is the produced article's number, chosen in the combo; version and variant are
    // the key's other parts and written by the window when a head is added.
    w.key = { QStringLiteral("StuecklistenNr"), QStringLiteral("cmbStueckliste"), QString(), KeyBinding::Mode::Typed };
    w.key.text = true;
    w.editKind = 46;
    w.searchKey = QStringLiteral("dbo.Stuecklistenkopf");
    w.lockDate = daten(0);
    w.reasonOnInsert = true;
    w.documentationConfirmedInCreate = false;
    w.logEntry = QStringLiteral("Fehler beim Speichern der Stückliste");
    w.logDetails = true;
    w.tabControl = QStringLiteral("SSTab");

    // Version and variant are shown by the window itself (NachAnzeigen) and written on insert
    // (VorSpeichern): as key columns they are no fields of the change.
    w.fields
        = { field::binding("txtDaten(1)", "StuecklistenBezKurz").required(), field::binding("txtDaten(2)", "StuecklistenBezLang"),
              field::binding("cmbMengeneinheit", "MengeneinheitID", Storage::Lookup).required(),
              field::binding("cmbStuecklistenarten", "StuecklistenArtID", Storage::Lookup),
              field::binding("cmbGebinde", "GebindeID", Storage::Lookup), field::binding("txtDaten(9)", "Bemerkungen"),
              field::binding("txtDaten(12)", "Dateiname", Storage::PlainText, Empty::EmptyText) };

    // Create mode (45): save, mark, documentation, preview, print. Edit mode (46): save,
    // delete, mark, documentation, search, preview, print. Delete, search and the prints are
    // the window's own (EigeneFunktion).
    w.functions = { entry(45, "1", Action::Save), entry(45, "2", Action::MarkMandatory), entry(45, "3", Action::Documentation),
        entry(45, "4", Action::Custom), entry(45, "5", Action::Custom), entry(46, "1", Action::Save),
        entry(46, "2", Action::Custom), entry(46, "3", Action::MarkMandatory), entry(46, "4", Action::Documentation),
        entry(46, "5", Action::Custom), entry(46, "6", Action::Custom), entry(46, "7", Action::Custom) };
    return w;
}

frmStueckliste::frmStueckliste(const WindowContext& context)
    : MaintenanceWindow(kFenster, context.session, context.dialogs, context.search, context.dokumentation, context.parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QGridLayout;
    int zeile = 0;
    const auto beschriftung = [this](int index, const QString& text) {
        auto* l = ui::makeControl<QLabel>(this, QStringLiteral("lblDaten"), index);
        l->setText(text);
        return l;
    };
    const auto box = [this](int index, int laenge) {
        auto* b = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), index);
        if (laenge > 0)
            b->setMaxLength(laenge);
        return b;
    };

    kopf->addWidget(beschriftung(0, QStringLiteral("Mandant:")), zeile, 0);
    kopf->addWidget(ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbMandanten")), zeile, 1, 1, 2);
    kopf->addWidget(beschriftung(1, QStringLiteral("Stücklisten-Nr:")), zeile, 3);
    kopf->addWidget(ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbStueckliste")), zeile, 4, 1, 2);
    ++zeile;
    kopf->addWidget(beschriftung(2, QStringLiteral("Version | Variante")), zeile, 0);
    auto* version = box(10, 9);
    version->setFormat(ui::TextFormat::WholeNumber);
    version->setRange(1, 2147483647);
    kopf->addWidget(version, zeile, 1);
    auto* variante = box(11, 1);
    variante->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]?")), variante->lineEdit()));
    connect(variante->lineEdit(), &QLineEdit::textEdited, variante, [variante](const QString& t) {
        if (t != t.toUpper())
            variante->setText(t.toUpper());
    });
    kopf->addWidget(variante, zeile, 2);
    kopf->addWidget(beschriftung(3, QStringLiteral("Datum Sperre:")), zeile, 3);
    kopf->addWidget(box(0, 0), zeile, 4);
    auto* sperre = ui::makeControl<ui::CheckBox>(this, QStringLiteral("chkSperreJN"));
    sperre->setText(QStringLiteral("Sperre"));
    kopf->addWidget(sperre, zeile, 5);
    ++zeile;
    kopf->addWidget(beschriftung(4, QStringLiteral("Bezeichnung (Kurz):")), zeile, 0);
    kopf->addWidget(box(1, 100), zeile, 1, 1, 5);
    ++zeile;
    kopf->addWidget(beschriftung(5, QStringLiteral("Bezeichnung (Lang):")), zeile, 0);
    kopf->addWidget(box(2, 255), zeile, 1, 1, 5);
    ++zeile;
    kopf->addWidget(beschriftung(6, QStringLiteral("Bezug | Ansatz:")), zeile, 0);
    kopf->addWidget(box(3, 20), zeile, 1);
    kopf->addWidget(box(4, 20), zeile, 2);
    kopf->addWidget(beschriftung(7, QStringLiteral("Produktion: Min | Max")), zeile, 3);
    kopf->addWidget(box(7, 20), zeile, 4);
    kopf->addWidget(box(8, 20), zeile, 5);
    ++zeile;
    kopf->addWidget(beschriftung(8, QStringLiteral("Standardpreis:")), zeile, 0);
    auto* preis = box(5, 20);
    preis->setFormat(ui::TextFormat::Currency);
    kopf->addWidget(preis, zeile, 1, 1, 2);
    kopf->addWidget(beschriftung(9, QStringLiteral("Produktionskosten:")), zeile, 3);
    auto* kosten = box(6, 20);
    kosten->setFormat(ui::TextFormat::Currency);
    kopf->addWidget(kosten, zeile, 4, 1, 2);
    ++zeile;
    kopf->addWidget(beschriftung(10, QStringLiteral("Stücklistenart:")), zeile, 0);
    kopf->addWidget(ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbStuecklistenarten")), zeile, 1, 1, 2);
    kopf->addWidget(beschriftung(11, QStringLiteral("Mengeneinheit:")), zeile, 3);
    kopf->addWidget(ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbMengeneinheit")), zeile, 4, 1, 2);
    ++zeile;
    kopf->addWidget(beschriftung(12, QStringLiteral("Gebinde:")), zeile, 0);
    kopf->addWidget(ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbGebinde")), zeile, 1, 1, 2);
    for (int spalte : { 1, 2, 4, 5 })
        kopf->setColumnStretch(spalte, 1);
    layout->addLayout(kopf);

    auto* tabs = ui::makeControl<ui::TabControl>(this, QStringLiteral("SSTab"));
    layout->addWidget(tabs, 1);

    setSettings(Einstellungen());
    addTabPage(new tabMengengeruest);
    addTabPage(new tabArbeitsplan);
    addTabPage(new tabBemerkungenBild);
    // The parts below the tabs come after the tabs' fields in the Tab order.
    layout->addWidget(FusszeileErstellen(this));
    m_bild = control<QLabel>(QStringLiteral("Image1"));

    const auto knopf = [this](const char* name, auto fn) {
        connect(control<ui::CommandButton>(QString::fromLatin1(name)), &QPushButton::clicked, this, fn);
    };
    knopf("cmdAdd", [this] { PositionSpeichern(false); });
    knopf("cmdDelete", [this] { PositionSpeichern(true); });
    knopf("cmdArbeitAdd", [this] { ArbeitsschrittSpeichern(false); });
    knopf("cmdArbeitDel", [this] { ArbeitsschrittSpeichern(true); });
    connect(control<ui::ListView>(QStringLiteral("lvMengen")), &ui::ListView::rowClicked, this,
        [this](int row) { PositionGewaehlt(row); });
    connect(control<ui::ListView>(QStringLiteral("lvArbeit")), &ui::ListView::rowClicked, this,
        [this](int row) { ArbeitsschrittGewaehlt(row); });
    connect(
        control<ui::LookupCombo>(QStringLiteral("cmbRohstoffNr")), &ui::TextBase::clicked, this, [this] { RohstoffGewaehlt(); });
    connect(control<ui::LookupCombo>(QStringLiteral("cmbArbeitsplan")), &ui::TextBase::clicked, this,
        [this] { ArbeitsplanGewaehlt(); });
    auto* datei = control<ui::TextBox>(daten(12));
    connect(datei, &ui::TextBox::buttonClicked, this, [this] { BildWaehlen(); });
    connect(datei, &ui::TextBase::focusOut, this, [this] { BildVorschau(); });
    // The lists follow the bill the head fields name once the person has chosen or typed it.
    connect(control<ui::LookupCombo>(QStringLiteral("cmbStueckliste")), &ui::TextBase::clicked, this, [this] {
        PositionenAnzeigen();
        ArbeitsschritteAnzeigen();
    });
    for (int i : { 10, 11 })
        connect(control<ui::TextBox>(daten(i)), &ui::TextBase::focusOut, this, [this] {
            PositionenAnzeigen();
            ArbeitsschritteAnzeigen();
        });
}

frmStueckliste::~frmStueckliste()
{
    // The boxes lose their focus while the widgets are taken down, after this window's members
    // are gone: none of their signals may reach the window any more.
    for (QObject* kind : findChildren<QObject*>())
        QObject::disconnect(kind, nullptr, this, nullptr);
}

void frmStueckliste::setBerichtsbefehle(std::unique_ptr<printing::ReportCommands> befehle)
{
    m_befehle = std::move(befehle);
}

void frmStueckliste::Meldung(qint32 nummer, ui::Icon icon)
{
    services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), nummer, icon);
}

bool frmStueckliste::Unlesbar(QWidget* feld, qint32 nummer)
{
    Meldung(nummer, ui::Icon::Critical);
    if (auto* box = qobject_cast<ui::TextBase*>(feld)) {
        box->setBackColor(ui::mandatoryYellow());
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
    return false;
}

// --- combos, opening, showing ----------------------------------------------------------------------

void frmStueckliste::KomboboxenFuellen(bool bolAnlegen)
{
    Session& s = session();
    db::Database& d = db();
    auto* mandanten = control<ui::LookupCombo>(QStringLiteral("cmbMandanten"));
    mandanten->clear();
    services::modComboboxen::ComboboxFuellen(
        s, d, *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), QString::number(s.lngMandant), false);
    mandanten->setValue(s.lngMandant);
    const QString mandant = mandanten->hasValue() ? mandanten->value() : QString::number(s.lngMandant);
    for (const auto& [key, proc] : { std::pair { "Mengeneinheit", "zrp_Mengeneinheit" },
             std::pair { "MengeneinheitB", "zrp_Mengeneinheit" }, std::pair { "Gebinde", "zrp_Gebinde" } })
        services::modComboboxen::ComboboxNeuFuellen(
            s, d, *this, QString::fromLatin1(key), QString::fromLatin1(proc), mandant, bolAnlegen);
    try {
        for (const auto& [key, proc] : { std::pair { "cmbStuecklistenarten", "zrp_Stuecklistenarten" },
                 std::pair { "cmbStuecklistenArtikel", "zrp_StuecklistenArtikel" },
                 std::pair { "cmbRohstoffNr", "zrp_Rohstoffe" }, std::pair { "cmbArbeitsplan", "zrp_Arbeitsplaene" } })
            services::modComboFoxen2::ComboboxNeuFuellen(
                s, d, *this, QString::fromLatin1(key), QString::fromLatin1(proc), mandant, false, QString(), s.strSprache);
    } catch (const std::exception& e) {
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(s, d, dialogs(), s.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("ComboboxenFuellen aus: ") + kFenster, QStringLiteral("Fehler beim Füllen der Auswahllisten"),
            f.nummer, f.beschreibung, s.strAnwender, true, 0);
    }
    services::modPflichtfelder::FelderSperren(!bolAnlegen, { mandanten });
}

void frmStueckliste::NachTabelleOeffnen(bool bolAnlegen)
{
    intFunktionsbox = bolAnlegen ? 45 : 46;
    if (bolAnlegen) {
        // The starting contents of a new head.
        control<ui::TextBase>(daten(8))->setText(QStringLiteral("1500"));
        control<ui::TextBase>(daten(5))->setText(QStringLiteral("0,00"));
        control<ui::TextBase>(daten(6))->setText(QStringLiteral("0,00"));
        control<ui::TextBase>(daten(10))->setText(QStringLiteral("1"));
        control<ui::TextBase>(daten(11))->setText(QStringLiteral("A"));
        BildZeigen(QString(), QVariant());
        PositionenAnzeigen();
        ArbeitsschritteAnzeigen();
    } else if (!zeigtDatensatz()) {
        BildZeigen(QString(), QVariant());
        PositionenAnzeigen();
        ArbeitsschritteAnzeigen();
    }
}

void frmStueckliste::NachOeffnen(bool)
{
    ErstesFeldFokussieren();
}

void frmStueckliste::NachAnzeigen()
{
    db::TableCursor* c = cursor();
    if (!c || !c->hasCurrent())
        return;
    // An empty version or variant shows the "1" or "A" it stands for.
    const QString version = db::values::text(c->value(QStringLiteral("Version"))).trimmed();
    const QString variante = db::values::text(c->value(QStringLiteral("Variante"))).trimmed();
    control<ui::TextBase>(daten(10))->setText(version.isEmpty() ? QStringLiteral("1") : version);
    control<ui::TextBase>(daten(11))->setText(variante.isEmpty() ? QStringLiteral("A") : variante);
    for (const Kopfzahl& z : kKopfzahlen)
        control<ui::TextBase>(daten(z.index))->setText(zahlText(c->value(QString::fromLatin1(z.column)), z.betrag));
    BildZeigen(control<ui::TextBase>(daten(12))->text().trimmed(), c->value(QStringLiteral("Blob")));
    PositionenAnzeigen();
    ArbeitsschritteAnzeigen();
}

QList<QWidget*> frmStueckliste::Pflichtfelder() const
{
    QList<QWidget*> list;
    for (const QString& name :
        { QStringLiteral("cmbStueckliste"), daten(1), QStringLiteral("cmbMengeneinheit"), daten(3), daten(4) })
        if (QWidget* w = control(name))
            list.append(w);
    return list;
}

QString frmStueckliste::DokumentationsText() const
{
    const int tab = aktuellerTab();
    const QList<TabPage*> pages = tabPages();
    return tab >= 0 && tab < pages.size() ? pages.at(tab)->caption() : QString();
}

// --- the head's save and delete ----------------------------------------------------------------------

std::optional<Decimal> frmStueckliste::KopfZahl(int index, bool& ok)
{
    ok = true;
    Decimal wert;
    switch (mod::ZahlLesen(control<ui::TextBase>(daten(index))->text(), wert)) {
    case mod::Zahl::Gut:
        return wert;
    case mod::Zahl::Leer:
        return std::nullopt;
    case mod::Zahl::KeineZahl:
        ok = Unlesbar(control(daten(index)), 15);
        return std::nullopt;
    case mod::Zahl::Negativ:
        ok = Unlesbar(control(daten(index)), 22);
        return std::nullopt;
    }
    return std::nullopt;
}

bool frmStueckliste::Pruefen(bool neu)
{
    if (neu) {
        if (!mod::VersionLesen(control<ui::TextBase>(daten(10))->text()))
            return Unlesbar(control(daten(10)), 15);
        if (!mod::VarianteLesen(control<ui::TextBase>(daten(11))->text()))
            return Unlesbar(control(daten(11)), 15);
    }
    for (const Kopfzahl& z : kKopfzahlen) {
        bool ok = true;
        KopfZahl(z.index, ok);
        if (!ok)
            return false;
    }
    return true;
}

void frmStueckliste::VorSpeichern(db::UnitOfWork& /*unit*/, db::TableCursor& row, bool neu)
{
    if (neu) {
        // Empty version and variant are saved as the "1" and "A" they show: both are key columns.
        row.setValue(QStringLiteral("Version"), *mod::VersionLesen(control<ui::TextBase>(daten(10))->text()));
        row.setValue(QStringLiteral("Variante"), *mod::VarianteLesen(control<ui::TextBase>(daten(11))->text()));
    }
    for (const Kopfzahl& z : kKopfzahlen) {
        bool ok = true;
        const std::optional<Decimal> wert = KopfZahl(z.index, ok);
        if (!ok)
            throw std::invalid_argument("A number of the head cannot be read.");
        row.setValue(QString::fromLatin1(z.column), wert ? QVariant(wert->toString(Notation::C)) : QVariant());
    }
    // The picture is stored once: a head that holds one keeps it when another file is chosen.
    if (db::values::isNull(row.value(QStringLiteral("Blob")))) {
        if (const std::optional<QByteArray> bytes = mod::BildLesen(control<ui::TextBase>(daten(12))->text().trimmed()))
            row.setValue(QStringLiteral("Blob"), *bytes);
    }
}

void frmStueckliste::VorLoeschen(db::UnitOfWork& unit, db::TableCursor& row)
{
    mod::Schluessel key;
    key.mandant = qint32(db::values::integer(row.value(QStringLiteral("Mandant"))));
    key.nummer = db::values::text(row.value(QStringLiteral("StuecklistenNr")));
    key.version = qint32(db::values::integer(row.value(QStringLiteral("Version")), 1));
    key.variante = db::values::text(row.value(QStringLiteral("Variante")));
    mod::ZeilenLoeschen(unit, key);
}

bool frmStueckliste::EigeneFunktion(const QString& id)
{
    if (intFunktionsbox == 45) {
        if (id == u"4" || id == u"5") {
            StuecklisteDrucken(id == u"4");
            return true;
        }
        return false;
    }
    if (id == u"2") {
        if (Loeschen()) {
            BildZeigen(QString(), QVariant());
            PositionenAnzeigen();
            ArbeitsschritteAnzeigen();
        }
        return true;
    }
    if (id == u"5") {
        SucheStueckliste();
        return true;
    }
    if (id == u"6" || id == u"7") {
        StuecklisteDrucken(id == u"6");
        return true;
    }
    return false;
}

void frmStueckliste::SucheStueckliste()
{
    db::TableCursor* c = cursor();
    if (!c)
        return;
    const std::optional<QString> ergebnis = search().Suchen(settings().searchKey, 0);
    session().varSuchergebnis = ergebnis ? QVariantList { *ergebnis } : QVariantList {};
    if (!ergebnis || ergebnis->isEmpty())
        return;
    const QVariantList vorher = c->currentKey();
    // The first head of that number, by version and then variant; the number is bound as the
    // text it is ("A-100", "00123").
    if (c->find(QStringLiteral("StuecklistenNr"), *ergebnis, false)) {
        DatensatzAnzeigen();
        services::modDatensatzNavigation::KnoepfeNachPosition(*this, *c);
        return;
    }
    if (!vorher.isEmpty())
        c->findKey(vorher);
}

void frmStueckliste::closeEvent(QCloseEvent* event)
{
    Session& s = session();
    if (s.objConnection) {
        try {
            for (const char* name : { "lvMengen", "lvArbeit" })
                if (auto* list = control<ui::ListView>(QString::fromLatin1(name)))
                    services::modSprache::ListViewSpaltenSpeichern(s, *s.objConnection, *this, *list, false);
        } catch (const std::exception&) {
            // the widths are a convenience; closing goes on
        }
    }
    MaintenanceWindow::closeEvent(event);
}

// --- the key in the head fields ----------------------------------------------------------------------

std::optional<mod::Schluessel> frmStueckliste::SchluesselAusFeldern(bool melden)
{
    auto* nummer = control<ui::LookupCombo>(QStringLiteral("cmbStueckliste"));
    if (!nummer->hasValue() || nummer->value().isEmpty()) {
        if (melden)
            services::modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), { nummer });
        return std::nullopt;
    }
    const std::optional<qint32> version = mod::VersionLesen(control<ui::TextBase>(daten(10))->text());
    if (!version) {
        if (melden)
            Unlesbar(control(daten(10)), 15);
        return std::nullopt;
    }
    const std::optional<QString> variante = mod::VarianteLesen(control<ui::TextBase>(daten(11))->text());
    if (!variante) {
        if (melden)
            Unlesbar(control(daten(11)), 15);
        return std::nullopt;
    }
    mod::Schluessel key;
    key.mandant = session().lngMandant;
    if (auto* mandanten = control<ui::LookupCombo>(QStringLiteral("cmbMandanten")); mandanten && mandanten->hasValue())
        key.mandant = qint32(mandanten->value().toLongLong());
    key.nummer = nummer->value();
    key.version = *version;
    key.variante = *variante;
    return key;
}

// --- positions and work steps --------------------------------------------------------------------------

void frmStueckliste::ListeFuellen(const QString& name, const db::RowSet& rows, bool positionen)
{
    auto* list = control<ui::ListView>(name);
    if (!list)
        return;
    list->clearItems();
    const Session& s = session();
    const auto t = [&s](const QVariant& v) { return services::modSprache::FeldText(s, v); };
    for (const db::Row r : rows) {
        QStringList cells;
        QString key;
        if (positionen) {
            key = r.text(QStringLiteral("StuecklistenPosition"));
            cells << t(r.value(QStringLiteral("StuecklistenPosition"))) << t(r.value(QStringLiteral("RohstoffNr")))
                  << t(r.value(QStringLiteral("Bezeichnung"))) << zahlText(r.value(QStringLiteral("Menge")), false)
                  << t(r.value(QStringLiteral("Mengeneinheit"))) << t(r.value(QStringLiteral("Bemerkungen")));
        } else {
            key = r.text(QStringLiteral("ArbeitsPosition"));
            const QString null = QStringLiteral("0");
            cells << t(r.value(QStringLiteral("ArbeitsPosition"))) << t(r.value(QStringLiteral("ArbeitsplanID")))
                  << t(r.value(QStringLiteral("Arbeitsplan")))
                  << zahlText(r.value(QStringLiteral("DauerVorbereitung")), false, null)
                  << zahlText(r.value(QStringLiteral("DauerNachEnde")), false, null)
                  << zahlText(r.value(QStringLiteral("DauerGesamt")), false, null)
                  << services::modSprache::FeldText(s, r.value(QStringLiteral("ZusatzKosten")), null, QStringLiteral("#.00"))
                  << t(r.value(QStringLiteral("AnzahlPersonen"))) << t(r.value(QStringLiteral("Bemerkungen")));
        }
        list->addItem(cells, key);
    }
}

db::RowSet frmStueckliste::ZeilenLesen(const QString& prozedur, const QString& funktion)
{
    try {
        if (const std::optional<mod::Schluessel> key = SchluesselAusFeldern(false)) {
            db::Params p;
            p.set(QStringLiteral("Mandant"), key->mandant);
            p.set(QStringLiteral("StuecklistenNr"), key->nummer);
            p.set(QStringLiteral("Version"), key->version);
            p.set(QStringLiteral("Variante"), key->variante);
            return db().call(prozedur, p);
        }
    } catch (const std::exception& e) {
        ZeilenfehlerMelden(funktion + QStringLiteral(" aus: ") + kFenster, e);
    }
    return {};
}

void frmStueckliste::PositionenAnzeigen()
{
    m_positionen = ZeilenLesen(QStringLiteral("zrp_Stuecklistenpositionen"), QStringLiteral("PositionenAnzeigen"));
    ListeFuellen(QStringLiteral("lvMengen"), m_positionen, true);
}

void frmStueckliste::ArbeitsschritteAnzeigen()
{
    m_schritte = ZeilenLesen(QStringLiteral("zrp_StuecklistenArbeitsplaene"), QStringLiteral("ArbeitsschritteAnzeigen"));
    ListeFuellen(QStringLiteral("lvArbeit"), m_schritte, false);
}

void frmStueckliste::ZeilenfehlerMelden(const QString& funktion, const std::exception& e)
{
    Session& s = session();
    const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
    services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(), funktion,
        QStringLiteral("Fehler beim Speichern der Stückliste"), f.nummer, f.beschreibung, s.strAnwender, true, 0);
}

void frmStueckliste::PositionSpeichern(bool bolLoeschen)
{
    Session& s = session();
    const QList<QWidget*> pflicht = bolLoeschen
        ? QList<QWidget*> { control(QStringLiteral("txtPos")) }
        : QList<QWidget*> { control(QStringLiteral("txtPos")), control(QStringLiteral("cmbRohstoffNr")),
              control(QStringLiteral("txtMenge")), control(QStringLiteral("cmbMengeneinheitB")) };
    const std::optional<Zeile> zeile = ZeileBestimmen(kPosition, pflicht);
    if (!zeile)
        return;
    if (bolLoeschen) {
        ZeileLoeschen(kPosition, *zeile);
        return;
    }

    mod::Position p;
    p.nummer = zeile->nummer;
    switch (mod::ZahlLesen(control<ui::TextBase>(QStringLiteral("txtMenge"))->text(), p.menge)) {
    case mod::Zahl::Gut:
        break;
    case mod::Zahl::Negativ:
        Unlesbar(control(QStringLiteral("txtMenge")), 22);
        return;
    default:
        Unlesbar(control(QStringLiteral("txtMenge")), 15);
        return;
    }
    p.rohstoffNr = control<ui::LookupCombo>(QStringLiteral("cmbRohstoffNr"))->value();
    p.mengeneinheitID = qint32(control<ui::LookupCombo>(QStringLiteral("cmbMengeneinheitB"))->value().toLongLong());
    const QString bemerkung = control<ui::TextBase>(QStringLiteral("txtBemerkung"))->text();
    p.bemerkungen = bemerkung.isEmpty() ? QString() : services::modSprache::TextZuDatenbank(s, bemerkung);

    ZeileSchreiben(kPosition, *zeile,
        [&](db::UnitOfWork& unit) { mod::PositionSpeichern(unit, zeile->key, p, s.strAnwender, QDateTime::currentDateTime()); });
}

void frmStueckliste::ArbeitsschrittSpeichern(bool bolLoeschen)
{
    Session& s = session();
    const QList<QWidget*> pflicht = bolLoeschen
        ? QList<QWidget*> { control(QStringLiteral("txtAPos")) }
        : QList<QWidget*> { control(QStringLiteral("txtAPos")), control(QStringLiteral("txtABemerkungen")),
              control(QStringLiteral("txtDauer")) };
    const std::optional<Zeile> zeile = ZeileBestimmen(kArbeitsschritt, pflicht);
    if (!zeile)
        return;
    if (bolLoeschen) {
        ZeileLoeschen(kArbeitsschritt, *zeile);
        return;
    }

    mod::Arbeitsschritt a;
    a.nummer = zeile->nummer;
    // Duration (mandatory) and costs (0 when empty) are numbers from 0 up.
    const auto zahl = [this](const char* name, Decimal& wert, bool leerIstNull) {
        switch (mod::ZahlLesen(control<ui::TextBase>(QString::fromLatin1(name))->text(), wert)) {
        case mod::Zahl::Gut:
            return true;
        case mod::Zahl::Leer:
            if (leerIstNull) {
                wert = Decimal();
                return true;
            }
            return Unlesbar(control(QString::fromLatin1(name)), 15);
        case mod::Zahl::Negativ:
            return Unlesbar(control(QString::fromLatin1(name)), 22);
        case mod::Zahl::KeineZahl:
            break;
        }
        return Unlesbar(control(QString::fromLatin1(name)), 15);
    };
    if (!zahl("txtDauer", a.dauerGesamt, false) || !zahl("txtAKosten", a.zusatzkosten, true))
        return;
    qint32 personen = 0;
    switch (mod::AnzahlLesen(control<ui::TextBase>(QStringLiteral("txtAPersonen"))->text(), personen)) {
    case mod::Zahl::Gut:
        a.anzahlPersonen = personen;
        break;
    case mod::Zahl::Leer:
        break;
    case mod::Zahl::Negativ:
        Unlesbar(control(QStringLiteral("txtAPersonen")), 22);
        return;
    case mod::Zahl::KeineZahl:
        Unlesbar(control(QStringLiteral("txtAPersonen")), 15);
        return;
    }
    if (auto* plan = control<ui::LookupCombo>(QStringLiteral("cmbArbeitsplan")); plan->hasValue() && !plan->value().isEmpty())
        a.arbeitsplanID = qint32(plan->value().toLongLong());
    const QString bemerkung = control<ui::TextBase>(QStringLiteral("txtABemerkungen"))->text();
    a.bemerkungen = bemerkung.isEmpty() ? QString() : services::modSprache::TextZuDatenbank(s, bemerkung);

    ZeileSchreiben(kArbeitsschritt, *zeile, [&](db::UnitOfWork& unit) {
        mod::ArbeitsschrittSpeichern(unit, zeile->key, a, s.strAnwender, QDateTime::currentDateTime());
    });
}

std::optional<frmStueckliste::Zeile> frmStueckliste::ZeileBestimmen(const Zeilenart& art, const QList<QWidget*>& pflicht)
{
    if (services::modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), pflicht))
        return std::nullopt;
    const std::optional<mod::Schluessel> key = SchluesselAusFeldern(true);
    if (!key)
        return std::nullopt;
    const std::optional<qint32> nummer = mod::ZeilennummerLesen(control<ui::TextBase>(art.nummernfeld)->text());
    if (!nummer) {
        Unlesbar(control(art.nummernfeld), 15);
        return std::nullopt;
    }
    return Zeile { *key, *nummer };
}

void frmStueckliste::ZeileLoeschen(const Zeilenart& art, const Zeile& zeile)
{
    // A number the bill has no line for: nothing to delete, and nothing is added.
    if (!art.vorhanden(db(), zeile.key, zeile.nummer))
        return;
    const mod::Schluessel& key = zeile.key;
    db::TableCursor cursor(db(), art.tabelle,
        { { QStringLiteral("Mandant"), key.mandant }, { QStringLiteral("StuecklistenNr"), key.nummer },
            { QStringLiteral("Version"), key.version }, { QStringLiteral("Variante"), key.variante },
            { art.nummernspalte, zeile.nummer } });
    services::modDatenFelder::DatensatzLoeschen(
        session(), db(), dialogs(), cursor, [&](db::UnitOfWork& unit) { art.loeschen(unit, key, zeile.nummer); });
    PositionenAnzeigen();
    ArbeitsschritteAnzeigen();
}

void frmStueckliste::ZeileSchreiben(
    const Zeilenart& art, const Zeile& zeile, const std::function<void(db::UnitOfWork&)>& schreiben)
{
    bool vorhanden = false;
    try {
        vorhanden = art.vorhanden(db(), zeile.key, zeile.nummer);
        db::UnitOfWork unit(db());
        schreiben(unit);
        unit.commit();
    } catch (const std::exception& e) {
        ZeilenfehlerMelden(art.funktion + QStringLiteral(" aus: ") + kFenster, e);
        Meldung(vorhanden ? 4 : 3, ui::Icon::Critical);
        return;
    }
    // Both lists follow the bill the head fields name now (its version may have changed).
    PositionenAnzeigen();
    ArbeitsschritteAnzeigen();
}

void frmStueckliste::PositionGewaehlt(int row)
{
    auto* list = control<ui::ListView>(QStringLiteral("lvMengen"));
    if (row < 0 || row >= list->rowCount())
        return;
    const QString key = list->key(row);
    const Session& s = session();
    for (const db::Row r : m_positionen) {
        if (r.text(QStringLiteral("StuecklistenPosition")) != key)
            continue;
        control<ui::TextBase>(QStringLiteral("txtPos"))->setText(key);
        control<ui::LookupCombo>(QStringLiteral("cmbRohstoffNr"))->setValue(r.value(QStringLiteral("RohstoffNr")));
        control<ui::TextBase>(QStringLiteral("txtMenge"))->setText(zahlText(r.value(QStringLiteral("Menge")), false));
        control<ui::LookupCombo>(QStringLiteral("cmbMengeneinheitB"))->setValue(r.value(QStringLiteral("MengeneinheitID")));
        control<ui::TextBase>(QStringLiteral("txtBemerkung"))
            ->setText(services::modSprache::FeldText(s, r.value(QStringLiteral("Bemerkungen"))));
        return;
    }
}

void frmStueckliste::ArbeitsschrittGewaehlt(int row)
{
    auto* list = control<ui::ListView>(QStringLiteral("lvArbeit"));
    if (row < 0 || row >= list->rowCount())
        return;
    const QString key = list->key(row);
    const Session& s = session();
    for (const db::Row r : m_schritte) {
        if (r.text(QStringLiteral("ArbeitsPosition")) != key)
            continue;
        control<ui::TextBase>(QStringLiteral("txtAPos"))->setText(key);
        auto* plan = control<ui::LookupCombo>(QStringLiteral("cmbArbeitsplan"));
        if (r.isNull(QStringLiteral("ArbeitsplanID")))
            plan->clearValue();
        else
            plan->setValue(r.value(QStringLiteral("ArbeitsplanID")));
        control<ui::TextBase>(QStringLiteral("txtDauer"))->setText(zahlText(r.value(QStringLiteral("DauerGesamt")), false));
        control<ui::TextBase>(QStringLiteral("txtAKosten"))->setText(zahlText(r.value(QStringLiteral("ZusatzKosten")), true));
        control<ui::TextBase>(QStringLiteral("txtAPersonen"))
            ->setText(services::modSprache::FeldText(s, r.value(QStringLiteral("AnzahlPersonen"))));
        control<ui::TextBase>(QStringLiteral("txtABemerkungen"))
            ->setText(services::modSprache::FeldText(s, r.value(QStringLiteral("Bemerkungen"))));
        return;
    }
}

void frmStueckliste::RohstoffGewaehlt()
{
    // The unit whose id is the raw material's unit ("ME", column 3); nothing else changes.
    auto* rohstoff = control<ui::LookupCombo>(QStringLiteral("cmbRohstoffNr"));
    if (!rohstoff->hasValue())
        return;
    const QString einheit = rohstoff->currentCell(3);
    if (!einheit.isEmpty())
        control<ui::LookupCombo>(QStringLiteral("cmbMengeneinheitB"))->setValue(einheit);
}

void frmStueckliste::ArbeitsplanGewaehlt()
{
    auto* plan = control<ui::LookupCombo>(QStringLiteral("cmbArbeitsplan"));
    if (!plan->hasValue())
        return;
    control<ui::TextBase>(QStringLiteral("txtDauer"))->setText(plan->currentCell(5));
    control<ui::TextBase>(QStringLiteral("txtAKosten"))->setText(plan->currentCell(6));
    control<ui::TextBase>(QStringLiteral("txtAPersonen"))->setText(plan->currentCell(7));
}

// --- picture ---------------------------------------------------------------------------------------------

void frmStueckliste::BildWaehlen()
{
    const QString datei = dialogs().openFileName(
        QStringLiteral("Bild auswählen"), session().strProgrammPfad, QStringLiteral("Bitmap (*.bmp);;JPEG (*.jpg);;Gif (*.gif)"));
    if (datei.isEmpty())
        return;
    control<ui::TextBase>(daten(12))->setText(datei);
    BildVorschau();
}

void frmStueckliste::BildVorschau()
{
    const QString datei = control<ui::TextBase>(daten(12))->text().trimmed();
    if (!datei.isEmpty() && QFileInfo(datei).isFile())
        BildZeigen(datei, QVariant());
}

void frmStueckliste::BildZeigen(const QString& datei, const QVariant& gespeichert)
{
    // The file when this workstation has it, else the stored picture, decoded in memory.
    QPixmap bild;
    if (!datei.isEmpty() && QFileInfo(datei).isFile())
        bild.load(datei);
    if (bild.isNull() && !db::values::isNull(gespeichert))
        bild.loadFromData(gespeichert.toByteArray());
    if (bild.isNull()) {
        m_bild->clear();
        return;
    }
    const QSize platz = m_bild->size().boundedTo(QSize(640, 480)).expandedTo(QSize(240, 160));
    m_bild->setPixmap(bild.width() > platz.width() || bild.height() > platz.height()
            ? bild.scaled(platz, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : bild);
}

QPixmap frmStueckliste::angezeigtesBild() const
{
    return m_bild->pixmap();
}

// --- print ----------------------------------------------------------------------------------------------

void frmStueckliste::StuecklisteDrucken(bool bolVorschau)
{
    Session& s = session();
    const std::optional<mod::Schluessel> key = SchluesselAusFeldern(true);
    if (!key)
        return;
    try {
        if (!m_befehle)
            m_befehle = std::make_unique<printing::ReportCommands>(s);
        // The bill is selected by its number as text, its version and its variant.
        const db::RowSet rows = m_befehle->run(kBefehl, QVariantList { key->mandant, key->nummer, key->version, key->variante });
        m_befehle->close(kBefehl);
        if (rows.isEmpty()) {
            Meldung(23, ui::Icon::Information);
            return;
        }
        printing::PrintContext ctx(s, db(), dialogs());
        ctx.parent = this;
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                ctx.mdiArea = sub->mdiArea();
                break;
            }
        if (druckEinrichten)
            druckEinrichten(ctx);
        printing::modDrucken2::Drucken(ctx, kBericht, rows, false, bolVorschau);
    } catch (const std::exception& e) {
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("StuecklisteDrucken aus: ") + kFenster, QStringLiteral("Fehler beim Drucken des Berichts=") + kBericht,
            f.nummer, f.beschreibung, s.strAnwender, false, 1002);
    }
}

} // namespace tarvik::articles
