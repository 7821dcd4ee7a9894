#include "printing/Listenfenster.h"

#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/lookup/LookupKeys.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextkonvertierung.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/Spaltenkopf.h"
#include "ui/TextBox.h"

#include <QDateTime>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

namespace tarvik::printing {

using services::frame::Action;
using services::frame::FunctionEntry;

Listenfenster::Listenfenster(const QString& systemName, Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : MaintenanceWindow(systemName, session, dialogs, search, std::move(dokumentation), parent)
{
}

QString Listenfenster::Zelle(const QVariant& value, Form form)
{
    switch (form) {
    case Form::Wie:
    case Form::Text:
        // numbers grouped with the German comma and dates without a time nobody gave, as every
        // list shows them; a text of Form::Text without its padding
        if (db::values::isNull(value))
            return {};
        if (Decimal::isDecimal(value) || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return services::modSprache::ZahlText(value);
        if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
            return services::modSprache::DatumText(db::values::date(value));
        return form == Form::Text ? db::values::text(value).trimmed() : db::values::text(value);
    case Form::Zahl: {
        const std::optional<Decimal> d = Decimal::fromVariant(value);
        return d ? d->toString(Notation::German, 2, Rounding::HalfAwayFromZero, true) : QString();
    }
    case Form::Marke:
        return db::values::boolean(value) ? QStringLiteral("X") : QString();
    case Form::Datum: {
        const QDateTime d = db::values::date(value);
        return d.isValid() ? DatumText(d.date()) : QString();
    }
    }
    return {};
}

QString Listenfenster::Betragszelle(const Decimal& value)
{
    return value.toString(Notation::German, 2, Rounding::HalfAwayFromZero, true);
}

QString Listenfenster::Zahlzelle(const Decimal& value)
{
    return value.toString(Notation::German, -1, Rounding::HalfAwayFromZero, true);
}

QString Listenfenster::Namensteil(const QString& text)
{
    QString t = text;
    t.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    while (t.contains(QStringLiteral("..")))
        t.replace(QStringLiteral(".."), QStringLiteral("_"));
    return t.trimmed();
}

ui::LookupCombo* Listenfenster::kombo(const QString& name) const
{
    return control<ui::LookupCombo>(name);
}

QString Listenfenster::wert(const QString& combo) const
{
    auto* box = kombo(combo);
    return box && box->hasValue() ? box->value() : QString();
}

QString Listenfenster::anzeige(const QString& combo) const
{
    auto* box = kombo(combo);
    return box && box->hasValue() ? box->text() : QString();
}

ui::LookupCombo* Listenfenster::KomboAnlegen(
    QWidget* owner, QGridLayout* grid, int row, int column, const QString& name, int labelIndex)
{
    grid->addWidget(ui::makeControl<QLabel>(owner, QStringLiteral("lblDaten"), labelIndex), row, column);
    auto* box = ui::makeControl<ui::LookupCombo>(owner, name);
    box->setMinimumWidth(200);
    grid->addWidget(box, row, column + 1);
    return box;
}

void Listenfenster::SpaltenSetzen(ui::ListView& liste, const QList<Spalte>& spalten)
{
    if (liste.columnCount() == spalten.size() && liste.headerText(0) == ui::Spaltenkopf(QString::fromUtf8(spalten.first().kopf)))
        return;
    liste.clearAll();
    for (const Spalte& s : spalten)
        liste.addColumn(QString::fromUtf8(s.kopf), s.breite, QString::fromLatin1(s.quelle));
}

void Listenfenster::ListeFuellen(ui::ListView& liste, const QList<Spalte>& spalten, const db::RowSet& rs)
{
    SpaltenSetzen(liste, spalten);
    liste.clearItems();
    QList<QStringList> zeilen;
    zeilen.reserve(rs.size());
    for (const db::Row r : rs) {
        QStringList z;
        z.reserve(spalten.size());
        for (const Spalte& s : spalten)
            z.append(Zelle(r.value(QString::fromLatin1(s.quelle)), s.form));
        zeilen.append(z);
    }
    liste.addItems(zeilen);
}

ui::Frame* Listenfenster::AuswahlErstellen(const Listenauswahl& auswahl, std::function<void()> neuLaden)
{
    m_auswahl = auswahl;
    m_neuLaden = neuLaden;
    m_vaVon = auswahl.vaVon;
    m_vaBis = auswahl.vaBis;
    auto* rahmen = ui::makeControl<ui::Frame>(this, QStringLiteral("frmAuswahl"));
    m_raster = new QGridLayout(rahmen);
    const int kombos = int(auswahl.kombos.size());
    for (int i = 0; i < kombos; ++i) {
        const QString name = auswahl.kombos.at(i);
        ui::LookupCombo* box = KomboAnlegen(rahmen, m_raster, i, 0, name, i);
        if (name == QLatin1String("cmbMandanten")) {
            connect(box, &ui::LookupCombo::listIndexChanged, this, [this, box](int index) {
                if (index < 0 || !box->hasValue() || !kombo(QStringLiteral("cmbStandorte")))
                    return;
                // The sites of the chosen client company, by the key that fills the site combo.
                const services::lookup::LookupKey* key
                    = services::lookup::forTarget(db(), services::lookup::Filler::Main, u"cmbStandorte");
                if (!key || key->procedures.isEmpty())
                    return;
                Session& s = session();
                services::modComboboxen::ComboboxNeuFuellen(
                    s, db(), dialogs(), *this, key->key, key->procedures.first(), wert(QStringLiteral("cmbMandanten")), false);
                kombo(QStringLiteral("cmbStandorte"))->setValue(QString::number(s.lngStandort));
            });
        } else if (name == QLatin1String("cmbVA")) {
            connect(box, &ui::LookupCombo::listIndexChanged, this, [this, box, neuLaden](int index) {
                if (index < 0)
                    return;
                m_vaVon = box->currentCell(u"VAVon").toInt();
                m_vaBis = box->currentCell(u"VABis").toInt();
                neuLaden();
            });
        } else {
            connect(box, &ui::LookupCombo::listIndexChanged, this, [neuLaden](int) { neuLaden(); });
        }
    }
    if (auswahl.zeitraum) {
        for (int i = 0; i < 2; ++i) {
            m_raster->addWidget(ui::makeControl<QLabel>(rahmen, QStringLiteral("lblDaten"), kombos + 2 * i), i, 2);
            auto* box = ui::makeControl<ui::TextBox>(rahmen, QStringLiteral("txtDatum"), i);
            box->setFormat(ui::TextFormat::Date);
            box->setMaximumWidth(140);
            m_raster->addWidget(box, i, 3);
            m_raster->addWidget(ui::makeControl<QLabel>(rahmen, QStringLiteral("lblDaten"), kombos + 1 + 2 * i), i, 4);
            auto* woche = ui::makeControl<ui::TextBox>(rahmen, QStringLiteral("txtDaten"), i);
            woche->setLocked(true);
            woche->setMaximumWidth(50);
            m_raster->addWidget(woche, i, 5);
            connect(box, &ui::TextBase::textChanged, this, [this, i, neuLaden] {
                KalenderwocheSetzen(i);
                neuLaden();
            });
        }
    }
    if (auswahl.optionen) {
        for (int i = 0; i < 2; ++i) {
            auto* option = ui::makeControl<ui::OptionButton>(rahmen, QStringLiteral("optStatus"), i);
            m_raster->addWidget(option, i, 6);
            connect(option, &QRadioButton::clicked, this, [neuLaden] { neuLaden(); });
        }
    }
    m_raster->setColumnStretch(10, 1);
    return rahmen;
}

void Listenfenster::AuswahlFuellen()
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    if (m_auswahl.optionen)
        control<ui::OptionButton>(QStringLiteral("optStatus(0)"))->setValue(true);
    if (m_auswahl.kombos.contains(QLatin1String("cmbMandanten")))
        services::modComboboxen::ComboboxFuellen(
            s, db(), dialogs(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), mandant, false);
    if (m_auswahl.kombos.contains(QLatin1String("cmbVA")))
        Versuchen(QStringLiteral("Aufruf"), [&] {
            services::modComboFoxen2::ComboboxFuellen(s, db(), *this, QStringLiteral("zrp_VerarbeitungsstatusAnzeigen"),
                QStringLiteral("zrp_VerarbeitungsstatusAnzeigen"), mandant, false, m_auswahl.statusModul, s.strSprache);
        });
    m_vaVon = m_auswahl.vaVon;
    m_vaBis = m_auswahl.vaBis;
    if (m_auswahl.zeitraum) {
        control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setDate(QDate::currentDate().addDays(-m_auswahl.tageZurueck));
        control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->setDate(QDate::currentDate().addDays(m_auswahl.tageVor));
    }
    if (auto* mandanten = kombo(QStringLiteral("cmbMandanten"))) {
        mandanten->setValue(mandant);
        services::modPflichtfelder::FelderSperren(true, { mandanten });
    }
}

void Listenfenster::KalenderwocheSetzen(int index)
{
    const QDate d
        = ui::TextBox::parseDate(control<ui::TextBox>(ui::controlName(QStringLiteral("txtDatum"), index))->text().trimmed());
    control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), index))
        ->setText(d.isValid() ? QString::number(d.weekNumber()) : QString());
}

std::optional<std::pair<QDate, QDate>> Listenfenster::Zeitraum() const
{
    auto* von = control<ui::TextBox>(QStringLiteral("txtDatum(0)"));
    auto* bis = control<ui::TextBox>(QStringLiteral("txtDatum(1)"));
    if (!von || !bis)
        return std::nullopt;
    const QDate a = ui::TextBox::parseDate(von->text().trimmed());
    const QDate b = ui::TextBox::parseDate(bis->text().trimmed());
    if (!a.isValid() || !b.isValid())
        return std::nullopt;
    return std::pair { a, b };
}

ui::ListView* Listenfenster::ListeAnlegen(const QString& name, const QList<Spalte>& spalten, int mindesthoehe)
{
    auto* liste = ui::makeControl<ui::ListView>(this, name);
    liste->setMinimumSize(900, mindesthoehe);
    liste->setPlainBackground(Qt::white);
    SpaltenSetzen(*liste, spalten);
    return liste;
}

void Listenfenster::ListeAuffrischen()
{
    if (!m_neuLaden || !m_auswahl.auffrischen || !isVisible() || m_frischtAuf)
        return;
    m_frischtAuf = true;
    // the marked row of each list by its first two cells (number and year, or number and partner)
    const auto schluessel = [](const ui::ListView& lv, int row) { return lv.text(row, 0) + QChar(u'\x1f') + lv.text(row, 1); };
    QList<std::pair<ui::ListView*, QString>> markiert;
    for (ui::ListView* lv : findChildren<ui::ListView*>())
        if (const int row = lv->selectedRow(); row >= 0 && row < lv->rowCount())
            markiert.append({ lv, schluessel(*lv, row) });
    m_neuLaden();
    for (const auto& [lv, key] : std::as_const(markiert)) {
        if (lv->selectedRow() >= 0)
            continue; // the load marked a row itself
        for (int row = 0; row < lv->rowCount(); ++row)
            if (schluessel(*lv, row) == key) {
                lv->setSelectedRow(row);
                break;
            }
    }
    m_frischtAuf = false;
}

void Listenfenster::showEvent(QShowEvent* event)
{
    MaintenanceWindow::showEvent(event);
    // In the main window's area the window comes to the front with its frame.
    if (auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget()); rahmen && !m_rahmenBeobachtet) {
        m_rahmenBeobachtet = true;
        connect(rahmen, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates alt, Qt::WindowStates neu) {
            if (!alt.testFlag(Qt::WindowActive) && neu.testFlag(Qt::WindowActive))
                ListeAuffrischen();
        });
    }
}

void Listenfenster::changeEvent(QEvent* event)
{
    MaintenanceWindow::changeEvent(event);
    // a window of its own (outside the main window's area) that becomes the active one
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow())
        ListeAuffrischen();
}

services::frame::WindowSettings Listenfenster::KontrolleAnlegen(
    const Kontrolle& k, std::function<void()> anzeigen, std::function<void(const QString&)> ausfuehren)
{
    auto* layout = new QVBoxLayout(this);
    Listenauswahl auswahl;
    auswahl.kombos = { QStringLiteral("cmbMandanten"), QStringLiteral("cmbStandorte"), QStringLiteral("cmbVA") };
    auswahl.statusModul = k.statusModul;
    auswahl.vaVon = k.vaVon;
    auswahl.vaBis = k.vaBis;
    layout->addWidget(AuswahlErstellen(auswahl, std::move(anzeigen)));
    layout->addWidget(ListeAnlegen(k.liste, k.spalten), 1);
    layout->addLayout(SummeAnlegen(7, 2));
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    retranslateUi();

    services::frame::WindowSettings w = Listeneinstellungen(k.art);
    const QByteArray liste = k.liste.toLatin1();
    for (const char* id : k.eigene) {
        const QString eintrag = QString::fromLatin1(id);
        const bool ganz
            = std::any_of(k.ganzeListe.begin(), k.ganzeListe.end(), [&](const char* g) { return qstrcmp(g, id) == 0; });
        w.functions.append(Eintrag(
            k.art, id, services::frame::Action::Custom, [ausfuehren, eintrag] { ausfuehren(eintrag); },
            ganz ? nullptr : liste.constData()));
    }
    // the tools in the order of their ids
    std::pair<const char*, services::frame::Action> werkzeuge[]
        = { { k.beschriftungen, services::frame::Action::CaptureCaptions },
              { k.dokumentation, services::frame::Action::Documentation } };
    if (QByteArray(werkzeuge[1].first).toInt() < QByteArray(werkzeuge[0].first).toInt())
        std::swap(werkzeuge[0], werkzeuge[1]);
    for (const auto& [id, action] : werkzeuge)
        w.functions.append(Eintrag(k.art, id, action));
    w.listsStoredOnClose = { k.liste };
    return w;
}

QFormLayout* Listenfenster::KopfAnlegen(int anzahl)
{
    auto* kopf = new QFormLayout;
    for (int i = 0; i < anzahl; ++i) {
        auto* box = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), i);
        box->setLocked(true);
        kopf->addRow(ui::makeControl<QLabel>(this, QStringLiteral("lblDaten"), i), box);
    }
    return kopf;
}

QHBoxLayout* Listenfenster::SummeAnlegen(int label, int box)
{
    auto* zeile = new QHBoxLayout;
    zeile->addStretch(1);
    zeile->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblDaten"), label));
    auto* summe = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), box);
    summe->setLocked(true);
    summe->setMaximumWidth(160);
    summe->setAlignment(Qt::AlignRight);
    zeile->addWidget(summe);
    return zeile;
}

std::optional<QDate> Listenfenster::DatumLesen(const QString& name)
{
    auto* box = control<ui::TextBox>(name);
    const QDate d = box ? ui::TextBox::parseDate(box->text().trimmed()) : QDate();
    if (d.isValid())
        return d;
    services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 114, ui::Icon::Critical);
    if (box)
        box->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
}

bool Listenfenster::Versuchen(const QString& funktion, const std::function<void()>& schritt)
{
    return LesenVersuchen(funktion, QStringLiteral("Fehler beim Lesen der Liste"), schritt);
}

bool Listenfenster::Exportieren(const ui::ListView& liste, modExport::Bereich bereich, const QStringList& teile)
{
    if (liste.rowCount() == 0)
        return false;
    QString name;
    for (const QString& t : teile)
        name += Namensteil(t);
    return modExport::ListeExportieren(session(), db(), dialogs(), liste, bereich, name, m_oeffner);
}

Listenfenster::~Listenfenster() = default;

std::optional<DruckErgebnis> Listenfenster::BerichtDrucken(
    const QString& befehl, const QVariantList& werte, const QString& bericht, bool vorschau, bool zweiterPfad)
{
    db::RowSet rows;
    const bool gelaufen = Versuchen(QStringLiteral("ListeDrucken"), [&] {
        if (!m_befehle)
            m_befehle = std::make_unique<ReportCommands>(session());
        rows = m_befehle->run(befehl, werte);
        m_befehle->close(befehl);
    });
    if (!gelaufen)
        return std::nullopt;
    PrintContext ctx = printContext(session(), db(), dialogs(), this);
    return zweiterPfad ? modDrucken2::Drucken(ctx, bericht, rows, false, vorschau)
                       : modDrucken::Drucken(ctx, bericht, rows, false, vorschau);
}

services::frame::WindowSettings Listenfenster::Listeneinstellungen(int art)
{
    services::frame::WindowSettings w;
    w.lockBox.clear();
    w.lockDate.clear();
    w.auditColumns = false;
    w.changeReasons = false;
    w.editKind = art;
    return w;
}

FunctionEntry Listenfenster::Eintrag(int art, const char* id, Action action, std::function<void()> eigen, const char* zeileAus)
{
    FunctionEntry e = services::frame::entry(art, QString::fromLatin1(id), action, -1, std::move(eigen));
    if (zeileAus)
        e.rowOf = QString::fromLatin1(zeileAus);
    return e;
}

} // namespace tarvik::printing
