#include "sales/verarbeitung/frmVKAussendienstProvisionen.h"

#include "core/Session.h"
#include "db/Database.h"
#include "sales/kette/Verkaufskette.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modPflichtfelder.h"
#include "services/modVerarbeitungsstatus.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace tarvik::sales {

using services::frame::Action;
using services::frame::WindowSettings;

namespace {

constexpr int kArt = 38;

const QList<warehouse::Listenfenster::Spalte> kSpalten = { { "Auftrags-Nr", 1200, "" }, { "Jahr", 700, "" },
    { "Kunden-Nr", 1100, "" }, { "Kunde", 4200, "" }, { "Provision", 1300, "" }, { "Satz", 900, "" }, { "Status", 800, "" },
    { "Status-Text", 1800, "" }, { "Datum-Anlage", 1500, "" }, { "Anwender", 1200, "" } };

QString text(const QVariant& v)
{
    return warehouse::Listenfenster::Zelle(v, warehouse::Listenfenster::Form::Text);
}

QString geld(const Decimal& d)
{
    return d.toString(Notation::German, 2, Rounding::HalfAwayFromZero, true);
}

} // namespace

frmVKAussendienstProvisionen::frmVKAussendienstProvisionen(Session& session, ui::Dialogs& dialogs,
    services::SearchDialogs& search, services::frame::Dokumentation dokumentation, QWidget* parent)
    : Listenfenster(QStringLiteral("frmVKAussendienstProvisionen"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* auswahl = ui::makeControl<ui::Frame>(this, QStringLiteral("frmAuswahl"));
    auto* grid = new QGridLayout(auswahl);
    KomboAnlegen(auswahl, grid, 0, 0, QStringLiteral("cmbMandanten"), 0);
    KomboAnlegen(auswahl, grid, 1, 0, QStringLiteral("cmbAussendienst"), 1);
    for (int i = 0; i < 2; ++i) {
        grid->addWidget(ui::makeControl<QLabel>(auswahl, QStringLiteral("lblDaten"), 2 + 2 * i), i, 2);
        auto* box = ui::makeControl<ui::TextBox>(auswahl, QStringLiteral("txtDatum"), i);
        box->setFormat(ui::TextFormat::Date);
        box->setMaximumWidth(140);
        grid->addWidget(box, i, 3);
        grid->addWidget(ui::makeControl<QLabel>(auswahl, QStringLiteral("lblDaten"), 3 + 2 * i), i, 4);
        auto* kw = ui::makeControl<ui::TextBox>(auswahl, QStringLiteral("txtDaten"), i);
        kw->setLocked(true);
        kw->setMaximumWidth(50);
        grid->addWidget(kw, i, 5);
        connect(box, &ui::TextBase::textChanged, this, [this, i] {
            KalenderwocheSetzen(i);
            ListeLaden();
        });
    }
    grid->setColumnStretch(6, 1);
    layout->addWidget(auswahl);

    auto* lv = ui::makeControl<ui::ListView>(this, QStringLiteral("lvProvisionen"));
    lv->setMinimumSize(900, 300);
    lv->setPlainBackground(Qt::white);
    SpaltenSetzen(*lv, kSpalten);
    layout->addWidget(lv, 1);
    auto* summe = new QHBoxLayout;
    summe->addStretch(1);
    summe->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblDaten"), 6));
    auto* sumBox = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), 2);
    sumBox->setLocked(true);
    sumBox->setAlignment(Qt::AlignRight);
    sumBox->setMaximumWidth(160);
    summe->addWidget(sumBox);
    layout->addLayout(summe);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    retranslateUi();

    WindowSettings w;
    w.lockBox.clear();
    w.lockDate.clear();
    w.auditColumns = false;
    w.changeReasons = false;
    w.editKind = kArt;
    w.functions = { Eintrag(kArt, "1", Action::Custom, [this] { AbrechnungDrucken(true); }),
        Eintrag(kArt, "2", Action::Custom, [this] { Abrechnen(); }), Eintrag(kArt, "3", Action::Documentation),
        Eintrag(kArt, "4", Action::CaptureCaptions) };
    w.listsStoredOnClose = { QStringLiteral("lvProvisionen") };
    setSettings(w);

    if (auto* mandanten = kombo(QStringLiteral("cmbMandanten")))
        connect(mandanten, &ui::LookupCombo::listIndexChanged, this, [this, mandanten](int index) {
            if (index < 0 || !mandanten->hasValue())
                return;
            Session& s = this->session();
            services::modComboFoxen2::ComboboxFuellen(s, db(), *this, QStringLiteral("cmbAussendienst"),
                QStringLiteral("zrp_AussendienstAnzeigen"), wert(QStringLiteral("cmbMandanten")), false,
                QStringLiteral("Verkauf"), s.strSprache);
        });
    if (auto* vertreter = kombo(QStringLiteral("cmbAussendienst")))
        connect(vertreter, &ui::LookupCombo::listIndexChanged, this, [this](int) { ListeLaden(); });
}

void frmVKAussendienstProvisionen::retranslateUi()
{
    setWindowTitle(QStringLiteral("Verkauf-Provisionsübersicht"));
    const std::pair<const char*, const char*> texte[] = { { "lblDaten(0)", "Mandant:" }, { "lblDaten(1)", "Außendienst:" },
        { "lblDaten(2)", "Auftrags-Datum von:" }, { "lblDaten(3)", "KW:" }, { "lblDaten(4)", "Auftrags-Datum bis:" },
        { "lblDaten(5)", "KW:" }, { "lblDaten(6)", "Summe Provision:" }, { "frmAuswahl", "Auswahl" } };
    for (const auto& [name, t] : texte)
        ui::setCaption(control(QString::fromLatin1(name)), QString::fromUtf8(t));
}

void frmVKAussendienstProvisionen::KomboboxenFuellen(bool)
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    services::modComboboxen::ComboboxFuellen(
        s, db(), dialogs(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), mandant, false);
    control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setDate(QDate::currentDate().addDays(-2));
    control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->setDate(QDate::currentDate().addDays(30));
    kombo(QStringLiteral("cmbMandanten"))->setValue(mandant);
    services::modPflichtfelder::FelderSperren(true, { kombo(QStringLiteral("cmbMandanten")) });
}

void frmVKAussendienstProvisionen::NachOeffnen(bool)
{
    kombo(QStringLiteral("cmbAussendienst"))->setFocus(Qt::OtherFocusReason);
}

void frmVKAussendienstProvisionen::KalenderwocheSetzen(int index)
{
    const QDate d = ui::TextBox::parseDate(control<ui::TextBox>(QStringLiteral("txtDatum(%1)").arg(index))->text().trimmed());
    control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(index))
        ->setText(d.isValid() ? QString::number(d.weekNumber()) : QString());
}

void frmVKAussendienstProvisionen::ListeLaden()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvProvisionen"));
    lv->clearItems();
    control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setText(geld(Decimal()));
    const QDate von = ui::TextBox::parseDate(control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->text().trimmed());
    const QDate bis = ui::TextBox::parseDate(control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->text().trimmed());
    const QString vertreter = wert(QStringLiteral("cmbAussendienst"));
    if (vertreter.isEmpty())
        control(QStringLiteral("cmdAusfuehren"))->setEnabled(false);
    if (!von.isValid() || !bis.isValid() || vertreter.isEmpty())
        return;
    Versuchen(QStringLiteral("ListeLaden"), [&] {
        const db::RowSet rs = db().call(QStringLiteral("zrp_mod_VK_ProvisionsÜbersicht"),
            { { QStringLiteral("@Mandant"), wert(QStringLiteral("cmbMandanten")).toInt() },
                { QStringLiteral("@AussendienstID"), vertreter.toInt() },
                { QStringLiteral("@AuftragsdatumVon"), QDateTime(von, QTime(0, 0)) },
                { QStringLiteral("@AuftragsdatumBis"), QDateTime(bis, QTime(0, 0)) } });
        Decimal summe;
        for (const db::Row r : rs) {
            const Decimal betrag = r.decimal(QStringLiteral("Provisionsbetrag"));
            summe += betrag;
            const qint64 status = r.integer(QStringLiteral("Verarbeitungsstatus"));
            const int i = lv->addItem({ text(r.value(QStringLiteral("AuftragsNr"))),
                text(r.value(QStringLiteral("AuftragsJahr"))), text(r.value(QStringLiteral("KundenID"))),
                text(r.value(QStringLiteral("Name1"))) + u' ' + text(r.value(QStringLiteral("Strasse"))) + QStringLiteral(" (")
                    + text(r.value(QStringLiteral("PLZ"))) + u' ' + text(r.value(QStringLiteral("ORT"))) + u')',
                geld(betrag), r.decimal(QStringLiteral("ProvisionsSatz")).toGerman() + QStringLiteral(" %"),
                QString::number(status),
                services::modVerarbeitungsstatus::VerarbeitungsstatusAbfragen(
                    session(), db(), QStringLiteral("Verkauf"), qint32(status)),
                Zelle(r.value(QStringLiteral("DatumAnlage")), Form::Datum), text(r.value(QStringLiteral("Anwender"))) });
            lv->topLevelItem(i)->setIcon(0,
                style()->standardIcon(
                    status == modVerkauf::Status::ProvisionAbgerechnet ? QStyle::SP_DialogApplyButton : QStyle::SP_FileIcon));
        }
        control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setText(geld(summe));
    });
    control(QStringLiteral("cmdAusfuehren"))->setEnabled(lv->rowCount() > 0);
}

void frmVKAussendienstProvisionen::AbrechnungDrucken(bool vorschau)
{
    if (control<ui::ListView>(QStringLiteral("lvProvisionen"))->rowCount() == 0)
        return;
    const QDate von = ui::TextBox::parseDate(control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->text().trimmed());
    const QDate bis = ui::TextBox::parseDate(control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->text().trimmed());
    BerichtDrucken(QStringLiteral("dbo_zrp_rpt_VK_ProvisionsAbrechnung"),
        { wert(QStringLiteral("cmbMandanten")).toInt(), wert(QStringLiteral("cmbAussendienst")).toInt(),
            QDateTime(von, QTime(0, 0)), QDateTime(bis, QTime(0, 0)) },
        QStringLiteral("rptVKProvision"), vorschau);
}

void frmVKAussendienstProvisionen::Abrechnen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvProvisionen"));
    if (lv->rowCount() == 0)
        return;
    QList<modVerkauf::AuftragsSchluessel> auftraege;
    for (int i = 0; i < lv->rowCount(); ++i)
        auftraege.append({ lv->text(i, 0).toLongLong(), lv->text(i, 1).toInt() });
    const bool ok = Versuchen(QStringLiteral("Abrechnen"), [&] {
        modVerkauf::ProvisionenAbrechnen(
            db(), wert(QStringLiteral("cmbMandanten")).toInt(), wert(QStringLiteral("cmbAussendienst")).toInt(), auftraege);
    });
    if (ok)
        AbrechnungDrucken(false);
    ListeLaden();
}

} // namespace tarvik::sales
