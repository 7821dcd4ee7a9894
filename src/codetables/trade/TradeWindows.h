#pragma once

#include "codetables/CodeTableWindow.h"
#include "core/Decimal.h"

namespace tarvik::db {
class UnitOfWork;
class TableCursor;
} // namespace tarvik::db

namespace tarvik::ui {
class LookupCombo;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::codetables {

// The sales and purchasing tables: delivery-date texts, purchase-order types, collective-invoice
// types, sales groups and shipping methods.
CodeTableDeclaration LiefertermintexteDeklaration();
CodeTableDeclaration BestellartenDeklaration();
CodeTableDeclaration RechnungsartenDeklaration();
CodeTableDeclaration VerkaufsgruppenDeklaration();
CodeTableDeclaration VersandartenDeklaration();

// Payment, currency, tax and account tables.
CodeTableDeclaration ZahlungsbedingungenDeklaration();
CodeTableDeclaration MahnstufenDeklaration();
CodeTableDeclaration ZahlungsartenDeklaration();
CodeTableDeclaration WaehrungenDeklaration();
CodeTableDeclaration USTDeklaration();
CodeTableDeclaration EinkaufskontoDeklaration();
CodeTableDeclaration ErloeskontoDeklaration();
CodeTableDeclaration KostenartenDeklaration();
CodeTableDeclaration KostenstellenDeklaration();

// Countries, postcodes and bank codes, shared by all client companies.
CodeTableDeclaration LaenderDeklaration();
CodeTableDeclaration PostleitzahlenDeklaration();
CodeTableDeclaration BankenDeklaration();

// The client company whose number ranges the shared tables (countries, bank codes) draw their
// keys from (KeyBinding::numberRangeClient). The tables belong to no client, so their counters
// must not either: with one counter per client, two client companies would hand out the same
// key, and the counter of the client logged in is left as it is.
inline constexpr qint32 kGemeinsamerMandant = 0;

// A rule a window checks before saving: the number in `box` must lie within [minimum, maximum)
// (or (minimum, maximum) when `minimumAllowed` is false); otherwise message `meldung` is shown, the box
// is marked and focused, and false is returned. An empty box passes (the mandatory check sees
// to it where it matters).
struct Zahlbereich {
    QString control;
    Decimal minimum = 0;
    bool minimumAllowed = true;
    Decimal maximum = 0; // 0: no upper limit
    qint32 meldung = 0; // the message number
};

// A code-table window with number rules of its own (VAT rates, currency factors) and presets
// for the number boxes of new rows (dunning days and fee).
class TradeCodeTableWindow : public CodeTableWindow {
    Q_OBJECT

protected:
    TradeCodeTableWindow(CodeTableDeclaration declaration, const services::frame::WindowContext& context,
        QList<Zahlbereich> bereiche, QList<std::pair<QString, QString>> vorgaben = {}, bool vorgabenBeimAnlegen = false,
        bool vorgabenBeimAnzeigen = false);

    bool Pruefen(bool neu) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;

private:
    QList<Zahlbereich> m_bereiche;
    QList<std::pair<QString, QString>> m_vorgaben; // control, text
    bool m_vorgabenBeimAnlegen; // create mode starts with the presets
    bool m_vorgabenBeimAnzeigen; // a row's empty number shows the preset
};

// Payment terms: a row's empty numbers show "0".
class frmZahlungsbedingungen : public TradeCodeTableWindow {
    Q_OBJECT
public:
    frmZahlungsbedingungen(CodeTableDeclaration declaration, const services::frame::WindowContext& context);
};

// Dunning levels: a new level starts with "0" days and a fee of "0,00"; a row's empty numbers
// show them too.
class frmMahnstufen : public TradeCodeTableWindow {
    Q_OBJECT
public:
    frmMahnstufen(CodeTableDeclaration declaration, const services::frame::WindowContext& context);
};

// Currencies: amounts are multiplied and divided by the two rates, so zero is no rate.
class frmWaehrungen : public TradeCodeTableWindow {
    Q_OBJECT
public:
    frmWaehrungen(CodeTableDeclaration declaration, const services::frame::WindowContext& context);
};

// VAT rates: prices are multiplied by the rate, so it must be a percentage the tax office could
// mean.
class frmUST : public TradeCodeTableWindow {
    Q_OBJECT
public:
    frmUST(CodeTableDeclaration declaration, const services::frame::WindowContext& context);
};

// The postcodes: keyed by country and postcode, both typed when the row is created and kept
// as they are afterwards; the search finds the postcode within the country shown.
class PostleitzahlenWindow : public CodeTableWindow {
    Q_OBJECT

public:
    PostleitzahlenWindow(CodeTableDeclaration declaration, const services::frame::WindowContext& context);

protected:
    QList<QWidget*> Pflichtfelder() const override;
    void VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;
    void NachAnzeigen() override;
    bool EigeneFunktion(const QString& id) override;

private:
    QVariant m_gelesenesLand; // the country of the row shown, as read
};

// The bank codes with the cascade country → postcodes → place.
class BankenWindow : public CodeTableWindow {
    Q_OBJECT

public:
    BankenWindow(CodeTableDeclaration declaration, const services::frame::WindowContext& context);

    // The cascade steps, as the combos trigger them.
    void LandGewaehlt();
    void PlzGetippt(const QString& text);
    void PlzGewaehlt();

protected:
    void VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;
    void NachAnzeigen() override;
    bool EigeneFunktion(const QString& id) override;

private:
    void PostleitzahlenFuellen();
    ui::LookupCombo* land() const;
    ui::LookupCombo* plz() const;
    bool m_fuellt = false;
};

} // namespace tarvik::codetables
