#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tarvik::ui {

enum class Icon { None, Information, Warning, Critical, Question };

// The answers to "save the changes before closing?".
enum class SaveChoice { Save, Discard, Stay };

// Title of every message box of the program.
inline const QString kTitle = QStringLiteral("ZRP Tarvik .QEL");

// Every message box, question and file chooser of the program goes through this service, so
// that tests can answer them with a scripted double. Nothing else opens a message box.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void message(const QString& text, Icon icon = Icon::Information, const QString& title = kTitle) = 0;
    // Yes/No question; `defaultYes` false makes No the default button. True for Yes.
    virtual bool question(const QString& text, Icon icon = Icon::Question, const QString& title = kTitle, bool defaultYes = false)
        = 0;
    // File choosers; an empty text when the person cancels.
    virtual QString openFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& suggestion, const QString& filter) = 0;
    virtual QString folderName(const QString& caption, const QString& folder) = 0;
    // Asks whether entries not yet saved are saved, thrown away, or kept in the open window.
    // Without a box of its own: Yes saves, No throws away.
    virtual SaveChoice saveChanges(const QString& text, const QString& title = kTitle)
    {
        return question(text, Icon::Question, title, true) ? SaveChoice::Save : SaveChoice::Discard;
    }
};

// The real dialogs, as modal Qt message boxes and file dialogs.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr)
        : m_parent(parent)
    {
    }
    void setParent(QWidget* parent) { m_parent = parent; }

    void message(const QString& text, Icon icon, const QString& title) override;
    bool question(const QString& text, Icon icon, const QString& title, bool defaultYes) override;
    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& suggestion, const QString& filter) override;
    QString folderName(const QString& caption, const QString& folder) override;
    SaveChoice saveChanges(const QString& text, const QString& title) override;

private:
    QWidget* m_parent;
};

} // namespace tarvik::ui
