#include "services/modFunktionsbox.h"

#include "services/modFunktionAllgemein.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"

namespace tarvik::services::modFunktionAllgemein {

void FunktionsboxFuellen(Session& s, db::Database& db, QWidget& window, int art)
{
    auto* box = ui::findControl<ui::LookupCombo>(&window, QStringLiteral("cmbFunktion"));
    const QList<FunktionsboxEintrag> entries = FunktionsboxEintraege(s, db, art);
    if (entries.isEmpty() || !box)
        return;
    box->clear();
    box->addColumn(QStringLiteral("ID"), 0);
    box->addColumn(QStringLiteral("Beschreibung"), 2880);
    box->setBoundColumn(1);
    box->setDisplayColumn(2);
    box->setAutoComplete(true);
    for (const FunktionsboxEintrag& entry : entries)
        box->addRow({ entry.id, entry.text });
    box->setListIndex(0);
}

} // namespace tarvik::services::modFunktionAllgemein
