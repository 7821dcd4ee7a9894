/*
 * Declares the window for batch keys and adds to the generic code-table window a live example of
 * the number a key would give. The constructor lets the base build the declared controls, puts the
 * example row below them, and connects the two flags and the separator to BeispielAnzeigen. Which
 * fields are mandatory is worked out at each call from the mode and the flags. The controls are
 * the shared state: the methods find them by name and keep no copies.
 */
#include "articles/stammdaten/frmChargenschluessel.h"

#include "articles/modChargenschluessel.h"
#include "codetables/Fields.h"
#include "services/modPflichtfelder.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QLabel>

namespace tarvik::articles {

namespace field = codetables::field;
using services::frame::Empty;
using services::frame::Storage;

codetables::CodeTableDeclaration frmChargenschluessel::Deklaration()
{
    codetables::CodeTableDeclaration d = codetables::declare(QStringLiteral("frmChargenschluessel"),
        QStringLiteral("Chargenschlüssel"), QStringLiteral("Charge-ID:"), QStringLiteral("Chargenschluessel"),
        QStringLiteral("ChargeID"), QStringLiteral("Charg"), 2, QStringLiteral("Fehler beim Speichern der Charge"), true);
    // What a save requires depends on the mode and the flags (Pflichtfelder); the start and end
    // values are whole numbers of up to 19 digits.
    d.fields = {
        field::text(1, QStringLiteral("Charge:"), QStringLiteral("Charge"), Empty::Null),
        field::multiLine(2, QStringLiteral("Beschreibung:"), QStringLiteral("Beschreibung"), Empty::EmptyText).atMost(1000),
        field::number(4, QStringLiteral("Wert von:"), QStringLiteral("WertVon"), Empty::Null, Storage::Integer)
            .numberChecked()
            .fixedInEdit()
            .atMost(19),
        field::number(5, QStringLiteral("Wert bis:"), QStringLiteral("WertBis"), Empty::Null, Storage::Integer)
            .numberChecked()
            .atMost(19),
        field::text(6, QStringLiteral("Trennzeichen:"), QStringLiteral("Trennzeichen"), Empty::Null).atMost(10),
        field::check(QStringLiteral("chkJahrJN"), QStringLiteral("Jahr verwenden"), QStringLiteral("JahrJN")),
        field::check(QStringLiteral("chkMonatJN"), QStringLiteral("Monat verwenden"), QStringLiteral("MonatJN")),
    };
    // Box and label of the lock date share index 3, which is why the fields above go from 2 to 4.
    d.lockDateIndex = 3;
    d.lockDateLabelIndex = 3;
    return d;
}

frmChargenschluessel::frmChargenschluessel(const services::frame::WindowContext& context)
    : CodeTableWindow(Deklaration(), context)
{
    // The example: shown, never stored.
    auto* daten = control(QStringLiteral("frmDaten"));
    // Without the frame or its grid layout the cast gives null and the window simply has no
    // example row.
    if (auto* grid = qobject_cast<QGridLayout*>(daten ? daten->layout() : nullptr)) {
        // Read once before anything is added, because adding a widget makes the grid grow: with 8
        // rows (0 to 7) label and box both land in row 8.
        const int row = grid->rowCount();
        grid->addWidget(ui::makeControl<QLabel>(daten, QStringLiteral("lblDaten"), 7), row, 0);
        auto* beispiel = ui::makeControl<ui::TextBox>(daten, QStringLiteral("txtDaten"), 7);
        beispiel->setLocked(true);
        grid->addWidget(beispiel, row, 1);
    }
    // The start value is the live counter: a change never writes it.
    services::frame::WindowSettings s = settings();
    // This is a copy of what the base constructor set up; the change counts from setSettings on.
    for (services::frame::FieldBinding& f : s.fields)
        if (f.column == QLatin1String("WertVon"))
            f.insertOnly = true;
    setSettings(s);

    // The signal clicked comes from the person's click, not from a box set by code while a record
    // is shown.
    for (const char* name : { "chkJahrJN", "chkMonatJN" })
        if (auto* box = control<ui::CheckBox>(QString::fromLatin1(name)))
            connect(box, &QCheckBox::clicked, this, [this] { BeispielAnzeigen(); });
    if (auto* trenn = control<ui::TextBase>(QStringLiteral("txtDaten(6)")))
        connect(trenn, &ui::TextBase::textChanged, this, [this] { BeispielAnzeigen(); });
    // A virtual call made in the base constructor does not reach this class, and the example's
    // label did not exist then, so the texts are set here once more.
    retranslateUi();
}

void frmChargenschluessel::retranslateUi()
{
    // The base sets the texts of the declaration; the example's label is not part of it and gets
    // its caption here.
    CodeTableWindow::retranslateUi();
    ui::setCaption(control(QStringLiteral("lblDaten(7)")), QStringLiteral("Beispiel:"));
}

bool frmChargenschluessel::flagGesetzt() const
{
    // The value 1 counts as set; any other value, or a box that is not there, counts as not set.
    const auto gesetzt = [this](const char* name) {
        auto* box = control<ui::CheckBox>(QString::fromLatin1(name));
        return box && box->value() == 1;
    };
    return gesetzt("chkJahrJN") || gesetzt("chkMonatJN");
}

void frmChargenschluessel::BeispielAnzeigen()
{
    // A box that is not there reads as empty text, so the example can be built at any time.
    const auto text = [this](int index) {
        auto* box = control<ui::TextBase>(ui::controlName(QStringLiteral("txtDaten"), index));
        return box ? box->text() : QString();
    };
    const auto gesetzt = [this](const char* name) {
        auto* box = control<ui::CheckBox>(QString::fromLatin1(name));
        return box && box->value() == 1;
    };
    // The example uses today's date, so the same key can show another year or month later on.
    // Writing box 7 starts no further update, because of the text boxes only the separator's is
    // connected.
    if (auto* beispiel = control<ui::TextBase>(QStringLiteral("txtDaten(7)")))
        beispiel->setText(
            modChargenschluessel::Beispiel(gesetzt("chkJahrJN"), gesetzt("chkMonatJN"), text(6), text(4), QDate::currentDate()));
}

// What a save checks: the name and the end value always, the start value when the key is
// created, the separator when a flag puts year or month in front of the counter.
QList<QWidget*> frmChargenschluessel::Pflichtfelder() const
{
    // Creating a key with the year flag set gives 1, 4, 5, 6; editing one without flags gives 1,
    // 5.
    QList<int> indexes { 1 };
    if (bolAnlegen())
        indexes << 4;
    indexes << 5;
    if (flagGesetzt())
        indexes << 6;
    QList<QWidget*> list;
    for (int i : indexes)
        if (QWidget* w = control(ui::controlName(QStringLiteral("txtDaten"), i)))
            list.append(w);
    return list;
}

bool frmChargenschluessel::EigeneFunktion(const QString& id)
{
    // Marking shows name, start and end value in create mode; in edit mode what a save checks.
    const bool markieren = bolAnlegen() ? id == QLatin1String("2") : id == QLatin1String("3");
    // In edit mode the answer is false even for the marking entry, which leaves it to the caller;
    // true means that the entry was dealt with here.
    if (!markieren || !bolAnlegen())
        return false;
    QList<QWidget*> list;
    // A fixed list: the separator is not in it, whatever the flags say.
    for (int i : { 1, 4, 5 })
        if (QWidget* w = control(ui::controlName(QStringLiteral("txtDaten"), i)))
            list.append(w);
    services::modPflichtfelder::PflichtfelderMarkieren(true, list);
    return true;
}

} // namespace tarvik::articles
