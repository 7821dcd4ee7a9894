#pragma once

#include "codetables/CodeTableWindow.h"
#include "codetables/Windows.h"
#include "codetables/procedures.h"
#include "db/Database.h"
#include "db/RowSet.h"
#include "db/TableCursor.h"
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
#include <gtest/gtest.h>
#include <memory>

namespace tarvik::test {

// A trade code-table window (by its system name, as the menu registry makes it) on a fresh
// database, driven through its controls.
class TradeTest : public ServiceTest {
protected:
    TradeTest()
    {
        session.objConnection = database.shared();
        if (!database.procedures().contains(QStringLiteral("zrp_DatensatzSuchen")))
            services::registerSearchProcedures(database.procedures());
        if (!database.procedures().contains(QStringLiteral("zrp_Formularname")))
            services::modSprache::registerProcedures(database.procedures(), QStringLiteral("services"));
        if (!database.procedures().contains(QStringLiteral("zrp_Laender")))
            codetables::registerProcedures(database.procedures());
    }

    codetables::CodeTableWindow& open(const QString& name, bool anlegen, bool reasons = false)
    {
        window.reset();
        const services::frame::WindowContext context { session, dialogs, search,
            [](QWidget&, const QString&) { return true; }, nullptr };
        for (const services::frame::WindowEntry& entry : codetables::windowsTrade()) {
            if (entry.name == name)
                window.reset(static_cast<codetables::CodeTableWindow*>(entry.create(context)));
        }
        if (!window)
            throw std::runtime_error("no trade window " + name.toStdString());
        window->Aufruf(anlegen);
        window->bolAenderungsgrundAngeben = reasons;
        return *window;
    }

    ui::TextBase* box(const QString& name) { return window->control<ui::TextBase>(name); }
    ui::LookupCombo* combo(const QString& name) { return window->control<ui::LookupCombo>(name); }
    QString text(const QString& name) { return box(name)->text(); }
    // Types into a text box, or chooses the row of a lookup combo whose bound value is `value`
    // (a combo without such a row takes the value as its text).
    void type(const QString& name, const QString& value)
    {
        if (auto* c = combo(name)) {
            c->setValue(value);
            if (!c->hasValue())
                c->setText(value);
            return;
        }
        ASSERT_NE(box(name), nullptr) << name.toStdString();
        box(name)->setText(value);
    }
    // Leaves a box: what the number check runs on.
    void leave(const QString& name) { Q_EMIT box(name)->focusOut(); }

    void function(const QString& id)
    {
        auto* c = window->control<ui::LookupCombo>(QStringLiteral("cmbFunktion"));
        c->setValue(id);
        ASSERT_EQ(c->value(), id) << "the function box has no entry " << id.toStdString();
        QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdAusfuehren")), Qt::LeftButton);
    }
    void nav(int index) { QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdNav(%1)").arg(index)), Qt::LeftButton); }
    void clickLock()
    {
        auto* lock = window->control<ui::CheckBox>(QStringLiteral("chkSperreJN"));
        QTest::mouseClick(lock, Qt::LeftButton, {}, QPoint(5, lock->height() / 2));
    }

    qint64 range(qint32 mandant, const QString& key)
    {
        return db().scalar(QStringLiteral("SELECT WertVon FROM Nummernkreise WHERE Mandant = ? AND lower(Schluessel) = lower(?)"),
                       { mandant, key })
            .toLongLong();
    }

    QString meldung(qint32 nummer) { return services::modLogbuch::Meldung(session, db(), nummer); }
    // The boxes shown since the last call: "number:icon" for a message of the table, else the text.
    QStringList shownMessages()
    {
        QStringList out;
        const QList<ScriptedDialogs::Shown>& all = dialogs.shown();
        for (qsizetype i = seen; i < all.size(); ++i) {
            const ScriptedDialogs::Shown& s = all.at(i);
            if (s.kind != ScriptedDialogs::Shown::Message)
                continue;
            QString name = s.text;
            for (qint32 n : { 0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 15, 21, 22, 28 }) {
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
    std::unique_ptr<codetables::CodeTableWindow> window;
};

} // namespace tarvik::test
