#include "services/modUebersetzung.h"

#include "core/Session.h"
#include "db/Database.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/TabControl.h"

#include <QWidget>

namespace tarvik::services::modSprache {

QString FormularTitel(Session&, db::Database& db, const QString& formularName)
{
    const QVariant v = db.scalar(QStringLiteral("SELECT DE FROM Formularname WHERE Formularname = ?"), { formularName });
    return v.isNull() ? formularName : v.toString();
}

void FormularUebersetzen(Session&, db::Database&, QWidget&, const QString&) {}
void BeschriftungenErfassen(Session&, db::Database&, ui::Dialogs&, QWidget&) {}
void RegisterkartenErfassen(Session&, db::Database&, QWidget&, ui::TabControl&) {}
void ListViewSpaltenSpeichern(Session&, db::Database&, QWidget&, ui::ListView&, bool) {}

} // namespace tarvik::services::modSprache
