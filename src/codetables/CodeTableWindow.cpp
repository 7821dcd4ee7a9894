/*
 * Turns a declaration into a working maintenance window for one code table. The constructor makes
 * a row of controls per declared field, translates the fields into bindings that name those
 * controls, and hands the finished settings to the base class. Captions, tool tips and starting
 * texts are applied afterwards by control name. On opening, the hooks fill the lookup boxes and
 * set the focus. Names of the form lblDaten(n) tie building and captioning together, so both must
 * derive n alike.
 */
#include "codetables/CodeTableWindow.h"

#include "core/Session.h"
#include "services/frame/RecordRows.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::codetables {

using services::frame::Field;
using services::frame::FieldBinding;

namespace {
// "txtDaten(2)" → ("txtDaten", 2); "cmbLaender" → ("cmbLaender", -1).
std::pair<QString, int> splitName(const QString& name)
{
    const qsizetype open = name.indexOf(u'(');
    if (open < 0 || !name.endsWith(u')'))
        return { name, -1 };
    // For "txtDaten(2)" the bracket is at 8 and the length 11, so one character, "2", is read from
    // 9. Brackets without a valid number leave the name whole, with index -1.
    bool ok = false;
    const int index = name.mid(open + 1, name.size() - open - 2).toInt(&ok);
    return ok ? std::pair<QString, int> { name.left(open), index } : std::pair<QString, int> { name, -1 };
}
} // namespace

// The base class is initialised before m_declaration, so windowName is read before the declaration
// is moved from. The body must use m_declaration, not the parameter.
CodeTableWindow::CodeTableWindow(CodeTableDeclaration declaration, const services::frame::WindowContext& context)
    : MaintenanceWindow(
        declaration.windowName, context.session, context.dialogs, context.search, context.dokumentation, context.parent)
    , m_declaration(std::move(declaration))
{
    auto* layout = new QVBoxLayout(this);
    auto* daten = ui::makeControl<ui::Frame>(this, QStringLiteral("frmDaten"));
    auto* grid = new QGridLayout(daten);
    int row = 0;
    const auto addLabel = [daten, grid](int index, int r) {
        grid->addWidget(ui::makeControl<QLabel>(daten, QStringLiteral("lblDaten"), index), r, 0, Qt::AlignTop);
    };

    // The key box, locked: the key comes from the number range or is typed where the window says so.
    const services::frame::KeyBinding& key = m_declaration.settings.key;
    // Without a key control neither box nor label is made, and the first field starts in row 0.
    if (!key.control.isEmpty()) {
        const auto [keyName, keyIndex] = splitName(key.control);
        addLabel(keyIndex, row);
        auto* box = ui::makeControl<ui::TextBox>(daten, keyName, keyIndex);
        box->setLocked(key.mode != services::frame::KeyBinding::Mode::Typed);
        box->setMaxLength(50);
        grid->addWidget(box, row++, 1);
    }

    QList<FieldBinding> bindings;
    for (const Field& f : std::as_const(m_declaration.fields)) {
        QWidget* control = nullptr;
        const auto [name, index] = splitName(f.controlName());
        switch (f.kind) {
        // A check box shows its own caption, so it gets no label; retranslateUi makes the same
        // distinction.
        case Field::Kind::Check: {
            control = ui::makeControl<ui::CheckBox>(daten, name, index);
            grid->addWidget(control, row++, 1);
            break;
        }
        case Field::Kind::Lookup: {
            // A label index of 0 or more wins, otherwise the label shares the field's index: index
            // 2 with label index -1 gives lblDaten(2), with 5 it gives lblDaten(5). The label is
            // added before row++ so that both stand in the same row.
            addLabel(f.labelIndex >= 0 ? f.labelIndex : f.index, row);
            control = ui::makeControl<ui::LookupCombo>(daten, name, index);
            grid->addWidget(control, row++, 1);
            break;
        }
        // The remaining kinds are all text boxes; the inner switch adds only what sets a kind
        // apart, and a kind not listed there stays a plain box.
        default: {
            addLabel(f.labelIndex >= 0 ? f.labelIndex : f.index, row);
            auto* box = ui::makeControl<ui::TextBox>(daten, name, index);
            box->setMaxLength(f.maxLength);
            switch (f.kind) {
            case Field::Kind::MultiLine:
                box->setMultiLine(true);
                break;
            case Field::Kind::Number:
                box->setAlignment(Qt::AlignRight);
                break;
            case Field::Kind::Currency:
                box->setFormat(ui::TextFormat::Currency);
                break;
            case Field::Kind::WholeNumber:
                box->setFormat(ui::TextFormat::WholeNumber);
                // A maximum of 0 or less means that no upper limit is set.
                if (f.maximum > 0)
                    box->setMaximum(int(f.maximum));
                break;
            case Field::Kind::Date:
                box->setFormat(ui::TextFormat::Date);
                break;
            default:
                break;
            }
            if (f.locked)
                box->setLocked(true);
            control = box;
            grid->addWidget(box, row++, 1);
            break;
        }
        }
        FieldBinding b;
        b.control = f.controlName();
        b.column = f.column;
        b.storage = f.storage;
        b.empty = f.empty;
        b.mandatory = f.mandatory;
        b.lockedInEdit = f.lockedInEdit;
        b.numberCheck = f.numberCheck;
        bindings.append(b);
    }

    // A copy is changed, so m_declaration keeps the settings as declared. What is assigned from
    // here on overrides the declaration's own fields, closing question, integrity mode and lock
    // names.
    services::frame::WindowSettings settings = m_declaration.settings;
    settings.fields = bindings;
    // A code table closes as it is, without asking about entries not saved.
    settings.askOnClose = false;
    // The save tests for no refusal by the database's rules: a new row whose drawn key another row
    // holds fails as any other error does (its log-book row, then message 3).
    settings.speichern.integritaet = services::frame::Integritaet::AlsFehler;
    if (m_declaration.hasLock) {
        auto* lock = ui::makeControl<ui::CheckBox>(daten, QStringLiteral("chkSperreJN"));
        grid->addWidget(lock, row++, 1);
        addLabel(m_declaration.lockDateLabelIndex, row);
        auto* date = ui::makeControl<ui::TextBox>(daten, QStringLiteral("txtDaten"), m_declaration.lockDateIndex);
        date->setEnabled(false);
        grid->addWidget(date, row++, 1);
        settings.lockBox = QStringLiteral("chkSperreJN");
        settings.lockDate = ui::controlName(QStringLiteral("txtDaten"), m_declaration.lockDateIndex);
    } else {
        // Cleared so that the settings name no lock controls when none were made.
        settings.lockBox.clear();
        settings.lockDate.clear();
    }
    grid->setColumnStretch(1, 1);
    layout->addWidget(daten);
    layout->addWidget(services::frame::FusszeileErstellen(this, { .changeReason = settings.changeReasons, .stacked = true }));
    layout->addStretch(1);

    // Runs once all controls exist; a name that finds none is skipped.
    for (const auto& [name, tip] : std::as_const(m_declaration.toolTips)) {
        if (QWidget* c = control(name))
            c->setToolTip(tip);
    }

    // Called from a constructor, this runs the version of this class even if a derived window
    // overrides it.
    retranslateUi();
    setSettings(std::move(settings));
    AnfangstexteSetzen();
}

// Serves both the constructor and NachOeffnen; names that do not lead to a text control are passed
// over.
void CodeTableWindow::AnfangstexteSetzen()
{
    for (const auto& [name, text] : std::as_const(m_declaration.initialTexts)) {
        if (auto* box = control<ui::TextBase>(name))
            box->setText(text);
    }
}

void CodeTableWindow::retranslateUi()
{
    setWindowTitle(m_declaration.caption);
    ui::setCaption(control(QStringLiteral("frmDaten")), QString());
    const services::frame::KeyBinding& key = m_declaration.settings.key;
    if (!key.control.isEmpty())
        ui::setCaption(
            control(ui::controlName(QStringLiteral("lblDaten"), splitName(key.control).second)), m_declaration.keyLabel);
    // Must choose the label index exactly as the constructor did, or a caption would look for the
    // wrong label.
    for (const Field& f : std::as_const(m_declaration.fields)) {
        if (f.kind == Field::Kind::Check)
            ui::setCaption(control(f.controlName()), f.label);
        else
            ui::setCaption(
                control(ui::controlName(QStringLiteral("lblDaten"), f.labelIndex >= 0 ? f.labelIndex : f.index)), f.label);
    }
    if (m_declaration.hasLock) {
        ui::setCaption(control(QStringLiteral("chkSperreJN")), QStringLiteral("Sperre"));
        ui::setCaption(control(ui::controlName(QStringLiteral("lblDaten"), m_declaration.lockDateLabelIndex)),
            QStringLiteral("Datum Sperre:"));
    }
}

void CodeTableWindow::KomboboxenFuellen(bool bolAnlegen)
{
    for (const Field& f : std::as_const(m_declaration.fields)) {
        // Lookups not marked for filling on open, or without a key, are left untouched here.
        if (f.kind != Field::Kind::Lookup || !f.filledOnOpen || f.lookupKey.isEmpty())
            continue;
        services::modComboboxen::ComboboxFuellen(
            session(), db(), *this, f.lookupKey, f.lookupProcedure, QString::number(session().lngMandant), bolAnlegen);
    }
}

void CodeTableWindow::NachOeffnen(bool bolAnlegen)
{
    // Edit mode without a row to show: the boxes as the window was made.
    if (!bolAnlegen && !zeigtDatensatz())
        AnfangstexteSetzen();
    // The key box is locked: the focus starts in the first box a person can type into.
    for (const services::frame::FieldBinding& field : settings().fields) {
        auto* box = control<ui::TextBase>(field.control);
        if (box && box->isEnabled() && !box->isLocked()) {
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

} // namespace tarvik::codetables
