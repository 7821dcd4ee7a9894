/*
 * Refills the function box of a window and decides which row is chosen afterwards. Both public
 * overloads end in fuellen and differ in the rule they pass: one skips the ids in werkzeuge, the
 * other restores the earlier choice. The old choice is held in local variables while the box is
 * rebuilt.
 */
#include "services/modFunktionsbox.h"

#include "services/modFunktionAllgemein.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"

namespace tarvik::services::modFunktionAllgemein {

namespace {

enum class Wahl { Hauptfunktion, WieVorher };

void fuellen(Session& s, db::Database& db, QWidget& window, int art, Wahl wahl, const QStringList& werkzeuge)
{
    auto* box = ui::findControl<ui::LookupCombo>(&window, QStringLiteral("cmbFunktion"));
    const QList<FunktionsboxEintrag> entries = FunktionsboxEintraege(s, db, art);
    if (entries.isEmpty() || !box)
        return;
    // Read before clear(), because the choice below compares the new rows with the old state.
    const bool hatteZeilen = box->rowCount() > 0;
    const QString vorher = box->hasValue() ? box->value() : QString();
    box->clear();
    box->addColumn(QStringLiteral("ID"), 0);
    box->addColumn(QStringLiteral("Beschreibung"), 2880);
    box->setBoundColumn(1);
    box->setDisplayColumn(2);
    box->setAutoComplete(true);
    int gewaehlt = -1;
    for (const FunktionsboxEintrag& entry : entries) {
        const int row = box->addRow({ entry.id, entry.text });
        if (gewaehlt >= 0)
            continue;
        // With werkzeuge "8" and "9" and the entries 8, 1, 9, the row of "1" is chosen. If nothing
        // matches, gewaehlt stays -1.
        if (wahl == Wahl::Hauptfunktion ? !werkzeuge.contains(entry.id)
                                        : (hatteZeilen ? entry.id == vorher && !vorher.isEmpty() : true))
            gewaehlt = row;
    }
    box->setListIndex(gewaehlt);
}

} // namespace

void FunktionsboxFuellen(Session& s, db::Database& db, QWidget& window, int art, const QStringList& werkzeuge)
{
    fuellen(s, db, window, art, Wahl::Hauptfunktion, werkzeuge);
}

void FunktionsboxFuellen(Session& s, db::Database& db, QWidget& window, int art)
{
    fuellen(s, db, window, art, Wahl::WieVorher, {});
}

} // namespace tarvik::services::modFunktionAllgemein
