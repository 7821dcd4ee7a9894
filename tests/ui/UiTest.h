#pragma once

// Helpers of the control tests: a shown, active window so that focus and key events reach the
// controls on the offscreen platform.
#include "support/QtPrinters.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace tarvik::test {

struct TestWindow {
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);

    template <class T> T* add(T* control)
    {
        layout->addWidget(control);
        return control;
    }

    // Shows the window and makes it the active one; true when it became active.
    bool activate()
    {
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
};

// Gives the focus to a control the way a person tabbing into it would, and waits until the
// focus events have been delivered.
inline void focus(QWidget* w, Qt::FocusReason reason = Qt::TabFocusReason)
{
    w->setFocus(reason);
    QApplication::processEvents();
}

// Types a text into a widget key by key, also letters outside ASCII ("ä", "Ö").
inline void type(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(w, char(c.unicode()));
        } else {
            const auto key = Qt::Key(c.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Press, w, key, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, w, key, QString(c), Qt::NoModifier);
        }
    }
}

} // namespace tarvik::test
