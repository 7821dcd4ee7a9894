#include "codetables/goods/GoodsWindows.h"

#include "core/Decimal.h"
#include "core/LanguageCodes.h"
#include "core/Session.h"
#include "db/TableCursor.h"
#include "db/RowSet.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modTextfeldFormatierung.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

namespace tarvik::codetables {

using services::frame::Empty;
using services::frame::KeyBinding;
using services::frame::Storage;
using Kind = CodeField::Kind;

namespace {

CodeField text(int index, const QString& label, const QString& column, bool mandatory = false)
{
    CodeField f;
    f.index = index;
    f.label = label;
    f.column = column;
    f.kind = Kind::Text;
    f.storage = Storage::Text;
    f.empty = Empty::EmptyText;
    f.mandatory = mandatory;
    return f;
}

// A multi-line description: the converted text, "" when empty.
CodeField beschreibung(int index = 2, bool mandatory = false)
{
    CodeField f = text(index, QStringLiteral("Beschreibung:"), QStringLiteral("Beschreibung"), mandatory);
    f.kind = Kind::MultiLine;
    f.maxLength = 0;
    return f;
}

// A number box written from its text; an empty box writes 0.
CodeField zahl(int index, const QString& label, const QString& column, bool check, bool mandatory = false)
{
    CodeField f;
    f.index = index;
    f.label = label;
    f.column = column;
    f.kind = Kind::Number;
    f.storage = Storage::Number;
    f.empty = Empty::Zero;
    f.numberCheck = check;
    f.mandatory = mandatory;
    return f;
}

CodeField lookup(const QString& control, int labelIndex, const QString& label, const QString& column,
    const QString& key, const QString& procedure, bool mandatory)
{
    CodeField f;
    f.index = labelIndex;
    f.labelIndex = labelIndex;
    f.control = control;
    f.label = label;
    f.column = column;
    f.kind = Kind::Lookup;
    f.storage = Storage::Lookup;
    f.empty = Empty::Null;
    f.mandatory = mandatory;
    f.lookupKey = key;
    f.lookupProcedure = procedure;
    return f;
}

CodeField check(const QString& control, const QString& label, const QString& column)
{
    CodeField f;
    f.control = control;
    f.label = label;
    f.column = column;
    f.kind = Kind::Check;
    f.storage = Storage::Flag;
    return f;
}

CodeTableDeclaration basis(const QString& window, const QString& caption, const QString& keyLabel, const QString& table,
    const QString& keyColumn, const QString& range, int editKind, const QString& logWord, bool logDetails = false)
{
    CodeTableDeclaration d;
    d.windowName = window;
    d.caption = caption;
    d.keyLabel = keyLabel;
    d.settings.table = table;
    d.settings.key = { keyColumn, QStringLiteral("txtDaten(0)"), range, KeyBinding::Mode::NumberRange };
    d.settings.editKind = editKind;
    if (editKind == 2)
        d.settings.searchKey = QStringLiteral("dbo.") + table;
    d.settings.logEntry = QStringLiteral("Fehler beim Speichern der ") + logWord;
    d.settings.logDetails = logDetails;
    return d;
}

// A class, main-group or sub-group window of one of the two hierarchies.
CodeTableDeclaration gruppe(const QString& window, const QString& caption, const QString& keyLabel,
    const QString& nameLabel, const QString& table, const QString& keyColumn, const QString& nameColumn,
    const QString& range, QList<CodeField> parents)
{
    CodeTableDeclaration d = basis(window, caption, keyLabel, table, keyColumn, range, 36, table);
    d.fields = parents;
    d.fields << text(1, nameLabel, nameColumn, true) << beschreibung();
    return d;
}

// The packing means and packaging types share their dimension boxes.
QList<CodeField> masse()
{
    QList<CodeField> f;
    f << zahl(4, QStringLiteral("Länge:"), QStringLiteral("Laenge"), true)
      << zahl(5, QStringLiteral("Breite:"), QStringLiteral("Breite"), true)
      << zahl(6, QStringLiteral("Höhe:"), QStringLiteral("Hoehe"), true)
      << zahl(7, QStringLiteral("Volumen:"), QStringLiteral("Volumen"), true)
      << zahl(8, QStringLiteral("Gewicht (leer):"), QStringLiteral("GewichtLeer"), true);
    return f;
}

CodeTableDeclaration mitSperreNach(CodeTableDeclaration d, int lockLabel)
{
    d.lockDateLabelIndex = lockLabel;
    return d;
}

} // namespace

QStringList goodsWindowNames()
{
    return { QStringLiteral("frmMengeneinheiten"), QStringLiteral("frmPreiseinheiten"), QStringLiteral("frmNenneinheiten"),
        QStringLiteral("frmSprachen"), QStringLiteral("frmLieferbedingungen"), QStringLiteral("frmWarenklassen"),
        QStringLiteral("frmWarenhauptgruppen"), QStringLiteral("frmWarenuntergruppen"), QStringLiteral("frmLagerklassen"),
        QStringLiteral("frmLagerhauptgruppen"), QStringLiteral("frmLageruntergruppen"), QStringLiteral("frmArtikelgruppen"),
        QStringLiteral("frmDisposition"), QStringLiteral("frmStuecklistenarten"), QStringLiteral("frmDarreichungsform"),
        QStringLiteral("frmGefahrstoffkennzeichen"), QStringLiteral("frmGefahrgutkennzeichen"),
        QStringLiteral("frmGGVSVerpackungen"), QStringLiteral("frmSondervorschriften"), QStringLiteral("frmPackmittel"),
        QStringLiteral("frmVerpackungsarten"), QStringLiteral("frmTransportarten") };
}

CodeTableDeclaration goodsDeclaration(const QString& w)
{
    CodeTableDeclaration d;
    // Units, languages and delivery terms.
    if (w == u"frmMengeneinheiten") {
        d = basis(w, QStringLiteral("Mengeneinheiten"), QStringLiteral("Mengeneinheit-ID:"), QStringLiteral("Mengeneinheiten"),
            QStringLiteral("MengeneinheitID"), QStringLiteral("Menge"), 36, QStringLiteral("Mengeneinheiten"));
        CodeField faktor = zahl(3, QStringLiteral("Umrechnungsfaktor:"), QStringLiteral("UmrechnungsfaktorKG"), true, true);
        faktor.empty = Empty::Null;
        d.fields << text(2, QStringLiteral("Mengeneinheit:"), QStringLiteral("Mengeneinheit"), true) << faktor
                 << beschreibung(4) << check(QStringLiteral("chkDichteJN"), QStringLiteral("Dichte verwenden"), QStringLiteral("DichteJN"));
        d.lockDateIndex = 1;
        d.lockDateLabelIndex = 1;
    } else if (w == u"frmPreiseinheiten") {
        d = basis(w, QStringLiteral("Preiseinheiten"), QStringLiteral("Preiseinheit-ID:"), QStringLiteral("Preiseinheiten"),
            QStringLiteral("PreiseinheitID"), QStringLiteral("Preis"), 36, QStringLiteral("Preiseinheiten"));
        CodeField einheit = text(1, QStringLiteral("Preiseinheit:"), QStringLiteral("Preiseinheit"), true);
        einheit.numberCheck = true;
        d.fields << einheit;
        d.lockDateIndex = 2;
        d.lockDateLabelIndex = 2;
    } else if (w == u"frmNenneinheiten") {
        d = basis(w, QStringLiteral("Nenneinheiten"), QStringLiteral("Nenneinheit-ID:"), QStringLiteral("Nenneinheiten"),
            QStringLiteral("NenneinheitID"), QStringLiteral("Nenne"), 36, QStringLiteral("Nenneinheiten"));
        d.fields << text(1, QStringLiteral("Nenneinheit:"), QStringLiteral("Nenneinheit"), true) << beschreibung();
    } else if (w == u"frmSprachen") {
        d = basis(w, QStringLiteral("Sprachen"), QStringLiteral("Sprache-ID:"), QStringLiteral("Sprachen"),
            QStringLiteral("SpracheID"), QStringLiteral("Sprac"), 36, QStringLiteral("Sprachen"));
        CodeField kuerzel = text(1, QStringLiteral("Sprach-Kürzel:"), QStringLiteral("SprachKuerzel"), true);
        kuerzel.maxLength = 5;
        CodeField name = text(2, QStringLiteral("Sprache:"), QStringLiteral("Sprache"));
        name.kind = Kind::MultiLine;
        d.fields << kuerzel << name;
    } else if (w == u"frmLieferbedingungen") {
        d = basis(w, QStringLiteral("Lieferbedingungen"), QStringLiteral("Lieferbedingung-ID:"), QStringLiteral("Lieferbedingungen"),
            QStringLiteral("LieferbedingungID"), QStringLiteral("LiefB"), 36, QStringLiteral("Lieferbedingungen"));
        d.fields << lookup(QStringLiteral("cmbSprache"), 5, QStringLiteral("Sprache:"), QStringLiteral("SpracheID"),
                        QStringLiteral("Sprache"), QStringLiteral("zrp_Sprache"), true)
                 << text(1, QStringLiteral("Lieferbedingung:"), QStringLiteral("Lieferbedingung"), true) << beschreibung();
    }
    // Goods and warehouse hierarchies.
    else if (w == u"frmWarenklassen") {
        d = gruppe(w, QStringLiteral("Warenklassen"), QStringLiteral("Warenklasse-ID:"), QStringLiteral("Warenklasse:"),
            QStringLiteral("Warenklassen"), QStringLiteral("WarenklasseID"), QStringLiteral("Warenklasse"), QStringLiteral("WarKl"), {});
    } else if (w == u"frmWarenhauptgruppen") {
        d = gruppe(w, QStringLiteral("Warenhauptgruppen"), QStringLiteral("Hauptgruppe-ID:"), QStringLiteral("Hauptgruppe:"),
            QStringLiteral("Warenhauptgruppen"), QStringLiteral("WarenhauptgruppeID"), QStringLiteral("Warenhauptgruppe"),
            QStringLiteral("WHaup"),
            { lookup(QStringLiteral("cmbWarenklasse"), 5, QStringLiteral("Warenklasse:"), QStringLiteral("WarenklasseID"),
                QStringLiteral("Warenklasse"), QStringLiteral("zrp_Warenklasse"), true) });
    } else if (w == u"frmWarenuntergruppen") {
        d = gruppe(w, QStringLiteral("Warenuntergruppen"), QStringLiteral("Warenuntergruppe-ID:"), QStringLiteral("Warenuntergruppe:"),
            QStringLiteral("Warenuntergruppen"), QStringLiteral("WarenuntergruppeID"), QStringLiteral("Warenuntergruppe"),
            QStringLiteral("WUnt"),
            { lookup(QStringLiteral("cmbWarenklasse"), 5, QStringLiteral("Warenklasse:"), QStringLiteral("WarenklasseID"),
                  QStringLiteral("Warenklasse"), QStringLiteral("zrp_Warenklasse"), true),
                lookup(QStringLiteral("cmbWarenhauptgruppe"), 6, QStringLiteral("Warenhauptgruppe:"),
                    QStringLiteral("WarenhauptgruppeID"), QString(), QString(), true) });
    } else if (w == u"frmLagerklassen") {
        d = gruppe(w, QStringLiteral("Lagerklassen"), QStringLiteral("Lagerklasse-ID:"), QStringLiteral("Lagerklasse:"),
            QStringLiteral("Lagerklassen"), QStringLiteral("LagerklasseID"), QStringLiteral("Lagerklasse"), QStringLiteral("LagK"), {});
    } else if (w == u"frmLagerhauptgruppen") {
        d = gruppe(w, QStringLiteral("Lagerhauptgruppen"), QStringLiteral("Hauptgruppe-ID:"), QStringLiteral("Hauptgruppe:"),
            QStringLiteral("Lagerhauptgruppen"), QStringLiteral("LagerhauptgruppeID"), QStringLiteral("Lagerhauptgruppe"),
            QStringLiteral("LGHau"),
            { lookup(QStringLiteral("cmbLagerklasse"), 5, QStringLiteral("Lagerklasse:"), QStringLiteral("LagerklasseID"),
                QStringLiteral("Lagerklasse"), QStringLiteral("zrp_Lagerklasse"), true) });
    } else if (w == u"frmLageruntergruppen") {
        d = gruppe(w, QStringLiteral("Lageruntergruppen"), QStringLiteral("Untergruppe-ID:"), QStringLiteral("Untergruppe:"),
            QStringLiteral("Lageruntergruppen"), QStringLiteral("LageruntergruppeID"), QStringLiteral("Lageruntergruppe"),
            QStringLiteral("LGUnt"),
            { lookup(QStringLiteral("cmbLagerklasse"), 5, QStringLiteral("Lagerklasse:"), QStringLiteral("LagerklasseID"),
                  QStringLiteral("Lagerklasse"), QStringLiteral("zrp_Lagerklasse"), true),
                lookup(QStringLiteral("cmbLagerHauptgruppe"), 6, QStringLiteral("Lagerhauptgruppe:"),
                    QStringLiteral("LagerhauptgruppeID"), QString(), QString(), true) });
    }
    // Article tables.
    else if (w == u"frmArtikelgruppen") {
        d = basis(w, QStringLiteral("Artikelgruppen"), QStringLiteral("Artikelgruppe-ID:"), QStringLiteral("Artikelgruppen"),
            QStringLiteral("ArtikelgruppeID"), QStringLiteral("artGr"), 36, QStringLiteral("Artikelgruppen"), true);
        d.fields << text(1, QStringLiteral("Artikelgruppe:"), QStringLiteral("Artikelgruppe"), true) << beschreibung();
    } else if (w == u"frmDisposition") {
        d = basis(w, QStringLiteral("Disposition"), QStringLiteral("Disposition-ID:"), QStringLiteral("Dispositionsschluessel"),
            QStringLiteral("DispositionsschluesselID"), QStringLiteral("Dispo"), 2, QStringLiteral("Dispositionsschluessel"), true);
        d.fields << text(1, QStringLiteral("Disposition:"), QStringLiteral("Dispositionsschluessel"), true) << beschreibung();
    } else if (w == u"frmStuecklistenarten") {
        d = basis(w, QStringLiteral("Stüclistenarten"), QStringLiteral("Stücklistenart-ID:"), QStringLiteral("Stuecklistenarten"),
            QStringLiteral("StuecklistenArtID"), QStringLiteral("StkAr"), 2, QStringLiteral("Stücklistenarten"));
        d.fields << text(1, QStringLiteral("Stüclistenart:"), QStringLiteral("StuecklistenArt"), true) << beschreibung(2, true);
    } else if (w == u"frmDarreichungsform") {
        d = basis(w, QStringLiteral("Darreichungsform"), QStringLiteral("Darreichungsform-ID:"), QStringLiteral("Darreichungsformen"),
            QStringLiteral("DarreichungsformID"), QStringLiteral("Darre"), 2, QStringLiteral("Darreichungsformen"), true);
        d.fields << text(1, QStringLiteral("Darreichungsform:"), QStringLiteral("Darreichungsform"), true)
                 << lookup(QStringLiteral("cmbMengeneinheit"), 5, QStringLiteral("Mengeneinheit:"), QStringLiteral("MengeneinheitID"),
                        QStringLiteral("Mengeneinheit"), QStringLiteral("zrp_Mengeneinheit"), true)
                 << beschreibung();
    }
    // Dangerous goods.
    else if (w == u"frmGefahrstoffkennzeichen" || w == u"frmGefahrgutkennzeichen") {
        const bool stoff = w == u"frmGefahrstoffkennzeichen";
        d = basis(w, stoff ? QStringLiteral("Gefahrstoffkennzeichen") : QStringLiteral("Gefahrgutkennzeichen"),
            stoff ? QStringLiteral("Gefahrstoff-ID:") : QStringLiteral("Gefahrgut-ID:"),
            stoff ? QStringLiteral("Gefahrstoffkennzeichen") : QStringLiteral("Gefahrgutkennzeichen"),
            stoff ? QStringLiteral("GefahrstoffID") : QStringLiteral("GefahrgutID"),
            stoff ? QStringLiteral("GefaS") : QStringLiteral("GefaG"), 2,
            stoff ? QStringLiteral("Gefahrstoffe") : QStringLiteral("Gefahrgutkennzeichen"));
        CodeField bild = text(4, QStringLiteral("Dateiname:"), QStringLiteral("Bild"));
        bild.maxLength = 500;
        // The hazardous-substance mark's path goes through the text conversion like its name;
        // the dangerous-goods mark's is written as typed.
        if (!stoff)
            bild.storage = Storage::PlainText;
        d.fields << text(1, stoff ? QStringLiteral("Gefahrstoff:") : QStringLiteral("Gefahrgut:"),
                        stoff ? QStringLiteral("Gefahrstoff") : QStringLiteral("Gefahrgut"), true)
                 << beschreibung(2, true) << bild;
        d.lockDateLabelIndex = 5;
    } else if (w == u"frmGGVSVerpackungen") {
        d = basis(w, QStringLiteral("GGVS Verpackungen"), QStringLiteral("Verpackung-ID:"), QStringLiteral("GGVSVerpackungen"),
            QStringLiteral("GGVSVerpackungID"), QStringLiteral("GGVSV"), 2, QStringLiteral("GGVSVerpackung"));
        d.fields << text(1, QStringLiteral("Verpackung:"), QStringLiteral("GGVSVerpackung"), true) << beschreibung();
    } else if (w == u"frmSondervorschriften") {
        d = basis(w, QStringLiteral("Sondervorschriften"), QStringLiteral("Sondervorschrift-ID:"), QStringLiteral("Sondervorschriften"),
            QStringLiteral("SondervorschriftID"), QStringLiteral("GGVSS"), 36, QStringLiteral("Sondervorschriften"));
        CodeField nr = text(1, QStringLiteral("Vorschrifts-Nr:"), QStringLiteral("VorschriftNr"), true);
        nr.storage = Storage::PlainText;
        nr.numberCheck = true;
        d.fields << nr << beschreibung(2, true);
    }
    // Packing means, packaging and transport types.
    else if (w == u"frmPackmittel") {
        d = basis(w, QStringLiteral("Packmittel"), QStringLiteral("Packmittel-ID:"), QStringLiteral("Packmittel"),
            QStringLiteral("PackmittelID"), QStringLiteral("Packm"), 36, QStringLiteral("Packmittel"));
        d.fields << text(1, QStringLiteral("Packmittel:"), QStringLiteral("Packmittel"), true) << beschreibung() << masse()
                 << zahl(9, QStringLiteral("Gewicht (voll):"), QStringLiteral("GewichtVoll"), true)
                 << zahl(10, QStringLiteral("Max. Stapelgewicht:"), QStringLiteral("MaxStapelgewicht"), true)
                 << check(QStringLiteral("chkMischpaletteJN"), QStringLiteral("Mischpalette:"), QStringLiteral("MischpaletteJN"));
        d = mitSperreNach(d, 11);
    } else if (w == u"frmVerpackungsarten") {
        d = basis(w, QStringLiteral("Verpackungsarten"), QStringLiteral("Verpackungsart-ID:"), QStringLiteral("Verpackungsarten"),
            QStringLiteral("VerpackungsartID"), QStringLiteral("VPArt"), 36, QStringLiteral("Verpackungsarten"));
        d.fields << text(1, QStringLiteral("Verpackungsart:"), QStringLiteral("Verpackungsart"), true) << beschreibung() << masse()
                 << zahl(9, QStringLiteral("Max. Stapelgewicht:"), QStringLiteral("MaxStapelgewicht"), true);
        d = mitSperreNach(d, 11);
    } else if (w == u"frmTransportarten") {
        d = basis(w, QStringLiteral("Transportarten"), QStringLiteral("Transportart-ID:"), QStringLiteral("Transportarten"),
            QStringLiteral("TransportartID"), QStringLiteral("TrArt"), 2, QStringLiteral("Transportarten"), true);
        d.fields << text(1, QStringLiteral("Transportart:"), QStringLiteral("Transportart"), true) << beschreibung(2, true)
                 << zahl(4, QStringLiteral("Max. Kapazität:"), QStringLiteral("MaxKapazitaet"), false, true)
                 << zahl(5, QStringLiteral("Kosten je Kapazität:"), QStringLiteral("KostenJeKapazitaet"), false, true)
                 << lookup(QStringLiteral("cmbMengeneinheit"), 12, QStringLiteral("Mengeneinheit:"), QStringLiteral("MengeneinheitID"),
                        QStringLiteral("Mengeneinheit"), QStringLiteral("zrp_Mengeneinheit"), true)
                 << lookup(QStringLiteral("cmbWahrung"), 13, QStringLiteral("Währung:"), QStringLiteral("WaehrungsID"),
                        QStringLiteral("Währung"), QStringLiteral("zrp_Waehrung"), true)
                 << zahl(6, QStringLiteral("Strecke:"), QStringLiteral("Strecke"), false)
                 << lookup(QStringLiteral("cmbMengeneinheitG"), 14, QStringLiteral("Mengeneinheit:"),
                        QStringLiteral("MengeneinheitIDZeit"), QStringLiteral("MengeneinheitG"), QStringLiteral("zrp_Mengeneinheit"), false)
                 << zahl(7, QStringLiteral("Zeit:"), QStringLiteral("TransportZeit"), false);
        d = mitSperreNach(d, 11);
    }
    return d;
}

services::frame::MaintenanceWindow* createGoodsWindow(const QString& w, const services::frame::WindowContext& c)
{
    if (w == u"frmPreiseinheiten")
        return new frmPreiseinheiten(c);
    if (w == u"frmSprachen")
        return new frmSprachen(c);
    if (w == u"frmWarenuntergruppen")
        return new GruppenKaskade(goodsDeclaration(w), c, QStringLiteral("cmbWarenklasse"), QStringLiteral("cmbWarenhauptgruppe"),
            QStringLiteral("Warenhauptgruppe"), QStringLiteral("zrp_Warenhauptgruppen"));
    if (w == u"frmLageruntergruppen")
        return new GruppenKaskade(goodsDeclaration(w), c, QStringLiteral("cmbLagerklasse"), QStringLiteral("cmbLagerHauptgruppe"),
            QStringLiteral("Lagerhauptgruppe"), QStringLiteral("zrp_Lagerhauptgruppen"));
    if (w == u"frmPackmittel" || w == u"frmVerpackungsarten")
        return new VolumenFenster(goodsDeclaration(w), c, w == u"frmPackmittel");
    if (w == u"frmGefahrstoffkennzeichen" || w == u"frmGefahrgutkennzeichen")
        return new GefahrKennzeichen(goodsDeclaration(w), c, w == u"frmGefahrstoffkennzeichen");
    CodeTableDeclaration d = goodsDeclaration(w);
    if (d.windowName.isEmpty())
        return nullptr;
    return new CodeTableWindow(std::move(d), c);
}

// ---- price units -------------------------------------------------------------------------------

frmPreiseinheiten::frmPreiseinheiten(const services::frame::WindowContext& context)
    : CodeTableWindow(goodsDeclaration(QStringLiteral("frmPreiseinheiten")), context)
{
}

bool frmPreiseinheiten::Pruefen(bool)
{
    auto* box = control<ui::TextBox>(QStringLiteral("txtDaten(1)"));
    const std::optional<double> wert = ui::TextBox::parseNumber(box->text());
    if (wert && *wert > 0)
        return true;
    services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 116, ui::Icon::Critical);
    box->setFocus();
    return false;
}

// ---- languages ---------------------------------------------------------------------------------

frmSprachen::frmSprachen(const services::frame::WindowContext& context)
    : CodeTableWindow(goodsDeclaration(QStringLiteral("frmSprachen")), context)
{
}

bool frmSprachen::Pruefen(bool)
{
    auto* box = control<ui::TextBox>(QStringLiteral("txtDaten(1)"));
    const QString code = box->text().trimmed();
    if (const QString column = languages::column(code); !column.isEmpty()) {
        if (box->text() != column)
            box->setText(column);
        return true;
    }
    dialogs().message(services::modLogbuch::Meldung(session(), db(), 117) + u' ' + languages::codes().join(QStringLiteral(", "))
            + QStringLiteral("\n(") + code + u')',
        ui::Icon::Critical);
    box->setFocus();
    return false;
}

// ---- goods and warehouse sub-groups ------------------------------------------------------------

GruppenKaskade::GruppenKaskade(CodeTableDeclaration declaration, const services::frame::WindowContext& context,
    QString classCombo, QString mainCombo, QString mainKey, QString mainProcedure)
    : CodeTableWindow(std::move(declaration), context)
    , m_classCombo(std::move(classCombo))
    , m_mainCombo(std::move(mainCombo))
    , m_mainKey(std::move(mainKey))
    , m_mainProcedure(std::move(mainProcedure))
{
    // Every change of the class (a click or a row being shown) refills the main groups before
    // anything sets the main group.
    connect(control<ui::LookupCombo>(m_classCombo), &ui::LookupCombo::listIndexChanged, this,
        [this](int) { HauptgruppenFuellen(); });
}

void GruppenKaskade::HauptgruppenFuellen()
{
    if (!session().objConnection)
        return;
    services::modComboboxen::ComboboxNeuFuellen(session(), db(), dialogs(), *this, m_mainKey, m_mainProcedure,
        QString::number(session().lngMandant), bolAnlegen());
}

// ---- number columns ------------------------------------------------------------------------------

// ---- packing means and packaging types ---------------------------------------------------------

VolumenFenster::VolumenFenster(CodeTableDeclaration declaration, const services::frame::WindowContext& context, bool gerundet)
    : CodeTableWindow(std::move(declaration), context)
    , m_gerundet(gerundet)
{
    control<ui::TextBox>(QStringLiteral("txtDaten(7)"))->setLocked(true);
    for (int i : { 4, 5, 6 })
        connect(control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i)), &ui::TextBox::textChanged, this,
            [this, i](const QString&) { VolumenBerechnen(i); });
}

void VolumenFenster::VolumenBerechnen(int index)
{
    if (m_pruefeLaeuft)
        return;
    auto* volumen = control<ui::TextBox>(QStringLiteral("txtDaten(7)"));
    std::optional<Decimal> werte[3];
    bool alleGefuellt = true;
    for (int i = 0; i < 3; ++i) {
        const QString t = control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), 4 + i))->text();
        alleGefuellt = alleGefuellt && !t.trimmed().isEmpty();
        werte[i] = ui::TextBox::parseDecimal(t);
    }
    // The volume of the three dimensions; none while one is missing or the product is too large.
    const auto produkt = [&]() -> std::optional<Decimal> {
        if (!alleGefuellt || !werte[0] || !werte[1] || !werte[2])
            return std::nullopt;
        try {
            return *werte[0] * *werte[1] * *werte[2];
        } catch (const DecimalError&) {
            return std::nullopt;
        }
    };
    if (m_gerundet) {
        // Packing means: grouped, two decimals; "0" while a dimension is empty or no number.
        if (const auto v = produkt())
            volumen->setText(v->toString(Notation::German, 2, Rounding::HalfAwayFromZero, true));
        else
            volumen->setText(QStringLiteral("0"));
        return;
    }
    // Packaging types: the changed box is checked at once; the volume stays while it fails or
    // another dimension is empty.
    auto* box = control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), index));
    const auto pruefung = services::modTextfeldFormatierung::ZahlPruefenText(box->text());
    if (pruefung == services::modTextfeldFormatierung::Zahlpruefung::KeineZahl
        || pruefung == services::modTextfeldFormatierung::Zahlpruefung::Negativ) {
        m_pruefeLaeuft = true;
        services::modTextfeldFormatierung::ZahlPruefen(session(), db(), dialogs(), *box);
        m_pruefeLaeuft = false;
        return;
    }
    if (pruefung == services::modTextfeldFormatierung::Zahlpruefung::Leer)
        return;
    if (const auto v = produkt())
        volumen->setText(v->toGerman());
}

// ---- dangerous-goods marks ---------------------------------------------------------------------

GefahrKennzeichen::GefahrKennzeichen(CodeTableDeclaration declaration, const services::frame::WindowContext& context, bool pfadGesperrt)
    : CodeTableWindow(std::move(declaration), context)
{
    auto* pfad = control<ui::TextBox>(QStringLiteral("txtDaten(4)"));
    pfad->setLocked(pfadGesperrt);
    auto* daten = control(QStringLiteral("frmDaten"));
    auto* grid = qobject_cast<QGridLayout*>(daten->layout());
    const int row = grid->rowCount();
    auto* suchen = ui::makeControl<ui::CommandButton>(daten, QStringLiteral("cmdSearch"));
    ui::setCaption(suchen, QStringLiteral(":::"));
    grid->addWidget(suchen, row, 2);
    auto* symbol = ui::makeControl<QLabel>(daten, QStringLiteral("lblSymbol"));
    symbol->setText(QStringLiteral("Symbol:"));
    grid->addWidget(symbol, row + 1, 0, Qt::AlignTop);
    m_bild = ui::makeControl<QLabel>(daten, QStringLiteral("imgGefahrKz"));
    m_bild->setMinimumSize(64, 64);
    grid->addWidget(m_bild, row + 1, 1);
    connect(suchen, &ui::CommandButton::clicked, this, [this] { BildWaehlen(); });
}

void GefahrKennzeichen::BildWaehlen()
{
    const QString datei = dialogs().openFileName(QString(), QString(),
        QStringLiteral("JPG-Picture (*.jpg);;JPEG-Picture (*.jpeg);;Bitmap (*.bmp);;Windows Meta File (*.wmf);;Gif-File (*.gif)"));
    // A cancelled chooser keeps the picture that was there.
    if (datei.isEmpty())
        return;
    const QString pfad = QFileInfo(datei).absoluteFilePath();
    const QString anzeige = QDir::toNativeSeparators(pfad);
    QFile file(pfad);
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs().message(services::modLogbuch::Meldung(session(), db(), 118) + u'\n' + anzeige + QStringLiteral(": ")
                + file.errorString(),
            ui::Icon::Critical);
        return;
    }
    QByteArray bytes = file.readAll();
    const bool gelesen = file.error() == QFileDevice::NoError;
    file.close();
    // The picture is recognised by its content, not by the file's extension; what cannot be
    // shown is not kept.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!gelesen || bytes.isEmpty() || reader.read().isNull()) {
        dialogs().message(services::modLogbuch::Meldung(session(), db(), 119) + u'\n' + anzeige, ui::Icon::Critical);
        return;
    }
    buffer.close();
    m_symbol = std::move(bytes);
    control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->setText(pfad);
    BildAnzeigen();
}

void GefahrKennzeichen::BildAnzeigen()
{
    m_bild->clear();
    QPixmap bild;
    if (!m_symbol.isEmpty() && bild.loadFromData(m_symbol))
        m_bild->setPixmap(bild);
}

void GefahrKennzeichen::BildLeeren()
{
    m_symbol.clear();
    m_bild->clear();
}

bool GefahrKennzeichen::zeigtBild() const
{
    return !m_bild->pixmap().isNull();
}

void GefahrKennzeichen::NachTabelleOeffnen(bool)
{
    // Create mode and an empty table start without a picture.
    if (!zeigtDatensatz())
        BildLeeren();
}

void GefahrKennzeichen::NachAnzeigen()
{
    // The picture of the row comes from the row; the path in Bild is not opened.
    const QVariant symbol = cursor() && cursor()->hasCurrent() ? cursor()->value(QStringLiteral("Symbol")) : QVariant();
    m_symbol = db::values::isNull(symbol) ? QByteArray() : symbol.toByteArray();
    BildAnzeigen();
}

bool GefahrKennzeichen::EigeneFunktion(const QString& id)
{
    // Deleting in edit mode: the emptied window shows no picture either.
    if (bolAnlegen() || id != u"2")
        return false;
    if (Loeschen())
        BildLeeren();
    return true;
}

void GefahrKennzeichen::VorSpeichern(db::UnitOfWork&, db::TableCursor& row, bool)
{
    row.setValue(QStringLiteral("Symbol"), m_symbol.isEmpty() ? QVariant() : QVariant(m_symbol));
}

} // namespace tarvik::codetables
