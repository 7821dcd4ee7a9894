/*
 * Declares the code tables for goods, warehouse, articles, dangerous goods and packing as data,
 * and adds behaviour to the few windows that need more than CodeTableWindow gives them. The
 * declaration functions build on basis(), with shared helpers for groups, dimensions and marks;
 * the window classes hand a declaration to the base class and override its hooks. Apart from the
 * sub-group cascade, which finds its combos through the declaration, the classes reach boxes by
 * fixed names such as txtDaten(4), so an index changed in a declaration must be changed in its
 * class too. The mark windows also hold the picture bytes in m_symbol between showing, choosing
 * and saving.
 */
#include "codetables/goods/GoodsWindows.h"

#include "codetables/Fields.h"
#include "core/Decimal.h"
#include "core/LanguageCodes.h"
#include "core/Session.h"
#include "db/RowSet.h"
#include "db/TableCursor.h"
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
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace tarvik::codetables {

using field::Empty;
using field::Storage;

namespace {

// Puts the fixed error text in front of logWord, so callers pass only the closing noun:
// "Warenklassen" becomes "Fehler beim Speichern der Warenklassen". Detailed logging is off unless
// the caller passes true as the last argument.
CodeTableDeclaration basis(const QString& window, const QString& caption, const QString& keyLabel, const QString& table,
    const QString& keyColumn, const QString& range, int editKind, const QString& logWord, bool logDetails = false)
{
    return declare(window, caption, keyLabel, table, keyColumn, range, editKind,
        QStringLiteral("Fehler beim Speichern der ") + logWord, logDetails);
}

// A number box of the packing tables: its text is written as a number, an empty box writes 0.
services::frame::Field zahl(int index, const QString& label, const QString& column)
{
    return field::number(index, label, column, Empty::Zero);
}

// A class, main-group or sub-group window of one of the two hierarchies.
CodeTableDeclaration gruppe(const QString& window, const QString& caption, const QString& keyLabel, const QString& nameLabel,
    const QString& table, const QString& keyColumn, const QString& nameColumn, const QString& range,
    QList<services::frame::Field> parents)
{
    // The table name doubles as the noun of the error text here, and all group windows share the
    // edit kind 36. A group table that needs another value for either cannot go through this
    // helper unchanged.
    CodeTableDeclaration d = basis(window, caption, keyLabel, table, keyColumn, range, 36, table);
    // The parents come first, so the field list runs from class over main group to the group's own
    // name and description. A top-level class passes an empty list and starts with its name.
    d.fields = parents;
    d.fields << field::name(1, nameLabel, nameColumn) << field::description();
    return d;
}

// Shared by the main-group and sub-group windows of the goods hierarchy. It stays filled on open,
// and that is how GruppenKaskade tells the class combo from the main-group combo; marking it
// notFilledOnOpen would break the cascade.
services::frame::Field warenklasse()
{
    return field::lookup(QStringLiteral("cmbWarenklasse"), 5, QStringLiteral("Warenklasse:"), QStringLiteral("WarenklasseID"),
        QStringLiteral("Warenklasse"), QStringLiteral("zrp_Warenklasse"))
        .required();
}

// The warehouse counterpart of warenklasse(), with the same label index 5 and the same dependence
// on being filled on open.
services::frame::Field lagerklasse()
{
    return field::lookup(QStringLiteral("cmbLagerklasse"), 5, QStringLiteral("Lagerklasse:"), QStringLiteral("LagerklasseID"),
        QStringLiteral("Lagerklasse"), QStringLiteral("zrp_Lagerklasse"))
        .required();
}

// The unit is optional as returned; callers that must have one add required() themselves. A window
// with two unit combos has to give each its own control, column and lookup key, while both are
// filled by the same procedure.
services::frame::Field mengeneinheit(const QString& control, int labelIndex, const QString& column, const QString& key)
{
    return field::lookup(control, labelIndex, QStringLiteral("Mengeneinheit:"), column, key, QStringLiteral("zrp_Mengeneinheit"));
}

// The packing means and packaging types share their dimension boxes; the volume is computed.
QList<services::frame::Field> masse()
{
    // The indexes 4 to 8 are a contract with VolumenFenster, which reads the dimensions from boxes
    // 4, 5 and 6 and writes the product into box 7. That box is read-only because the next change
    // of a dimension may overwrite it. Callers number their own boxes from 9 on.
    QList<services::frame::Field> f;
    f << zahl(4, QStringLiteral("Länge:"), QStringLiteral("Laenge")).numberChecked()
      << zahl(5, QStringLiteral("Breite:"), QStringLiteral("Breite")).numberChecked()
      << zahl(6, QStringLiteral("Höhe:"), QStringLiteral("Hoehe")).numberChecked()
      << zahl(7, QStringLiteral("Volumen:"), QStringLiteral("Volumen")).numberChecked().readOnly()
      << zahl(8, QStringLiteral("Gewicht (leer):"), QStringLiteral("GewichtLeer")).numberChecked();
    return f;
}

// A dangerous-goods mark: name, description and the path of its symbol picture.
CodeTableDeclaration kennzeichen(bool stoff)
{
    // Both marks share one shape and differ in table, key column, range and labels. The picture
    // itself is not declared as a field: GefahrKennzeichen loads and stores the Symbol column on
    // its own.
    CodeTableDeclaration d = stoff
        ? basis(QStringLiteral("frmGefahrstoffkennzeichen"), QStringLiteral("Gefahrstoffkennzeichen"),
            QStringLiteral("Gefahrstoff-ID:"), QStringLiteral("Gefahrstoffkennzeichen"), QStringLiteral("GefahrstoffID"),
            QStringLiteral("GefaS"), 2, QStringLiteral("Gefahrstoffe"))
        : basis(QStringLiteral("frmGefahrgutkennzeichen"), QStringLiteral("Gefahrgutkennzeichen"),
            QStringLiteral("Gefahrgut-ID:"), QStringLiteral("Gefahrgutkennzeichen"), QStringLiteral("GefahrgutID"),
            QStringLiteral("GefaG"), 2, QStringLiteral("Gefahrgutkennzeichen"));
    // The hazardous-substance mark's path is set only by choosing a file and goes through the
    // text conversion like its name; the dangerous-goods mark's can be typed and is written as
    // typed. An empty path stores "".
    services::frame::Field bild
        = field::text(4, QStringLiteral("Dateiname:"), QStringLiteral("Bild"), Empty::EmptyText).atMost(500);
    // The index 4 given to this field makes it the box txtDaten(4) that GefahrKennzeichen fills
    // and beside which it puts the file chooser. Being read-only does not stop the code from
    // setting its text.
    bild = stoff ? bild.readOnly() : bild.plain();
    d.fields << field::name(1, stoff ? QStringLiteral("Gefahrstoff:") : QStringLiteral("Gefahrgut:"),
        stoff ? QStringLiteral("Gefahrstoff") : QStringLiteral("Gefahrgut"))
             << field::description().required() << bild;
    d.lockDateLabelIndex = 5;
    return d;
}

} // namespace

// ---- units, languages and delivery terms --------------------------------------------------------

CodeTableDeclaration MengeneinheitenDeklaration()
{
    // The lock date takes index 1 in this window, so the name, the factor and the description are
    // numbered 2, 3 and 4 instead of starting at 1.
    CodeTableDeclaration d = basis(QStringLiteral("frmMengeneinheiten"), QStringLiteral("Mengeneinheiten"),
        QStringLiteral("Mengeneinheit-ID:"), QStringLiteral("Mengeneinheiten"), QStringLiteral("MengeneinheitID"),
        QStringLiteral("Menge"), 36, QStringLiteral("Mengeneinheiten"));
    // The factor uses Empty::Null, unlike the packing numbers, which store 0 when empty. Together
    // with required() this keeps a missing factor distinct from a factor of zero.
    d.fields << field::name(2, QStringLiteral("Mengeneinheit:"), QStringLiteral("Mengeneinheit"))
             << field::number(3, QStringLiteral("Umrechnungsfaktor:"), QStringLiteral("UmrechnungsfaktorKG"), Empty::Null)
                    .numberChecked()
                    .required()
             << field::description(4)
             << field::check(QStringLiteral("chkDichteJN"), QStringLiteral("Dichte verwenden"), QStringLiteral("DichteJN"));
    d.lockDateIndex = 1;
    d.lockDateLabelIndex = 1;
    // The factor box as the window was made, seen in edit mode while the client has no unit.
    d.initialTexts = { { QStringLiteral("txtDaten(3)"), QStringLiteral("0.00") } };
    return d;
}

CodeTableDeclaration PreiseinheitenDeklaration()
{
    CodeTableDeclaration d = basis(QStringLiteral("frmPreiseinheiten"), QStringLiteral("Preiseinheiten"),
        QStringLiteral("Preiseinheit-ID:"), QStringLiteral("Preiseinheiten"), QStringLiteral("PreiseinheitID"),
        QStringLiteral("Preis"), 36, QStringLiteral("Preiseinheiten"));
    // The name of a price unit is itself a number, hence the number check on a name field.
    // frmPreiseinheiten::Pruefen further demands that it be greater than zero and finds it as
    // txtDaten(1).
    d.fields << field::name(1, QStringLiteral("Preiseinheit:"), QStringLiteral("Preiseinheit")).numberChecked();
    d.lockDateIndex = 2;
    d.lockDateLabelIndex = 2;
    return d;
}

CodeTableDeclaration NenneinheitenDeklaration()
{
    CodeTableDeclaration d = basis(QStringLiteral("frmNenneinheiten"), QStringLiteral("Nenneinheiten"),
        QStringLiteral("Nenneinheit-ID:"), QStringLiteral("Nenneinheiten"), QStringLiteral("NenneinheitID"),
        QStringLiteral("Nenne"), 36, QStringLiteral("Nenneinheiten"));
    d.fields << field::name(1, QStringLiteral("Nenneinheit:"), QStringLiteral("Nenneinheit")) << field::description();
    return d;
}

CodeTableDeclaration SprachenDeklaration()
{
    CodeTableDeclaration d = basis(QStringLiteral("frmSprachen"), QStringLiteral("Sprachen"), QStringLiteral("Sprache-ID:"),
        QStringLiteral("Sprachen"), QStringLiteral("SpracheID"), QStringLiteral("Sprac"), 36, QStringLiteral("Sprachen"));
    // The short code in box 1 is not free text: frmSprachen::Pruefen accepts only codes known to
    // the languages module and may rewrite the box. The language name in box 2 is not checked
    // there.
    d.fields << field::name(1, QStringLiteral("Sprach-Kürzel:"), QStringLiteral("SprachKuerzel")).atMost(5)
             << field::multiLine(2, QStringLiteral("Sprache:"), QStringLiteral("Sprache"));
    return d;
}

CodeTableDeclaration LieferbedingungenDeklaration()
{
    CodeTableDeclaration d = basis(QStringLiteral("frmLieferbedingungen"), QStringLiteral("Lieferbedingungen"),
        QStringLiteral("Lieferbedingung-ID:"), QStringLiteral("Lieferbedingungen"), QStringLiteral("LieferbedingungID"),
        QStringLiteral("LiefB"), 36, QStringLiteral("Lieferbedingungen"));
    // The language is a required lookup, so a delivery term is entered for one language, and the
    // same term in another language needs a row of its own.
    d.fields << field::lookup(QStringLiteral("cmbSprache"), 5, QStringLiteral("Sprache:"), QStringLiteral("SpracheID"),
        QStringLiteral("Sprache"), QStringLiteral("zrp_Sprache"))
                    .required()
             << field::name(1, QStringLiteral("Lieferbedingung:"), QStringLiteral("Lieferbedingung")) << field::description();
    return d;
}

// ---- goods and warehouse hierarchies ------------------------------------------------------------

CodeTableDeclaration WarenklassenDeklaration()
{
    // Top of the goods hierarchy: the empty parent list leaves only the name and the description.
    return gruppe(QStringLiteral("frmWarenklassen"), QStringLiteral("Warenklassen"), QStringLiteral("Warenklasse-ID:"),
        QStringLiteral("Warenklasse:"), QStringLiteral("Warenklassen"), QStringLiteral("WarenklasseID"),
        QStringLiteral("Warenklasse"), QStringLiteral("WarKl"), {});
}

CodeTableDeclaration WarenhauptgruppenDeklaration()
{
    // Middle level: the class is the only parent, and with no dependent combo there is nothing for
    // a cascade to refill.
    return gruppe(QStringLiteral("frmWarenhauptgruppen"), QStringLiteral("Warenhauptgruppen"), QStringLiteral("Hauptgruppe-ID:"),
        QStringLiteral("Hauptgruppe:"), QStringLiteral("Warenhauptgruppen"), QStringLiteral("WarenhauptgruppeID"),
        QStringLiteral("Warenhauptgruppe"), QStringLiteral("WHaup"), { warenklasse() });
}

CodeTableDeclaration WarenuntergruppenDeklaration()
{
    // Lowest level, storing both the class and the main group. The main group is left unfilled on
    // open because its choices depend on the class; the same mark lets GruppenKaskade recognise it
    // as the combo to refill.
    return gruppe(QStringLiteral("frmWarenuntergruppen"), QStringLiteral("Warenuntergruppen"),
        QStringLiteral("Warenuntergruppe-ID:"), QStringLiteral("Warenuntergruppe:"), QStringLiteral("Warenuntergruppen"),
        QStringLiteral("WarenuntergruppeID"), QStringLiteral("Warenuntergruppe"), QStringLiteral("WUnt"),
        { warenklasse(),
            // filled by the cascade with the main groups of the chosen class
            field::lookup(QStringLiteral("cmbWarenhauptgruppe"), 6, QStringLiteral("Warenhauptgruppe:"),
                QStringLiteral("WarenhauptgruppeID"), QStringLiteral("Warenhauptgruppe"), QStringLiteral("zrp_Warenhauptgruppen"))
                .required()
                .notFilledOnOpen() });
}

CodeTableDeclaration LagerklassenDeklaration()
{
    // The warehouse hierarchy repeats the three goods levels with its own tables and lookup
    // procedures; this is the level without parents.
    return gruppe(QStringLiteral("frmLagerklassen"), QStringLiteral("Lagerklassen"), QStringLiteral("Lagerklasse-ID:"),
        QStringLiteral("Lagerklasse:"), QStringLiteral("Lagerklassen"), QStringLiteral("LagerklasseID"),
        QStringLiteral("Lagerklasse"), QStringLiteral("LagK"), {});
}

CodeTableDeclaration LagerhauptgruppenDeklaration()
{
    return gruppe(QStringLiteral("frmLagerhauptgruppen"), QStringLiteral("Lagerhauptgruppen"), QStringLiteral("Hauptgruppe-ID:"),
        QStringLiteral("Hauptgruppe:"), QStringLiteral("Lagerhauptgruppen"), QStringLiteral("LagerhauptgruppeID"),
        QStringLiteral("Lagerhauptgruppe"), QStringLiteral("LGHau"), { lagerklasse() });
}

CodeTableDeclaration LageruntergruppenDeklaration()
{
    // Works with the same cascade as the goods sub-groups. The control name and the lookup
    // procedure differ, which does no harm because GruppenKaskade takes both from the declaration
    // instead of spelling them out.
    return gruppe(QStringLiteral("frmLageruntergruppen"), QStringLiteral("Lageruntergruppen"), QStringLiteral("Untergruppe-ID:"),
        QStringLiteral("Untergruppe:"), QStringLiteral("Lageruntergruppen"), QStringLiteral("LageruntergruppeID"),
        QStringLiteral("Lageruntergruppe"), QStringLiteral("LGUnt"),
        { lagerklasse(),
            // filled by the cascade with the main groups of the chosen class
            field::lookup(QStringLiteral("cmbLagerHauptgruppe"), 6, QStringLiteral("Lagerhauptgruppe:"),
                QStringLiteral("LagerhauptgruppeID"), QStringLiteral("Lagerhauptgruppe"), QStringLiteral("zrp_Lagerhauptgruppen"))
                .required()
                .notFilledOnOpen() });
}

// ---- article tables -----------------------------------------------------------------------------

CodeTableDeclaration ArtikelgruppenDeklaration()
{
    // The closing true switches on the detailed logging that basis() leaves off by default.
    CodeTableDeclaration d = basis(QStringLiteral("frmArtikelgruppen"), QStringLiteral("Artikelgruppen"),
        QStringLiteral("Artikelgruppe-ID:"), QStringLiteral("Artikelgruppen"), QStringLiteral("ArtikelgruppeID"),
        QStringLiteral("artGr"), 36, QStringLiteral("Artikelgruppen"), true);
    d.fields << field::name(1, QStringLiteral("Artikelgruppe:"), QStringLiteral("Artikelgruppe")) << field::description();
    return d;
}

CodeTableDeclaration DispositionDeklaration()
{
    // Table, key and name column all carry the word Dispositionsschluessel, while the window is
    // called frmDisposition; a search for the table by the window's name finds nothing.
    CodeTableDeclaration d = basis(QStringLiteral("frmDisposition"), QStringLiteral("Disposition"),
        QStringLiteral("Disposition-ID:"), QStringLiteral("Dispositionsschluessel"), QStringLiteral("DispositionsschluesselID"),
        QStringLiteral("Dispo"), 2, QStringLiteral("Dispositionsschluessel"), true);
    d.fields << field::name(1, QStringLiteral("Disposition:"), QStringLiteral("Dispositionsschluessel")) << field::description();
    return d;
}

CodeTableDeclaration StuecklistenartenDeklaration()
{
    CodeTableDeclaration d = basis(QStringLiteral("frmStuecklistenarten"), QStringLiteral("Stüclistenarten"),
        QStringLiteral("Stücklistenart-ID:"), QStringLiteral("Stuecklistenarten"), QStringLiteral("StuecklistenArtID"),
        QStringLiteral("StkAr"), 2, QStringLiteral("Stücklistenarten"));
    // The description is mandatory here, in contrast to most tables that call description()
    // without required().
    d.fields << field::name(1, QStringLiteral("Stüclistenart:"), QStringLiteral("StuecklistenArt"))
             << field::description().required();
    return d;
}

CodeTableDeclaration DarreichungsformDeklaration()
{
    CodeTableDeclaration d = basis(QStringLiteral("frmDarreichungsform"), QStringLiteral("Darreichungsform"),
        QStringLiteral("Darreichungsform-ID:"), QStringLiteral("Darreichungsformen"), QStringLiteral("DarreichungsformID"),
        QStringLiteral("Darre"), 2, QStringLiteral("Darreichungsformen"), true);
    // A dosage form must name its unit, so the otherwise optional unit combo is made required at
    // this place.
    d.fields << field::name(1, QStringLiteral("Darreichungsform:"), QStringLiteral("Darreichungsform"))
             << mengeneinheit(
                    QStringLiteral("cmbMengeneinheit"), 5, QStringLiteral("MengeneinheitID"), QStringLiteral("Mengeneinheit"))
                    .required()
             << field::description();
    return d;
}

// ---- dangerous goods ----------------------------------------------------------------------------

CodeTableDeclaration GefahrstoffkennzeichenDeklaration()
{
    return kennzeichen(true);
}

CodeTableDeclaration GefahrgutkennzeichenDeklaration()
{
    return kennzeichen(false);
}

CodeTableDeclaration GGVSVerpackungenDeklaration()
{
    CodeTableDeclaration d = basis(QStringLiteral("frmGGVSVerpackungen"), QStringLiteral("GGVS Verpackungen"),
        QStringLiteral("Verpackung-ID:"), QStringLiteral("GGVSVerpackungen"), QStringLiteral("GGVSVerpackungID"),
        QStringLiteral("GGVSV"), 2, QStringLiteral("GGVSVerpackung"));
    d.fields << field::name(1, QStringLiteral("Verpackung:"), QStringLiteral("GGVSVerpackung")) << field::description();
    return d;
}

CodeTableDeclaration SondervorschriftenDeklaration()
{
    CodeTableDeclaration d = basis(QStringLiteral("frmSondervorschriften"), QStringLiteral("Sondervorschriften"),
        QStringLiteral("Sondervorschrift-ID:"), QStringLiteral("Sondervorschriften"), QStringLiteral("SondervorschriftID"),
        QStringLiteral("GGVSS"), 36, QStringLiteral("Sondervorschriften"));
    // The field is built like a name, but plain() takes it out of the text conversion so that it
    // is written as typed, and numberChecked() adds the check for a number.
    d.fields << field::name(1, QStringLiteral("Vorschrifts-Nr:"), QStringLiteral("VorschriftNr")).plain().numberChecked()
             << field::description().required();
    return d;
}

// ---- packing means, packaging and transport types -----------------------------------------------

namespace {

// The number boxes of packing means and packaging as the window was made ("0,00"), seen in edit
// mode while the client has no row; create mode empties them.
QList<std::pair<QString, QString>> nullKommaNull(int von, int bis)
{
    // Both ends are included: 4 and 10 give seven entries, txtDaten(4) to txtDaten(10). The bounds
    // must follow the number boxes of the declaration that uses the list.
    QList<std::pair<QString, QString>> texte;
    for (int i = von; i <= bis; ++i)
        texte.append({ QStringLiteral("txtDaten(%1)").arg(i), QStringLiteral("0,00") });
    return texte;
}

} // namespace

CodeTableDeclaration PackmittelDeklaration()
{
    CodeTableDeclaration d = basis(QStringLiteral("frmPackmittel"), QStringLiteral("Packmittel"),
        QStringLiteral("Packmittel-ID:"), QStringLiteral("Packmittel"), QStringLiteral("PackmittelID"), QStringLiteral("Packm"),
        36, QStringLiteral("Packmittel"));
    // The number boxes run without a gap from 4 to 10: masse() supplies 4 to 8, the full weight is
    // 9 and the stacking weight 10. The volume in box 7 belongs to the range as well, which is why
    // the initial texts below cover 4 to 10.
    d.fields << field::name(1, QStringLiteral("Packmittel:"), QStringLiteral("Packmittel")) << field::description() << masse()
             << zahl(9, QStringLiteral("Gewicht (voll):"), QStringLiteral("GewichtVoll")).numberChecked()
             << zahl(10, QStringLiteral("Max. Stapelgewicht:"), QStringLiteral("MaxStapelgewicht")).numberChecked()
             << field::check(
                    QStringLiteral("chkMischpaletteJN"), QStringLiteral("Mischpalette:"), QStringLiteral("MischpaletteJN"));
    d.lockDateLabelIndex = 11;
    d.initialTexts = nullKommaNull(4, 10);
    return d;
}

CodeTableDeclaration VerpackungsartenDeklaration()
{
    CodeTableDeclaration d = basis(QStringLiteral("frmVerpackungsarten"), QStringLiteral("Verpackungsarten"),
        QStringLiteral("Verpackungsart-ID:"), QStringLiteral("Verpackungsarten"), QStringLiteral("VerpackungsartID"),
        QStringLiteral("VPArt"), 36, QStringLiteral("Verpackungsarten"));
    // Index 9 is the stacking weight here but the full weight in the packing means, so code shared
    // by both windows can rely only on the indexes 4 to 8 from masse().
    d.fields << field::name(1, QStringLiteral("Verpackungsart:"), QStringLiteral("Verpackungsart")) << field::description()
             << masse() << zahl(9, QStringLiteral("Max. Stapelgewicht:"), QStringLiteral("MaxStapelgewicht")).numberChecked();
    d.lockDateLabelIndex = 11;
    // The last number box is 9, one fewer than for the packing means, although the lock date label
    // keeps index 11 in both.
    d.initialTexts = nullKommaNull(4, 9);
    return d;
}

CodeTableDeclaration TransportartenDeklaration()
{
    CodeTableDeclaration d = basis(QStringLiteral("frmTransportarten"), QStringLiteral("Transportarten"),
        QStringLiteral("Transportart-ID:"), QStringLiteral("Transportarten"), QStringLiteral("TransportartID"),
        QStringLiteral("TrArt"), 2, QStringLiteral("Transportarten"), true);
    // Capacity and cost are required, while distance and time may stay empty and are then stored
    // as 0. The combos take the label indexes 12 to 14, clear of the number boxes 4 to 7 and of
    // the lock date label at 11. The two unit combos have different lookup keys, Mengeneinheit and
    // MengeneinheitG.
    d.fields << field::name(1, QStringLiteral("Transportart:"), QStringLiteral("Transportart")) << field::description().required()
             << zahl(4, QStringLiteral("Max. Kapazität:"), QStringLiteral("MaxKapazitaet")).required()
             << zahl(5, QStringLiteral("Kosten je Kapazität:"), QStringLiteral("KostenJeKapazitaet")).required()
             << mengeneinheit(
                    QStringLiteral("cmbMengeneinheit"), 12, QStringLiteral("MengeneinheitID"), QStringLiteral("Mengeneinheit"))
                    .required()
             << field::lookup(QStringLiteral("cmbWahrung"), 13, QStringLiteral("Währung:"), QStringLiteral("WaehrungsID"),
                    QStringLiteral("Währung"), QStringLiteral("zrp_Waehrung"))
                    .required()
             << zahl(6, QStringLiteral("Strecke:"), QStringLiteral("Strecke"))
             // no unit chosen for the distance: none is stored
             << mengeneinheit(QStringLiteral("cmbMengeneinheitG"), 14, QStringLiteral("MengeneinheitIDZeit"),
                    QStringLiteral("MengeneinheitG"))
             << zahl(7, QStringLiteral("Zeit:"), QStringLiteral("TransportZeit"));
    d.lockDateLabelIndex = 11;
    return d;
}

// ---- price units -------------------------------------------------------------------------------

frmPreiseinheiten::frmPreiseinheiten(CodeTableDeclaration declaration, const services::frame::WindowContext& context)
    : CodeTableWindow(std::move(declaration), context)
{
}

// Accepts only a number above zero: 1 passes, while 0, -1 and a text that is no number all get
// message 116. The focus then goes back to the box so that the entry can be corrected. The
// argument has no influence on the check.
bool frmPreiseinheiten::Pruefen(bool)
{
    auto* box = control<ui::TextBox>(QStringLiteral("txtDaten(1)"));
    // The result is optional, so it must be tested before its sign is read.
    const std::optional<Decimal> wert = ui::TextBox::parseDecimal(box->text());
    if (wert && wert->sign() > 0)
        return true;
    services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 116, ui::Icon::Critical);
    box->setFocus();
    return false;
}

// ---- languages ---------------------------------------------------------------------------------

frmSprachen::frmSprachen(CodeTableDeclaration declaration, const services::frame::WindowContext& context)
    : CodeTableWindow(std::move(declaration), context)
{
}

// Looks the trimmed code up in the languages module; an empty result means the code is unknown and
// the entry is refused with the list of valid codes.
bool frmSprachen::Pruefen(bool)
{
    auto* box = control<ui::TextBox>(QStringLiteral("txtDaten(1)"));
    const QString code = box->text().trimmed();
    if (const QString column = languages::column(code); !column.isEmpty()) {
        // The box takes over the spelling the languages module returns, so the text that goes on
        // to be saved matches it exactly. The comparison uses the untrimmed text, so surrounding
        // blanks are removed too. Text that already matches is not set again.
        if (box->text() != column)
            box->setText(column);
        return true;
    }
    // The refused code is shown in brackets under the list of valid ones, in its trimmed form, so
    // empty brackets mean that nothing was entered.
    dialogs().message(services::modLogbuch::Meldung(session(), db(), 117) + u' ' + languages::codes().join(QStringLiteral(", "))
            + QStringLiteral("\n(") + code + u')',
        ui::Icon::Critical);
    box->setFocus();
    return false;
}

// ---- goods and warehouse sub-groups ------------------------------------------------------------

GruppenKaskade::GruppenKaskade(CodeTableDeclaration declaration, const services::frame::WindowContext& context)
    : CodeTableWindow(std::move(declaration), context)
{
    // The this-> is needed: the constructor's parameter has the same name as the method and has
    // already been moved into the base class, so its fields can no longer be relied on.
    for (const services::frame::Field& f : this->declaration().fields) {
        if (f.kind != services::frame::Field::Kind::Lookup)
            continue;
        // The first lookup filled on open becomes the class, and later ones of that kind are
        // ignored. Of the lookups not filled on open the last one wins, so a declaration for this
        // window should hold exactly one of each.
        if (f.filledOnOpen && m_klasse.control.isEmpty())
            m_klasse = f;
        else if (!f.filledOnOpen)
            m_hauptgruppe = f;
    }
    // Every change of the class (a click or a row being shown) refills the main groups before
    // anything sets the main group.
    connect(control<ui::LookupCombo>(m_klasse.control), &ui::LookupCombo::listIndexChanged, this,
        [this](int) { HauptgruppenFuellen(); });
}

// Reloads the main-group combo through the lookup key and procedure of its field, for the current
// client and the current mode. The chosen class is not an argument; the window itself is passed
// along instead.
void GruppenKaskade::HauptgruppenFuellen()
{
    // The class can change while the session has no connection; there is nothing to query then,
    // and the combo is left as it is.
    if (!session().objConnection)
        return;
    services::modComboboxen::ComboboxNeuFuellen(session(), db(), dialogs(), *this, m_hauptgruppe.lookupKey,
        m_hauptgruppe.lookupProcedure, QString::number(session().lngMandant), bolAnlegen());
}

// ---- packing means and packaging types ---------------------------------------------------------

VolumenFenster::VolumenFenster(CodeTableDeclaration declaration, const services::frame::WindowContext& context, bool gerundet)
    : CodeTableWindow(std::move(declaration), context)
    , m_gerundet(gerundet)
{
    // Only the three dimensions are watched, not box 7, so writing the volume does not start
    // another calculation. The index is captured by value because each connection must remember
    // its own box after the loop has ended.
    for (int i : { 4, 5, 6 })
        connect(control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i)), &ui::TextBox::textChanged, this,
            [this, i](const QString&) { VolumenBerechnen(i); });
}

// Recalculates box 7 after a change of a dimension. The index names the changed box and matters
// only for the packaging types, which check that box; the product always uses all three.
void VolumenFenster::VolumenBerechnen(int index)
{
    // Checking a box may change its text and so lead back here through textChanged. The flag stops
    // that inner call from checking again and showing the message twice.
    if (m_pruefeLaeuft)
        return;
    auto* volumen = control<ui::TextBox>(QStringLiteral("txtDaten(7)"));
    std::optional<Decimal> werte[3];
    bool alleGefuellt = true;
    for (int i = 0; i < 3; ++i) {
        const QString t = control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), 4 + i))->text();
        // Emptiness is recorded apart from the parsed value, so the product does not depend on
        // what the parser makes of an empty text.
        alleGefuellt = alleGefuellt && !t.trimmed().isEmpty();
        werte[i] = ui::TextBox::parseDecimal(t);
    }
    // The volume of the three dimensions; none while one is missing or the product is too large.
    const auto produkt = [&]() -> std::optional<Decimal> {
        if (!alleGefuellt || !werte[0] || !werte[1] || !werte[2])
            return std::nullopt;
        // Multiplication throws when the result does not fit the decimal type. Catching it here
        // turns that into "no volume", so an oversized entry cannot throw out of a signal handler.
        try {
            return *werte[0] * *werte[1] * *werte[2];
        } catch (const DecimalError&) {
            return std::nullopt;
        }
    };
    // Dimensions of 0,5 each give 0,125, which is shown as 0,13 because halves are rounded away
    // from zero. In this branch a missing dimension replaces the old volume with 0, whereas the
    // branch below keeps the old one.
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
    // This first test only classifies the text and shows nothing; the message comes from
    // ZahlPruefen, which is called just for text that is no number or is negative.
    const auto pruefung = services::modTextfeldFormatierung::ZahlPruefenText(box->text());
    if (pruefung == services::modTextfeldFormatierung::Zahlpruefung::KeineZahl
        || pruefung == services::modTextfeldFormatierung::Zahlpruefung::Negativ) {
        // The flag must be set before the check and reset right after it; left set, it would
        // switch off every later calculation in this window.
        m_pruefeLaeuft = true;
        services::modTextfeldFormatierung::ZahlPruefen(session(), db(), dialogs(), *box);
        m_pruefeLaeuft = false;
        return;
    }
    if (pruefung == services::modTextfeldFormatierung::Zahlpruefung::Leer)
        return;
    // Without a product nothing is written: if 2, 3 and 4 gave 24 and one box is then emptied, 24
    // stays until all three are filled again. No rounding to two decimals is requested here.
    if (const auto v = produkt())
        volumen->setText(v->toGerman());
}

// ---- dangerous-goods marks ---------------------------------------------------------------------

GefahrKennzeichen::GefahrKennzeichen(CodeTableDeclaration declaration, const services::frame::WindowContext& context)
    : CodeTableWindow(std::move(declaration), context)
{
    auto* daten = control(QStringLiteral("frmDaten"));
    auto* grid = qobject_cast<QGridLayout*>(daten->layout());
    // Taken before anything is added, so the symbol row lands below all rows the base class has
    // laid out.
    const int row = grid->rowCount();
    // The chooser stands beside the file name box it fills.
    int dateiZeile = row, spalte = 0, zeilen = 0, spalten = 0;
    // If the file name box is not in this grid, the row set above stays in force and the chooser
    // goes into the symbol row. Column and spans are fetched only because getItemPosition has to
    // return them.
    if (const int index = grid->indexOf(control(QStringLiteral("txtDaten(4)"))); index >= 0)
        grid->getItemPosition(index, &dateiZeile, &spalte, &zeilen, &spalten);
    auto* suchen = ui::makeControl<ui::CommandButton>(daten, QStringLiteral("cmdSearch"));
    ui::setCaption(suchen, QStringLiteral(":::"));
    grid->addWidget(suchen, dateiZeile, 2);
    auto* symbol = ui::makeControl<QLabel>(daten, QStringLiteral("lblSymbol"));
    symbol->setText(QStringLiteral("Symbol:"));
    grid->addWidget(symbol, row, 0, Qt::AlignTop);
    m_bild = ui::makeControl<QLabel>(daten, QStringLiteral("imgGefahrKz"));
    m_bild->setMinimumSize(64, 64);
    grid->addWidget(m_bild, row, 1);
    connect(suchen, &ui::CommandButton::clicked, this, [this] { BildWaehlen(); });
}

// Reads the chosen file completely and tests it before touching any state. A cancelled dialog, an
// unreadable file or an unknown picture format therefore leaves the old picture and the old path
// together as they were.
void GefahrKennzeichen::BildWaehlen()
{
    const QString datei = dialogs().openFileName(QString(), QString(),
        QStringLiteral(
            "JPG-Picture (*.jpg);;JPEG-Picture (*.jpeg);;Bitmap (*.bmp);;Windows Meta File (*.wmf);;Gif-File (*.gif)"));
    // A cancelled chooser keeps the picture that was there.
    if (datei.isEmpty())
        return;
    const QString pfad = QFileInfo(datei).absoluteFilePath();
    // The native form is for messages only; the box, and with it the Bild column, receives the
    // path with Qt's forward slashes.
    const QString anzeige = QDir::toNativeSeparators(pfad);
    QFile file(pfad);
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs().message(
            services::modLogbuch::Meldung(session(), db(), 118) + u'\n' + anzeige + QStringLiteral(": ") + file.errorString(),
            ui::Icon::Critical);
        return;
    }
    QByteArray bytes = file.readAll();
    // readAll() cannot report a failure, so a read broken off halfway shows only in the error
    // state. It is queried before close(), which may reset it.
    const bool gelesen = file.error() == QFileDevice::NoError;
    file.close();
    // The picture is recognised by its content, not by the file's extension; what cannot be
    // shown is not kept.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The picture is decoded once as a test and the result thrown away; what is kept are the
    // original bytes, not a re-encoded image.
    if (!gelesen || bytes.isEmpty() || reader.read().isNull()) {
        dialogs().message(services::modLogbuch::Meldung(session(), db(), 119) + u'\n' + anzeige, ui::Icon::Critical);
        return;
    }
    // The buffer works directly on bytes, so it is closed before the array is moved away.
    buffer.close();
    m_symbol = std::move(bytes);
    control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->setText(pfad);
    BildAnzeigen();
}

// Clears the label first, so empty or undecodable bytes leave no picture of an earlier row behind.
// It changes only the display; m_symbol stays as it is and would still be saved.
void GefahrKennzeichen::BildAnzeigen()
{
    m_bild->clear();
    QPixmap bild;
    if (!m_symbol.isEmpty() && bild.loadFromData(m_symbol))
        m_bild->setPixmap(bild);
}

// Drops the bytes as well as the display. Clearing the label alone would let the next save write
// the old picture into the row.
void GefahrKennzeichen::BildLeeren()
{
    m_symbol.clear();
    m_bild->clear();
}

// Answers from the label and not from m_symbol, so bytes that could not be decoded count as no
// picture.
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
    // A row without a picture yields an empty array, which also discards a picture that was chosen
    // but not saved before the row was shown.
    m_symbol = db::values::isNull(symbol) ? QByteArray() : symbol.toByteArray();
    BildAnzeigen();
}

bool GefahrKennzeichen::EigeneFunktion(const QString& id)
{
    // Deleting in edit mode: the emptied window shows no picture either.
    if (bolAnlegen() || id != u"2")
        return false;
    // The picture goes only when Loeschen() reports success, so a refused or cancelled deletion
    // keeps it. The function still returns true, because the request has been dealt with either
    // way.
    if (Loeschen())
        BildLeeren();
    return true;
}

void GefahrKennzeichen::VorSpeichern(db::UnitOfWork&, db::TableCursor& row, bool)
{
    // Symbol is written on every save, in both modes, since it is not among the declared fields.
    // An empty array becomes a null value, which NachAnzeigen reads back as no picture. Typing
    // another path into the file name box does not change these bytes; only the chooser does.
    row.setValue(QStringLiteral("Symbol"), m_symbol.isEmpty() ? QVariant() : QVariant(m_symbol));
}

} // namespace tarvik::codetables
