#pragma once

#include "codetables/frmAnreden.h"
#include "db/Database.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "services/ServiceTest.h"
#include "services/modLogbuch.h"
#include "services/modUebersetzung.h"
#include "services/search/SearchProcedures.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace tarvik::test {

// A salutations window on a fresh database, driven like a person would drive it: typing into
// the boxes, choosing function-box entries and pressing the buttons.
class AnredenTest : public ServiceTest {
protected:
    AnredenTest()
    {
        session.objConnection = database.shared();
        if (!database.procedures().contains(QStringLiteral("zrp_DatensatzSuchen")))
            services::registerSearchProcedures(database.procedures());
        if (!database.procedures().contains(QStringLiteral("zrp_Formularname")))
            services::modSprache::registerProcedures(database.procedures(), QStringLiteral("services"));
    }

    codetables::frmAnreden& open(bool anlegen, bool reasons = false)
    {
        window = std::make_unique<codetables::frmAnreden>(session, dialogs, search,
            [this](QWidget& w, const QString& tab) {
                documented.append(w.objectName() + u'|' + tab);
                return documentationWritten;
            });
        window->Aufruf(anlegen);
        window->bolAenderungsgrundAngeben = reasons;
        return *window;
    }

    void insert(qint32 id, const QString& anrede, qint32 mandant = 1, const QVariant& grund = {})
    {
        exec(QStringLiteral("INSERT INTO Anreden (Mandant, AnredeID, Anrede, DatumAnlage, Anwender, AenderungsgrundID) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
            { mandant, id, anrede, QDateTime(QDate(2023, 5, 2), QTime(8, 30)), QStringLiteral("schulz"), grund });
    }
    void setRange(qint64 value) { exec(QStringLiteral("INSERT INTO Nummernkreise (Mandant, Schluessel, WertVon) VALUES (1, 'anred', ?)"), { value }); }
    QVariant range()
    {
        return db().scalar(QStringLiteral("SELECT WertVon FROM Nummernkreise WHERE Mandant = 1 AND Schluessel = 'anred'"));
    }
    db::RowSet row(qint32 id, qint32 mandant = 1)
    {
        return db().query(QStringLiteral("SELECT * FROM Anreden WHERE Mandant = ? AND AnredeID = ?"), { mandant, id });
    }
    qint64 count() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Anreden")).toLongLong(); }
    qint64 logRows() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toLongLong(); }

    ui::TextBox* box(const QString& name) { return window->control<ui::TextBox>(name); }
    QString text(const QString& name) { return box(name)->text(); }
    void type(const QString& name, const QString& value) { box(name)->setText(value); }

    // Chooses a function-box entry by its id and presses cmdAusfuehren.
    void function(const QString& id)
    {
        auto* combo = window->control<ui::LookupCombo>(QStringLiteral("cmbFunktion"));
        combo->setValue(id);
        ASSERT_EQ(combo->value(), id) << "the function box has no entry " << id.toStdString();
        QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdAusfuehren")), Qt::LeftButton);
    }
    void nav(int index) { QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdNav(%1)").arg(index)), Qt::LeftButton); }
    bool navEnabled(int index) { return window->control(QStringLiteral("cmdNav(%1)").arg(index))->isEnabled(); }

    QString meldung(qint32 nummer) { return services::modLogbuch::Meldung(session, db(), nummer); }
    // The messages shown since the last call, as "number:icon" where the text is a message.
    QStringList shownMessages()
    {
        QStringList out;
        const QList<ScriptedDialogs::Shown>& all = dialogs.shown();
        for (qsizetype i = seen; i < all.size(); ++i) {
            const ScriptedDialogs::Shown& s = all.at(i);
            if (s.kind != ScriptedDialogs::Shown::Message)
                continue;
            QString name = s.text;
            for (qint32 n : { 0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 15, 21, 28 }) {
                if (s.text == meldung(n))
                    name = QString::number(n);
            }
            out.append(name + u':' + QString::number(int(s.icon)));
        }
        seen = all.size();
        return out;
    }
    static QString info(qint32 n) { return QString::number(n) + u':' + QString::number(int(ui::Icon::Information)); }
    static QString critical(qint32 n) { return QString::number(n) + u':' + QString::number(int(ui::Icon::Critical)); }

    ScriptedSearch search;
    qsizetype seen = 0;
    QStringList documented;
    bool documentationWritten = true;
    std::unique_ptr<codetables::frmAnreden> window;
};

} // namespace tarvik::test
