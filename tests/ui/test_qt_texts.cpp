#include "UiTest.h"
#include "core/Session.h"
#include "services/modUebersetzung.h"
#include "ui/Dialogs.h"
#include "ui/QtTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

using namespace tarvik;

namespace {

// The button texts of the question box that QtDialogs shows; the box is answered "Nein".
QStringList questionButtons()
{
    QStringList texts;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton* b : box->buttons())
            texts.append(b->text().remove(u'&'));
        box->button(QMessageBox::No)->click();
    });
    ui::QtDialogs dialogs;
    EXPECT_FALSE(dialogs.question(QStringLiteral("Weiter?"), ui::Icon::Question, ui::kTitle, true));
    texts.sort();
    return texts;
}

} // namespace

TEST(QtTexts, StandardButtonsSpeakTheSessionsLanguage)
{
    Session german;
    german.strSprache = QStringLiteral("DE");
    ASSERT_TRUE(services::modSprache::QtTexteLaden(german)) << "Qt's translations are installed by scripts/install";
    EXPECT_EQ(questionButtons(), (QStringList { QStringLiteral("Ja"), QStringLiteral("Nein") }));

    Session english;
    english.strSprache = QStringLiteral("GB");
    ASSERT_TRUE(services::modSprache::QtTexteLaden(english));
    EXPECT_EQ(questionButtons(), (QStringList { QStringLiteral("No"), QStringLiteral("Yes") }));
}

// A message is shown as the text it is: an article named with angle brackets is not read as
// markup (which would also run the lines of a list into one).
TEST(QtTexts, MessageBoxesShowTheirTextAsTyped)
{
    const QString text = QStringLiteral("Korrigiert wurden:\nPosition 1: <b>Säure</b> 30 -> 28");
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown = box->text();
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    ui::QtDialogs dialogs;
    dialogs.message(text, ui::Icon::Information, ui::kTitle);
    EXPECT_EQ(shown, text);
    EXPECT_EQ(format, Qt::PlainText);
}
