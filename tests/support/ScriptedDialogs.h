#pragma once

#include "support/QtPrinters.h"
#include "ui/Dialogs.h"

#include <QList>
#include <QString>
#include <deque>
#include <optional>

namespace tarvik::test {

// The dialogs service of the tests: records every message and question, answers questions
// and file choosers from a script, and fails the test on a dialog the script did not expect.
class ScriptedDialogs : public ui::Dialogs {
public:
    struct Shown {
        enum Kind { Message, Question, OpenFile, SaveFile, Folder, SaveChanges } kind;
        QString text;
        ui::Icon icon;
        QString title;
    };

    ~ScriptedDialogs() override;

    // Script: answers in the order they will be asked. `expectText` (if not empty) must be
    // contained in the question's text.
    void answerYes(const QString& expectText = {}) { m_answers.push_back({ true, {}, expectText }); }
    void answerNo(const QString& expectText = {}) { m_answers.push_back({ false, {}, expectText }); }
    // Answers the next question "Ja" as a person does at the screen: the program's real message
    // box is shown, modal over the main window, and its "Ja" button is clicked with the mouse
    // once it is up; what happens to the windows around it while it opens and closes happens.
    void answerYesOnScreen(const QString& expectText = {}) { m_answers.push_back({ true, {}, expectText, {}, true }); }
    void answerFile(const QString& path) { m_answers.push_back({ true, path, {} }); }
    // The answer to the question whether changes are saved before a window closes.
    void answerSaveChanges(ui::SaveChoice choice) { m_answers.push_back({ true, {}, {}, choice }); }
    // The answer to that question whenever it comes without a scripted answer: for a question a
    // window may ask or not.
    void answerSaveChangesIfAsked(ui::SaveChoice choice) { m_saveChangesIfAsked = choice; }
    // Messages are recorded; by default any number of them is allowed.
    void forbidMessages(bool forbid = true) { m_forbidMessages = forbid; }

    const QList<Shown>& shown() const { return m_shown; }
    QStringList messages() const;
    QString lastText() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    bool allAnswersUsed() const { return m_answers.empty(); }
    void clear()
    {
        m_shown.clear();
        m_answers.clear();
    }

    void message(const QString& text, ui::Icon icon, const QString& title) override;
    bool question(const QString& text, ui::Icon icon, const QString& title, bool defaultYes) override;
    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& suggestion, const QString& filter) override;
    QString folderName(const QString& caption, const QString& folder) override;
    ui::SaveChoice saveChanges(const QString& text, const QString& title) override;

private:
    struct Answer {
        bool yes;
        QString file;
        QString expectText;
        std::optional<ui::SaveChoice> choice = {};
        bool onScreen = false;
    };
    Answer next(const QString& what);

    QList<Shown> m_shown;
    std::deque<Answer> m_answers;
    bool m_forbidMessages = false;
    std::optional<ui::SaveChoice> m_saveChangesIfAsked;
};

} // namespace tarvik::test
