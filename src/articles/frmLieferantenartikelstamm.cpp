#include "articles/frmLieferantenartikelstamm.h"

#include "articles/Fenster.h"
#include "articles/modPartnerartikel.h"
#include "articles/tabLieferantArtikel.h"
#include "articles/tabPreisStaffelung.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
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

const QString kArtikel = QStringLiteral("cmbEinkaufsArtikel");
const QStringList kZahlfelder { QStringLiteral("txtDaten(5)"), QStringLiteral("txtDaten(6)"), QStringLiteral("txtDaten(7)") };
const QStringList kStaffelZahlen { QStringLiteral("txtDaten(8)"), QStringLiteral("txtDaten(9)"), QStringLiteral("txtDaten(10)") };
constexpr int kTabStaffel = 1;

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
    a.partnerAlsText = true;
    return a;
}

} // namespace

WindowSettings frmLieferantenartikelstamm::Einstellungen()
{
    WindowSettings w;
    w.table = QStringLiteral("ArtikelstammLieferant");
    // The key is client, supplier and article: the article comes from the combo, the supplier
    // from the window's opening, both on new rows only.
    w.key = { QStringLiteral("ArtikelNr"), QString(), QString(), KeyBinding::Mode::Fields };
    w.editKind = 36;
    w.tabControl = QStringLiteral("tabLieferantenartikel");
    w.logEntry = QStringLiteral("Fehler beim Speichern des LieferantenArtikelstamms");

    FieldBinding artikel { kArtikel, QStringLiteral("ArtikelNr"), Storage::Lookup };
    artikel.mandatory = true;
    artikel.showOnly = true; // written on new rows only (VorSpeichern)
    const auto pflicht = [](FieldBinding f) {
        f.mandatory = true;
        return f;
    };
    const auto zahl = [](const char* control, const char* column, bool mandatory) {
        FieldBinding f { QString::fromLatin1(control), QString::fromLatin1(column), Storage::Number, Empty::Zero };
        f.mandatory = mandatory;
        f.numberCheck = true;
        return f;
    };
    w.fields = { artikel, pflicht({ QStringLiteral("txtDaten(2)"), QStringLiteral("ArtikelNrLieferant") }),
        pflicht({ QStringLiteral("txtDaten(3)"), QStringLiteral("ArtikelbezkurzLieferant") }),
        { QStringLiteral("txtDaten(4)"), QStringLiteral("ArtikelBezLangLieferant") },
        zahl("txtDaten(5)", "Minbestellmenge", true), zahl("txtDaten(6)", "Maxbestellmenge", true),
        { QStringLiteral("cmbGebinde"), QStringLiteral("GebindeID"), Storage::Lookup },
        { QStringLiteral("cmbVerpackungsartID"), QStringLiteral("VerpackungsartID"), Storage::Lookup },
        zahl("txtDaten(7)", "Preis", true),
        pflicht({ QStringLiteral("cmbPreiseinheit"), QStringLiteral("PreiseinheitID"), Storage::Lookup }),
        pflicht({ QStringLiteral("cmbWahrung"), QStringLiteral("WaehrungsID"), Storage::Lookup }) };
    return w;
}

frmLieferantenartikelstamm::frmLieferantenartikelstamm(const WindowContext& context)
    : PartnerartikelFenster(QStringLiteral("frmLieferantenartikelstamm"), context, lieferantenartikel())
{
    auto* tabs = ui::makeControl<ui::TabControl>(this, QStringLiteral("tabLieferantenartikel"));

    WindowSettings w = Einstellungen();
    // Article tab: the frame's entries; the scale tab: the scale row's own.
    const auto staffel = [this](bool loeschen) {
        return [this, loeschen] {
            if (loeschen || !services::modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), Staffelfelder()))
                PreisStaffelSchreiben(loeschen);
        };
    };
    const auto markieren = [this] { services::modPflichtfelder::PflichtfelderMarkieren(true, Staffelfelder()); };
    for (FunctionEntry e : standardFunctions(w.editKind)) {
        if (e.kind == 1 || e.kind == 36) {
            e.tab = 0;
            w.functions.append(e);
        }
    }
    using services::frame::entry;
    w.functions << entry(1, "1", Action::Custom, kTabStaffel, staffel(false))
                << entry(1, "2", Action::Custom, kTabStaffel, markieren) << entry(1, "3", Action::Documentation, kTabStaffel)
                << entry(36, "1", Action::Custom, kTabStaffel, staffel(false))
                << entry(36, "2", Action::Custom, kTabStaffel, staffel(true))
                << entry(36, "3", Action::Custom, kTabStaffel, markieren) << entry(36, "4", Action::Documentation, kTabStaffel);
    setSettings(w);
    addTabPage(new tabLieferantArtikel);
    addTabPage(new tabPreisStaffelung);
    // The tab pages come before the parts below them: Tab leads through the fields first.
    fenster::RahmenAnlegen(*this, tabs);

    if (auto* artikel = control<ui::LookupCombo>(kArtikel))
        connect(artikel, &ui::LookupCombo::clicked, this, [this] { ArtikelGewaehlt(); });
    if (auto* liste = control<ui::ListView>(QStringLiteral("lvArtikel")))
        connect(liste, &ui::ListView::rowClicked, this, [this](int row) { StaffelGeklickt(row); });
    if (session().objConnection)
        fenster::ZahlpruefungBeimVerlassen(session(), *session().objConnection, dialogs(), *this, kStaffelZahlen);
}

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

QList<QWidget*> frmLieferantenartikelstamm::Pflichtfelder() const
{
    QList<QWidget*> list;
    for (const char* name : { "txtDaten(0)", "cmbMandanten", "cmbEinkaufsArtikel", "txtDaten(2)", "txtDaten(3)", "txtDaten(6)",
             "txtDaten(5)", "txtDaten(7)", "cmbPreiseinheit", "cmbWahrung" })
        if (QWidget* w = control(QString::fromLatin1(name)))
            list.append(w);
    return list;
}

QList<QWidget*> frmLieferantenartikelstamm::Staffelfelder() const
{
    QList<QWidget*> list = Pflichtfelder();
    for (const QString& name : kStaffelZahlen)
        if (QWidget* w = control(name))
            list.append(w);
    return list;
}

bool frmLieferantenartikelstamm::Pruefen(bool)
{
    return fenster::ZahlenPruefen(session(), db(), dialogs(), *this, kZahlfelder);
}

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
        if (services::modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), Pflichtfelder()))
            return true;
        if (DatenAnlegenBearbeiten(true))
            MeldungAnzeigen(session(), db(), dialogs(), 1, ui::Icon::Information);
        return true;
    }
    return false;
}

void frmLieferantenartikelstamm::ArtikelGewaehlt()
{
    auto* artikel = control<ui::LookupCombo>(kArtikel);
    if (!artikel || !artikel->hasValue())
        return;
    PartnerartikelFenster::ArtikelGewaehlt();
    PreisStaffelAnzeigen();
}

void frmLieferantenartikelstamm::StaffelGeklickt(int row)
{
    auto* liste = control<ui::ListView>(QStringLiteral("lvArtikel"));
    if (!liste || row < 0 || row >= liste->rowCount())
        return;
    for (int i = 0; i < 3; ++i)
        if (auto* box = control<ui::TextBase>(ui::controlName(QStringLiteral("txtDaten"), 8 + i)))
            box->setText(liste->text(row, i));
}

void frmLieferantenartikelstamm::PreisStaffelAnzeigen()
{
    auto* liste = control<ui::ListView>(QStringLiteral("lvArtikel"));
    if (!liste || !session().objConnection)
        return;
    liste->clearItems();
    auto* artikel = control<ui::LookupCombo>(kArtikel);
    if (!artikel || !artikel->hasValue() || !hatPartner())
        return;
    try {
        const db::RowSet rs = db().call(QStringLiteral("zrp_ArtikelstammLieferantStaffel"),
            { { QStringLiteral("@Mandant"), session().lngMandant }, { QStringLiteral("@LieferantID"), partner().toString() },
                { QStringLiteral("@ArtikelNr"), artikel->value() } });
        for (const db::Row r : rs)
            liste->addItem({ fenster::zahlZelle(r.value(QStringLiteral("AbMenge"))),
                fenster::zahlZelle(r.value(QStringLiteral("BisMenge"))), fenster::zahlZelle(r.value(QStringLiteral("Preis")), 2),
                r.boolean(QStringLiteral("SperreJN")) ? QStringLiteral("X") : QString() });
    } catch (const std::exception& e) {
        const auto f = services::modLogbuch::Fehler::aus(e);
        dialogs().message(f.beschreibung, ui::Icon::Critical);
    }
}

bool frmLieferantenartikelstamm::PreisStaffelSchreiben(bool loeschen)
{
    Session& s = session();
    if (!fenster::ZahlenPruefen(s, db(), dialogs(), *this, kStaffelZahlen))
        return false;
    const auto zahl = [this](const QString& name) {
        auto* box = control<ui::TextBase>(name);
        return box ? zahlAusText(box->text()) : std::nullopt;
    };
    const std::optional<Decimal> ab = zahl(kStaffelZahlen.at(0));
    const std::optional<Decimal> bis = zahl(kStaffelZahlen.at(1));
    const std::optional<Decimal> preis = zahl(kStaffelZahlen.at(2));
    auto* artikel = control<ui::LookupCombo>(kArtikel);
    // A deletion needs the range of an existing row; an empty box names none.
    if (!ab || !bis || (!loeschen && !preis) || !artikel || !artikel->hasValue()) {
        if (!loeschen)
            services::modPflichtfelder::PflichtfelderPruefen(s, db(), dialogs(), Staffelfelder());
        PreisStaffelAnzeigen();
        return false;
    }
    if (!loeschen && *bis < *ab) {
        if (QWidget* box = control(kStaffelZahlen.at(1)))
            services::modTextfeldFormatierung::EingabeFehlerMelden(s, db(), dialogs(), *box, BereichUmgekehrt::Meldung);
        return false;
    }
    const StaffelSchluessel key { s.lngMandant, partner().toString(), artikel->value(), *ab, *bis };
    try {
        if (loeschen) {
            modLieferantenartikel::StaffelLoeschen(db(), key);
        } else {
            const Zeilenschreibung ergebnis = modLieferantenartikel::StaffelSchreiben(s, db(), key, *preis);
            MeldungAnzeigen(s, db(), dialogs(), ergebnis == Zeilenschreibung::Neu ? 0 : 1, ui::Icon::Information);
        }
    } catch (const std::exception& e) {
        const auto f = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("DatenAnlegenBearbeitenPreisStaffel aus: ") + systemName(), settings().logEntry, f.nummer,
            f.beschreibung, s.strAnwender, false, 0);
        MeldungAnzeigen(s, db(), dialogs(), loeschen ? 4 : 3, ui::Icon::Critical);
        PreisStaffelAnzeigen();
        return false;
    }
    PreisStaffelAnzeigen();
    return true;
}

} // namespace tarvik::articles
