#pragma once

#include "core/Decimal.h"
#include "services/frame/FieldBinding.h"
#include "services/frame/Fields.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <Qt>
#include <functional>

class QWidget;
class QLabel;

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}
namespace tarvik::services::frame {
class MaintenanceWindow;
}
namespace tarvik::ui {
class Dialogs;
class ListView;
class WorkingWindow;
} // namespace tarvik::ui

// What the windows of supplier articles, customer articles, price lists and containers share.
namespace tarvik::articles::fenster {

// A label `name` ("lblDaten(2)") in `parent`.
QLabel* label(QWidget* parent, const QString& name);

// How a label stands beside its control: at the top of a multi-line box, else centred.
Qt::Alignment labelAusrichtung(const QWidget* control);

// The number check of the save: every named box of `window` that is not empty must hold a
// number above -0.00001. The first that does not shows message 15 (no number) or 22
// (negative), keeps its text selected and marked, and the result is false.
bool ZahlenPruefen(const Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget& window, const QStringList& boxes);

// Runs the number check when one of the named boxes is left.
void ZahlpruefungBeimVerlassen(
    const Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget& window, const QStringList& boxes);

// A number of a list cell: German notation with `places` places (-1: as many as it has), thousands
// grouped as every list groups them ("1.234,50", "10,5", "1.000").
QString zahlZelle(const QVariant& value, int places = -1);
QString zahlZelle(const Decimal& value, int places = -1);

// The client-company combo "cmbMandanten" of a window over the client company's rows: filled
// (with the window's create mode, as every list of it), the session's client company chosen and
// the combo locked.
void MandantFestlegen(ui::WorkingWindow& window, db::Database& db, bool bolAnlegen);

// The window's layout: `inhalt` (the tab control or the data frame) above, the creation and
// change data, the function box and the navigation buttons below. A window with tabs calls it
// after adding its tab pages, so that Tab leads through the shown tab's fields first.
void RahmenAnlegen(QWidget& window, QWidget* inhalt);

// Sets up the columns of a list once (design captions and widths in twips).
void SpaltenAnlegen(ui::ListView& list, const QList<std::pair<QString, int>>& columns);

} // namespace tarvik::articles::fenster
