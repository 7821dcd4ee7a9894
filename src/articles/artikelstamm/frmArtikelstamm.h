#pragma once

#include "articles/artikelstamm/modArtikelKennzeichen.h"
#include "articles/artikelstamm/modArtikelstamm.h"
#include "db/RowSet.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/frame/WindowContext.h"

#include <QHash>
#include <functional>
#include <map>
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
// The main row and the five rows beside it that hold one row per article (purchase, sales,
// stock, packing, dangerous goods) are the frame's: the rows beside it are satellite tables,
// each saved by its own tab (modArtikelstamm::Satelliten). The foreign names and the
// price-list positions are the frame's child lists.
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
    void FeldAngezeigt(const services::frame::FieldBinding& field) override;
    QList<QWidget*> Pflichtfelder() const override;
    QList<QWidget*> PflichtfelderTab(int tab) const override;
    QString DokumentationsText() const override;
    void NachOeffnen(bool bolAnlegen) override;

private:
    void verbindeRegeln();
    QWidget* c(const QString& name) const { return control(name); }
    // A control by a name written in the code and an index ("txtVerpackung", 3 for
    // "txtVerpackung(3)"; -1: the name alone), found once while the window's controls stay the
    // same: the rules that follow a shown row use the same few dozen controls with every row.
    QWidget* feld(const char* name, int index = -1) const;
    template <class T> T* feld(const char* name, int index = -1) const { return qobject_cast<T*>(feld(name, index)); }
    QList<QWidget*> controls(std::initializer_list<const char*> names) const;
    QList<QWidget*> controls(const QStringList& names) const;
    QString mandantText() const;
    void fuellen(const QString& key, const QString& procedure, bool sperre);
    void neuFuellen(const QString& key, const QString& procedure, const QString& mandant, bool sperre);
    // For a shown row: refills a dependent list only when its parents now hold other values than
    // when it was filled last (the list still holds the right entries otherwise).
    void abhaengigFuellen(
        const QString& key, const QString& procedure, const QString& mandant, bool sperre, const QList<const char*>& eltern);

    // Function box
    // Search (edit mode): the frame's search; an article found but deleted meanwhile writes the
    // display's log-book row.
    void ArtikelSuchen();
    void HauptzeileLoeschen();
    void SpracheSpeichern();
    void SpracheLoeschen();
    void EtikettDrucken();
    // What the required and marked boxes of the tabs depend on, as the boxes show it.
    modArtikelstamm::Tabzustand Tabzustand() const;
    QString GezeigterArtikel() const;

    // Showing
    void TabsLeeren();
    void TabsNachKennzeichen();
    void UeberschriftenSetzen();
    void UeberschriftZeigen();
    void PackmittelWarnung();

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
    QString m_ueberschrift; // the heading of the tabs: article number and short name
    QList<QWidget*> m_tabFelder; // the fields of tabs 1 to 7, emptied when no article is shown
    QHash<QString, QString> m_gefuelltFuer; // dependent list key → the parent values it was filled for
    // The rules that follow a shown field, by its control; and by the field, as found for it
    // (null: none), so that showing a row hashes no names. A field's entry holds its control's
    // name as it was: the same text (not a copy) tells that the field is still the one found.
    QHash<QString, std::function<void()>> m_nachAnzeige;
    struct Nachanzeige {
        QString control;
        const std::function<void()>* regel = nullptr;
    };
    QHash<const services::frame::FieldBinding*, Nachanzeige> m_nachAnzeigeFeld;

    mutable std::map<std::pair<const char*, int>, QWidget*> m_felder;
    mutable quint64 m_felderStand = 0;
    bool m_gewichtAktiv = false; // the weight rules are running (their own changes run nothing)
    std::unique_ptr<printing::ReportCommands> m_berichte;
};

} // namespace tarvik::articles::artikelstamm
