#pragma once

#include "codetables/CodeTableWindow.h"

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
CodeTableWindow* frmLiefertermintexte(const services::frame::WindowContext& context);
CodeTableWindow* frmBestellarten(const services::frame::WindowContext& context);
CodeTableWindow* frmRechnungsarten(const services::frame::WindowContext& context);
CodeTableWindow* frmVerkaufsgruppen(const services::frame::WindowContext& context);
CodeTableWindow* frmVersandarten(const services::frame::WindowContext& context);

// Payment, currency, tax and account tables.
CodeTableWindow* frmZahlungsbedingungen(const services::frame::WindowContext& context);
CodeTableWindow* frmMahnstufen(const services::frame::WindowContext& context);
CodeTableWindow* frmZahlungsarten(const services::frame::WindowContext& context);
CodeTableWindow* frmWaehrungen(const services::frame::WindowContext& context);
CodeTableWindow* frmUST(const services::frame::WindowContext& context);
CodeTableWindow* frmEinkaufskonto(const services::frame::WindowContext& context);
CodeTableWindow* frmErloeskonto(const services::frame::WindowContext& context);
CodeTableWindow* frmKostenarten(const services::frame::WindowContext& context);
CodeTableWindow* frmKostenstellen(const services::frame::WindowContext& context);

// Countries, postcodes and bank codes, shared by all client companies.
CodeTableWindow* frmLaender(const services::frame::WindowContext& context);
CodeTableWindow* frmPostleitzahlen(const services::frame::WindowContext& context);
CodeTableWindow* frmBanken(const services::frame::WindowContext& context);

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
    double minimum = 0;
    bool minimumAllowed = true;
    double maximum = 0; // 0: no upper limit
    qint32 meldung = 0; // the message number
};

// A code-table window with number rules of its own (VAT rates, currency factors) and presets
// for the number boxes of new rows (dunning days and fee).
class TradeCodeTableWindow : public CodeTableWindow {
    Q_OBJECT

public:
    TradeCodeTableWindow(CodeTableDeclaration declaration, const services::frame::WindowContext& context,
        QList<Zahlbereich> bereiche, QList<std::pair<QString, QString>> vorgaben = {}, bool vorgabenBeimAnlegen = false,
        bool vorgabenBeimAnzeigen = false);

protected:
    bool Pruefen(bool neu) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;

private:
    QList<Zahlbereich> m_bereiche;
    QList<std::pair<QString, QString>> m_vorgaben; // control, text
    bool m_vorgabenBeimAnlegen;                    // create mode starts with the presets
    bool m_vorgabenBeimAnzeigen;                   // a row's empty number shows the preset
};

// The postcodes: keyed by country and postcode, both typed when the row is created and kept
// as they are afterwards; the search finds the postcode within the country shown.
class PostleitzahlenWindow : public CodeTableWindow {
    Q_OBJECT

public:
    explicit PostleitzahlenWindow(const services::frame::WindowContext& context);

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
    explicit BankenWindow(const services::frame::WindowContext& context);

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
