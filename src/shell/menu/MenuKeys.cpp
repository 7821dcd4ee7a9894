/*
 * Holds the fixed list of menu keys and answers lookups in it. Two constant arrays supply the
 * window and action rows, and the language rows come from languages::codes(). The first call to
 * one of the public functions builds a single Table that joins the three sources and adds a hash
 * from key to list position; later calls read that same table. all() and languageCodes() hand out
 * its lists, find() goes through the hash, and isLanguageCode() rests on find(). Nothing changes
 * the table once it is built, so pointers to its entries hold until the program ends.
 */
#include "shell/menu/MenuKeys.h"

#include "core/LanguageCodes.h"

#include <QHash>

namespace tarvik::shell::MenuKeys {

namespace {

// One row of the constant window table. The texts are plain UTF-16 literals so that the array can
// be constexpr; Table turns them into QString once.
struct WindowKey {
    const char16_t* key;
    const char16_t* window;
    // Independent of setsChangeReason: "keyArbeitsplaene" takes the tool bar's mode but is never
    // flagged, while "keyAdressenStellplaetze" has no mode and is flagged.
    ModeRule mode;
    bool setsChangeReason;
};

// Every window key: the window it opens, what the window's bolAnlegen receives, and whether the
// window's change-reason flag is set after it was opened. Order, offer and purchase-order entry,
// the cash desk, the work plans, several lists and the system tools are never flagged.
constexpr WindowKey kWindowKeys[] = {
    { u"keyAbteilungen", u"frmAbteilungen", ModeRule::ToolbarMode, true },
    { u"keyAdressenAussendienst", u"frmAussendienst", ModeRule::ToolbarMode, true },
    { u"keyAdressenBranchen", u"frmBranchen", ModeRule::ToolbarMode, true },
    { u"keyAdressenGoogle", u"frmGoogle", ModeRule::None, false },
    { u"keyAdressenInteressenten", u"frmInteressenten", ModeRule::ToolbarMode, true },
    { u"keyAdressenKunden", u"frmKundenstamm", ModeRule::ToolbarMode, true },
    { u"keyAdressenKundenAnsprechpartner", u"frmAnsprechpartnerKunde", ModeRule::ToolbarMode, true },
    { u"keyAdressenKundenLieferadressen", u"frmKundenLieferadressen", ModeRule::ToolbarMode, true },
    { u"keyAdressenLagerstamm", u"frmLagerstamm", ModeRule::ToolbarMode, true },
    { u"keyAdressenLieferadressen", u"frmLieferadressen", ModeRule::ToolbarMode, true },
    { u"keyAdressenLieferantenAnsprechpartner", u"frmAnsprechpartnerLieferant", ModeRule::ToolbarMode, true },
    { u"keyAdressenLieferantenLieferantengruppen", u"frmLieferantengruppen", ModeRule::ToolbarMode, true },
    { u"keyAdressenLieferantenStamm", u"frmLieferanten", ModeRule::ToolbarMode, true },
    { u"keyAdressenMandant", u"frmFirmenstamm", ModeRule::ToolbarMode, true },
    { u"keyAdressenPersonal", u"frmPersonalstamm", ModeRule::ToolbarMode, true },
    { u"keyAdressenSpedition", u"frmTourSpeditionen", ModeRule::ToolbarMode, true },
    { u"keyAdressenStandorte", u"frmStandorte", ModeRule::ToolbarMode, true },
    { u"keyAdressenStellplaetze", u"frmStellplatzanlageAutomatisch", ModeRule::None, true },
    { u"keyAenderungsgruende", u"frmAenderungsgruende", ModeRule::ToolbarMode, true },
    { u"keyAnreden", u"frmAnreden", ModeRule::ToolbarMode, true },
    { u"keyAnwendergruppen", u"frmAnwendergruppen", ModeRule::ToolbarMode, true },
    { u"keyArbeitsplaene", u"frmArbeitsplaene", ModeRule::ToolbarMode, false },
    { u"keyArtikelgruppen", u"frmArtikelgruppen", ModeRule::ToolbarMode, true },
    { u"keyArtikelstamm", u"frmArtikelstamm", ModeRule::ToolbarMode, true },
    { u"keyArtikelstammDispo", u"frmDispoliste", ModeRule::None, false },
    { u"keyArtikelstammStkList", u"frmStueckliste", ModeRule::ToolbarMode, true },
    { u"keyAuftragAnlegen", u"frmAuftrag", ModeRule::AlwaysNew, false },
    { u"keyAuftragVerarbeiten", u"frmAuftragsVerarbeiten", ModeRule::None, true },
    { u"keyAuftragsKontrolle", u"frmAuftragskontrolle", ModeRule::None, true },
    { u"keyAuftragsarten", u"frmAuftragsarten", ModeRule::ToolbarMode, true },
    { u"keyAuswertungBestandsuebersicht", u"frmBestandsUebersicht", ModeRule::None, true },
    { u"keyAuswertungChargenVerfolgung", u"frmChargenverfolgung", ModeRule::None, true },
    { u"keyAuswertungKundenumsatz", u"frmKundenumsatz", ModeRule::None, true },
    { u"keyAuswertungLager", u"frmLageruebersicht", ModeRule::None, false },
    { u"keyAuswertungLagerprotokoll", u"frmLagerbewegung", ModeRule::None, true },
    { u"keyAuswertungLieferantenumsatz", u"frmLieferantenumsatz", ModeRule::None, true },
    { u"keyAuswertungStellplaetze", u"frmStellplatzUebersicht", ModeRule::None, true },
    { u"keyAuswertungTransportprotokoll", u"frmTransportprotokoll", ModeRule::None, true },
    { u"keyBanken", u"frmBanken", ModeRule::ToolbarMode, true },
    { u"keyBestellarten", u"frmBestellarten", ModeRule::ToolbarMode, true },
    { u"keyBestellkontrolle", u"frmBestellkontrolle", ModeRule::None, true },
    { u"keyBestellungErfassen", u"frmBestellung", ModeRule::AlwaysNew, false },
    { u"keyBuchungsarten", u"frmBuchungsarten", ModeRule::ToolbarMode, true },
    { u"keyChargenschluessel", u"frmChargenschluessel", ModeRule::ToolbarMode, true },
    { u"keyDarreichungsformen", u"frmDarreichungsform", ModeRule::ToolbarMode, true },
    { u"keyDispositionsschluessel", u"frmDisposition", ModeRule::ToolbarMode, true },
    { u"keyEinkaufRechnung", u"frmEKRechnung", ModeRule::ToolbarMode, true },
    { u"keyEinkaufRechnungUebersicht", u"frmEKRechnungUebersicht", ModeRule::None, true },
    { u"keyEinkaufWasLiefertWer", u"frmWasLiefertWer", ModeRule::None, true },
    { u"keyEinkaufWerLiefertWas", u"frmWerLiefertWas", ModeRule::None, true },
    { u"keyEinkaufskonto", u"frmEinkaufskonto", ModeRule::ToolbarMode, true },
    { u"keyErloeskonto", u"frmErloeskonto", ModeRule::ToolbarMode, true },
    { u"keyGGVS", u"frmGGVSKlassifizierung", ModeRule::ToolbarMode, true },
    { u"keyGGVSVerpackungen", u"frmGGVSVerpackungen", ModeRule::ToolbarMode, true },
    { u"keyGebinde", u"frmGebinde", ModeRule::ToolbarMode, true },
    { u"keyGefahrgutkennzeichen", u"frmGefahrgutkennzeichen", ModeRule::ToolbarMode, true },
    { u"keyGefahrstoffkennzeichen", u"frmGefahrstoffkennzeichen", ModeRule::ToolbarMode, true },
    { u"keyInventur", u"frmInventur", ModeRule::None, true },
    { u"keyInventurKontrolle", u"frmInventurKontrolle", ModeRule::None, true },
    { u"keyKontrakte", u"frmKontrakte", ModeRule::ToolbarMode, true },
    { u"keyKopfFusstexte", u"frmKopfFusstexte", ModeRule::ToolbarMode, true },
    { u"keyKostenarten", u"frmKostenarten", ModeRule::ToolbarMode, true },
    { u"keyKostenstellen", u"frmKostenstellen", ModeRule::ToolbarMode, true },
    { u"keyKundengruppen", u"frmKundengruppen", ModeRule::ToolbarMode, true },
    { u"keyLaender", u"frmLaender", ModeRule::ToolbarMode, true },
    { u"keyLagerbuchungen", u"frmLagerbuchung", ModeRule::None, true },
    { u"keyLagerbuchungenFreigabe", u"frmLagerbuchungFreigabe", ModeRule::None, false },
    { u"keyLagerbuchungenSperre", u"frmLagerbuchungSperre", ModeRule::None, false },
    { u"keyLagerhauptgruppen", u"frmLagerhauptgruppen", ModeRule::ToolbarMode, true },
    { u"keyLagerklassen", u"frmLagerklassen", ModeRule::ToolbarMode, true },
    { u"keyLageruntergruppen", u"frmLageruntergruppen", ModeRule::ToolbarMode, true },
    { u"keyLieferbedingungen", u"frmLieferbedingungen", ModeRule::ToolbarMode, true },
    { u"keyLieferschein", u"frmLieferscheinVerarbeiten", ModeRule::None, true },
    { u"keyLiefertermintexte", u"frmLiefertermintexte", ModeRule::ToolbarMode, true },
    { u"keyMahnstufen", u"frmMahnstufen", ModeRule::ToolbarMode, true },
    { u"keyMahnungskontrolle", u"frmMahnungskontrolle", ModeRule::None, true },
    { u"keyMengeneinheiten", u"frmMengeneinheiten", ModeRule::ToolbarMode, true },
    { u"keyMenueRechte", u"frmPersonalMenueRechte", ModeRule::None, true },
    { u"keyNenneinheiten", u"frmNenneinheiten", ModeRule::ToolbarMode, true },
    { u"keyPackmittel", u"frmPackmittel", ModeRule::ToolbarMode, true },
    { u"keyPackschein", u"frmPackscheinVerarbeiten", ModeRule::None, true },
    { u"keyPersonalgruppen", u"frmPersonalgruppen", ModeRule::ToolbarMode, true },
    { u"keyPostleitzahlen", u"frmPostleitzahlen", ModeRule::ToolbarMode, true },
    { u"keyPreiseinheiten", u"frmPreiseinheiten", ModeRule::ToolbarMode, true },
    { u"keyPreislisten", u"frmPreislisten", ModeRule::ToolbarMode, true },
    { u"keySammelrechnungsarten", u"frmRechnungsarten", ModeRule::ToolbarMode, true },
    { u"keySondertexte", u"frmSondertexte", ModeRule::ToolbarMode, true },
    { u"keySondervorschrift", u"frmSondervorschriften", ModeRule::ToolbarMode, true },
    { u"keySperrgruende", u"frmSperrgruende", ModeRule::ToolbarMode, true },
    { u"keyStammdatenGebieteSprachen", u"frmSprachen", ModeRule::ToolbarMode, true },
    { u"keyStuecklistenarten", u"frmStuecklistenarten", ModeRule::ToolbarMode, true },
    { u"keySystemDMS", u"frmDokumente", ModeRule::None, false },
    { u"keySystemDatabaseAdmin", u"frmDatabaseAdmin", ModeRule::None, false },
    { u"keySystemDatabaseBackup", u"frmDatabaseBackup", ModeRule::None, false },
    { u"keySystemEmail", u"frmEmailSenden", ModeRule::None, false },
    { u"keySystemSetup", u"frmSetupINI", ModeRule::None, false },
    { u"keyTransportarten", u"frmTransportarten", ModeRule::ToolbarMode, true },
    { u"keyUST", u"frmUST", ModeRule::ToolbarMode, true },
    { u"keyVerbaende", u"frmVerband", ModeRule::ToolbarMode, true },
    { u"keyVerkaufAngebotAnlegen", u"frmAngebot", ModeRule::AlwaysNew, false },
    { u"keyVerkaufAngebotKontrolle", u"frmAngebotskontrolle", ModeRule::None, false },
    { u"keyVerkaufGutschrift", u"frmVKGutschriftAusRechnung", ModeRule::None, true },
    { u"keyVerkaufKasse", u"frmAuftragKasse", ModeRule::None, false },
    { u"keyVerkaufRechnungDrucken", u"frmVKRechnungUebersicht", ModeRule::None, true },
    { u"keyVerkaufRechnungNachdrucken", u"frmVKRechnungNachdruck", ModeRule::None, true },
    { u"keyVerkaufRechnungProvision", u"frmVKAussendienstProvisionen", ModeRule::None, false },
    { u"keyVerkaufsgruppen", u"frmVerkaufsgruppen", ModeRule::ToolbarMode, true },
    { u"keyVerpackungsarten", u"frmVerpackungsarten", ModeRule::ToolbarMode, true },
    { u"keyVersandarten", u"frmVersandarten", ModeRule::ToolbarMode, true },
    { u"keyWaehrungen", u"frmWaehrungen", ModeRule::ToolbarMode, true },
    { u"keyWarenhauptgruppen", u"frmWarenhauptgruppen", ModeRule::ToolbarMode, true },
    { u"keyWarenklassen", u"frmWarenklassen", ModeRule::ToolbarMode, true },
    { u"keyWarenuntergruppen", u"frmWarenuntergruppen", ModeRule::ToolbarMode, true },
    { u"keyZahlungsarten", u"frmZahlungsarten", ModeRule::ToolbarMode, true },
    { u"keyZahlungsbedingungen", u"frmZahlungsbedingungen", ModeRule::ToolbarMode, true },
};

// One row for a key without a window of its own; the action value alone says what is to be done.
struct ActionKey {
    const char16_t* key;
    MenuAction action;
};

// Each MenuAction except None has one row here. A new action needs a row as well, because find()
// reaches an action only through its key.
constexpr ActionKey kActionKeys[] = {
    { u"keyAnsichtFensterNavi", MenuAction::ToggleNavigation },
    { u"keyDateiBeenden", MenuAction::Exit },
    { u"keyHelpAbout", MenuAction::About },
    { u"keyHelpAnzeigen", MenuAction::Help },
    { u"keySperren", MenuAction::Lock },
    { u"keyZRP", MenuAction::NewsPage },
};

// The joined table and its lookup index. The constructor fills it completely, and table() hands it
// out only as const.
struct Table {
    // Must not grow or be reordered after construction: index stores positions in this list, and
    // find() returns pointers into it.
    QList<MenuKey> keys;
    // Maps a key to its position in keys. Positions stay right while keys grows and moves its
    // elements, which pointers would not.
    QHash<QString, qsizetype> index;
    // The language codes alone, in the order of languages::codes(), so that languageCodes() need
    // not filter keys on every call.
    QStringList languages;

    // Appends window keys, then language keys, then action keys, and indexes them last. all()
    // shows this order to its callers.
    Table()
    {
        // Fields that a row does not set keep their defaults, so a window entry has an empty
        // language and MenuAction::None. Readers should look at kind first.
        for (const WindowKey& w : kWindowKeys) {
            MenuKey k;
            k.key = QString::fromUtf16(w.key);
            k.kind = MenuKeyKind::Window;
            k.window = QString::fromUtf16(w.window);
            k.mode = w.mode;
            k.setsChangeReason = w.setsChangeReason;
            keys.append(k);
        }
        // A name in front of :: is looked up only among namespaces and types, so
        // languages::codes() does not collide with the member languages that is filled below.
        for (const QString& code : languages::codes()) {
            MenuKey k;
            // A language key has no "key" prefix: the code itself is the menu key, and the same
            // text is stored as the language to switch to.
            k.key = code;
            k.kind = MenuKeyKind::Language;
            k.language = k.key;
            keys.append(k);
            languages.append(k.key);
        }
        for (const ActionKey& a : kActionKeys) {
            MenuKey k;
            k.key = QString::fromUtf16(a.key);
            k.kind = MenuKeyKind::Action;
            k.action = a.action;
            keys.append(k);
        }
        // Runs after all three loops, when the positions are final. "keyAbteilungen", the first
        // window row, gets position 0. If a key occurred twice, the later insert would replace the
        // earlier one: find() would return the later entry while all() still listed both.
        for (qsizetype i = 0; i < keys.size(); ++i)
            index.insert(keys.at(i).key, i);
    }
};

const Table& table()
{
    // Built on the first call and not at program start, so the order in which static objects of
    // different source files are initialised does not matter. C++ runs this initialisation once,
    // even when several threads arrive together.
    static const Table t;
    return t;
}

} // namespace

// Returns the shared list itself, not a copy. The addresses of its elements are the same ones that
// find() returns.
const QList<MenuKey>& all()
{
    return table().keys;
}

// Looks the key up in the hash instead of walking the list. The pointer belongs to the table:
// callers may keep it, as DispatchResult::entry does, but must not delete it.
const MenuKey* find(QStringView key)
{
    const Table& t = table();
    // The hash is keyed by QString, so the view is copied into one for the lookup. The comparison
    // is exact: "keyUST" is found, "keyust" is not and gives nullptr.
    const auto it = t.index.constFind(key.toString());
    return it == t.index.cend() ? nullptr : &t.keys.at(*it);
}

// Refers to the list that was filled together with the language entries, so each code in it also
// has an entry in all().
const QStringList& languageCodes()
{
    return table().languages;
}

// An unknown key and a key of another kind both give false: "keyUST" is found, but as a Window
// entry. MenuBuilder uses this to decide which entries get a check mark.
bool isLanguageCode(QStringView code)
{
    const MenuKey* k = find(code);
    return k != nullptr && k->kind == MenuKeyKind::Language;
}

} // namespace tarvik::shell::MenuKeys
