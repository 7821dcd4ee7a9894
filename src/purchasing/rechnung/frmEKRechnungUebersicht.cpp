#include "purchasing/rechnung/frmEKRechnungUebersicht.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/UnitOfWork.h"
#include "purchasing/rechnung/frmEKRechnungBuchen.h"
#include "purchasing/rechnung/modEKRechnung.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modVerarbeitungsstatus.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace tarvik::purchasing {

using services::document::Lieferantenrechnungsstatus;
using services::frame::Action;
using services::frame::DocumentKey;
using services::frame::WindowSettings;
constexpr qint32 st(Lieferantenrechnungsstatus s)
{
    return services::document::wert(s);
}
namespace R = modEKRechnung;

namespace {

constexpr int kArt = 8;

enum Spalte { Nr = 0, Lieferant = 2, Name = 3, Faellig = 4, Status = 6, Jahr = 12, Skontobetrag = 16, Zahlung = 18 };

// "#,#0.00"
QString betrag(const Decimal& d)
{
    return d.toString(Notation::German, 2, Rounding::HalfAwayFromZero, true);
}

QString text(const QVariant& v)
{
    return warehouse::Listenfenster::Zelle(v, warehouse::Listenfenster::Form::Text);
}

} // namespace

frmEKRechnungUebersicht::frmEKRechnungUebersicht(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Listenfenster(QStringLiteral("frmEKRechnungUebersicht"), session, dialogs, search, dokumentation, parent)
    , m_dokumentation(dokumentation)
{
    auto* layout = new QVBoxLayout(this);
    auto* auswahl = ui::makeControl<ui::Frame>(this, QStringLiteral("frmAuswahl"));
    auto* grid = new QGridLayout(auswahl);
    KomboAnlegen(auswahl, grid, 0, 0, QStringLiteral("cmbMandanten"), 0);
    KomboAnlegen(auswahl, grid, 1, 0, QStringLiteral("cmbStandorte"), 1);
    for (int i = 0; i < 2; ++i) {
        grid->addWidget(ui::makeControl<QLabel>(auswahl, QStringLiteral("lblDaten"), 3 + 2 * i), i, 2);
        auto* box = ui::makeControl<ui::TextBox>(auswahl, QStringLiteral("txtDatum"), i);
        box->setFormat(ui::TextFormat::Date);
        box->setMaximumWidth(140);
        grid->addWidget(box, i, 3);
        grid->addWidget(ui::makeControl<QLabel>(auswahl, QStringLiteral("lblDaten"), 4 + 2 * i), i, 4);
        auto* kw = ui::makeControl<ui::TextBox>(auswahl, QStringLiteral("txtDaten"), i);
        kw->setLocked(true);
        kw->setMaximumWidth(50);
        grid->addWidget(kw, i, 5);
        connect(box, &ui::TextBase::textChanged, this, [this, i] {
            KalenderwocheSetzen(i);
            RechnungenAnzeigen();
        });
        auto* option = ui::makeControl<ui::OptionButton>(auswahl, QStringLiteral("optStatus"), i);
        grid->addWidget(option, i, 6);
        connect(option, &QRadioButton::clicked, this, [this] { RechnungenAnzeigen(); });
    }
    grid->setColumnStretch(7, 1);
    layout->addWidget(auswahl);

    auto* lv = ui::makeControl<ui::ListView>(this, QStringLiteral("lvRechnungen"));
    lv->setMinimumSize(900, 300);
    lv->setPlainBackground(Qt::white);
    const std::pair<const char*, int> spalten[] = { { "Rechnungs-Nr", 1100 }, { "RG-Nr. Lieferant", 1400 },
        { "Lieferant-Nr", 1100 }, { "Lieferant", 3000 }, { "Fälligkeit", 1300 }, { "KW", 600 }, { "Status", 800 },
        { "Status-Text", 1600 }, { "Anwender", 1100 }, { "Bemerkungen", 2000 }, { "Bestell-Nr", 1000 }, { "Bestell-Jahr", 1000 },
        { "Rechnungs-Jahr", 1100 }, { "Netto", 1200 }, { "Brutto", 1200 }, { "MwSt", 1100 }, { "Skontobetrag", 1300 },
        { "Gebucht", 1200 }, { "Zahlungsbedingung", 1800 }, { "Skonto-Tage", 1000 } };
    for (const auto& [kopf, breite] : spalten)
        lv->addColumn(QString::fromUtf8(kopf), breite);
    layout->addWidget(lv, 1);
    auto* summe = new QHBoxLayout;
    summe->addStretch(1);
    summe->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblDaten"), 7));
    auto* gesamt = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), 2);
    gesamt->setLocked(true);
    gesamt->setMaximumWidth(140);
    summe->addWidget(gesamt);
    layout->addLayout(summe);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    retranslateUi();

    WindowSettings w;
    w.lockBox.clear();
    w.lockDate.clear();
    w.auditColumns = false;
    w.changeReasons = false;
    w.editKind = kArt;
    for (const char* id : { "1", "2", "3", "6" }) {
        const QString eintrag = QString::fromLatin1(id);
        w.functions.append(Eintrag(kArt, id, Action::Custom, [this, eintrag] { Ausfuehren(eintrag); }));
    }
    w.functions.append(Eintrag(kArt, "4", Action::Documentation));
    w.functions.append(Eintrag(kArt, "5", Action::CaptureCaptions));
    w.listsStoredOnClose = { QStringLiteral("lvRechnungen") };
    setSettings(w);

    m_zahlung = [this](const services::Rechnungsangaben& r) {
        frmEKRechnungBuchen dialog(this->session(), db(), this->dialogs(), m_dokumentation, this);
        dialog.Aufruf(r);
        return std::pair { dialog.bolGebuchtJN, dialog.bolTeilgebuchtJN };
    };

    if (auto* mandanten = kombo(QStringLiteral("cmbMandanten")))
        connect(mandanten, &ui::LookupCombo::listIndexChanged, this, [this, mandanten](int index) {
            if (index < 0 || !mandanten->hasValue())
                return;
            Session& s = this->session();
            services::modComboboxen::ComboboxNeuFuellen(s, db(), this->dialogs(), *this, QStringLiteral("Standorte"),
                QStringLiteral("zrp_Standorte"), wert(QStringLiteral("cmbMandanten")), false);
            kombo(QStringLiteral("cmbStandorte"))->setValue(QString::number(s.lngStandort));
        });
    if (auto* standorte = kombo(QStringLiteral("cmbStandorte")))
        connect(standorte, &ui::LookupCombo::listIndexChanged, this, [this](int) { RechnungenAnzeigen(); });
}

void frmEKRechnungUebersicht::retranslateUi()
{
    setWindowTitle(QStringLiteral("Einkauf-Rechnungsübersicht"));
    const std::pair<const char*, const char*> texte[] = { { "lblDaten(0)", "Mandant:" }, { "lblDaten(1)", "Standort:" },
        { "lblDaten(3)", "Fälligkeit von:" }, { "lblDaten(4)", "KW:" }, { "lblDaten(5)", "Fälligkeit bis:" },
        { "lblDaten(6)", "KW:" }, { "optStatus(0)", "Rechnung" }, { "optStatus(1)", "Gutschrift" },
        { "lblDaten(7)", "Summe Rechnungen:" }, { "frmAuswahl", "Auswahl" } };
    for (const auto& [name, t] : texte)
        ui::setCaption(control(QString::fromLatin1(name)), QString::fromUtf8(t));
}

void frmEKRechnungUebersicht::KomboboxenFuellen(bool)
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    control<ui::OptionButton>(QStringLiteral("optStatus(0)"))->setValue(true);
    services::modComboboxen::ComboboxFuellen(
        s, db(), dialogs(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), mandant, false);
    kombo(QStringLiteral("cmbMandanten"))->setValue(mandant);
    services::modPflichtfelder::FelderSperren(true, { kombo(QStringLiteral("cmbMandanten")) });
    control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setDate(QDate::currentDate().addDays(-2));
    control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->setDate(QDate::currentDate().addDays(30));
}

bool frmEKRechnungUebersicht::gutschriften() const
{
    return control<ui::OptionButton>(QStringLiteral("optStatus(1)"))->value();
}

void frmEKRechnungUebersicht::KalenderwocheSetzen(int index)
{
    const QDate d = ui::TextBox::parseDate(control<ui::TextBox>(QStringLiteral("txtDatum(%1)").arg(index))->text().trimmed());
    control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(index))
        ->setText(d.isValid() ? QString::number(d.weekNumber()) : QString());
}

void frmEKRechnungUebersicht::RechnungenAnzeigen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvRechnungen"));
    lv->clearItems();
    m_angaben.clear();
    const QDate von = ui::TextBox::parseDate(control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->text().trimmed());
    const QDate bis = ui::TextBox::parseDate(control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->text().trimmed());
    const QString standort = wert(QStringLiteral("cmbStandorte"));
    // a date that is no date empties the list; the total and the button stay as they were
    if (!von.isValid() || !bis.isValid())
        return;
    Decimal summe;
    if (!standort.isEmpty()) {
        Versuchen(QStringLiteral("RechnungenAnzeigen"), [&] {
            const db::RowSet rs = db().call(QStringLiteral("zrp_mod_EK_RechnungsUebersicht"),
                { { QStringLiteral("@Mandant"), wert(QStringLiteral("cmbMandanten")).toInt() },
                    { QStringLiteral("@StandortID"), standort.toInt() },
                    { QStringLiteral("@RechnungsdatumVon"), QDateTime(von, QTime(0, 0)) },
                    { QStringLiteral("@RechnungsdatumBis"), QDateTime(bis, QTime(0, 0)) },
                    { QStringLiteral("@GutschriftJN"), gutschriften() } });
            QStyle* stil = style();
            const QDate heute = QDate::currentDate();
            for (const db::Row r : rs) {
                const qint32 status = qint32(r.integer(QStringLiteral("Verarbeitungsstatus")));
                QString name = text(r.value(QStringLiteral("Name1")));
                const QString strasse = text(r.value(QStringLiteral("Strasse")));
                if (!strasse.isEmpty())
                    name += u' ' + strasse;
                const QDate faellig = r.date(QStringLiteral("DatumFaelligkeit")).date();
                services::Rechnungsangaben a;
                a.mandant = wert(QStringLiteral("cmbMandanten")).toInt();
                a.rechnungsNr = r.integer(QStringLiteral("RechnungsNr"));
                a.jahr = qint32(r.integer(QStringLiteral("RechnungsJahr")));
                a.netto = r.decimal(QStringLiteral("Nettopreis"));
                a.brutto = r.decimal(QStringLiteral("Bruttopreis"));
                a.mwst = r.decimal(QStringLiteral("Mehrwersteuer"));
                a.skonto = r.decimal(QStringLiteral("Skontobetrag"));
                a.gebucht = r.decimal(QStringLiteral("Buchungsbetrag"));
                a.name = name;
                a.zahlungsbedingung = text(r.value(QStringLiteral("Zahlungsbedingung")));
                a.faelligkeit = faellig;
                const QString schluessel = QString::number(a.jahr) + u'-' + QString::number(a.rechnungsNr);
                m_angaben.insert(schluessel, a);
                summe += a.skonto;
                const int zeile = lv->addItem(
                    { text(r.value(QStringLiteral("RechnungsNr"))), text(r.value(QStringLiteral("RechnungsNrLieferant"))),
                        text(r.value(QStringLiteral("LieferantID"))), name, faellig.isValid() ? DatumText(faellig) : QString(),
                        faellig.isValid() ? QString::number(faellig.weekNumber()) : QString(), QString::number(status),
                        services::modVerarbeitungsstatus::VerarbeitungsstatusAbfragen(
                            session(), db(), QStringLiteral("Einkauf"), status),
                        text(r.value(QStringLiteral("Anwender"))), text(r.value(QStringLiteral("Bemerkungen"))),
                        text(r.value(QStringLiteral("BestellNr"))), text(r.value(QStringLiteral("Bestelljahr"))),
                        text(r.value(QStringLiteral("RechnungsJahr"))), betrag(a.netto), betrag(a.brutto), betrag(a.mwst),
                        betrag(a.skonto), betrag(a.gebucht), a.zahlungsbedingung, text(r.value(QStringLiteral("Skontotage"))) },
                    schluessel);
                // the status as a picture; the due date's picture says whether the cash discount still holds
                QStyle::StandardPixmap bild = QStyle::SP_FileIcon;
                switch (status) {
                case 30:
                    bild = QStyle::SP_DialogSaveButton;
                    break;
                case 110:
                    bild = QStyle::SP_DialogApplyButton;
                    break;
                case 125:
                    bild = QStyle::SP_BrowserReload;
                    break;
                case 150:
                    bild = QStyle::SP_DialogYesButton;
                    break;
                default:
                    break;
                }
                lv->topLevelItem(zeile)->setIcon(0, stil->standardIcon(bild));
                const QDate skonto
                    = r.date(QStringLiteral("DatumAnlage")).date().addDays(r.integer(QStringLiteral("Skontotage")));
                lv->topLevelItem(zeile)->setIcon(
                    Faellig, stil->standardIcon(skonto >= heute ? QStyle::SP_DialogYesButton : QStyle::SP_MessageBoxWarning));
            }
        });
    }
    control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setText(betrag(summe));
    control(QStringLiteral("cmdAusfuehren"))->setEnabled(lv->rowCount() > 0);
}

DocumentKey frmEKRechnungUebersicht::Auswahl() const
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvRechnungen"));
    const int row = lv->selectedRow();
    if (row < 0)
        return {};
    return DocumentKey { wert(QStringLiteral("cmbMandanten")).toInt(), wert(QStringLiteral("cmbStandorte")).toInt(),
        lv->text(row, Nr).toLongLong(), lv->text(row, Jahr).toInt(), lv->text(row, Lieferant) };
}

void frmEKRechnungUebersicht::Ausfuehren(const QString& id)
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvRechnungen"));
    const int row = lv->selectedRow();
    const DocumentKey key = Auswahl();
    if (row < 0 || !key.isValid())
        return;
    const qint32 status = lv->text(row, Status).toInt();
    if (id == QStringLiteral("1")) {
        RechnungDrucken(true);
    } else if (id == QStringLiteral("2")) {
        RechnungDrucken(false);
        if (status <= st(Lieferantenrechnungsstatus::Gedruckt))
            Versuchen(QStringLiteral("VerarbeitungsstatusSetzen"), [&] {
                db::UnitOfWork unit(db());
                R::Gedruckt(unit, key, status);
                unit.commit();
            });
        RechnungenAnzeigen();
    } else if (id == QStringLiteral("3")) {
        Abschliessen();
    } else if (id == QStringLiteral("6")) {
        Bezahlen();
    }
}

void frmEKRechnungUebersicht::RechnungDrucken(bool vorschau)
{
    const DocumentKey key = Auswahl();
    if (!key.isValid())
        return;
    const bool gutschrift = gutschriften();
    BerichtDrucken(gutschrift ? QStringLiteral("dbo_zrp_rpt_EK_Gutschrift") : QStringLiteral("dbo_zrp_rpt_EK_Rechnung"),
        { key.mandant, key.partner.toString(), key.standort, key.nummer, key.jahr },
        gutschrift ? QStringLiteral("rptEKGutschrift") : QStringLiteral("rptEKRechnung"), vorschau);
}

void frmEKRechnungUebersicht::Abschliessen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvRechnungen"));
    const int row = lv->selectedRow();
    const DocumentKey key = Auswahl();
    const qint32 status = lv->text(row, Status).toInt();
    if (status >= st(Lieferantenrechnungsstatus::Abgeschlossen)) {
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), R::Meldung::Abgeschlossen, ui::Icon::Information);
        return;
    }
    if (!dialogs().question(
            services::modLogbuch::Meldung(session(), db(), R::Meldung::FrageAbschliessen), ui::Icon::Question, ui::kTitle, false))
        return;
    Versuchen(QStringLiteral("RechnungsstatusSetzen"), [&] {
        db::UnitOfWork unit(db());
        R::Abschliessen(unit, key, status);
        unit.commit();
    });
    RechnungenAnzeigen();
}

void frmEKRechnungUebersicht::Bezahlen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvRechnungen"));
    const int row = lv->selectedRow();
    if (lv->text(row, Status).toInt() > st(Lieferantenrechnungsstatus::Teilbezahlt)) {
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), R::Meldung::Bezahlt, ui::Icon::Information);
        return;
    }
    const auto it = m_angaben.constFind(lv->key(row));
    if (it == m_angaben.cend() || !m_zahlung)
        return;
    bolGebuchtJN = false;
    bolTeilgebuchtJN = false;
    // the posting itself has set the status on the invoice and its orders
    const auto [gebucht, teilgebucht] = m_zahlung(*it);
    bolGebuchtJN = gebucht;
    bolTeilgebuchtJN = teilgebucht;
    if (bolGebuchtJN || bolTeilgebuchtJN)
        RechnungenAnzeigen();
}

} // namespace tarvik::purchasing
