#pragma once

#include "db/Database.h"
#include "db/RowSet.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "services/ServiceTest.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/frame/WindowContext.h"
#include "services/modLogbuch.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace tarvik::test {

// A code-table window on a fresh database (full schema and base rows, every procedure
// registered), driven like a person would drive it: typing into the boxes, choosing function-box
// entries, pressing buttons and clicking check boxes. The fixtures of the window groups only say
// how their windows are made.
class CodeTableTest : public ServiceTest {
protected:
    CodeTableTest() { session.objConnection = database.shared(); }

    // The documentation callback: records "window|tab" and answers documentationWritten.
    services::frame::Dokumentation documentation()
    {
        return [this](QWidget& w, const QString& tab) {
            documented.append(w.objectName() + u'|' + tab);
            return documentationWritten;
        };
    }
    services::frame::WindowContext context() { return { session, dialogs, search, documentation(), nullptr }; }

    // Takes over a newly made window and opens it in create (anlegen) or edit mode.
    template <class W> W& show(W* created, const QString& name, bool anlegen, bool reasons = false)
    {
        window.reset(created);
        if (!created)
            throw std::runtime_error("no window " + name.toStdString());
        created->Aufruf(anlegen);
        created->bolAenderungsgrundAngeben = reasons;
        return *created;
    }

    // The counter of a number range (Null when it has no row); keys are compared without case.
    QVariant range(const QString& key, qint32 mandant = 1)
    {
        return db().scalar(QStringLiteral("SELECT WertVon FROM Nummernkreise WHERE Mandant = ? AND lower(Schluessel) = lower(?)"),
            { mandant, key });
    }
    // Sets a number range's counter, whether or not the base rows hold it already.
    void setRange(const QString& key, qint64 value, qint32 mandant = 1)
    {
        exec(QStringLiteral("DELETE FROM Nummernkreise WHERE Mandant = ? AND lower(Schluessel) = lower(?)"), { mandant, key });
        exec(QStringLiteral("INSERT INTO Nummernkreise (Mandant, Schluessel, WertVon) VALUES (?, ?, ?)"),
            { mandant, key.toLower(), value });
    }
    qint64 logRows() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toLongLong(); }

    ui::TextBase* box(const QString& name)
    {
        auto* b = window->control<ui::TextBase>(name);
        EXPECT_NE(b, nullptr) << "no text box " << name.toStdString();
        return b;
    }
    // The lookup combo `name`, or nullptr when the window has none of that name.
    ui::LookupCombo* combo(const QString& name) { return window->control<ui::LookupCombo>(name); }
    ui::CheckBox* check(const QString& name) { return window->control<ui::CheckBox>(name); }
    QString text(const QString& name) { return box(name)->text(); }
    QString selected(const QString& name) { return text(name).mid(box(name)->selectionStart(), box(name)->selectionLength()); }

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
    // Chooses the row of a combo by its id (the row must exist), or types into a text box.
    void set(const QString& name, const QString& value)
    {
        if (auto* c = combo(name)) {
            c->setValue(value);
            ASSERT_TRUE(c->hasValue()) << name.toStdString() << " has no row " << value.toStdString();
            return;
        }
        type(name, value);
    }
    // The ids of a combo's rows (its bound column).
    QStringList ids(const QString& name)
    {
        ui::LookupCombo* c = combo(name);
        EXPECT_NE(c, nullptr) << "no combo " << name.toStdString();
        QStringList out;
        for (int i = 0; c && i < c->rowCount(); ++i)
            out.append(c->cell(i, c->boundColumn()));
        return out;
    }
    // Leaves a box: what the number check runs on.
    void leave(const QString& name) { Q_EMIT box(name)->focusOut(); }
    // Types into a box with the focus in it and moves the focus away, as a person does.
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
    // Clicks a check box where a person would (on the box, not the caption's end).
    void click(const QString& name)
    {
        ui::CheckBox* c = check(name);
        ASSERT_NE(c, nullptr) << name.toStdString();
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, c->height() / 2));
    }
    void clickLock() { click(QStringLiteral("chkSperreJN")); }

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
    bool navEnabled(int index) { return window->control(QStringLiteral("cmdNav(%1)").arg(index))->isEnabled(); }

    QString meldung(qint32 nummer) { return services::modLogbuch::Meldung(session, db(), nummer); }
    // The messages shown since the last call: "number:icon" where the text is one of the
    // messages these windows show (a refused entry's message after the field's caption and ": "),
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
            for (qint32 n : { 0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 15, 16, 21, 22, 28, 34, 114 }) {
                if (s.text == meldung(n) || s.text.endsWith(QStringLiteral(": ") + meldung(n)))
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
    std::unique_ptr<services::frame::MaintenanceWindow> window;
};

} // namespace tarvik::test
