/*
 * Drives the real main window of the program as a person would, so that a test can open menus,
 * fill boxes, pick rows, press buttons and read what was printed. Construction sets up a temporary
 * home and the session, then builds the window; a second workstation with its own session and
 * settings can be added later. Controls are looked up by object name or by visible caption, and an
 * action that cannot be carried out is reported as a test failure instead of throwing. Actions end
 * by letting the event queue settle, so the next step sees their effects. Pictures of the steps
 * are saved only when an environment variable names a folder.
 */
#include "Arbeitsplatz.h"

#include "db/RowSet.h"
#include "services/modLogbuch.h"
#include "shell/documents/DocumentWindows.h"
#include "shell/mainwindow/MaintenanceWindows.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/tools/ToolWindows.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBase.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

namespace tarvik::test {

namespace {

// Makes captions comparable with the words a person reads. The double ampersand is parked as \x01
// first, because removing the single ones would delete it too: "Soll && &Haben" becomes "Soll \x01
// Haben" and then "Soll & Haben".
QString ohneKuerzel(QString text)
{
    // "&Aufträge" reads "Aufträge"; "&&" is an ampersand.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text.trimmed();
}

// Returns the first action whose cleaned caption equals the text, with or without the degree sign
// directly after it, or null when none does. The comparison is case-sensitive.
QAction* eintrag(const QList<QAction*>& eintraege, const QString& text)
{
    // a caption whose saves ask for a change reason carries a "°" after its words
    for (QAction* a : eintraege)
        if (ohneKuerzel(a->text()) == text || ohneKuerzel(a->text()) == text + u'\u00B0')
            return a;
    return nullptr;
}

} // namespace

Arbeitsplatz::Arbeitsplatz()
{
    // The person's home: the default PDF folder lies below it, and their settings.
    m_alterHeim = qgetenv("HOME");
    // HOME belongs to the whole process, so the old value is kept above and put back by the
    // destructor. It is changed before the main window is built, so that nothing the window does
    // uses the real home.
    qputenv("HOME", m_heim.path().toUtf8());
    session.strFont = QStringLiteral("DejaVu Sans");
    session.strFontSize = QStringLiteral("9");
    session.strProgrammPfad = m_heim.path();
    // the report commands' own connection: the third line of connect.udl at a real start
    session.strReportConnection = database.connectionText();
    // the export folders Setup.ini names: the turnover workbooks go there
    session.strPfadVerkauf = QDir(m_heim.path()).filePath(QStringLiteral("Export/Verkauf"));
    session.strPfadEinkauf = QDir(m_heim.path()).filePath(QStringLiteral("Export/Einkauf"));
    // Both export folders are created here, below the temporary home, so they exist before the
    // main window is built.
    QDir().mkpath(session.strPfadVerkauf);
    QDir().mkpath(session.strPfadEinkauf);
    // The session must be filled by now, because the window is built on it. The picture comes
    // after the assignment, since bild() does nothing while m_haupt is null.
    m_haupt = hauptfenster(session, dialogs, m_heim.path());
    bild(QStringLiteral("hauptfenster"));
}

// Builds one main window on the given session and dialogs, with its settings file in the given
// folder. Both workstations come from here, so they differ only in what is passed in. The
// maintenance, document and tool windows are registered before Laden() runs and before the window
// is shown.
std::unique_ptr<shell::frmMDI> Arbeitsplatz::hauptfenster(Session& s, ScriptedDialogs& d, const QString& ordner)
{
    const QString einstellungen = QDir(ordner).filePath(QStringLiteral("user.ini"));
    {
        // A screen of 1366 × 768, the main window filling it.
        QFile f(einstellungen);
        // The sizes are 15 units to a pixel: 1366 × 15 = 20490 and 768 × 15 = 11520. The file
        // object lives in its own block, so it is flushed and closed before the window is given
        // the path.
        f.open(QIODevice::WriteOnly);
        f.write("[Settings]\nMainLeft=0\nMainTop=0\nMainWidth=20490\nMainHeight=11520\nNavi=False\n");
    }
    shell::MainWindowOptions options;
    options.settingsFile = einstellungen;
    options.printerNames = [] { return QStringList(); }; // no printer installed
    options.defaultPrinter = [] { return QString(); };
    // Reports success without opening anything, so a test starts no browser or viewer.
    options.openUrl = [](const QUrl&) { return true; };
    auto haupt = std::make_unique<shell::frmMDI>(s, d, options);
    shell::registerMaintenanceWindows(*haupt, shell::allMaintenanceWindows());
    shell::registerDocumentWindows(*haupt);
    shell::registerToolWindows(*haupt);
    haupt->Laden();
    haupt->resize(1366, 768);
    haupt->show();
    ruhen();
    return haupt;
}

// Adds a second main window for the same person at another computer name, on a second database
// connection. Calling it again changes nothing.
void Arbeitsplatz::zweiterArbeitsplatz()
{
    if (m_haupt2)
        return;
    session2 = anmelden(session.lngPersonalID, session.strAnwender, QStringLiteral("VERSAND-PC"), database.openSecond());
    // The new session gets the same fonts, paths and connection texts as the first one, copied
    // field by field through member pointers. A further setting that both workstations must share
    // has to be added to this list.
    for (QString Session::*feld : { &Session::strFont, &Session::strFontSize, &Session::strProgrammPfad,
             &Session::strReportConnection, &Session::strConnectionString, &Session::strPfadVerkauf, &Session::strPfadEinkauf })
        session2.*feld = session.*feld;
    // A folder of its own keeps this workstation's user.ini apart from the first one's, which
    // hauptfenster() would otherwise overwrite.
    const QString ordner = QDir(m_heim.path()).filePath(QStringLiteral("versand"));
    QDir().mkpath(ordner);
    m_haupt2 = hauptfenster(session2, dialogs2, ordner);
}

// Needs zweiterArbeitsplatz() to have been called before; without it the test fails and null is
// returned.
QWidget* Arbeitsplatz::menue2(const QStringList& pfad)
{
    if (!m_haupt2) {
        ADD_FAILURE() << "no second workstation";
        return nullptr;
    }
    return menueIn(*m_haupt2, pfad);
}

// Takes the windows down in reverse order of their creation. Child windows are closed and their
// pending deletions delivered while their main window still exists, and HOME is restored only
// after both main windows are gone.
Arbeitsplatz::~Arbeitsplatz()
{
    if (m_haupt2) {
        m_haupt2->mdiArea()->closeAllSubWindows();
        ruhen();
        m_haupt2.reset();
    }
    if (m_haupt) {
        m_haupt->mdiArea()->closeAllSubWindows();
        ruhen();
        m_haupt.reset();
    }
    ruhen();
    qputenv("HOME", m_alterHeim);
}

// Lets the program come to rest. Deferred deletions are sent explicitly because processEvents()
// alone does not deliver them outside a running event loop. Several rounds are made because
// handling one event may post another; five is a fixed limit, so work that takes longer is not
// waited for.
void Arbeitsplatz::ruhen()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QWidget* Arbeitsplatz::menue(const QStringList& pfad)
{
    return menueIn(*m_haupt, pfad);
}

// Follows the captions from the menu bar down, triggers the last item and returns the content of
// the child window that is active afterwards. A missing, hidden or disabled item on the way fails
// the test, with the captions present at that level in the message, and gives null.
QWidget* Arbeitsplatz::menueIn(shell::frmMDI& haupt, const QStringList& pfad)
{
    const QString weg = pfad.join(QStringLiteral(" ▸ "));
    // An empty path has to be refused here, because the loop below would leave the action null and
    // it is dereferenced afterwards.
    if (pfad.isEmpty() || !haupt.menuBar()) {
        ADD_FAILURE() << "no menu " << weg.toStdString();
        return nullptr;
    }
    QList<QAction*> eintraege = haupt.menuBar()->actions();
    QAction* a = nullptr;
    for (const QString& caption : pfad) {
        a = eintrag(eintraege, caption);
        if (!a || !a->isVisible() || !a->isEnabled()) {
            QStringList da;
            for (QAction* e : eintraege)
                da << ohneKuerzel(e->text());
            ADD_FAILURE() << "no menu item \"" << caption.toStdString() << "\" on the way " << weg.toStdString()
                          << "; there are: " << da.join(QStringLiteral(", ")).toStdString();
            return nullptr;
        }
        // The next caption is looked up in this item's submenu. An item without one leaves an
        // empty list, so a path that goes on past it fails in the next round.
        eintraege = a->menu() ? a->menu()->actions() : QList<QAction*>();
    }
    if (a->menu()) {
        ADD_FAILURE() << weg.toStdString() << " is a menu, not an item";
        return nullptr;
    }
    const QList<QWidget*> vorher = fenster();
    a->trigger();
    ruhen();
    QMdiSubWindow* aktiv = haupt.mdiArea()->activeSubWindow();
    QWidget* w = aktiv ? aktiv->widget() : nullptr;
    if (!w) {
        ADD_FAILURE() << weg.toStdString() << " opened no window; last message: " << dialogs.lastText().toStdString() << " / "
                      << dialogs2.lastText().toStdString();
        return nullptr;
    }
    // The picture is named after the last caption, so "Neue Rechnung" gives "neue-rechnung".
    QString name = pfad.last().toLower();
    name.replace(u' ', u'-');
    bild(name);
    return w;
}

// Lists the contents of the first main window's child windows; frames without content are left
// out.
QList<QWidget*> Arbeitsplatz::fenster() const
{
    QList<QWidget*> alle;
    for (QMdiSubWindow* sub : m_haupt->mdiArea()->subWindowList())
        if (sub->widget())
            alle << sub->widget();
    return alle;
}

void Arbeitsplatz::schliessen(QWidget* w)
{
    if (!w)
        return;
    for (shell::frmMDI* haupt : { m_haupt.get(), m_haupt2.get() })
        if (haupt)
            for (QMdiSubWindow* sub : haupt->mdiArea()->subWindowList())
                if (sub->widget() == w) {
                    // The frame is closed, not just the widget inside it, so no empty frame stays
                    // behind. The function returns at once because closing may have deleted the
                    // widget.
                    sub->close();
                    ruhen();
                    return;
                }
    // Reached only for a widget that is not the content of a child window in either main window,
    // such as a separate top-level window.
    w->close();
    ruhen();
}

// Picks a row of a combo by the text of one of its cells. Rows count from 0, but columns count
// from 1.
void Arbeitsplatz::waehlen(QWidget* fenster, const QString& combo, const QString& text)
{
    auto* c = steuer<ui::LookupCombo>(fenster, combo);
    if (!c)
        return;
    // the row whose cell reads the text, else the first whose cell begins with it (a name
    // the list shows with its addition)
    int gefunden = -1;
    for (int r = 0; r < c->rowCount() && gefunden < 0; ++r)
        for (int k = 1; k <= c->columnCount(); ++k)
            if (c->cell(r, k) == text)
                gefunden = r;
    // Runs only when no cell matched exactly. The added space keeps the match to whole words:
    // "Müller" finds "Müller GmbH" but not "Müllerei".
    for (int r = 0; r < c->rowCount() && gefunden < 0; ++r)
        for (int k = 1; k <= c->columnCount(); ++k)
            if (c->cell(r, k).startsWith(text + u' '))
                gefunden = r;
    if (gefunden >= 0) {
        c->setFocus();
        c->setListIndex(gefunden);
        // Sent after the index is set, so that whoever handles the signal reads the new row.
        Q_EMIT c->clicked(); // chosen by the person
        ruhen();
        return;
    }
    QStringList da;
    for (int r = 0; r < c->rowCount() && r < 20; ++r)
        da << c->row(r).join(u'|');
    ADD_FAILURE() << combo.toStdString() << " has no row \"" << text.toStdString()
                  << "\"; it has: " << da.join(QStringLiteral(", ")).toStdString();
}

// Replaces the whole content of the box and leaves it with Tab, so that what the program does on
// leaving a field takes place as well.
void Arbeitsplatz::tippen(QWidget* fenster, const QString& box, const QString& text)
{
    auto* b = steuer<ui::TextBase>(fenster, box);
    if (!b)
        return;
    // Qt reports a focus widget only within the active window, so the window is activated before
    // the box takes the focus.
    QApplication::setActiveWindow(b->window());
    b->setFocus();
    ruhen();
    b->setText(text);
    // The key goes to the widget that really holds the focus, which may be the line edit inside
    // the box and not the box itself.
    QWidget* fokus = QApplication::focusWidget();
    QTest::keyClick(fokus ? fokus : b, Qt::Key_Tab);
    if (b->hasFocus() || (b->lineEdit() && b->lineEdit()->hasFocus()))
        Q_EMIT b->focusOut(); // a box that keeps the focus on Tab is left as a click elsewhere leaves it
    ruhen();
}

// Clicks the first row that has a cell with exactly this text and returns its index, or -1 after
// failing the test. A negative column searches all columns; here, unlike in the combos, they count
// from 0.
int Arbeitsplatz::zeile(QWidget* fenster, const QString& liste, const QString& text, int spalte)
{
    auto* lv = steuer<ui::ListView>(fenster, liste);
    if (!lv)
        return -1;
    for (int r = 0; r < lv->rowCount(); ++r)
        for (int k = 0; k < lv->columnCount(); ++k)
            if ((spalte < 0 || k == spalte) && lv->text(r, k) == text) {
                // The row is scrolled into view first, since the click goes to a position in the
                // viewport and would miss a row outside it.
                lv->scrollToItem(lv->topLevelItem(r));
                QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(lv->topLevelItem(r)).center());
                // If the click did not select the row, it is selected directly, so the caller can
                // rely on the selection.
                if (lv->selectedRow() != r)
                    lv->setSelectedRow(r);
                ruhen();
                return r;
            }
    QStringList da;
    for (int r = 0; r < lv->rowCount() && r < 20; ++r)
        da << lv->rowTexts(r).join(u'|');
    ADD_FAILURE() << liste.toStdString() << " has no row with \"" << text.toStdString()
                  << "\"; it has: " << da.join(QStringLiteral(" / ")).toStdString();
    return -1;
}

// Chooses an entry of the function box and then presses the button that runs it. The choice is
// allowed to settle before the button's state is read, so a lock that depends on the chosen entry
// is noticed.
void Arbeitsplatz::funktion(QWidget* fenster, const QString& caption)
{
    auto* box = steuer<ui::LookupCombo>(fenster, QStringLiteral("cmbFunktion"));
    if (!box)
        return;
    int gefunden = -1;
    QStringList da;
    for (int r = 0; r < box->rowCount() && gefunden < 0; ++r)
        for (int k = 1; k <= box->columnCount(); ++k) {
            if (box->cell(r, k) == caption)
                gefunden = r;
            // Only the displayed column is gathered, for the failure message; the search itself
            // looks at all columns.
            if (k == box->displayColumn())
                da << box->cell(r, k);
        }
    if (gefunden < 0) {
        ADD_FAILURE() << "the function box has no \"" << caption.toStdString()
                      << "\"; it has: " << da.join(QStringLiteral(", ")).toStdString();
        return;
    }
    box->setListIndex(gefunden);
    ruhen();
    auto* ausfuehren = steuer<ui::CommandButton>(fenster, QStringLiteral("cmdAusfuehren"));
    if (!ausfuehren)
        return;
    if (!ausfuehren->isEnabled()) {
        ADD_FAILURE() << "\"Ausführen\" is locked for \"" << caption.toStdString() << "\"";
        return;
    }
    mausklick(ausfuehren);
}

void Arbeitsplatz::mausklick(QAbstractButton* b)
{
    // The left button pressed and released on the button's centre, delivered by the event
    // loop as a person's click is: a button another window or control covers there, or one
    // not shown, is not clicked, and the test says so. A button below the window area's edge
    // is scrolled to first, as a person scrolls the area to reach it.
    QApplication::setActiveWindow(b->window());
    const QPoint mitte = b->rect().center();
    for (QWidget* p = b->parentWidget(); p; p = p->parentWidget())
        if (auto* bereich = qobject_cast<QMdiArea*>(p)) {
            // Positions are taken relative to the visible part of the window area. With a height
            // of 600 and the button at y = 750, the scroll bar moves by 750 − 300 = 450, which
            // brings the button to the middle at y = 300. The scroll bar limits the value to its
            // own range.
            const QPoint imBereich = b->mapTo(bereich->viewport(), mitte);
            const QRect sichtbar = bereich->viewport()->rect();
            if (!sichtbar.contains(imBereich)) {
                QScrollBar* senkrecht = bereich->verticalScrollBar();
                QScrollBar* waagerecht = bereich->horizontalScrollBar();
                if (imBereich.y() >= sichtbar.bottom() || imBereich.y() < 0)
                    senkrecht->setValue(senkrecht->value() + imBereich.y() - sichtbar.height() / 2);
                if (imBereich.x() >= sichtbar.right() || imBereich.x() < 0)
                    waagerecht->setValue(waagerecht->value() + imBereich.x() - sichtbar.width() / 2);
                ruhen();
            }
            break;
        }
    // Computed only after scrolling, because the scrolling moves the button within the window.
    const QPoint imFenster = b->mapTo(b->window(), mitte);
    // childAt() gives the innermost visible child at that point. The button itself or a part of it
    // is accepted; another widget, or none, means that a person could not hit the button there.
    QWidget* oben = b->window()->childAt(imFenster);
    if (!b->isVisible() || (oben != b && !b->isAncestorOf(oben))) {
        ADD_FAILURE() << "the button \"" << b->text().toStdString() << "\" cannot be clicked: at " << imFenster.x() << ","
                      << imFenster.y() << " of the window's " << b->window()->width() << "x" << b->window()->height()
                      << (oben ? " lies " + std::string(oben->metaObject()->className()) + " " + oben->objectName().toStdString()
                               : std::string(b->isVisible() ? " is nothing" : ", not shown"));
        return;
    }
    QTest::mouseClick(b, Qt::LeftButton, {}, mitte);
    ruhen();
}

// Brings the tab with this caption to the front, searching the tab controls found below the
// window. The first match decides, and a locked tab fails the test.
void Arbeitsplatz::karte(QWidget* fenster, const QString& caption)
{
    if (!fenster)
        return;
    for (ui::TabControl* tabs : fenster->findChildren<ui::TabControl*>())
        for (int i = 0; i < tabs->count(); ++i) {
            QString text = tabs->tabText(i);
            text.remove(u'&');
            if (text.trimmed() == caption) {
                if (!tabs->isTabEnabled(i)) {
                    ADD_FAILURE() << "the tab \"" << caption.toStdString() << "\" is locked";
                    return;
                }
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
                // Switches directly if the click did not change the page.
                if (tabs->currentIndex() != i)
                    tabs->setCurrentIndex(i);
                ruhen();
                return;
            }
        }
    ADD_FAILURE() << "no tab \"" << caption.toStdString() << "\"";
}

// Returns the object names of the text boxes that currently show the colour of mandatory fields.
QStringList Arbeitsplatz::gelb(QWidget* fenster) const
{
    QStringList namen;
    if (fenster)
        for (ui::TextBase* b : fenster->findChildren<ui::TextBase*>())
            if (b->backColor() == ui::mandatoryYellow())
                namen << b->objectName();
    return namen;
}

::testing::AssertionResult Arbeitsplatz::vorneMitFokus(QWidget* fenster) const
{
    // The checks go from the active child window to the stacking order to the keyboard focus, and
    // the first one that fails supplies the explanation. Only the first workstation is looked at.
    QMdiSubWindow* aktiv = m_haupt->mdiArea()->activeSubWindow();
    if (!fenster || !aktiv || aktiv->widget() != fenster)
        return ::testing::AssertionFailure() << "in front: " << (aktiv ? aktiv->windowTitle().toStdString() : "nothing");
    if (aktiv->isMinimized())
        return ::testing::AssertionFailure() << "minimized";
    // Stacking order runs from bottom to top, so the last entry is the window in front.
    const QList<QMdiSubWindow*> stapel = m_haupt->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    if (stapel.isEmpty() || stapel.last() != aktiv)
        return ::testing::AssertionFailure()
            << "on top: " << (stapel.isEmpty() ? "nothing" : stapel.last()->windowTitle().toStdString());
    // With no focus widget at all, isAncestorOf() is false for null and the check fails as well.
    QWidget* fokus = QApplication::focusWidget();
    if (!fenster->isAncestorOf(fokus))
        return ::testing::AssertionFailure() << "the focus is in " << (fokus ? fokus->metaObject()->className() : "nothing");
    return ::testing::AssertionSuccess();
}

void Arbeitsplatz::klicken(QWidget* fenster, const QString& caption)
{
    if (!fenster)
        return;
    for (ui::CommandButton* b : fenster->findChildren<ui::CommandButton*>()) {
        QString text = b->text();
        text.remove(u'&');
        // Hidden buttons with the same caption are passed over, for instance those on a tab that
        // is not in front. Whether something covers the button is checked later by mausklick().
        if (text.trimmed() == caption && b->isVisible()) {
            if (!b->isEnabled()) {
                ADD_FAILURE() << "the button \"" << caption.toStdString() << "\" is locked";
                return;
            }
            mausklick(b);
            return;
        }
    }
    ADD_FAILURE() << "no button \"" << caption.toStdString() << "\" to be seen";
}

// Gives the three newest log entries, newest first, as "function: entry (error)". gedruckt() adds
// them to its failure message to show why no PDF appeared.
QString Arbeitsplatz::logbuch()
{
    QStringList zeilen;
    for (const db::Row r : db().query(QStringLiteral("SELECT Funktion, Eintrag, ErrDescription FROM Logbuch ORDER BY LogbuchID "
                                                     "DESC LIMIT 3")))
        zeilen << r.text(QStringLiteral("Funktion")) + QStringLiteral(": ") + r.text(QStringLiteral("Eintrag"))
                + QStringLiteral(" (") + r.text(QStringLiteral("ErrDescription")) + u')';
    return zeilen.join(QStringLiteral(" / "));
}

// Saves a picture of the first main window in a folder named after the running test, or "tag"
// outside a test. Without the environment variable it returns before processing any events.
void Arbeitsplatz::bild(const QString& schritt)
{
    const QByteArray ordner = qgetenv("TARVIK_BILDER");
    if (ordner.isEmpty() || !m_haupt)
        return;
    ruhen();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString suite
        = test ? QString::fromUtf8(test->test_suite_name()) + u'.' + QString::fromUtf8(test->name()) : QStringLiteral("tag");
    const QDir d(QDir(QString::fromLocal8Bit(ordner)).filePath(suite));
    QDir().mkpath(d.absolutePath());
    QString name = schritt;
    // Each run of characters other than letters, digits, underscore and hyphen becomes one
    // underscore, so "Menge > 5 Stk." gives "Menge_5_Stk_". The Unicode option keeps umlauts as
    // letters.
    name.replace(
        QRegularExpression(QStringLiteral("[^\\w-]+"), QRegularExpression::UseUnicodePropertiesOption), QStringLiteral("_"));
    // The counter has at least two digits so that the files sort in the order of the steps, as in
    // 03_kunden.png.
    const QString datei = d.filePath(QStringLiteral("%1_%2.png").arg(++m_bild, 2, 10, QLatin1Char('0')).arg(name));
    EXPECT_TRUE(m_haupt->grab().save(datei)) << datei.toStdString();
}

QString Arbeitsplatz::meldung(qint32 nummer)
{
    return services::modLogbuch::Meldung(session, db(), nummer);
}

QString Arbeitsplatz::text(QWidget* fenster, const char* box)
{
    auto* b = steuer<ui::TextBase>(fenster, QString::fromLatin1(box));
    return b ? b->text() : QString();
}

// Reads the highest processing status among the rows with this number for client 1. The table and
// column names are put into the text because SQL cannot bind identifiers; the number is bound.
qint64 Arbeitsplatz::status(const char* tabelle, const char* spalte, qint64 nummer)
{
    return zahlI(QStringLiteral("SELECT MAX(Verarbeitungsstatus) FROM %1 WHERE Mandant = 1 AND %2 = ?")
                     .arg(QLatin1String(tabelle), QLatin1String(spalte)),
        { nummer });
}

QString Arbeitsplatz::datum(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// Returns the text of the PDF printed since the last call. m_gelesen remembers how many messages
// were already read, so an earlier print is not reported again; if several new messages name a
// PDF, the last one counts.
QString Arbeitsplatz::gedruckt()
{
    // Message 1010 names the file on its last line.
    const QList<ScriptedDialogs::Shown>& gezeigt = dialogs.shown();
    QString datei;
    if (m_gelesen > gezeigt.size())
        m_gelesen = 0; // the messages were cleared since
    for (; m_gelesen < gezeigt.size(); ++m_gelesen) {
        const QString text = gezeigt.at(m_gelesen).text;
        const int zeile = text.lastIndexOf(u'\n');
        // A message without a line break names no file and is skipped.
        const QString letzte = zeile < 0 ? QString() : text.mid(zeile + 1).trimmed();
        if (letzte.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            datei = letzte;
    }
    if (datei.isEmpty() || !QFile::exists(datei)) {
        ADD_FAILURE() << "no PDF was printed; the messages: " << dialogs.messages().join(QStringLiteral(" | ")).toStdString()
                      << "; the log book: " << logbuch().toStdString();
        return {};
    }
    m_pdfs << datei;
    QProcess pdftotext;
    // The final "-" sends the text to standard output, where it is read below, and "-layout" keeps
    // the arrangement of the page. The wait ends after 60 seconds and also fails if the program
    // could not be started.
    pdftotext.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), datei, QStringLiteral("-") });
    if (!pdftotext.waitForFinished(60000)) {
        ADD_FAILURE() << "pdftotext did not finish on " << datei.toStdString();
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Returns the titles of visible child windows whose content is missing or hidden, which is what
// remains when a content widget goes away without its frame.
QStringList Arbeitsplatz::leereRahmen() const
{
    QStringList leer;
    for (QMdiSubWindow* sub : m_haupt->mdiArea()->subWindowList())
        if (sub->isVisible() && (!sub->widget() || !sub->widget()->isVisible()))
            leer << sub->windowTitle();
    return leer;
}

} // namespace tarvik::test
