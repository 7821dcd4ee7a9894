/*
 * Plays the user for code that opens dialogs. Each call is recorded first, then questions,
 * choosers and the saving question take their answers from one common queue, so the script's order
 * must match the order in which the program asks. Plain messages use no answer. Mismatches are
 * reported as non-fatal test failures, and the code under test carries on with a fallback answer.
 */
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tarvik::test {

ScriptedDialogs::~ScriptedDialogs()
{
    // Checked at destruction, so an answer the program never came to fails the test; clear() drops
    // leftovers without a failure.
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted answer(s) were never asked for";
}

QStringList ScriptedDialogs::messages() const
{
    QStringList texts;
    for (const Shown& s : m_shown)
        if (s.kind == Shown::Message)
            texts.append(s.text);
    return texts;
}

ScriptedDialogs::Answer ScriptedDialogs::next(const QString& what)
{
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected dialog: " << what.toStdString();
        // With the script used up, the caller goes on as if the user had said no or chosen no
        // file.
        return { false, {}, {}, {} };
    }
    Answer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

void ScriptedDialogs::message(const QString& text, ui::Icon icon, const QString& title)
{
    m_shown.append({ Shown::Message, text, icon, title });
    if (m_forbidMessages)
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
}

bool ScriptedDialogs::question(const QString& text, ui::Icon icon, const QString& title, bool)
{
    m_shown.append({ Shown::Question, text, icon, title });
    const Answer a = next(QStringLiteral("question \"") + text + u'"');
    if (!a.expectText.isEmpty()) {
        EXPECT_TRUE(text.contains(a.expectText))
            << "question \"" << text.toStdString() << "\" does not contain \"" << a.expectText.toStdString() << '"';
    }
    // An answer carrying a save choice belongs to saveChanges; meeting it here shows that script
    // and program are out of step.
    EXPECT_FALSE(a.choice) << "question \"" << text.toStdString() << "\" was asked where saving before closing was expected";
    if (a.onScreen) {
        // the box's "Ja" clicked as a person clicks it, as soon as the box is the modal window
        bool geklickt = false;
        // The real box holds up this function until it is closed, so the click must come from a
        // timer that fires meanwhile. It tries every 10 ms until the button is visible.
        QTimer warten;
        warten.setInterval(10);
        QObject::connect(&warten, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QAbstractButton* ja = box ? box->button(QMessageBox::Yes) : nullptr;
            if (!ja || !ja->isVisible())
                return;
            // Stopped before the click, so that no further tick can click again while the box
            // closes.
            warten.stop();
            geklickt = true;
            QTest::mouseClick(ja, Qt::LeftButton);
        });
        warten.start();
        ui::QtDialogs echt(QApplication::activeWindow());
        const bool ja = echt.question(text, icon, title, false);
        EXPECT_TRUE(geklickt) << "the box of \"" << text.toStdString() << "\" was never shown";
        return ja;
    }
    return a.yes;
}

ui::SaveChoice ScriptedDialogs::saveChanges(const QString& text, const QString& title)
{
    m_shown.append({ Shown::SaveChanges, text, ui::Icon::Question, title });
    // The standing answer steps in when the queue is empty or its front is meant for another
    // dialog. With only answerYes queued, it is returned here and the "yes" stays for the next
    // question.
    if (m_saveChangesIfAsked && (m_answers.empty() || !m_answers.front().choice))
        return *m_saveChangesIfAsked;
    const Answer a = next(QStringLiteral("save changes \"") + text + u'"');
    EXPECT_TRUE(a.choice) << "the question whether to save before closing was not expected";
    return a.choice.value_or(ui::SaveChoice::Stay);
}

QString ScriptedDialogs::openFileName(const QString& caption, const QString&, const QString&)
{
    m_shown.append({ Shown::OpenFile, caption, ui::Icon::None, {} });
    // Folder and filter are ignored; an answer without a path, such as answerNo, gives an empty
    // name.
    return next(QStringLiteral("open file: ") + caption).file;
}

QString ScriptedDialogs::saveFileName(const QString& caption, const QString&, const QString&)
{
    m_shown.append({ Shown::SaveFile, caption, ui::Icon::None, {} });
    return next(QStringLiteral("save file: ") + caption).file;
}

QString ScriptedDialogs::folderName(const QString& caption, const QString&)
{
    m_shown.append({ Shown::Folder, caption, ui::Icon::None, {} });
    return next(QStringLiteral("folder: ") + caption).file;
}

} // namespace tarvik::test
