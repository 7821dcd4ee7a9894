#pragma once

#include "codetables/goods/GoodsWindows.h"
#include "codetables/lookups.h"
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

// A window of the units, languages, goods, dangerous-goods and packing tables on a fresh
// database (with the base rows), driven through its controls like a person would.
class GoodsTest : public ServiceTest {
protected:
    GoodsTest()
    {
        session.objConnection = database.shared();
        if (!database.procedures().contains(QStringLiteral("zrp_DatensatzSuchen")))
            services::registerSearchProcedures(database.procedures());
        if (!database.procedures().contains(QStringLiteral("zrp_Formularname")))
            services::modSprache::registerProcedures(database.procedures(), QStringLiteral("services"));
        if (!database.procedures().contains(QStringLiteral("zrp_Sprache")))
            codetables::registerLookupProcedures(database.procedures());
    }

    services::frame::MaintenanceWindow& open(const QString& name, bool anlegen)
    {
        window.reset();
        services::frame::WindowContext context { session, dialogs, search,
            [](QWidget&, const QString&) { return true; }, nullptr };
        window.reset(codetables::createGoodsWindow(name, context));
        EXPECT_TRUE(window) << "no window " << name.toStdString();
        window->Aufruf(anlegen);
        return *window;
    }

    QVariant range(const QString& key)
    {
        return db().scalar(QStringLiteral("SELECT WertVon FROM Nummernkreise WHERE Mandant = 1 AND Schluessel = ?"),
            { key.toLower() });
    }
    db::RowSet row(const QString& table, const QString& keyColumn, const QVariant& id)
    {
        // table and column come from the test's own fixed cases
        return db().query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE Mandant = 1 AND ") + keyColumn
                + QStringLiteral(" = ?"),
            { id });
    }

    ui::TextBox* box(const QString& name)
    {
        auto* b = window->control<ui::TextBox>(name);
        EXPECT_NE(b, nullptr) << "no text box " << name.toStdString();
        return b;
    }
    ui::LookupCombo* combo(const QString& name)
    {
        auto* c = window->control<ui::LookupCombo>(name);
        EXPECT_NE(c, nullptr) << "no combo " << name.toStdString();
        return c;
    }
    QString text(const QString& name) { return box(name)->text(); }
    void type(const QString& name, const QString& value) { box(name)->setText(value); }
    // Types into a box and leaves it, so that the checks on leaving run.
    void typeAndLeave(const QString& name, const QString& value)
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        box(name)->setFocus();
        QApplication::processEvents();
        box(name)->setText(value);
        window->control(QStringLiteral("txtStatus(0)"))->setFocus();
        QApplication::processEvents();
    }
    // Sets a control: a combo by the id of its row, a text box by its text.
    void set(const QString& name, const QString& value)
    {
        if (name.startsWith(u"cmb")) {
            combo(name)->setValue(value);
            ASSERT_TRUE(combo(name)->hasValue()) << name.toStdString() << " has no row " << value.toStdString();
        } else {
            type(name, value);
        }
    }
    // The ids of a combo's rows (its bound column).
    QStringList ids(const QString& name)
    {
        ui::LookupCombo* c = combo(name);
        QStringList out;
        for (int i = 0; i < c->rowCount(); ++i)
            out.append(c->cell(i, c->boundColumn()));
        return out;
    }

    // Chooses a function-box entry by its id and presses cmdAusfuehren.
    void function(const QString& id)
    {
        auto* c = window->control<ui::LookupCombo>(QStringLiteral("cmbFunktion"));
        c->setValue(id);
        ASSERT_EQ(c->value(), id) << "the function box has no entry " << id.toStdString();
        QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdAusfuehren")), Qt::LeftButton);
    }
    void nav(int index)
    {
        QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdNav(%1)").arg(index)), Qt::LeftButton);
    }
    void clickLock()
    {
        auto* lock = window->control<ui::CheckBox>(QStringLiteral("chkSperreJN"));
        QTest::mouseClick(lock, Qt::LeftButton, {}, QPoint(5, lock->height() / 2));
    }

    QString meldung(qint32 nummer) { return services::modLogbuch::Meldung(session, db(), nummer); }
    // The messages shown since the last call: "number:icon" where the text is a known message,
    // else the text itself.
    QStringList shownMessages()
    {
        QStringList out;
        const QList<ScriptedDialogs::Shown>& all = dialogs.shown();
        for (qsizetype i = seen; i < all.size(); ++i) {
            const ScriptedDialogs::Shown& s = all.at(i);
            if (s.kind != ScriptedDialogs::Shown::Message)
                continue;
            QString name = s.text;
            for (qint32 n : { 0, 1, 2, 3, 4, 5, 11, 12, 15, 21, 22, 28 }) {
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
