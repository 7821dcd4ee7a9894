#include "articles/frmPreislisten.h"

#include "articles/Fenster.h"
#include "articles/tabPreislistenkopf.h"
#include "articles/tabPreislistenpositionen.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/TableCursor.h"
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
const char* const kListeE[] = { "cmbMandanten", "cmbWahrung", "txtDaten(2)", "cmbVerkaufsArtikel", "txtDaten(4)", "txtDaten(5)",
    "txtDaten(6)", "txtDaten(7)" };
const char* const kListeF[] = { "cmbMandanten", "txtDaten(2)", "cmbVerkaufsArtikel", "txtDaten(4)", "txtDaten(5)", "txtDaten(6)",
    "txtDaten(7)", "cmbWahrung" };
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
    w.logEntry = QStringLiteral("Fehler beim Speichern des Preislistenkopf");
    w.logDetails = true;
    FieldBinding name { QStringLiteral("txtDaten(2)"), QStringLiteral("Preisliste") };
    name.mandatory = true;
    w.fields = { { QStringLiteral("chkNaturalJN"), QStringLiteral("NaturalJN"), Storage::Flag },
        { QStringLiteral("txtDatum(0)"), QStringLiteral("GueltigAb"), Storage::Date },
        { QStringLiteral("txtDatum(1)"), QStringLiteral("GueltigBis"), Storage::Date }, name,
        { QStringLiteral("cmbWahrung"), QStringLiteral("WaehrungsID"), Storage::Lookup },
        { QStringLiteral("txtDaten(3)"), QStringLiteral("Beschreibung") } };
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
        entry(
            1, "1", Action::Custom, kTabPositionen, pruefenUnd(LISTE(kListeE), [this] { DatenAnlegenBearbeitenPosition(true); })),
        entry(1, "2", Action::Custom, kTabPositionen, markieren(LISTE(kListeG))),
        entry(1, "3", Action::Documentation, kTabPositionen),
        entry(1, "4", Action::CaptureCaptions, kTabPositionen),
        entry(36, "1", Action::Custom, 0, pruefenUnd(LISTE(kListeB), [this] { KopfSpeichern(false); })),
        entry(36, "2", Action::Custom, 0,
            [this] {
                if (Loeschen())
                    PositionenAnzeigen();
            }),
        entry(36, "3", Action::Custom, 0, markieren(LISTE(kListeD))),
        entry(36, "4", Action::Documentation, 0),
        entry(36, "1", Action::Custom, kTabPositionen,
            pruefenUnd(LISTE(kListeF), [this] { DatenAnlegenBearbeitenPosition(false); })),
        entry(36, "2", Action::Custom, kTabPositionen, [this] { PositionLoeschen(); }),
        entry(36, "3", Action::Custom, kTabPositionen, markieren(LISTE(kListeH))),
        entry(36, "4", Action::Documentation, kTabPositionen),
    };
#undef LISTE
    setSettings(w);
    addTabPage(new tabPreislistenkopf);
    addTabPage(new tabPreislistenpositionen);
    // The tab pages come before the parts below them: Tab leads through the fields first.
    fenster::RahmenAnlegen(*this, tabs);

    if (auto* liste = control<ui::ListView>(QStringLiteral("lvPreislistenPositionen")))
        connect(liste, &ui::ListView::rowClicked, this, [this](int row) { PositionGeklickt(row); });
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
    ComboboxFuellen(s, db(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), mandant, bolAnlegen);
    if (auto* m = control<ui::LookupCombo>(QStringLiteral("cmbMandanten"))) {
        m->setValue(s.lngMandant);
        services::modPflichtfelder::FelderSperren(true, { m });
    }
    ComboboxFuellen(s, db(), *this, QStringLiteral("Währung"), QStringLiteral("zrp_Waehrung"), mandant, bolAnlegen);
    ComboboxFuellen(
        s, db(), *this, QStringLiteral("VerkaufsArtikel"), QStringLiteral("zrp_Verkaufsartikel"), mandant, bolAnlegen);
}

void frmPreislisten::NachOeffnen(bool)
{
    ErstesFeldFokussieren();
}

void frmPreislisten::NachAnzeigen()
{
    PositionenAnzeigen();
}

bool frmPreislisten::KopfSpeichern(bool neu)
{
    return DatenAnlegenBearbeiten(neu);
}

bool frmPreislisten::Pruefen(bool)
{
    return true;
}

void frmPreislisten::VorLoeschen(db::UnitOfWork& unit, db::TableCursor& row)
{
    modPreislisten::PreislisteFreigeben(unit, qint32(db::values::integer(row.value(QStringLiteral("Mandant")))),
        db::values::integer(row.value(QStringLiteral("PreislisteID"))));
}

QString frmPreislisten::DokumentationsText() const
{
    const QList<TabPage*> pages = tabPages();
    const int tab = aktuellerTab();
    return tab > 0 && tab < pages.size() ? pages.at(tab)->caption() : QString();
}

void frmPreislisten::PositionenAnzeigen()
{
    auto* liste = control<ui::ListView>(QStringLiteral("lvPreislistenPositionen"));
    if (!liste || !session().objConnection)
        return;
    liste->clearItems();
    m_positionen.clear();
    db::TableCursor* kopf = cursor();
    if (!kopf || !zeigtDatensatz() || !kopf->hasCurrent())
        return;
    const Session& s = session();
    const qint64 id = db::values::integer(kopf->value(QStringLiteral("PreislisteID")));
    try {
        const db::RowSet rs = db().call(QStringLiteral("zrp_Preislistenposition"),
            { { QStringLiteral("@Mandant"), s.lngMandant }, { QStringLiteral("@PreislisteID"), id } });
        QList<QStringList> zeilen;
        QStringList schluessel;
        zeilen.reserve(rs.size());
        schluessel.reserve(rs.size());
        const int cArtikel = rs.columnIndex(QStringLiteral("ArtikelNr"));
        const int cName = rs.columnIndex(QStringLiteral("ArtikelbezKurz"));
        const int cAb = rs.columnIndex(QStringLiteral("AbMenge"));
        const int cBis = rs.columnIndex(QStringLiteral("BisMenge"));
        const int cPreis = rs.columnIndex(QStringLiteral("Preis"));
        const int cRabatt = rs.columnIndex(QStringLiteral("Rabatt"));
        // The columns keep four places: a double read from them is rounded straight to those.
        const auto zahl = [](const QVariant& v) {
            if (v.typeId() == QMetaType::Double)
                return Decimal::fromDouble(v.toDouble(), 4, Rounding::HalfEven);
            return Decimal::fromVariant(v).value_or(Decimal());
        };
        // Quantities, prices and discounts repeat from row to row, and an article's ranges come
        // one after the other: each value is written once and its text shared by the rows.
        QHash<qint64, QString> mengen;
        QHash<qint64, QString> betraege;
        const auto zelle = [](QHash<qint64, QString>& texte, const Decimal& d, int stellen) {
            auto it = texte.constFind(d.units());
            if (it == texte.cend())
                it = texte.insert(d.units(), fenster::zahlZelle(d, stellen));
            return *it;
        };
        QString artikel;
        QString artikelText;
        QString nameText;
        for (qsizetype i = 0; i < rs.size(); ++i) {
            const QVariant& nr = rs.at(i, cArtikel);
            const QString nrText = db::values::text(nr);
            if (i == 0 || nrText != artikel) {
                artikel = nrText;
                artikelText = services::modSprache::FeldText(s, nr, QString(), QString());
                nameText = services::modSprache::FeldText(s, rs.at(i, cName), QString(), QString());
            } else if (rs.at(i, cName) != rs.at(i - 1, cName)) {
                nameText = services::modSprache::FeldText(s, rs.at(i, cName), QString(), QString());
            }
            const PositionSchluessel key { s.lngMandant, id, artikel, zahl(rs.at(i, cAb)), zahl(rs.at(i, cBis)) };
            zeilen.append({ artikelText, nameText, zelle(mengen, key.abMenge, -1), zelle(mengen, key.bisMenge, -1),
                zelle(betraege, zahl(rs.at(i, cPreis)), 2), zelle(betraege, zahl(rs.at(i, cRabatt)), 2) });
            schluessel.append(QString::number(m_positionen.size()));
            m_positionen.append(key);
        }
        liste->addItems(zeilen, schluessel);
    } catch (const std::exception& e) {
        dialogs().message(services::modLogbuch::Fehler::aus(e).beschreibung, ui::Icon::Critical);
    }
}

void frmPreislisten::PositionGeklickt(int row)
{
    auto* liste = control<ui::ListView>(QStringLiteral("lvPreislistenPositionen"));
    if (!liste || row < 0 || row >= liste->rowCount())
        return;
    const int index = liste->key(row).toInt();
    if (index < 0 || index >= m_positionen.size())
        return;
    if (auto* artikel = control<ui::LookupCombo>(QStringLiteral("cmbVerkaufsArtikel")))
        artikel->setValue(m_positionen.at(index).artikelNr);
    for (int i = 0; i < 4; ++i)
        if (auto* box = control<ui::TextBase>(kPositionZahlen.at(i)))
            box->setText(liste->text(row, 2 + i));
}

bool frmPreislisten::DatenAnlegenBearbeitenPosition(bool neu)
{
    Session& s = session();
    if (!fenster::ZahlenPruefen(s, db(), dialogs(), *this, kPositionZahlen))
        return false;
    {
        const auto box = [this](int i) { return control<ui::TextBase>(kPositionZahlen.at(i)); };
        const std::optional<Decimal> ab = box(0) ? zahlAusText(box(0)->text()) : std::nullopt;
        const std::optional<Decimal> bis = box(1) ? zahlAusText(box(1)->text()) : std::nullopt;
        if (ab && bis && *bis < *ab) {
            services::modTextfeldFormatierung::EingabeFehlerMelden(s, db(), dialogs(), *box(1), BereichUmgekehrt::Meldung);
            return false;
        }
    }
    ChangeReason reason;
    if (!neu && bolAenderungsgrundAngeben) {
        const qint32 id = search().Aenderungsgrund();
        s.lngAenderungsgrundID = id;
        if (id == -1) {
            MeldungAnzeigen(s, db(), dialogs(), 12, ui::Icon::Critical);
            return false;
        }
        reason = { ChangeReason::Kind::Chosen, id };
        s.lngAenderungsgrundID = 0;
    }
    try {
        db::TableCursor* kopf = cursor();
        // A position belongs to the head shown; a head not saved yet has no number.
        if (!kopf || !zeigtDatensatz() || !kopf->hasCurrent())
            throw db::DbError(
                db::ErrorCategory::NoCurrentRecord, QStringLiteral("The price list has no number yet: save the head first."));
        const auto zahl = [this](int i) {
            auto* box = control<ui::TextBase>(kPositionZahlen.at(i));
            return box ? zahlAusText(box->text()) : std::nullopt;
        };
        auto* artikel = control<ui::LookupCombo>(QStringLiteral("cmbVerkaufsArtikel"));
        const PositionSchluessel key { s.lngMandant, db::values::integer(kopf->value(QStringLiteral("PreislisteID"))),
            artikel && artikel->hasValue() ? services::modSprache::TextZuDatenbank(s, artikel->value()) : QString(),
            zahl(0).value_or(Decimal()), zahl(1).value_or(Decimal()) };
        const Zeilenschreibung ergebnis = modPreislisten::PositionSchreiben(
            s, db(), key, zahl(2).value_or(Decimal()), zahl(3).value_or(Decimal()), reason, neu);
        MeldungAnzeigen(s, db(), dialogs(), ergebnis == Zeilenschreibung::Neu ? 0 : 1, ui::Icon::Information);
    } catch (const std::exception& e) {
        const auto f = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("DatenAnlegenBearbeitenPosition aus: ") + systemName(),
            QStringLiteral("Fehler beim Speichern der Preislistenposition"), f.nummer, f.beschreibung, s.strAnwender, false, 0);
        MeldungAnzeigen(s, db(), dialogs(), neu ? 3 : 4, ui::Icon::Critical);
        PositionenAnzeigen();
        return false;
    }
    PositionenAnzeigen();
    return true;
}

bool frmPreislisten::PositionLoeschen()
{
    auto* liste = control<ui::ListView>(QStringLiteral("lvPreislistenPositionen"));
    if (!liste || liste->rowCount() == 0)
        return false;
    const int row = liste->selectedRow();
    const int index = row < 0 ? -1 : liste->key(row).toInt();
    if (index < 0 || index >= m_positionen.size())
        return false;
    Session& s = session();
    if (!dialogs().question(services::modLogbuch::Meldung(s, db(), 17), ui::Icon::Question, ui::kTitle, false))
        return false;
    try {
        modPreislisten::PositionLoeschen(db(), m_positionen.at(index));
    } catch (const std::exception& e) {
        const auto f = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("PreislistenpositionDelete aus: ") + systemName(),
            QStringLiteral("Fehler beim Löschen der Preislistenposition"), f.nummer, f.beschreibung, s.strAnwender, true, 0);
        MeldungAnzeigen(s, db(), dialogs(), 5, ui::Icon::Critical);
    }
    PositionenAnzeigen();
    return true;
}

} // namespace tarvik::articles
