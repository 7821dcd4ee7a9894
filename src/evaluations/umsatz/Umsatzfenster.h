#pragma once

#include "evaluations/Auswertungsfenster.h"
#include "evaluations/modUmsatz.h"

#include <array>

class QChartView;

namespace tarvik::ui {
class TextBox;
}

namespace tarvik::evaluations {

// The monthly turnover of a client company's site in an invoice year, net or gross, on four
// tabs: the whole turnover, one partner, one article, one partner and article. Every tab shows
// twelve month values and quantities with their sums, marks the month of the largest value and
// of the largest quantity, and draws both in a chart of the kind the user chooses; function
// "3" writes the tab into its Excel workbook. One class serves the customer window
// (frmKundenumsatz, function-box kind 28) and the supplier window (frmLieferantenumsatz, 29),
// set up by the table of names of each (Art).
class Umsatzfenster : public Auswertungsfenster {
    Q_OBJECT

public:
    // The names that make the customer or the supplier window.
    struct Art {
        bool einkauf;
        const char* fenster;
        int funktionsbox;
        const char* partner; // "Kunde" / "Lieferant": the tab 1 and 3 control names
        const char* partnerKombo; // tab 1
        const char* partnerKombo1; // tab 3
        const char* partnerArtikel; // tab 3's article combo
        const char* partnerSchluessel; // lookup key of tab 1's partner combo
        const char* partnerSchluessel1; // of tab 3's
        const char* partnerProzedur;
        const char* jahrProzedur;
        const char* artikelProzedur;
        const char* umsatzProzedur;
        const char* partnerParameter; // @KundenID / @LieferantID
        const char* adressrahmen; // frmKundeAdresse / frmLieferantAdresse
        const char* namensfeld; // txtKundenName / txtLieferantName
        const char* artikelrahmen; // frmArtikelKunde / frmArtikelLieferant
    };
    static const Art kKunde;
    static const Art kLieferant;

    // The kind each chart option draws: the kind its caption names ("2D-Fläche", "3D-Fläche",
    // "2D-Linie", "3D-Linie", "3D-Balken", "2D-Balken"); the 3D kinds as their 2D kind.
    enum class Diagramm { Flaeche, Linie, Balken };
    static Diagramm DiagrammAusOption(int index);

    void retranslateUi() override;

    // The operations of the window, as its controls trigger them.
    void UmsatzAnzeigen();
    void GrafikInitialisieren(int tab);
    // Writes the current tab into its workbook; the path, or "" when none was produced.
    QString AuswertungExcel();
    // The number of turnover queries run since the window was made (what the triggers do).
    int abfragen() const { return m_abfragen; }
    // What a tab shows, and the chart kind of a tab.
    const modUmsatz::Monate& werte(int tab) const { return m_werte.at(std::size_t(tab)); }
    Diagramm diagramm(int tab) const { return m_diagramm.at(std::size_t(tab)); }
    QChartView* chart(int tab) const;
    const Art& art() const { return m_art; }

protected:
    Umsatzfenster(const Art& art, Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent);

    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachOeffnen(bool bolAnlegen) override;

private:
    int tabIndex() const;
    QString n(const char* muster) const; // "%P" replaced by the partner ("Kunde"/"Lieferant")
    QWidget* SeiteAnlegen(int tab);
    void MandantGewaehlt();
    void JahrGewaehlt();
    void PartnerGewaehlt();
    void ArtikelGewaehlt();
    void Partner1Gewaehlt();
    void PartnerArtikelGewaehlt();
    // The article chosen in the combo `combo` shown in the boxes of row `zeile` (0: the article's,
    // 1: the partner's article), and its turnover; none chosen empties them.
    void ArtikelZeigen(const QString& combo, int zeile);
    void GrafikGewaehlt(int index);
    // The query of UmsatzAnzeigen and the tab shown with its figures; a failure is thrown.
    void UmsatzAbfragen();
    void Anzeigen(int tab);
    void DiagrammZeichnen(int tab);
    QString PartnerText(const QString& combo) const;
    void Excel();
    bool Fuellen2(const QString& key, const QString& procedure);
    ui::TextBox* box(const QString& name) const;
    // the control array names of a tab: values, quantities, labels, chart
    QString werteName(int tab) const;
    QString mengenName(int tab) const;
    QString labelName(int tab) const;
    QString chartName(int tab) const;

    const Art& m_art;
    std::array<modUmsatz::Monate, 4> m_werte {};
    std::array<Diagramm, 4> m_diagramm { Diagramm::Balken, Diagramm::Balken, Diagramm::Balken, Diagramm::Balken };
    int m_abfragen = 0;
};

class frmKundenumsatz : public Umsatzfenster {
    Q_OBJECT
public:
    frmKundenumsatz(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);
};

class frmLieferantenumsatz : public Umsatzfenster {
    Q_OBJECT
public:
    frmLieferantenumsatz(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);
};

} // namespace tarvik::evaluations
