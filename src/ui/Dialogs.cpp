/*
 * Puts each call of the service on screen as a modal Qt dialog over m_parent and turns Qt's answer
 * back into the interface's own types. The boxes are built one by one, because the plain-text
 * format and the default and escape buttons must be set before exec() waits for the person. The
 * file choosers hand on Qt's path as it comes.
 */
#include "ui/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace tarvik::ui {

namespace {
QMessageBox::Icon toQt(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    // Reached for Icon::None. Without a default label, a compiler can warn about an enumerator
    // that has no case.
    return QMessageBox::NoIcon;
}
} // namespace

void QtDialogs::message(const QString& text, Icon icon, const QString& title)
{
    QMessageBox box(toQt(icon), title, text, QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText); // a message is text: an article named "<b>…" stays as typed
    box.exec();
}

bool QtDialogs::question(const QString& text, Icon icon, const QString& title, bool defaultYes)
{
    QMessageBox box(toQt(icon), title, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    // Escape or closing the box counts as No even when Yes is the default button, so only a chosen
    // Yes returns true.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

SaveChoice QtDialogs::saveChanges(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    // Cancel, which Escape and closing the box also give, keeps the window open with its entries.
    default:
        return SaveChoice::Stay;
    }
}

QString QtDialogs::openFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(m_parent, caption, folder, filter);
}

QString QtDialogs::saveFileName(const QString& caption, const QString& suggestion, const QString& filter)
{
    return QFileDialog::getSaveFileName(m_parent, caption, suggestion, filter);
}

QString QtDialogs::folderName(const QString& caption, const QString& folder)
{
    return QFileDialog::getExistingDirectory(m_parent, caption, folder);
}

} // namespace tarvik::ui
