/*
 * Shows the rows of a search key and hands the chosen id back, both as the return value and in the
 * session. Laden fills the list through zrp_DatensatzSuchen, typing in a search box moves the
 * selection, and double click and Enter all end in Auswaehlen, which records the choice and
 * accepts. Closing in another way records nothing, so the result stays empty. Each close passes
 * through done, which stores the column widths before the dialog ends.
 */
#include "services/search/frmSuchen.h"

#include "core/Session.h"
#include "db/Database.h"
#include "services/modTextkonvertierung.h"
#include "services/modUebersetzung.h"
#include "ui/Application.h"
#include "ui/BusyCursor.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"
#include "ui/WorkingWindow.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

namespace tarvik::services {

frmSuchen::frmSuchen(Session& session, db::Database& db, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_db(db)
{
    setObjectName(QStringLiteral("frmSuchen"));
    setWindowTitle(QStringLiteral("Suchen"));
    setModal(true);

    auto* layout = new QGridLayout(this);
    auto* label0 = ui::makeControl<QLabel>(this, QStringLiteral("lblSearch"), 0);
    label0->setText(QStringLiteral("Suche ID:"));
    m_search0 = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtSearch"), 0);
    auto* label1 = ui::makeControl<QLabel>(this, QStringLiteral("lblSearch"), 1);
    label1->setText(QStringLiteral("Suche:"));
    m_search1 = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtSearch"), 1);
    m_list = ui::makeControl<ui::ListView>(this, QStringLiteral("lvRecord"));
    m_list->addColumn(QStringLiteral("ID"), 1440);
    m_list->addColumn(QStringLiteral("Bezeichnung"), 4320);

    layout->addWidget(label0, 0, 0);
    layout->addWidget(m_search0, 0, 1);
    layout->addWidget(label1, 1, 0);
    layout->addWidget(m_search1, 1, 1);
    layout->addWidget(m_list, 2, 0, 1, 2);
    resize(520, 420);

    // Both boxes feed the same slot, so the latest edit alone decides the selection; the two texts
    // are not combined.
    connect(m_search0, &ui::TextBox::textChanged, this, &frmSuchen::Suchtext);
    connect(m_search1, &ui::TextBox::textChanged, this, &frmSuchen::Suchtext);
    connect(m_list, &ui::ListView::rowDoubleClicked, this, [this](int) { Auswaehlen(); });
    // The filter sees the list's key presses before the list itself does, so Enter on a row can
    // choose it.
    m_list->installEventFilter(this);
}

void frmSuchen::Laden(const QString& strTabelle, const QVariant& intLieferant)
{
    ui::BusyCursor busy;
    const db::RowSet rows = m_db.call(QStringLiteral("zrp_DatensatzSuchen"),
        { { QStringLiteral("@strTabelle"), strTabelle }, { QStringLiteral("@Mandant"), m_session.lngMandant },
            { QStringLiteral("@LieferantKunde"), intLieferant } });

    // Reset only after the query has returned: if the call throws, the rows and the earlier choice
    // stay as they were.
    m_ergebnis.reset();
    m_session.varSuchergebnis.clear();

    m_list->clearItems();
    for (const db::Row row : rows) {
        // The id goes in as it is, since Suchtext compares it and Auswaehlen returns it; only the
        // description passes through the language conversion.
        m_list->addItem({ row.text(QStringLiteral("id")),
            modSprache::FeldText(m_session, row.value(QStringLiteral("Bezeichnung")), QString(), QString()) });
    }

    modSprache::FormularUebersetzen(m_session, m_db, *this, m_session.strSprache);
    // the dialog's title and the count with the dialog's own fixed text, in every language
    setWindowTitle(modSprache::FormularTitel(m_session, m_db, objectName()) + QStringLiteral(" [Amount Data-Record: ")
        + QString::number(rows.size()) + QStringLiteral("]"));
    // Set last, so that a load that threw on the way does not make done store the widths of a
    // half-prepared list.
    m_loaded = true;
}

std::optional<QString> frmSuchen::Aufruf(const QString& strTabelle, const QVariant& intLieferant)
{
    Laden(strTabelle, intLieferant);
    exec();
    return m_ergebnis;
}

void frmSuchen::Suchtext(const QString& text)
{
    // Every id begins with the empty text, so without this return clearing a box would jump to the
    // first row.
    if (text.isEmpty())
        return;
    // The first hit in list order wins: with the ids 10, 12 and 120, typing "12" selects 12 and
    // "120" selects the third row. Without a hit the earlier selection stays.
    for (int row = 0; row < m_list->rowCount(); ++row) {
        if (m_list->text(row, u"ID").startsWith(text, Qt::CaseInsensitive)) {
            m_list->setSelectedRow(row);
            m_list->scrollToItem(m_list->topLevelItem(row));
            return;
        }
    }
}

void frmSuchen::Auswaehlen()
{
    const int row = m_list->selectedRow();
    // With nothing selected the dialog stays open and the result is untouched.
    if (row < 0)
        return;
    // Both copies of the result are written before accept, which ends the modal loop in which
    // Aufruf waits.
    m_ergebnis = m_list->text(row, u"ID");
    m_session.varSuchergebnis = { *m_ergebnis };
    accept();
}

bool frmSuchen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Auswaehlen();
            // Marks Enter as handled even when no row was selected, so it does not travel on to
            // keyPressEvent and call Auswaehlen a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSuchen::keyPressEvent(QKeyEvent* event)
{
    // what the search boxes leave to the dialog: Enter, with the row they marked
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_list->selectedRow() >= 0) {
        Auswaehlen();
        return;
    }
    // Other keys, and Enter without a selected row, get the normal dialog handling, such as Escape
    // closing it.
    QDialog::keyPressEvent(event);
}

void frmSuchen::done(int result)
{
    // The column widths the person set are kept for the next search.
    // The widths are a convenience: a failure to store them does not keep the dialog open; it is
    // reported with the dialogs of the window that searches.
    if (m_loaded) {
        if (ui::WorkingWindow* fenster = ui::workingWindowOf(parentWidget())) {
            modSprache::ListViewSpaltenBeimSchliessen(m_session, m_db, fenster->dialogs(), *this, objectName(), *m_list);
        } else {
            // An exception escaping here would skip the call of QDialog::done below, and the
            // dialog would not close.
            try {
                modSprache::ListViewSpaltenSpeichern(m_session, m_db, *this, *m_list, false);
            } catch (const std::exception&) {
                // no window to report through
            }
        }
    }
    // Runs after the widths are stored, while the dialog is still open.
    QDialog::done(result);
}

} // namespace tarvik::services
