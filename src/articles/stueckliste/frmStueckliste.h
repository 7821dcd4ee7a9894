#pragma once

#include "articles/stueckliste/modStueckliste.h"
#include "db/RowSet.h"
#include "services/frame/WindowContext.h"
#include "ui/Dialogs.h"

#include <QPixmap>
#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace tarvik::printing {
struct PrintContext;
class ReportCommands;
} // namespace tarvik::printing

namespace tarvik::articles {

// Bills of materials ("Stücklisten"): the head of a bill per produced article, version and
// variant, its picture, its raw-material positions and its work steps, previewed and printed.
// Function-box kind 45 in create mode, 46 in edit mode. The positions and work steps are written
// line by line at once, under the key the head fields hold at that moment, also before the head
// is saved; the head's change reason is asked when a new head is saved, not on a change.
class frmStueckliste : public services::frame::MaintenanceWindow {
    Q_OBJECT

public:
    explicit frmStueckliste(const services::frame::WindowContext& context);
    ~frmStueckliste() override;
    static services::frame::WindowSettings Einstellungen();

    // The actions of the controls, as the person uses them (also for tests).
    void PositionSpeichern(bool bolLoeschen); // cmdAdd (false), cmdDelete (true)
    void ArbeitsschrittSpeichern(bool bolLoeschen); // cmdArbeitAdd, cmdArbeitDel
    void PositionenAnzeigen();
    void ArbeitsschritteAnzeigen();
    void PositionGewaehlt(int row); // a click in lvMengen
    void ArbeitsschrittGewaehlt(int row); // a click in lvArbeit
    void RohstoffGewaehlt(); // a raw material chosen in cmbRohstoffNr
    void ArbeitsplanGewaehlt(); // a work plan chosen in cmbArbeitsplan
    void BildWaehlen(); // the button of the picture file field
    void BildVorschau(); // the picture file field left
    void StuecklisteDrucken(bool bolVorschau);

    // The bill the head fields name; nothing (with the message shown and the field marked) when
    // a field cannot be read.
    std::optional<modStueckliste::Schluessel> SchluesselAusFeldern(bool melden);
    // What the picture area shows (empty when nothing).
    QPixmap angezeigtesBild() const;

    // For tests and the shell: the report commands the print runs (by default those of the
    // session's report connection) and the print context's last touches (printer, designs).
    void setBerichtsbefehle(std::unique_ptr<printing::ReportCommands> befehle);
    std::function<void(printing::PrintContext&)> druckEinrichten;

    // What sets positions and work steps apart when a line is written or deleted.
    struct Zeilenart;

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    void NachOeffnen(bool bolAnlegen) override;
    QList<QWidget*> Pflichtfelder() const override;
    bool Pruefen(bool neu) override;
    void VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;
    void VorLoeschen(db::UnitOfWork& unit, db::TableCursor& row) override;
    QString DokumentationsText() const override;
    bool EigeneFunktion(const QString& id) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SucheStueckliste();
    void Meldung(qint32 nummer, ui::Icon icon);
    bool Unlesbar(QWidget* feld, qint32 nummer);
    void ZeilenfehlerMelden(const QString& funktion, const std::exception& e);
    // A line of the bill the head fields name.
    struct Zeile {
        modStueckliste::Schluessel key;
        qint32 nummer = 0;
    };
    // The line the fields name, after the mandatory fields were checked; nothing when one is
    // missing or the key or line number cannot be read (shown, the field marked).
    std::optional<Zeile> ZeileBestimmen(const Zeilenart& art, const QList<QWidget*>& pflicht);
    // Deletes the line after the question (nothing when the bill has no such line); both lists
    // follow.
    void ZeileLoeschen(const Zeilenart& art, const Zeile& zeile);
    // Writes the line in one unit of work; a failure is logged and shows message 3 (new line)
    // or 4 (changed line). Both lists follow.
    void ZeileSchreiben(const Zeilenart& art, const Zeile& zeile, const std::function<void(db::UnitOfWork&)>& schreiben);
    // The rows of a list procedure for the bill the head fields name; none on a failure (logged
    // as coming from `funktion`).
    db::RowSet ZeilenLesen(const QString& prozedur, const QString& funktion);
    void BildZeigen(const QString& datei, const QVariant& gespeichert);
    void ListeFuellen(const QString& liste, const db::RowSet& rows, bool positionen);
    std::optional<Decimal> KopfZahl(int index, bool& ok);

    QLabel* m_bild = nullptr;
    db::RowSet m_positionen;
    db::RowSet m_schritte;
    std::unique_ptr<printing::ReportCommands> m_befehle;
};

} // namespace tarvik::articles
