/*
 * Lets a person pick a change reason and leaves its id in the session. The constructor builds the
 * controls, Laden fills the combo, and the button accepts only a filled choice. However the dialog
 * closes, done copies the combo's value to the session, and Aufruf reads it back from there once
 * the modal loop has ended.
 */
#include "services/search/frmAenderungsgruendeAuswahl.h"

#include "core/Session.h"
#include "db/Database.h"
#include "services/lookup/LookupKeys.h"
#include "services/modPflichtfelder.h"
#include "services/modTextkonvertierung.h"
#include "services/modUebersetzung.h"
#include "ui/BusyCursor.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QLabel>

namespace tarvik::services {

frmAenderungsgruendeAuswahl::frmAenderungsgruendeAuswahl(
    Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_db(db)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmAenderungsgruendeAuswahl"));
    setWindowTitle(QStringLiteral("Änderungsgrund"));
    setModal(true);

    auto* layout = new QGridLayout(this);
    auto* label = ui::makeControl<QLabel>(this, QStringLiteral("lblAenderungsgrund"));
    label->setText(QStringLiteral("Änderungsgrund:"));
    m_combo = ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbAenderungsgrund"));
    auto* textLabel = ui::makeControl<QLabel>(this, QStringLiteral("lblDaten"), 0);
    textLabel->setText(QStringLiteral("Beschreibung (kurz):"));
    m_text = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), 0);
    m_text->setMultiLine(true);
    m_text->setLocked(true);
    m_button = ui::makeControl<ui::CommandButton>(this, QStringLiteral("cmdAusfuehren"));
    m_button->setText(QStringLiteral("Ausführen"));

    layout->addWidget(label, 0, 0);
    layout->addWidget(m_combo, 0, 1);
    layout->addWidget(textLabel, 1, 0);
    layout->addWidget(m_text, 1, 1);
    layout->addWidget(m_button, 2, 1, Qt::AlignRight);
    resize(460, 220);

    // The locked text box follows the combo: column 3 of the selected row gives the text in the
    // session's language, and a negative row, meaning no selection, empties it.
    connect(m_combo, &ui::LookupCombo::listIndexChanged, this, [this](int row) {
        m_text->setText(row < 0 ? QString() : modSprache::FeldText(m_session, m_combo->cell(row, 3), QString(), QString()));
    });
    connect(m_button, &QPushButton::clicked, this, &frmAenderungsgruendeAuswahl::Ausfuehren);
}

void frmAenderungsgruendeAuswahl::Laden()
{
    ui::BusyCursor busy;
    modSprache::FormularUebersetzen(m_session, m_db, *this, m_session.strSprache);

    // The client's change reasons through the lookup of the key "Änderungsgrund", without the
    // locked ones.
    if (const lookup::LookupKey* key = lookup::find(m_db, u"Änderungsgrund")) {
        // When the key is not found this block is skipped and the combo gets no rows; the dialog
        // still opens, but can then only be closed without a reason.
        const QString mandant = QString::number(m_session.lngMandant);
        const db::Params params = lookup::params(*key, mandant, true, {});
        lookup::CellContext context;
        context.sprache = m_session.strSprache;
        context.session = &m_session;
        m_combo->apply(lookup::fill(m_db, *key, key->procedures.value(0), params, context));
    }
    setWindowTitle(modSprache::FormularTitel(m_session, m_db, objectName()));
}

// The return code of exec is not needed: accept and reject both pass through done, which has
// stored the id or -1 before exec returns.
qint32 frmAenderungsgruendeAuswahl::Aufruf()
{
    Laden();
    exec();
    return m_session.lngAenderungsgrundID;
}

void frmAenderungsgruendeAuswahl::Ausfuehren()
{
    ui::BusyCursor busy;
    // True means the check found the combo unfilled and has dealt with it; the dialog stays open
    // for another try.
    if (modPflichtfelder::PflichtfelderPruefen(m_session, m_db, m_dialogs, { m_combo }))
        return;
    // A second condition of its own: even if the check above raises no objection, an empty combo
    // does not close the dialog.
    if (m_combo->hasValue())
        accept();
}

qint32 frmAenderungsgruendeAuswahl::ergebnis() const
{
    if (!m_combo->hasValue())
        return -1;
    // A failed toInt returns 0, which could pass for an id. The flag keeps the two apart: "12"
    // gives 12, "abc" gives -1.
    bool ok = false;
    const qint32 id = m_combo->value().toInt(&ok);
    return ok ? id : -1;
}

void frmAenderungsgruendeAuswahl::done(int result)
{
    // Closing by the button or by the close box: the chosen reason, or -1.
    m_session.lngAenderungsgrundID = ergebnis();
    // Comes after the assignment, because this call ends the modal loop and Aufruf then returns
    // the session's field.
    QDialog::done(result);
}

} // namespace tarvik::services
