#pragma once

#include "printing/Listenfenster.h"
#include "sales/kette/Verkaufskette.h"

#include <QPointer>
#include <functional>
#include <memory>

class QGridLayout;

namespace tarvik::ui {
class ListView;
}

namespace tarvik::sales {

// What the windows of the sales documents share beyond the list window: messages and questions
// by number, the report of a step of the chain, the text boxes of a form grid, and the windows
// they open (through the window registry, or made here when there is none).
class Verkaufslistenfenster : public printing::Listenfenster {
    Q_OBJECT

public:
    // The window this one opened last by `name` (tests drive it).
    services::frame::MaintenanceWindow* geoeffnet(const QString& name) const;

protected:
    Verkaufslistenfenster(const QString& systemName, Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent)
        : Listenfenster(systemName, session, dialogs, search, dokumentation, parent)
        , m_dokumentation(std::move(dokumentation))
    {
    }

    // The documentation writer, for the windows this one makes itself.
    const services::frame::Dokumentation& dokumentation() const { return m_dokumentation; }

    void Info(qint32 nummer);
    // A confirmation that names the document written: message `nummer` (ending in "-Nr.:"),
    // then year and number ("2026-17").
    void Bestaetigen(qint32 nummer, qint32 jahr, qint64 belegNr);
    void Fehlermeldung(qint32 nummer);
    bool Frage(qint32 nummer);
    // Shows what a step reported: for a failure the log-book row with the database's number and
    // text and the detailed box (message 3 when it cannot be written; `nachFehler`, when given,
    // in any case after it), for a lost connection its row and message 55; then its messages;
    // `info` names the messages shown as information.
    void Melden(const sales::modVerkauf::Ergebnis& r, const QList<qint32>& info = {}, qint32 nachFehler = 0);

    // A label (index `label` of lblDaten) and a text box in a row of a grid.
    ui::TextBox* Feld(QWidget* owner, QGridLayout* grid, int row, int column, const QString& name, int label, bool locked);

    // The window `name` in front: from the registry, or made here by `machen` when the program
    // has no registry (a window of the same subsystem).
    services::frame::MaintenanceWindow* Oeffnen(
        const QString& name, const std::function<services::frame::MaintenanceWindow*()>& machen);

    // The calendar week of a date box into a week box ("" for no date).
    void Kalenderwoche(const QString& datum, const QString& woche);

    // The documents' report commands and print paths, as the list windows set them up.
    modVerkauf::Kontext Kontext();

    // Cells as the document lists show them.
    static QString Text(const QVariant& v) { return Zelle(v, Form::Text); }
    static QString Datum(const QVariant& v) { return Zelle(v, Form::Datum); }
    static QString Menge(const QVariant& v) { return Zelle(v, Form::Zahl); }
    static QString Woche(const QVariant& v); // calendar week of a date, "" for none
    QString Statustext(qint64 status); // the status's name in module "Verkauf"

    // The title and the selection's captions of a work list over a delivery period: client, site,
    // "Liefertermin von:"/"bis:" with their weeks, "Nach Status" and "Alles Anzeigen".
    void Arbeitslistentexte(const QString& titel);
    // Fills the work list `koepfe` over the selection (routine `funktion`, for the log book): empties it and the positions, calls
    // `procedure` with the client, the site, the delivery period and the statuses from `vaVon`
    // to `vaBis`, and adds the cells `zeile` makes of each row (a row still at `vaVon` marked as
    // new). The function button works while the list has rows; without a period or a site the
    // list stays empty.
    void Arbeitsliste(const QString& funktion, const QString& koepfe, const QString& procedure, qint32 vaVon, qint32 vaBis,
        const std::function<QStringList(const db::Row&)>& zeile);

    // The cells the packing-slip and delivery-note lists share. A head row: the document's
    // number (column `nummer`), order, customer, name and street, delivery date and week, order
    // type, dispatch type, status and its name, the customer's order number, user, date created.
    QStringList Kopfzellen(const db::Row& r, const QString& nummer);
    // A position row from its unit on: unit, NR, status and its name, stock unit, batch, expiry,
    // delivery date and week, warehouse, area, zone, bin, weight, packing means and kind.
    QStringList Lagerzellen(const db::Row& r);

    // The row chosen in a list, -1 for none.
    int Zeile(const QString& liste) const;

private:
    services::frame::Dokumentation m_dokumentation;
    std::map<QString, QPointer<services::frame::MaintenanceWindow>> m_geoeffnet;
    std::vector<std::unique_ptr<services::frame::MaintenanceWindow>> m_eigene;
};

} // namespace tarvik::sales
