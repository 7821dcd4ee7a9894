/*
 * Shows the tables, views and procedures of a database in a tree and runs what is picked there or
 * typed into the statement box. The constructor only builds the controls; Aufruf fills the tree. A
 * click on a table or view loads it into the model behind the grid, while a click on a procedure
 * writes a call template into the box. The run button sorts the text by kind, and each kind
 * decides what happens to grid, status line and tree.
 */
#include "shell/tools/frmDatabaseAdmin.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/Procedures.h"
#include "services/frame/StandardControls.h"
#include "services/modFensterdarstellung.h"
#include "services/modFunktionsbox.h"
#include "services/modUebersetzung.h"
#include "shell/tools/BrowserModel.h"
#include "shell/tools/ToolSupport.h"
#include "shell/tools/modDatenbankBrowser.h"
#include "ui/BusyCursor.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace tarvik::shell {

namespace browser = modDatenbankBrowser;

frmDatabaseAdmin::frmDatabaseAdmin(Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent)
    : ui::WorkingWindow(QStringLiteral("frmDatabaseAdmin"), session, dialogs, parent)
    , m_db(db)
{
    setupUi();
}

frmDatabaseAdmin::~frmDatabaseAdmin() = default;

void frmDatabaseAdmin::setupUi()
{
    setWindowTitle(QStringLiteral("Datenbank"));
    QStyle* st = QApplication::style();
    // The names given to the pictures here are the ones BaumAufbauen passes for its nodes, so a
    // name must be changed in both places.
    m_bilder.add(QStringLiteral("table"), st->standardIcon(QStyle::SP_DirIcon));
    m_bilder.add(QStringLiteral("view"), st->standardIcon(QStyle::SP_FileDialogContentsView));
    m_bilder.add(QStringLiteral("proc"), st->standardIcon(QStyle::SP_CommandLink));
    m_bilder.add(QStringLiteral("info"), st->standardIcon(QStyle::SP_FileIcon));

    m_tvTable = ui::makeControl<ui::TreeView>(this, QStringLiteral("tvTable"));
    m_tvTable->setImageList(&m_bilder);
    m_tvTable->setMinimumWidth(240);

    m_txtSQL = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtSQL"));
    m_txtSQL->setMultiLine(true);
    m_txtSQL->setFocusHighlight(false);
    m_txtSQL->setFixedHeight(90);
    m_cmdRun = ui::makeControl<ui::CommandButton>(this, QStringLiteral("cmdRun"));
    m_cmdRun->setText(QStringLiteral("Ausführen"));
    // Off while the box is empty; the textChanged handler below switches it from then on.
    m_cmdRun->setEnabled(false);

    m_modell = new BrowserModel(m_db, this);
    m_dgtable = ui::makeControl<QTableView>(this, QStringLiteral("dgtable"));
    m_dgtable->setModel(m_modell);
    m_dgtable->setAlternatingRowColors(true);
    m_dgtable->horizontalHeader()->setDefaultSectionSize(130);
    m_dgtable->verticalHeader()->setDefaultSectionSize(22);
    m_lblStatus = ui::makeControl<QLabel>(this, QStringLiteral("lblStatus"));

    auto* anweisung = new QHBoxLayout;
    anweisung->addWidget(m_txtSQL, 1);
    anweisung->addWidget(m_cmdRun, 0, Qt::AlignTop);

    auto* rechts = new QWidget(this);
    auto* rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addLayout(anweisung);
    rl->addWidget(m_dgtable, 1);
    rl->addWidget(m_lblStatus);

    auto* teiler = new QSplitter(Qt::Horizontal, this);
    teiler->addWidget(m_tvTable);
    teiler->addWidget(rechts);
    // Only the right-hand side has a stretch factor, so extra width goes to the statement box and
    // the grid while the tree keeps its size.
    teiler->setStretchFactor(1, 1);
    teiler->setSizes({ 260, 700 });

    ui::Frame* funktionen = services::frame::FunktionsboxErstellen(this);
    // FunktionsboxErstellen returns just the frame, so the combo is looked up by its control name,
    // and only after the box has been created.
    m_cmbFunktion = ui::findControl<ui::LookupCombo>(this, QStringLiteral("cmbFunktion"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(teiler, 1);
    layout->addWidget(funktionen);
    setMinimumSize(900, 560);

    connect(m_tvTable, &ui::TreeView::nodeClicked, this, [this](int index, const QString&) { KnotenGeklickt(index); });
    connect(m_txtSQL, &ui::TextBase::textChanged, this,
        [this](const QString& text) { m_cmdRun->setEnabled(!text.trimmed().isEmpty()); });
    connect(m_cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
    // The grid calls the model itself while scrolling and editing, outside the try blocks of this
    // class; failures there arrive by signal.
    connect(m_modell, &BrowserModel::failed, this, [this](const QString& text) { zeigeFehler(text); });
    connect(m_modell, &BrowserModel::notANumber, this, [this](const QString& spalte, const QString& text) {
        const bool deutsch = services::modSprache::DeutscheTexte(session().strSprache);
        // Both values go into one arg call, which replaces the markers in a single pass: if the
        // user typed %2, it appears as typed and is not replaced by the column name.
        dialogs().message(deutsch ? QStringLiteral("„%1“ ist keine Zahl: die Spalte %2 nimmt nur Zahlen auf (etwa 1,5 oder 1.5). "
                                                   "Es wurde nichts gespeichert.")
                                        .arg(text, spalte)
                                  : QStringLiteral("\"%1\" is no number: the column %2 takes numbers only (such as 1.5). "
                                                   "Nothing was saved.")
                                        .arg(text, spalte),
            ui::Icon::Warning, ui::kTitle);
    });
    // Scrolling inserts rows and a new result resets the model; both change the count in the
    // status line, so both signals are connected.
    connect(m_modell, &QAbstractItemModel::rowsInserted, this, [this] { statusZeigen(); });
    connect(m_modell, &QAbstractItemModel::modelReset, this, [this] { statusZeigen(); });
    if (auto* ausfuehren = control<ui::CommandButton>(QStringLiteral("cmdAusfuehren")))
        connect(ausfuehren, &QPushButton::clicked, this, [this] {
            // Without a chosen entry the button does nothing. The result of Ausfuehren is ignored
            // here.
            if (m_cmbFunktion->hasValue())
                Ausfuehren(m_cmbFunktion->value());
        });
}

// Takes the steps of tools::Vorbereiten, with the function box filled between centring and
// translation.
void frmDatabaseAdmin::Aufruf()
{
    Session& s = session();
    try {
        hide();
        setWindowTitle(services::modSprache::FormularTitel(s, m_db, systemName()));
        services::modFensterdarstellung::FensterZentrieren(s, *this, true);
        services::modFunktionAllgemein::FunktionsboxFuellen(s, m_db, *this, intFunktionsbox, tools::StandardWerkzeuge());
        services::modSprache::FormularUebersetzen(s, m_db, *this, s.strSprache);
    } catch (const std::exception& e) {
        // The window is still shown after a failure, only without the steps that followed the
        // failing one.
        tools::Fehler(*this, m_db, QStringLiteral("Aufruf"), QStringLiteral("Fehler beim Öffnen des Datenbankfensters"), e);
    }
    show();
    // Reads the catalogue after show and handles its own errors, so a failing read leaves an open
    // window with an incomplete tree.
    BaumAufbauen();
}

// Rebuilds the whole tree. The node keys are an agreement with KnotenGeklickt, which tests their
// first four characters: ROOT_1 is the first table, VIEW_1 the first view, PROC_1 the first
// procedure. The headings Root, sView and pcr match none of these, as the comparison is
// case-sensitive, so a click on a heading loads nothing.
void frmDatabaseAdmin::BaumAufbauen()
{
    ui::BusyCursor busy;
    m_tvTable->clear();
    m_tvTable->addNode(0, QStringLiteral("Root"), QStringLiteral("DB-Tables"), QStringLiteral("table"));
    m_tvTable->addNode(0, QStringLiteral("sView"), QStringLiteral("Views"), QStringLiteral("view"));
    m_tvTable->addNode(0, QStringLiteral("pcr"), QStringLiteral("Proceduren"), QStringLiteral("proc"));
    // The headings stand outside the try: when a catalogue read fails, they remain, together with
    // the nodes added up to then.
    try {
        const QStringList tabellen = browser::Tabellen(m_db);
        for (qsizetype i = 0; i < tabellen.size(); ++i)
            m_tvTable->addNode(
                QStringLiteral("Root"), QStringLiteral("ROOT_%1").arg(i + 1), tabellen.at(i), QStringLiteral("info"));
        const QStringList sichten = browser::Sichten(m_db);
        for (qsizetype i = 0; i < sichten.size(); ++i)
            m_tvTable->addNode(
                QStringLiteral("sView"), QStringLiteral("VIEW_%1").arg(i + 1), sichten.at(i), QStringLiteral("info"));
        const QList<const db::ProcedureInfo*> prozeduren = browser::Prozeduren(m_db);
        for (qsizetype i = 0; i < prozeduren.size(); ++i) {
            const db::ProcedureInfo* p = prozeduren.at(i);
            const int knoten = m_tvTable->addNode(
                QStringLiteral("pcr"), QStringLiteral("PROC_%1").arg(i + 1), p->name, QStringLiteral("info"));
            const QStringList parameter = browser::Parameter(*p);
            // Parameters hang below their procedure by node index. The key joins name, parent
            // index and position, so the second parameter of a procedure Foo at node 12 gets
            // Foo_12_2. arg is applied to the suffix alone, which leaves a percent sign in the
            // name untouched.
            for (qsizetype j = 0; j < parameter.size(); ++j)
                m_tvTable->addNode(
                    knoten, p->name + QStringLiteral("_%1_%2").arg(knoten).arg(j + 1), parameter.at(j), QStringLiteral("info"));
        }
    } catch (const std::exception& e) {
        zeigeFehler(QString::fromUtf8(e.what()));
    }
    m_tvTable->expandNode(m_tvTable->nodeIndex(QStringLiteral("Root")));
}

// Acts on the key prefix set in BaumAufbauen. A procedure is only prepared in the statement box
// and waits for the run button; a table or view is loaded at once.
void frmDatabaseAdmin::KnotenGeklickt(int index)
{
    const QString key = m_tvTable->nodeKey(index);
    const QString art = key.left(4);
    const QString text = m_tvTable->nodeText(index);
    if (art == QLatin1String("PROC")) {
        // The registry can be absent, and the name is checked before info is asked for it; in
        // either case the click has no effect.
        if (!m_db.procedures() || !m_db.procedures()->contains(text))
            return;
        m_txtSQL->setText(browser::Platzhalter(m_db.procedures()->info(text)));
        m_cmdRun->setEnabled(true);
        return;
    }
    if (art != QLatin1String("ROOT") && art != QLatin1String("VIEW"))
        return;
    m_cmdRun->setEnabled(false);
    ui::BusyCursor busy;
    try {
        // Loaded before anything else changes: if this throws, the statement box and the edit
        // triggers keep their former state.
        m_modell->loadTable(text);
        m_txtSQL->setText(QStringLiteral("SELECT * FROM ") + browser::Bezeichner(text));
        // The setText above can switch the button on through the textChanged handler. It is
        // switched off again because the rows are already shown; editing the text enables it.
        m_cmdRun->setEnabled(false);
        // One grid serves all results, so whether a cell may open an editor has to be set anew
        // with each load.
        m_dgtable->setEditTriggers(m_modell->isEditable()
                ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                : QAbstractItemView::NoEditTriggers);
    } catch (const std::exception& e) {
        zeigeFehler(QString::fromUtf8(e.what()));
    }
    // Runs after a failure too and then describes what the model holds at that point.
    statusZeigen();
}

// Tries the text as a procedure call first; only text that AufrufLesen does not take as one is
// sorted by ArtVon. An exception from any branch ends in the message box, and the steps after it,
// such as rebuilding the tree, are skipped.
void frmDatabaseAdmin::cmdRun_Click()
{
    const QString text = m_txtSQL->text().trimmed();
    if (text.isEmpty())
        return;
    ui::BusyCursor busy;
    const bool deutsch = services::modSprache::DeutscheTexte(session().strSprache);
    try {
        if (const std::optional<browser::Aufruf> aufruf = browser::AufrufLesen(text)) {
            const db::RowSet rs = browser::AufrufAusfuehren(m_db, *aufruf);
            // A procedure without result columns leaves the rows in the grid as they were.
            if (rs.columnCount() > 0)
                m_modell->showRows(rs);
            m_lblStatus->setText(deutsch ? QStringLiteral("Die Prozedur %1 wurde ausgeführt.").arg(aufruf->prozedur)
                                         : QStringLiteral("The procedure %1 has run.").arg(aufruf->prozedur));
            // With result columns the status line ends up showing the row count; without them the
            // message that the procedure has run stays.
            if (rs.columnCount() > 0)
                statusZeigen();
        } else {
            switch (browser::ArtVon(text)) {
            case browser::Art::Abfrage:
                // The model gets the statement itself and can read further rows as the grid
                // scrolls.
                m_modell->loadQuery(text);
                statusZeigen();
                break;
            case browser::Art::Liste:
                // Here the statement is run first and the model gets the finished row set.
                m_modell->showRows(m_db.query(browser::OhneAbschluss(text)));
                statusZeigen();
                break;
            case browser::Art::Anweisung: {
                // The grid is not reloaded after a change; only the number of rows is reported,
                // for example "3 row(s) changed."
                const qint64 n = browser::AnweisungAusfuehren(m_db, text);
                m_lblStatus->setText(
                    deutsch ? QStringLiteral("%1 Zeile(n) geändert.").arg(n) : QStringLiteral("%1 row(s) changed.").arg(n));
                break;
            }
            case browser::Art::Schema:
                browser::AnweisungAusfuehren(m_db, text);
                m_lblStatus->setText(
                    deutsch ? QStringLiteral("Die Anweisung wurde ausgeführt.") : QStringLiteral("The statement has run."));
                // The statement may have created or dropped a table or view, so the tree is read
                // again.
                BaumAufbauen();
                break;
            }
            // After typed SQL the grid opens no editors, even if it still shows an editable table
            // from before; clicking that table in the tree sets the triggers again.
            m_dgtable->setEditTriggers(QAbstractItemView::NoEditTriggers);
        }
    } catch (const std::exception& e) {
        zeigeFehler(QString::fromUtf8(e.what()));
    }
}

// Makes no log-book entry, unlike tools::Fehler, which Aufruf and Ausfuehren use.
void frmDatabaseAdmin::zeigeFehler(const QString& text)
{
    dialogs().message(text, ui::Icon::Critical, ui::kTitle);
}

// Builds the line from the model's present state. An editable table with 256 rows loaded and more
// to come gives "256 rows read, more as you scroll · editable". The number counts the rows loaded
// so far, not those in the table.
void frmDatabaseAdmin::statusZeigen()
{
    const bool deutsch = services::modSprache::DeutscheTexte(session().strSprache);
    QString text = deutsch ? QStringLiteral("%1 Zeilen gelesen").arg(m_modell->rowCount())
                           : QStringLiteral("%1 rows read").arg(m_modell->rowCount());
    if (m_modell->canFetchMore())
        text += deutsch ? QStringLiteral(", weitere beim Blättern") : QStringLiteral(", more as you scroll");
    // The note on editing belongs to tables and views; when the model names no table, it is left
    // out.
    if (!m_modell->table().isEmpty())
        text += m_modell->isEditable() ? (deutsch ? QStringLiteral(" · bearbeitbar") : QStringLiteral(" · editable"))
                                       : (deutsch ? QStringLiteral(" · nur lesen") : QStringLiteral(" · read-only"));
    m_lblStatus->setText(text);
}

// Returns false only for an id that StandardFunktion does not know. A failure is logged and shown
// here and therefore counts as handled, so it returns true.
bool frmDatabaseAdmin::Ausfuehren(const QString& id)
{
    ui::BusyCursor busy;
    try {
        return tools::StandardFunktion(*this, m_db, id);
    } catch (const std::exception& e) {
        tools::Fehler(*this, m_db, QStringLiteral("cmdAusfuehren_Click"), QStringLiteral("Fehler bei der Funktion ") + id, e);
        return true;
    }
}

} // namespace tarvik::shell
