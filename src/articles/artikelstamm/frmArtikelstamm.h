#pragma once

#include "articles/artikelstamm/modArtikelKennzeichen.h"
#include "articles/artikelstamm/modArtikelSatelliten.h"
#include "articles/artikelstamm/modArtikelstamm.h"
#include "db/RowSet.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/frame/WindowContext.h"

#include <QHash>
#include <functional>
#include <memory>

namespace tarvik::printing {
class ReportCommands;
}

namespace tarvik::articles::artikelstamm {

// The article master window: the client company's articles with their main row (tabs
// "Artikelstammdaten" and "Bemerkungen"), their rows beside it (languages, purchase, sales,
// stock, packing, dangerous goods: one tab each, shown by the article's flags) and the
// price-list positions naming them. The function box acts on the tab in front; "100" previews
// the article's label.
//
// The main row is the frame's; the rows beside it are loaded by the tab loaders and saved and
// deleted by modArtikelSatelliten, which the window only feeds with the values it gathers.
class frmArtikelstamm : public services::frame::MaintenanceWindow {
    Q_OBJECT

public:
    explicit frmArtikelstamm(const services::frame::WindowContext& context);
    ~frmArtikelstamm() override;

    static services::frame::WindowSettings Einstellungen();

    // The label's preview; by default the label command's rows through the secondary print path.
    std::function<void(const db::RowSet&)> etikettVorschau;

    // A click on a flag box of the first tab (as the box's click runs it).
    void KennzeichenGeklickt(modArtikelKennzeichen::Box box);
    // The flags as the boxes show them.
    modArtikelKennzeichen::Zustand Kennzeichen() const;
    // The tabs shown now.
    QList<int> SichtbareTabs() const;

    // The rules of the choices, as a choice in the combo runs them (public for the tests).
    void KlassifizierungGewaehlt();
    void SondervorschriftGewaehlt();
    void StapelfeldGeaendert(int feld);

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    QList<QWidget*> Pflichtfelder() const override;
    QString DokumentationsText() const override;
    void NachOeffnen(bool bolAnlegen) override;
    bool SpeicherFehler(const services::frame::SaveOutcome& outcome, bool neu) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void verbindeRegeln();
    QWidget* c(const QString& name) const { return control(name); }
    QList<QWidget*> controls(std::initializer_list<const char*> names) const;
    QList<QWidget*> controls(const QStringList& names) const;
    QString mandantText() const;
    void fuellen(const QString& key, const QString& procedure, bool sperre);
    void neuFuellen(const QString& key, const QString& procedure, const QString& mandant, bool sperre);
    // For the loaders: refills a dependent list only when its parents now hold other values than
    // when it was filled last (the list still holds the right entries otherwise).
    void abhaengigFuellen(const QString& key, const QString& procedure, const QString& mandant, bool sperre,
        std::initializer_list<const char*> eltern);

    // Function box
    void TabSpeichern();
    void Markieren();
    void TabLoeschen();
    void EtikettDrucken();
    void ArtikelSuchen();
    // What the required and marked boxes of the tabs depend on, as the boxes show it.
    modArtikelstamm::Tabzustand Tabzustand() const;
    modArtikelSatelliten::Werte WerteDesTabs(int tab, QString* unlesbar) const;
    void ErgebnisMelden(const modArtikelSatelliten::Ergebnis& ergebnis, int tab, const QString& artikelNr, bool neu);
    QString GezeigterArtikel() const;

    // Showing
    void TabsLeeren();
    void TabsNachKennzeichen();
    void UeberschriftenSetzen();
    void SpracheLaden(const QString& nr);
    void EinkaufLaden(const QString& nr);
    void VerkaufLaden(const QString& nr);
    void LagerLaden(const QString& nr);
    void PackmittelLaden(const QString& nr);
    void SicherheitLaden(const QString& nr);
    void PreiseLaden(const QString& nr);
    db::RowSet laden(const QString& procedure, const QString& nr);

    // Rules
    void Kontoregel();
    void Naturalregel(bool ankreuzen);
    void NaturalArtikelGewaehlt();
    void Schluesselregel(const char* box, const char* combo);
    void Verpackungsregel();
    void Packmittelregel();
    void KlassifizierungAnzeigen();
    void ProvisionAnzeigen();
    void SatzErstellen();
    void KennzeichenBild(bool gefahrstoff);
    void Standortregel();
    void Lagerregel();
    QList<QWidget*> m_tabFelder; // the fields of tabs 1 to 7, emptied before an article is shown
    QHash<QString, QString> m_gefuelltFuer; // dependent list key → the parent values it was filled for

    bool m_nurKopf = false; // a save of the main row shows it again: the tabs keep what they show
    bool m_gewichtAktiv = false; // the weight rules are running (their own changes run nothing)
    std::unique_ptr<printing::ReportCommands> m_berichte;
};

} // namespace tarvik::articles::artikelstamm
