/*
 * Turns what is entered on the receipt tab into one planned receipt. Choosing an article, directly
 * or through a purchase order position, fills its defaults and unlocks the boxes. Quantity and
 * units then give a split into packs, from which price and weight are worked out again after each
 * change. ZugangUebernehmen reads the boxes afresh, checks them, builds the lb::Zugang and hands
 * it on together with the split. While the code itself fills boxes, m_beschaeftigt is set so that
 * MengeGeaendert ignores those changes. The batch settings, the weight data and the order's
 * article and supplier are kept in members from the choice until the take-over.
 */
#include "core/Session.h"
#include "services/document/Amounts.h"
#include "services/modKnopfSperre.h"
#include "services/modLogbuch.h"
#include "services/modNummerkreise.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "services/search/SearchDialogs.h"
#include "ui/Dialogs.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"
#include "warehouse/engine/Lagerfehler.h"
#include "warehouse/posting/Listenzeilen.h"
#include "warehouse/posting/frmLagerbuchung.h"

namespace tarvik::warehouse {

using services::modPflichtfelder::FelderSperren;
namespace be = modBuchungserfassung;
namespace lb = modLagerbuchung;
using listenzeilen::wahr;
using listenzeilen::zahl2;

namespace {
// The message on the grey "Übernehmen" of a receipt taken over.
constexpr int kZugangUebernommen = 219;
} // namespace

// --- receipt (tab 0) -------------------------------------------------------------------------

void frmLagerbuchung::ArtikelGewaehlt()
{
    auto* artikel = kombo(QStringLiteral("cmbLagerArtikelstamm"));
    if (!artikel->hasValue()) {
        // Without an article, whatever depends on one is locked, including the take-over button.
        // The place combos are locked here but not emptied below, so the last site and warehouse
        // stay visible.
        FelderSperren(true,
            cs({ "txtDatum(2)", "txtDaten(8-12)", "txtDaten(7)", "cmbPreiseinheit", "cmbWahrung", "cmbPackmittelID",
                "cmbVerpackungsartID", "txtDaten(16)", "cmdUebernehmen(0)", "cmbStandorte", "cmbLager", "cmbLagerbereiche",
                "cmbLagerzonen" }));
        services::modPflichtfelder::FelderLeeren(cs({ "cmbMengeneinheit", "txtDaten(8-15)", "txtDaten(7)", "cmbPreiseinheit",
            "cmbWahrung", "cmbPackmittelID", "cmbVerpackungsartID", "txtDaten(16)" }));
        return;
    }
    // From here to the reset below, MengeGeaendert returns at once, so no split is computed from a
    // half-filled form.
    m_beschaeftigt = true;
    setText("txtDaten(1)", artikel->currentCell(u"ArtikelbezKurz"));
    ui::setCaption(c(QStringLiteral("lblArtikelUberschrift(0)")),
        artikel->text() + QStringLiteral("; ") + artikel->currentCell(u"ArtikelbezKurz"));
    kombo(QStringLiteral("cmbMengeneinheit"))->setValue(artikel->currentCell(u"MengeneinheitID"));
    // A locked price unit keeps its value; only an enabled box takes the article's default.
    if (c(QStringLiteral("cmbPreiseinheit"))->isEnabled())
        kombo(QStringLiteral("cmbPreiseinheit"))->setValue(artikel->currentCell(u"PreiseinheitID"));
    // Both values outlive this call: Chargennummer needs them to draw a number, and
    // ZugangUebernehmen to decide whether batch and expiry date are posted.
    m_chargeJN = wahr(artikel->currentCell(u"ChargeJN"));
    m_chargenschluesselID = artikel->currentCell(u"ChargenschluesselID").toInt();
    // the article's default storage place
    {
        // The place is set from the outside in: site, warehouse, area. The signals are blocked for
        // each value, and the matching method is then called by hand, so each level is dealt with
        // once and before the next value is set.
        const QSignalBlocker s1(kombo(QStringLiteral("cmbStandorte")));
        kombo(QStringLiteral("cmbStandorte"))->setValue(artikel->currentCell(u"StandortID"));
    }
    StandortGewaehlt();
    {
        const QSignalBlocker s2(kombo(QStringLiteral("cmbLager")));
        kombo(QStringLiteral("cmbLager"))->setValue(artikel->currentCell(u"LagerID"));
    }
    LagerGewaehlt();
    {
        const QSignalBlocker s3(kombo(QStringLiteral("cmbLagerbereiche")));
        kombo(QStringLiteral("cmbLagerbereiche"))->setValue(artikel->currentCell(u"LagerbereichID"));
    }
    BereichGewaehlt();
    m_verfallzeit = artikel->currentCell(u"Verfallzeit").toInt();
    // The batch box and its number button open only for an article that carries batches; for
    // others they are locked.
    FelderSperren(!m_chargeJN, cs({ "txtDaten(6)", "cmdChargennummer" }));
    // cmdUebernehmen(0) is left out of this list on purpose of order: whether it opens is settled
    // by MengeGeaendert at the end. Unlocking txtDaten(8-12) also ends the lock that a take-over
    // puts on the entry.
    QList<QWidget*> frei = cs({ "txtDatum(2)", "txtDaten(8-12)", "cmbPackmittelID", "cmbVerpackungsartID", "txtDaten(16)",
        "cmdSuchen(0)", "cmbStandorte", "cmbLager", "cmbLagerbereiche", "cmbLagerzonen" });
    // A purchase order opens supplier, order and price boxes but leaves the quantity unit out.
    // Other receipts open the quantity unit, and the price boxes only when the vkPreis flag is
    // set.
    if (m_buchungsartID == lb::Buchungsart::Bestellung)
        frei += cs(
            { "cmbLieferanten", "txtDaten(5)", "txtDatum(1)", "txtDaten(7)", "cmbPreiseinheit", "cmbWahrung", "txtDaten(23)" });
    else if (m_flags.vkPreis)
        frei += cs({ "cmbMengeneinheit", "txtDaten(7)", "cmbPreiseinheit", "cmbWahrung", "txtDaten(23)" });
    else
        frei += cs({ "cmbMengeneinheit" });
    FelderSperren(false, frei);
    // Must be reset before the calls below, because MengeGeaendert would otherwise return without
    // computing anything.
    m_beschaeftigt = false;
    ArtikelPackmittelLaden();
    ArtikelGewicht();
    MengeGeaendert(-1);
}

// Proposes the article's packaging. A failed read is reported and then treated like an article
// without packaging: the pair stays 0/0 and both combos are emptied.
void frmLagerbuchung::ArtikelPackmittelLaden()
{
    std::pair<qint32, qint32> pack { 0, 0 };
    try {
        pack = be::ArtikelpackmittelLesen(db(), session().lngMandant, wert(QStringLiteral("cmbLagerArtikelstamm")));
    } catch (const std::exception& e) {
        Melden(QStringLiteral("ArtikelPackmittelLaden"), e);
    }
    // An ID of 0 means none and becomes an empty value, not a search for an entry 0. PackGewaehlt
    // then brings the weight boxes in line with the combos.
    kombo(QStringLiteral("cmbPackmittelID"))->setValue(pack.first ? QVariant(pack.first) : QVariant());
    kombo(QStringLiteral("cmbVerpackungsartID"))->setValue(pack.second ? QVariant(pack.second) : QVariant());
    PackGewaehlt(QStringLiteral("cmbPackmittelID"), QStringLiteral("txtPackmittel"));
    PackGewaehlt(QStringLiteral("cmbVerpackungsartID"), QStringLiteral("txtVerpackung"));
}

void frmLagerbuchung::ArtikelGewicht()
{
    try {
        if (const auto g = be::ArtikelgewichtLesen(db(), session().lngMandant, wert(QStringLiteral("cmbLagerArtikelstamm"))))
            m_gewicht = g;
    } catch (const std::exception& e) {
        Melden(QStringLiteral("ArtikelGewicht"), e);
    }
    EinzelgewichtZeigen();
}

// Writes the weight of one unit and the density into their boxes. Without weight data it returns
// and leaves both boxes as they are.
void frmLagerbuchung::EinzelgewichtZeigen()
{
    if (!m_gewicht)
        return;
    // what one unit of the chosen quantity unit weighs; the person may type another weight
    auto* einheit = kombo(QStringLiteral("cmbMengeneinheit"));
    // Stays empty when no unit is chosen or its factor cannot be read; Einzelgewicht is given that
    // empty value as it is.
    const std::optional<Decimal> faktor
        = einheit->hasValue() ? Decimal::parseC(einheit->currentCell(u"UmrechnungsfaktorKG")) : std::nullopt;
    // The flag is saved and put back, not simply cleared, so a caller that is itself filling boxes
    // keeps its guard.
    const bool vorher = m_beschaeftigt;
    m_beschaeftigt = true;
    setText("txtDaten(12)", lb::Einzelgewicht(m_gewicht->gewicht, einheit->value().toInt(), faktor).toGerman());
    setText("txtDaten(13)", m_gewicht->dichte.toGerman());
    m_beschaeftigt = vorher;
}

// Gives no value only when the single weight box holds something unreadable or negative.
// GewichtBerechnen then empties the total and ZugangUebernehmen refuses. The density is taken from
// m_gewicht, not from its box.
std::optional<lb::Gewichtsangaben> frmLagerbuchung::gewichtsangaben() const
{
    lb::Gewichtsangaben g;
    if (m_gewicht) {
        g.dichte = m_gewicht->dichte;
        g.dichteJN = m_gewicht->dichteJN;
    }
    // the single weight as the box holds it (proposed or typed); an empty box counts as 1
    if (!text("txtDaten(12)").isEmpty()) {
        const std::optional<Decimal> einzel = zahl("txtDaten(12)");
        if (!einzel || einzel->isNegative())
            return std::nullopt;
        g.einzelgewicht = *einzel;
    }
    return g;
}

// Computes the split from quantity and units, or nothing when they do not allow one. Units must be
// whole and lie between 0 and 1,000,000: 2.5 leaves a remainder against kOne and is turned down.
// The upper bound also keeps the conversion to int in range, and since the number is whole, the
// rounding mode has no effect.
std::optional<lb::Aufteilung> frmLagerbuchung::aufteilung() const
{
    const std::optional<Decimal> menge = zahl("txtDaten(8)");
    const std::optional<Decimal> einheiten = zahl("txtDaten(9)");
    if (!menge || !einheiten || einheiten->isNegative() || einheiten->units() % Decimal::kOne != 0
        || *einheiten > Decimal(1000000))
        return std::nullopt;
    return lb::ZugangAufteilen(*menge, int(einheiten->toInteger(Rounding::HalfEven)));
}

// Brings split, button, price and weight up to date after a change. A box of 8 checks the quantity
// text, 9 the units text, and -1 skips the text check because the code filled the boxes itself.
// Past the guard, price and weight are recomputed whatever the outcome, even when the button ends
// up locked.
void frmLagerbuchung::MengeGeaendert(int box)
{
    if (m_beschaeftigt)
        return;
    using services::modTextfeldFormatierung::ZahlPruefenText;
    using services::modTextfeldFormatierung::Zahlpruefung;
    // The button is grey with a word why (above the button); an empty box needs none.
    const auto sperren = [this](int meldung) {
        UebernahmeSperren(int(be::Reiter::Zugang), meldung ? services::modLogbuch::Meldung(session(), db(), meldung) : QString());
    };
    // The reason is cleared first and the button locked last, so it ends up grey without a text
    // beside it.
    const auto leer = [this] {
        UebernahmeSperren(int(be::Reiter::Zugang), QString());
        FelderSperren(true, cs({ "cmdUebernehmen(0)" }));
    };
    const Zahlpruefung pruefung = box < 0 ? Zahlpruefung::Zahl : ZahlPruefenText(text(box == 8 ? "txtDaten(8)" : "txtDaten(9)"));
    if (pruefung == Zahlpruefung::Leer)
        leer();
    else if (pruefung != Zahlpruefung::Zahl)
        sperren(pruefung == Zahlpruefung::Negativ ? 22 : 15);
    else if (const auto a = aufteilung()) {
        // The three boxes written below are the result of the split; without the flag, writing
        // them could start this method again.
        m_beschaeftigt = true;
        if (zahl("txtDaten(9)") && *zahl("txtDaten(9)") != Decimal::fromInteger(a->anzahlVoll + a->anzahlAnbruch)
            && *zahl("txtDaten(9)") >= *zahl("txtDaten(8)"))
            setText("txtDaten(9)", QString::number(a->anzahlVoll)); // as many units as the quantity: units of 1
        // Writing these overwrites a quantity per pack or partial unit typed earlier, so such a
        // change holds only until quantity or units change again.
        setText("txtDaten(10)", a->mengeProPack.toGerman());
        setText("txtDaten(11)", QString::number(a->anzahlAnbruch));
        m_beschaeftigt = false;
        // a locked entry (after a take-over) stays locked until another article is chosen
        sperren(c(QStringLiteral("txtDaten(8)"))->isEnabled() ? 0 : kZugangUebernommen);
    } else if (text("txtDaten(9)") == QLatin1String("0")) {
        // no units: the split is left as it is, and so is the button
    } else if (text("txtDaten(8)").isEmpty() || text("txtDaten(9)").isEmpty()) {
        leer();
    } else {
        // Both boxes hold something, yet no split came out; ZugangHindernis picks the message
        // number for that pair.
        sperren(lb::ZugangHindernis(zahl("txtDaten(8)"), zahl("txtDaten(9)")));
    }
    PreisBerechnen();
    GewichtBerechnen();
}

// Computes the net amount once quantity, price, price unit and currency are all there. If one is
// missing, the amount in txtDaten(15) is left standing, for example the position value that
// Bestellung put there.
void frmLagerbuchung::PreisBerechnen()
{
    const std::optional<Decimal> menge = zahl("txtDaten(8)");
    const std::optional<Decimal> preis = zahl("txtDaten(7)");
    auto* pe = kombo(QStringLiteral("cmbPreiseinheit"));
    if (!menge || !preis || !pe->hasValue() || !kombo(QStringLiteral("cmbWahrung"))->hasValue())
        return;
    // A price unit that cannot be read counts as 1, and an empty discount as zero.
    const std::optional<Decimal> einheit = Decimal::parseC(pe->currentCell(u"Preiseinheit"));
    const Decimal rabatt = zahl("txtDaten(23)").value_or(Decimal());
    setText(
        "txtDaten(15)", zahl2(services::document::Nettobetrag({ *menge, *preis, einheit.value_or(Decimal(1)), rabatt, {}, {} })));
}

void frmLagerbuchung::GewichtBerechnen()
{
    // the weight of the split the quantity and units give, else of the quantity alone
    const std::optional<lb::Gewichtsangaben> g = gewichtsangaben();
    const std::optional<Decimal> menge = zahl("txtDaten(8)");
    if (!g || !menge || menge->isNegative()) {
        setText("txtDaten(14)", QString());
        return;
    }
    // With 2.5 typed as units there is no split, so the total falls back to the weight of the
    // plain quantity.
    const std::optional<lb::Aufteilung> a = aufteilung();
    setText("txtDaten(14)", listenzeilen::gewicht(a ? lb::Gesamtgewicht(*g, *a) : lb::Gewicht(*g, *menge)));
}

void frmLagerbuchung::LieferantGewaehlt()
{
    auto* l = kombo(QStringLiteral("cmbLieferanten"));
    if (!l->hasValue())
        return;
    QString adresse = l->currentCell(u"Name1") + QStringLiteral("\r\n");
    // An empty street is dropped together with its line break, which leaves an address of two
    // lines instead of three.
    if (!l->currentCell(u"Strasse").isEmpty())
        adresse += l->currentCell(u"Strasse") + QStringLiteral("\r\n");
    adresse += l->currentCell(u"PLZOrt");
    setText("txtDaten(2)", adresse);
}

// Shows the weights of the chosen packaging in a pair of boxes: index 0 the empty weight, index 1
// the largest stacking weight. Box 0 is more than display, since ZugangUebernehmen reads it back
// as the weight to post; an empty box there posts zero.
void frmLagerbuchung::PackGewaehlt(const QString& combo, const QString& boxen)
{
    auto* k = kombo(combo);
    auto* leer = control<ui::TextBox>(ui::controlName(boxen, 0));
    auto* max = control<ui::TextBox>(ui::controlName(boxen, 1));
    if (!k->hasValue()) {
        leer->setText(QString());
        max->setText(QString());
        return;
    }
    const auto zelle = [](const QString& t) {
        const std::optional<Decimal> d = Decimal::parseC(t);
        return d ? listenzeilen::gewicht(*d) : QString();
    };
    leer->setText(zelle(k->currentCell(u"GewichtLeer")));
    max->setText(zelle(k->currentCell(u"MaxStapelgewicht")));
}

// Proposes the next batch number and an expiry date. If the number cannot be drawn, the method
// stops before the date, so neither box changes.
void frmLagerbuchung::Chargennummer()
{
    if (!m_chargeJN)
        return;
    try {
        setText("txtDaten(6)", services::modNummerkreise::ZeigeNaechsteNummerCharge(session(), db(), m_chargenschluesselID));
    } catch (const std::exception& e) {
        Melden(QStringLiteral("Chargennummer"), e);
        return;
    }
    // The shelf life is counted in days from today: 30 gives today plus 30 days, 0 gives today.
    control<ui::TextBox>(QStringLiteral("txtDatum(2)"))->setDate(QDate::currentDate().addDays(m_verfallzeit));
}

// Index 0 on a purchase order receipt picks an order position; every other case searches for an
// article and puts it into the combo that belongs to the index.
void frmLagerbuchung::Suchen(int index)
{
    if (index == 0 && m_buchungsartID == lb::Buchungsart::Bestellung) {
        const std::optional<Bestellposition> p = m_bestellauswahl(wert(QStringLiteral("cmbLieferanten")));
        // No position taken (the dialog closed, or its list could not be read): the article is
        // what it was, and so are the place and the rows already planned on it.
        if (!p)
            return;
        // The position goes in first because ArtikelGewaehlt reads the article from the combo. It
        // has to be called by hand, as Bestellung blocks that combo's signals.
        Bestellung(*p);
        // the article's defaults (unit, price unit, place) follow as on every article choice
        ArtikelGewaehlt();
        // the open quantity in one unit, as the position proposes it
        m_beschaeftigt = true;
        // Quantity and units are written last and under the flag, so the one call after them
        // computes the split from both. A position with 120 open is proposed as 120 in 1 unit.
        setText("txtDaten(8)", p->menge.toGerman());
        setText("txtDaten(9)", QStringLiteral("1"));
        m_beschaeftigt = false;
        MengeGeaendert(-1);
        return;
    }
    const std::optional<QString> gefunden = search().Suchen(QStringLiteral("ArtikelstammLager"), 0);
    if (!gefunden || gefunden->isEmpty())
        return;
    // No signals are blocked here, unlike in Bestellung, so the combo announces the new article
    // itself.
    kombo(index == 0 ? QStringLiteral("cmbLagerArtikelstamm") : QStringLiteral("cmbLagerArtikelstamm1"))->setValue(*gefunden);
}

// Copies an order position into the boxes. It computes nothing and leaves the article's defaults
// to the caller, who has to run ArtikelGewaehlt afterwards.
void frmLagerbuchung::Bestellung(const Bestellposition& p)
{
    m_beschaeftigt = true;
    kombo(QStringLiteral("cmbLieferanten"))->setValue(p.lieferantID);
    LieferantGewaehlt();
    setText("txtDaten(3)", QString::number(p.bestellNr));
    setText("txtDaten(4)", QString::number(p.position));
    // Year, article and supplier are kept beside the boxes. ZugangUebernehmen compares the last
    // two with the combos, so changing either one after the choice makes it refuse the receipt.
    m_bestelljahr = p.bestelljahr;
    m_bestellartikel = p.artikelNr;
    m_bestelllieferant = p.lieferantID;
    {
        // ArtikelGewaehlt ends by clearing m_beschaeftigt; set off from here, it would drop the
        // guard while the remaining boxes are still being filled.
        const QSignalBlocker sperre(kombo(QStringLiteral("cmbLagerArtikelstamm")));
        kombo(QStringLiteral("cmbLagerArtikelstamm"))->setValue(p.artikelNr);
    }
    setText("txtDaten(5)", p.chargeLieferant);
    // the own batch as the position holds it; none there leaves the box empty for the person
    setText("txtDaten(6)", p.chargeEigene);
    setText("txtDaten(15)", zahl2(p.positionswert));
    setText("txtDaten(23)", p.rabatt.toGerman());
    control<ui::TextBox>(QStringLiteral("txtDatum(2)"))->setDate(QDate::currentDate().addDays(p.verfallzeit));
    setText("txtDaten(7)", zahl2(p.preis));
    kombo(QStringLiteral("cmbPreiseinheit"))->setValue(p.preiseinheitID);
    control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->setDate(p.lieferdatum);
    kombo(QStringLiteral("cmbMengeneinheit"))->setValue(p.mengeneinheitID);
    kombo(QStringLiteral("cmbWahrung"))->setValue(p.waehrungsID);
    m_beschaeftigt = false;
}

// Checks the entry and plans the receipt; true only once be::ZugangUebernehmen has returned
// without an exception. Each refusal comes before the form is locked, so the person can correct
// the entry and try again. A grey button or a missing article ends it without a message.
bool frmLagerbuchung::ZugangUebernehmen()
{
    if (!c(QStringLiteral("cmdUebernehmen(0)"))->isEnabled() || !kombo(QStringLiteral("cmbLagerArtikelstamm"))->hasValue())
        return false;
    // Only a batch article goes through this check: it needs its batch number and, with the
    // vkPreis flag, also price, price unit and currency.
    if (m_chargeJN) {
        const QList<QWidget*> pflicht
            = m_flags.vkPreis ? cs({ "txtDaten(6)", "txtDaten(7)", "cmbPreiseinheit", "cmbWahrung" }) : cs({ "txtDaten(6)" });
        // the check's message read on a connection that failed is the take-over's failure
        try {
            if (services::modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), pflicht))
                return false;
        } catch (const std::exception& e) {
            Melden(QStringLiteral("cmdUebernehmen_Click"), e);
            return false;
        }
    }
    // The split as the boxes hold it: computed from quantity and units, or as the person typed
    // the quantity per pack and the partial unit. A box that is no number is named; a split
    // whose units do not make the quantity is refused with its message.
    using services::modTextfeldFormatierung::Zahlpruefung;
    // Of the four boxes only the quantity must be filled, as it is dereferenced further down. The
    // other three may be empty and then count as zero.
    for (const char* box : { "txtDaten(8)", "txtDaten(9)", "txtDaten(10)", "txtDaten(11)" }) {
        const Zahlpruefung p = services::modTextfeldFormatierung::ZahlPruefenText(text(box));
        if (p == Zahlpruefung::KeineZahl || p == Zahlpruefung::Negativ
            || (p == Zahlpruefung::Leer && qstrcmp(box, "txtDaten(8)") == 0)) {
            services::modTextfeldFormatierung::EingabeFehlerMelden(
                session(), db(), dialogs(), *c(QString::fromLatin1(box)), p == Zahlpruefung::Negativ ? 22 : 15);
            return false;
        }
    }
    // Tells a computed split from a typed one. If the split gives 25 per pack and the box still
    // says 25, it is used as it is; if the person changed it to 30, ZugangEingegeben judges the
    // typed values instead. An emptied box never equals the computed value and takes the second
    // way too.
    std::optional<lb::Aufteilung> a = aufteilung();
    const bool vorgeschlagen
        = a && zahl("txtDaten(10)") == a->mengeProPack && zahl("txtDaten(11)") == Decimal::fromInteger(a->anzahlAnbruch);
    if (!vorgeschlagen)
        a = lb::ZugangEingegeben(*zahl("txtDaten(8)"), zahl("txtDaten(9)").value_or(Decimal()),
            zahl("txtDaten(10)").value_or(Decimal()), zahl("txtDaten(11)").value_or(Decimal()));
    if (!a) {
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), lb::kMeldungEinheitenOhneMenge, ui::Icon::Warning);
        return false;
    }
    // a receipt from a purchase order needs the position chosen through the search button, and
    // goes on that position only with its article and supplier
    if (m_buchungsartID == lb::Buchungsart::Bestellung
        && (text("txtDaten(3)").toLongLong() == 0 || text("txtDaten(4)").toLongLong() == 0
            || wert(QStringLiteral("cmbLagerArtikelstamm")) != m_bestellartikel
            || wert(QStringLiteral("cmbLieferanten")) != m_bestelllieferant)) {
        // An empty or unreadable order or position number converts to 0, so it is refused here
        // just like a changed article or supplier.
        services::modLogbuch::MeldungAnzeigen(
            session(), db(), dialogs(), Lagerfehler::BestellpositionNoetig, ui::Icon::Information);
        return false;
    }
    // what is typed must be read as typed: a price or a date that cannot be read is named, not
    // posted as nothing
    for (const char* box : { "txtDaten(7)", "txtDaten(23)", "txtDaten(12)" }) {
        using services::modTextfeldFormatierung::Zahlpruefung;
        // An empty box passes: price and discount then count as zero and the single weight as 1.
        const Zahlpruefung p = services::modTextfeldFormatierung::ZahlPruefenText(text(box));
        if (p == Zahlpruefung::KeineZahl || p == Zahlpruefung::Negativ) {
            services::modTextfeldFormatierung::EingabeFehlerMelden(
                session(), db(), dialogs(), *c(QString::fromLatin1(box)), p == Zahlpruefung::KeineZahl ? 15 : 22);
            return false;
        }
    }
    // The movement date is required, while the two dates below are checked only when something is
    // typed in them.
    if (!DatumLesen(QStringLiteral("txtDatum(0)")))
        return false;
    for (const char* box : { "txtDatum(1)", "txtDatum(2)" })
        if (!text(box).isEmpty() && !DatumLesen(QString::fromLatin1(box)))
            return false;
    lb::Zugang z;
    z.buchungsartID = m_buchungsartID;
    z.artikelNr = wert(QStringLiteral("cmbLagerArtikelstamm"));
    z.ort = ziel();
    // Batch and expiry date are carried over only for a batch article; for others they keep their
    // defaults even if the date box is filled.
    if (m_chargeJN) {
        z.charge = text("txtDaten(6)");
        z.verfalldatum = control<ui::TextBox>(QStringLiteral("txtDatum(2)"))->date();
    }
    z.datumBewegung = control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->date();
    z.packartID = wert(QStringLiteral("cmbPackmittelID")).toInt();
    z.verpackungsID = wert(QStringLiteral("cmbVerpackungsartID")).toInt();
    z.mengeneinheitID = wert(QStringLiteral("cmbMengeneinheit")).toInt();
    // The single weight was already checked with a message above, so this is a last guard before
    // the value is dereferenced.
    const std::optional<lb::Gewichtsangaben> gewicht = gewichtsangaben();
    if (!gewicht)
        return false;
    lb::ZugangBefuellen(z, *gewicht, *a);
    z.packartgewicht = zahl("txtPackmittel(0)").value_or(Decimal());
    z.verpackungsgewicht = zahl("txtVerpackung(0)").value_or(Decimal());
    z.lieferantID = wert(QStringLiteral("cmbLieferanten"));
    z.belegNr = text("txtDaten(3)").toLongLong();
    z.belegPosition = text("txtDaten(4)").toLongLong();
    z.bestelljahr = m_bestelljahr;
    z.belegdatum = control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->date();
    z.preis = zahl("txtDaten(7)").value_or(Decimal());
    auto* pe = kombo(QStringLiteral("cmbPreiseinheit"));
    // The flag tells "no price unit" (value zero) from a chosen one; a chosen unit that cannot be
    // read becomes 1, as in PreisBerechnen.
    z.mitPreiseinheit = pe->hasValue();
    z.preiseinheit = pe->hasValue() ? Decimal::parseC(pe->currentCell(u"Preiseinheit")).value_or(Decimal(1)) : Decimal();
    z.waehrungsID = wert(QStringLiteral("cmbWahrung")).toInt();
    z.chargeLieferant = text("txtDaten(5)");
    z.buchungstext = text("txtDaten(16)");
    try {
        // On failure the message is shown and nothing below runs: the boxes stay open and filled,
        // ready for another attempt.
        be::ZugangUebernehmen(session(), db(), z, *a);
    } catch (const std::exception& e) {
        Melden(QStringLiteral("tmpLagerbuchung"), e);
        return false;
    }
    // The number is remembered together with its key; a key of 0 or an empty batch is left out.
    if (m_chargeJN && m_chargenschluesselID != 0 && !z.charge.isEmpty())
        m_chargennummern.append({ m_chargenschluesselID, z.charge });
    EinlagerungslisteLaden();
    // Locking txtDaten(8) is also the mark of a finished take-over: MengeGeaendert sees the
    // disabled box and keeps the button grey with the same message. ArtikelGewaehlt unlocks the
    // quantity boxes again for the next article, but not the posting type or the movement date.
    FelderSperren(true, cs({ "cmbBuchungsarten", "txtDatum(0)", "txtDaten(8-12)" }));
    UebernahmeSperren(int(be::Reiter::Zugang), services::modLogbuch::Meldung(session(), db(), kZugangUebernommen));
    EinlagernZeigen();
    return true;
}

} // namespace tarvik::warehouse
