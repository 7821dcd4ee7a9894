#pragma once

#include "codetables/Windows.h"
#include "db/Database.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "services/ServiceTest.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/modLogbuch.h"
#include "services/modUebersetzung.h"
#include "services/search/SearchProcedures.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QTest>
#include <memory>

namespace tarvik::test {

// A code-table window of the general group on a fresh database, made through the group's window
// list as the menu makes it and driven like a person: typing into the boxes, choosing
// function-box entries, pressing buttons.
class GeneralTablesTest : public ServiceTest {
protected:
    GeneralTablesTest()
    {
        session.objConnection = database.shared();
        if (!database.procedures().contains(QStringLiteral("zrp_DatensatzSuchen")))
            services::registerSearchProcedures(database.procedures());
        if (!database.procedures().contains(QStringLiteral("zrp_Formularname")))
            services::modSprache::registerProcedures(database.procedures(), QStringLiteral("services"));
    }

    services::frame::WindowContext context()
    {
        return { session, dialogs, search, [this](QWidget&, const QString&) { return true; }, nullptr };
    }

    // Makes the window `name` from windowsGeneral() and opens it.
    services::frame::MaintenanceWindow& open(const QString& name, bool anlegen, bool reasons = false)
    {
        window.reset();
        for (const services::frame::WindowEntry& entry : codetables::windowsGeneral()) {
            if (entry.name == name)
                window.reset(entry.create(context()));
        }
        if (!window)
            ADD_FAILURE() << "no window " << name.toStdString();
        window->Aufruf(anlegen);
        window->bolAenderungsgrundAngeben = reasons;
        return *window;
    }

    qint64 range(const QString& key)
    {
        return db().scalar(QStringLiteral("SELECT WertVon FROM Nummernkreise WHERE Mandant = 1 AND Schluessel = ?"),
                       { key.toLower() })
            .toLongLong();
    }

    ui::TextBox* box(const QString& name) { return window->control<ui::TextBox>(name); }
    ui::CheckBox* check(const QString& name) { return window->control<ui::CheckBox>(name); }
    QString text(const QString& name) { return box(name)->text(); }
    void type(const QString& name, const QString& value) { box(name)->setText(value); }
    // Clicks a check box where a person would (on the box, not the caption's end).
    void click(const QString& name)
    {
        ui::CheckBox* c = check(name);
        ASSERT_NE(c, nullptr) << name.toStdString();
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, c->height() / 2));
    }

    void function(const QString& id)
    {
        auto* combo = window->control<ui::LookupCombo>(QStringLiteral("cmbFunktion"));
        combo->setValue(id);
        ASSERT_EQ(combo->value(), id) << "the function box has no entry " << id.toStdString();
        QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdAusfuehren")), Qt::LeftButton);
    }
    void nav(int index) { QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdNav(%1)").arg(index)), Qt::LeftButton); }

    QString meldung(qint32 nummer) { return services::modLogbuch::Meldung(session, db(), nummer); }
    // The messages shown since the last call, "number:icon" where the text is a known message.
    QStringList shownMessages()
    {
        QStringList out;
        const QList<ScriptedDialogs::Shown>& all = dialogs.shown();
        for (qsizetype i = seen; i < all.size(); ++i) {
            const ScriptedDialogs::Shown& s = all.at(i);
            if (s.kind != ScriptedDialogs::Shown::Message)
                continue;
            QString name = s.text;
            for (qint32 n : { 0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 16, 28, 34 }) {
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
    std::unique_ptr<services::frame::MaintenanceWindow> window;
};

} // namespace tarvik::test
