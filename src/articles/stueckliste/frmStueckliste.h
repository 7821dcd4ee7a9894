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
// Function-box kind 45 in create mode, 46 in edit mode. The positions and work steps are the
// frame's line tables, each line keyed by the number typed beside it and saved or deleted at
// once by its buttons, under the bill the head fields name at that moment, also before the head
// is saved; the head's change reason is asked when a new head is saved, not on a change.
class frmStueckliste : public services::frame::MaintenanceWindow {
    Q_OBJECT

public:
    explicit frmStueckliste(const services::frame::WindowContext& context);
    ~frmStueckliste() override;
    static services::frame::WindowSettings Einstellungen();

    // The line tables of Einstellungen().lineTables.
    static constexpr int kPositionen = 0;
    static constexpr int kArbeitsschritte = 1;

    // The actions of the controls, as the person uses them (also for tests).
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

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    void NachOeffnen(bool bolAnlegen) override;
    QList<QWidget*> Pflichtfelder() const override;
    bool Pruefen(bool neu) override;
    void VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;
    QString DokumentationsText() const override;
    bool EigeneFunktion(const QString& id) override;
    // The bill the head fields name, the line number and the numbers of the line.
    bool checkLine(int table) override;
    QVariantList lineHeadFromWindow(int table) override;
    // A line saved or deleted: the other table's list follows the bill the head fields name.
    void afterLine(int table, const QVariantList& key, bool deleted) override;

private:
    void SucheStueckliste();
    void Meldung(qint32 nummer, ui::Icon icon);
    bool Unlesbar(QWidget* feld, qint32 nummer);
    // Both lists for the bill the head fields name now; the line boxes keep what they hold.
    void ZeilenlistenFuellen();
    void BildZeigen(const QString& datei, const QVariant& gespeichert);
    std::optional<Decimal> KopfZahl(int index, bool& ok);

    QLabel* m_bild = nullptr;
    std::unique_ptr<printing::ReportCommands> m_befehle;
};

} // namespace tarvik::articles
