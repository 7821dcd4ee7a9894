#pragma once

#include "test_work_windows_fixture.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"
#include "ui/WorkingWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>

namespace tarvik::test {

// The main window of a trading day and what a person does in its windows: typing into a box and
// leaving it, choosing from a choice box, clicking a list's row, a button, a function-box entry
// or a tab, answering a modal dialog. Each step goes through the event loop as a person's does.
class PersonSteps : public WorkWindows {
protected:
    // What a person does to fill a window, with the server answering; each returns false (and
    // notes why in `m_fuellfehler`) when the control or the row is not there.
    template <class T> T* steuer(QWidget* w, const QString& name)
    {
        auto* ww = dynamic_cast<ui::WorkingWindow*>(w);
        T* c = ww ? ww->control<T>(name) : (w ? w->findChild<T*>(name) : nullptr);
        if (!c)
            m_fuellfehler.append(QStringLiteral("no control ") + name);
        return c;
    }
    // An empty mandatory box filled as a person fills it: a choice box's home country (whose
    // postcodes the next box offers), else its first row; a text box `text`. False when the
    // choice box offers no row.
    bool pflichtFuellen(QWidget* w, ui::TextBase* feld, const QString& text)
    {
        auto* c = qobject_cast<ui::LookupCombo*>(feld);
        if (!c) {
            tippen(w, feld->objectName(), text);
            return true;
        }
        if (c->rowCount() == 0)
            return false;
        int zeile = 0;
        for (int r = 0; r < c->rowCount(); ++r)
            for (int k = 1; k <= c->columnCount(); ++k)
                if (c->cell(r, k) == QLatin1String("Deutschland"))
                    zeile = r;
        c->setFocus();
        c->setListIndex(zeile);
        Q_EMIT c->clicked();
        settle();
        return true;
    }
    // The watch over the modal dialogs a step opens and leaves open: each is closed, as a person
    // closes it. Runs while `wache` lives.
    void wacheStellen(QTimer& wache)
    {
        wache.setInterval(20);
        QObject::connect(&wache, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        wache.start();
        m_wache = &wache;
    }
    // the row of a choice box whose cell reads `text` (or begins with it and a blank), chosen
    bool waehlen(QWidget* w, const QString& combo, const QString& text)
    {
        auto* c = steuer<ui::LookupCombo>(w, combo);
        if (!c)
            return false;
        for (const bool anfang : { false, true })
            for (int r = 0; r < c->rowCount(); ++r)
                for (int k = 1; k <= c->columnCount(); ++k)
                    if (anfang ? c->cell(r, k).startsWith(text + u' ') : c->cell(r, k) == text) {
                        c->setFocus();
                        c->setListIndex(r);
                        Q_EMIT c->clicked();
                        settle();
                        return true;
                    }
        m_fuellfehler.append(combo + QStringLiteral(" offers no ") + text);
        return false;
    }
    // `text` typed into a box that is left with the Tab key
    bool tippen(QWidget* w, const QString& box, const QString& text)
    {
        auto* b = steuer<ui::TextBase>(w, box);
        if (!b)
            return false;
        QApplication::setActiveWindow(b->window());
        b->setFocus();
        settle();
        b->setText(text);
        QWidget* fokus = QApplication::focusWidget();
        QTest::keyClick(fokus ? fokus : b, Qt::Key_Tab);
        if (b->hasFocus() || (b->lineEdit() && b->lineEdit()->hasFocus()))
            Q_EMIT b->focusOut(); // a box that keeps the focus on Tab is left as a click elsewhere leaves it
        settle();
        return true;
    }
    // the first row of a list with a cell reading `text` (in column `spalte`, any: -1), clicked
    int zeile(QWidget* w, const QString& liste, const QString& text, int spalte = -1)
    {
        auto* lv = steuer<ui::ListView>(w, liste);
        if (!lv)
            return -1;
        for (int r = 0; r < lv->rowCount(); ++r)
            for (int k = 0; k < lv->columnCount(); ++k)
                if ((spalte < 0 || k == spalte) && lv->text(r, k) == text) {
                    zeileKlicken(*lv, r);
                    return r;
                }
        QStringList da;
        for (int r = 0; r < lv->rowCount() && r < 5; ++r)
            da.append(lv->rowTexts(r).join(u'|'));
        m_fuellfehler.append(liste + QStringLiteral(" has no row with ") + text + QStringLiteral(" (it has ")
            + QString::number(lv->rowCount()) + QStringLiteral(": ") + da.join(QStringLiteral(" / ")) + u')');
        return -1;
    }
    static void zeileKlicken(ui::ListView& lv, int r, bool doppelt = false)
    {
        lv.scrollToItem(lv.topLevelItem(r));
        const QPoint punkt = lv.visualItemRect(lv.topLevelItem(r)).intersected(lv.viewport()->rect()).center();
        QTest::mouseClick(lv.viewport(), Qt::LeftButton, {}, punkt);
        if (doppelt)
            QTest::mouseDClick(lv.viewport(), Qt::LeftButton, {}, punkt);
        settle();
    }
    // a button by its caption or name, clicked with the mouse at its centre
    bool klicken(QWidget* w, const QString& knopf)
    {
        if (!w)
            return false;
        for (auto* b : w->findChildren<QAbstractButton*>()) {
            QString text = b->text();
            text.remove(u'&');
            if ((text.trimmed() == knopf || b->objectName() == knopf) && b->isVisible() && b->isEnabled()) {
                QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
                settle();
                return true;
            }
        }
        m_fuellfehler.append(QStringLiteral("no button ") + knopf + QStringLiteral(" to click"));
        return false;
    }
    // the function-box entry of that caption, run with "Ausführen"
    bool funktion(QWidget* w, const QString& caption)
    {
        auto* box = steuer<ui::LookupCombo>(w, QStringLiteral("cmbFunktion"));
        if (!box)
            return false;
        for (int r = 0; r < box->rowCount(); ++r)
            for (int k = 1; k <= box->columnCount(); ++k)
                if (box->cell(r, k) == caption) {
                    box->setListIndex(r);
                    settle();
                    return klicken(w, QStringLiteral("cmdAusfuehren"));
                }
        m_fuellfehler.append(QStringLiteral("no function ") + caption);
        return false;
    }
    // the tab of that caption brought to the front with a click on it
    bool karte(QWidget* w, const QString& caption)
    {
        for (ui::TabControl* tabs : w->findChildren<ui::TabControl*>())
            for (int i = 0; i < tabs->count(); ++i) {
                QString text = tabs->tabText(i);
                text.remove(u'&');
                if (text.trimmed() == caption) {
                    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
                    settle();
                    return tabs->currentIndex() == i;
                }
            }
        m_fuellfehler.append(QStringLiteral("no tab ") + caption);
        return false;
    }
    // the row of a choice box whose cell in `spalte` reads `text`, chosen from the open list
    bool waehlenIn(QWidget* w, const QString& combo, int spalte, const QString& text)
    {
        auto* c = steuer<ui::LookupCombo>(w, combo);
        if (!c)
            return false;
        for (int r = 0; r < c->rowCount(); ++r)
            if (c->cell(r, spalte) == text || c->cell(r, spalte).startsWith(text + u' ')) {
                c->setFocus();
                c->setListIndex(r);
                Q_EMIT c->clicked();
                settle();
                return true;
            }
        m_fuellfehler.append(combo + QStringLiteral(" offers no ") + text);
        return false;
    }
    // Clicks `knopf` of `w`, which opens a modal dialog, and runs `schritt` in the dialog once
    // it is shown (the watch over modal dialogs waits meanwhile); the dialog is closed after.
    bool imDialog(QWidget* w, const QString& knopf, const std::function<void(QWidget&)>& schritt)
    {
        bool gezeigt = false;
        const bool lief = m_wache && m_wache->isActive();
        if (m_wache)
            m_wache->stop();
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            gezeigt = true;
            schritt(*dialog);
            if (QApplication::activeModalWidget() == dialog)
                dialog->close();
        });
        const bool geklickt = klicken(w, knopf);
        if (lief)
            m_wache->start();
        if (geklickt && !gezeigt)
            m_fuellfehler.append(knopf + QStringLiteral(" showed no dialog"));
        return geklickt && gezeigt;
    }
    QTimer* m_wache = nullptr; // closes the modal dialogs a step opens
    // "Speichern" from a master-data window's function box, the change's reason given
    void stammSpeichern(QWidget* w)
    {
        // the row's save, from its first tab (a tab of lines saves a line)
        for (ui::TabControl* tabs : w->findChildren<ui::TabControl*>())
            if (tabs->isVisibleTo(w) && tabs->currentIndex() != 0) {
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
                settle();
            }
        auto* box = steuer<ui::LookupCombo>(w, QStringLiteral("cmbFunktion"));
        if (!box)
            return;
        box->setValue(QStringLiteral("1"));
        settle();
        if (box->value() != QStringLiteral("1"))
            m_fuellfehler.append(QStringLiteral("no entry \"Speichern\""));
        else
            mitGrund(w, QStringLiteral("cmdAusfuehren"));
    }
    // Clicks `knopf` of `w`; the change-reason dialog it may show is answered with the first
    // reason, as a person chooses one.
    void mitGrund(QWidget* w, const QString& knopf)
    {
        const bool lief = m_wache && m_wache->isActive();
        if (m_wache)
            m_wache->stop();
        QTimer::singleShot(0, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            auto* gruende = dialog ? dialog->findChild<ui::LookupCombo*>(QStringLiteral("cmbAenderungsgrund")) : nullptr;
            if (!gruende || gruende->rowCount() == 0)
                return;
            gruende->setListIndex(0);
            Q_EMIT gruende->clicked();
            if (auto* ok = dialog->findChild<QAbstractButton*>(QStringLiteral("cmdAusfuehren")))
                QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        });
        klicken(w, knopf);
        if (lief)
            m_wache->start();
    }

    // the open working window of that kind (a dialog a step opened), or null
    template <class W> W* offen(shell::frmMDI& m)
    {
        for (QMdiSubWindow* sub : m.mdiArea()->subWindowList())
            if (auto* f = dynamic_cast<W*>(sub->widget()))
                return f;
        return nullptr;
    }
    QStringList m_fuellfehler;
};

} // namespace tarvik::test
