// Closing a maintenance window: the entries as last shown or saved, the question about entries
// not saved, the column widths stored and the log-book row of an error outside a save.
#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/frame/Schreibschutz.h"
#include "services/frame/Verbindungsverlust.h"
#include "services/modDatenFelder.h"
#include "services/modDatensatzNavigation.h"
#include "services/modFensterdarstellung.h"
#include "services/modFunktionAllgemein.h"
#include "services/modFunktionsbox.h"
#include "services/modLogbuch.h"
#include "services/modNummerkreise.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "services/modTextkonvertierung.h"
#include "services/modUebersetzung.h"
#include "services/search/SearchDialogs.h"
#include "ui/BusyCursor.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/Eingaben.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QCloseEvent>
#include <QSet>
#include <cmath>
#include <stdexcept>

namespace tarvik::services::frame {

// --- closing -------------------------------------------------------------------------------------

namespace {

// "The entry was not taken: close the window anyway and let it go?"
constexpr qint32 kMeldungEingabeVerwerfen = 1850;

// What kind of entry a control takes; none for the audit boxes and the function box.
enum Eingabeart : unsigned char { Keine, Liste, Text, Haken, Option };

Eingabeart eingabeart(QWidget* w, const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1String("txtStatus"), Qt::CaseInsensitive)
        || name.compare(QLatin1String("cmbFunktion"), Qt::CaseInsensitive) == 0)
        return Keine;
    if (qobject_cast<ui::LookupCombo*>(w))
        return Liste;
    if (qobject_cast<ui::TextBase*>(w))
        return Text;
    if (qobject_cast<ui::CheckBox*>(w))
        return Haken;
    if (qobject_cast<ui::OptionButton*>(w))
        return Option;
    return Keine;
}

// The entries of a window by control name: what a person types or chooses, each given to `f`
// with its control's name. `arten` gives the kind of each indexed control where it is known.
template <class F>
void eingabenDurchgehen(
    const ui::WorkingWindow* window, const QWidget* bereich, F&& f, const std::vector<unsigned char>* arten = nullptr)
{
    const QList<QWidget*> controls = window->indexedControls();
    const QStringList names = window->indexedNames();
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QWidget* w = controls.at(i);
        if (bereich && bereich != w && !bereich->isAncestorOf(w))
            continue;
        const QString& name = names.at(i);
        switch (arten ? Eingabeart((*arten)[size_t(i)]) : eingabeart(w, name)) {
        case Liste: {
            auto* combo = static_cast<ui::LookupCombo*>(w);
            f(name, (combo->hasValue() ? combo->value() : QString()) + QChar(u'\t') + combo->text());
            break;
        }
        case Text:
            f(name, static_cast<ui::TextBase*>(w)->text());
            break;
        case Haken:
            f(name, QString::number(static_cast<ui::CheckBox*>(w)->value()));
            break;
        case Option:
            f(name, static_cast<ui::OptionButton*>(w)->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            break;
        case Keine:
            break;
        }
    }
}

// The controls of the window that take no entry now: disabled ones, and text boxes and lookup
// combos locked for showing only.
QSet<QString> gesperrteFelder(const ui::WorkingWindow* window)
{
    QSet<QString> namen;
    const QList<QWidget*> controls = window->indexedControls();
    const QStringList names = window->indexedNames();
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QWidget* w = controls.at(i);
        const auto* box = qobject_cast<const ui::TextBase*>(w);
        if (!w->isEnabled() || (box && box->isLocked()))
            namen.insert(names.at(i));
    }
    return namen;
}

QHash<QString, QString> eingaben(const ui::WorkingWindow* window, const QWidget* bereich)
{
    QHash<QString, QString> stand;
    eingabenDurchgehen(window, bereich, [&stand](const QString& name, const QString& value) { stand.insert(name, value); });
    return stand;
}

} // namespace

void MaintenanceWindow::StandMerken(const QWidget* bereich)
{
    if (!bereich) {
        // With every row shown: the entries noted in the controls' order, without a table by
        // name; that is made only when a part of it is noted or the entries are compared.
        const qsizetype anzahl = indexedControls().size();
        m_standZeilen.namen.clear();
        m_standZeilen.werte.clear();
        m_standZeilen.namen.reserve(anzahl);
        m_standZeilen.werte.reserve(anzahl);
        eingabenDurchgehen(
            this, nullptr,
            [this](const QString& name, const QString& value) {
                m_standZeilen.namen.append(name);
                m_standZeilen.werte.append(value);
            },
            &Eingabearten());
        m_standZeilen.gueltig = true;
        return;
    }
    const QHash<QString, QString> jetzt = eingaben(this, bereich);
    QHash<QString, QString>& stand = standTabelle();
    for (auto it = jetzt.begin(); it != jetzt.end(); ++it)
        stand.insert(it.key(), it.value());
}

const std::vector<unsigned char>& MaintenanceWindow::Eingabearten() const
{
    const quint64 stand = indexVersion();
    if (m_eingabeartenStand != stand) {
        const QList<QWidget*> controls = indexedControls();
        const QStringList names = indexedNames();
        m_eingabearten.assign(size_t(controls.size()), Keine);
        for (qsizetype i = 0; i < controls.size(); ++i)
            m_eingabearten[size_t(i)] = eingabeart(controls.at(i), names.at(i));
        m_eingabeartenStand = stand;
    }
    return m_eingabearten;
}

QHash<QString, QString>& MaintenanceWindow::standTabelle() const
{
    if (m_standZeilen.gueltig) {
        m_stand.clear();
        for (qsizetype i = 0; i < m_standZeilen.werte.size(); ++i)
            m_stand.insert(m_standZeilen.namen.at(i), m_standZeilen.werte.at(i));
        m_standZeilen.gueltig = false;
    }
    return m_stand;
}

void MaintenanceWindow::StandMerken(const QList<QWidget*>& felder)
{
    const QHash<QString, QString> jetzt = eingaben(this, nullptr);
    QHash<QString, QString>& stand = standTabelle();
    for (const QWidget* w : felder) {
        const auto it = jetzt.constFind(w->objectName());
        if (it != jetzt.constEnd())
            stand.insert(it.key(), it.value());
    }
}

void MaintenanceWindow::StandMerkenFuer(const QList<FieldBinding>& fields)
{
    const QHash<QString, QString> jetzt = eingaben(this, nullptr);
    QHash<QString, QString>& stand = standTabelle();
    for (const FieldBinding& field : fields) {
        for (auto it = jetzt.begin(); it != jetzt.end(); ++it) {
            // an option array's buttons are "optArt(0)", "optArt(1)", …
            if (it.key().compare(field.control, Qt::CaseInsensitive) == 0
                || it.key().startsWith(field.control + u'(', Qt::CaseInsensitive))
                stand.insert(it.key(), it.value());
        }
    }
}

bool MaintenanceWindow::geaendert() const
{
    // A box a person cannot type into now (locked or disabled: it shows what the window's rules
    // or a save put there, an address, a calendar week, a total) holds no entry of theirs.
    const QHash<QString, QString> jetzt = eingaben(this, nullptr);
    const QHash<QString, QString>& stand = standTabelle();
    const QSet<QString> gesperrt = gesperrteFelder(this);
    for (auto it = jetzt.cbegin(); it != jetzt.cend(); ++it) {
        if (gesperrt.contains(it.key()))
            continue;
        const auto alt = stand.constFind(it.key());
        if (alt == stand.constEnd() || *alt != it.value())
            return true;
    }
    return false;
}

bool MaintenanceWindow::lineEdited(int table) const
{
    if (table < 0 || table >= m_settings.lineTables.size())
        return false;
    const QHash<QString, QString> jetzt = eingaben(this, nullptr);
    const QHash<QString, QString>& stand = standTabelle();
    const QSet<QString> gesperrt = gesperrteFelder(this);
    for (const FieldBinding& field : m_settings.lineTables.at(table).fields) {
        for (auto it = jetzt.begin(); it != jetzt.end(); ++it) {
            if (gesperrt.contains(it.key()))
                continue;
            if (it.key().compare(field.control, Qt::CaseInsensitive) != 0
                && !it.key().startsWith(field.control + u'(', Qt::CaseInsensitive))
                continue;
            const auto alt = stand.constFind(it.key());
            if (alt == stand.constEnd() || *alt != it.value())
                return true;
        }
    }
    return false;
}

bool MaintenanceWindow::SpeichernVorSchliessen()
{
    // A line typed into the editor first: its save stores a new document's head with it.
    if (const int lines = m_settings.documentLines(); lines >= 0 && lineEdited(lines) && !saveLine(lines))
        return false;
    if (!geaendert())
        return true;
    // The window's save entry where the tab in front has one, else the head's save: either says
    // what kept it from saving.
    if (Funktion(QStringLiteral("1"))) {
        Ausfuehren(QStringLiteral("1"));
        return !geaendert();
    }
    return Speichern();
}

bool MaintenanceWindow::SchliessenErlaubt()
{
    // An entry typed into a box laid over a list counts when the window closes: it is taken, or
    // refused with its message; a refused one keeps the window open unless the person lets it go
    // with the window.
    if (!ui::takeTypedEntries(this)) {
        QString text;
        try {
            text = modLogbuch::Meldung(session(), db(), kMeldungEingabeVerwerfen);
        } catch (const std::exception&) {
            text = QStringLiteral(
                "Die Eingabe wurde nicht übernommen. Möchten Sie das Fenster trotzdem schließen und die Eingabe verwerfen?");
        }
        if (!dialogs().question(text, ui::Icon::Question, ui::kTitle, false))
            return false;
        ui::dropTypedEntries(this);
    }
    if (!m_settings.askOnClose || !m_rows || !session().objConnection || schreibgeschuetzt() || !geaendert())
        return true;
    QString text;
    try {
        text = modLogbuch::Meldung(session(), db(), 1800);
    } catch (const std::exception&) {
        text = QStringLiteral("Die Eingaben wurden noch nicht gespeichert. Möchten Sie sie speichern?");
    }
    switch (dialogs().saveChanges(text)) {
    case ui::SaveChoice::Save:
        return SpeichernVorSchliessen();
    case ui::SaveChoice::Discard:
        return true;
    case ui::SaveChoice::Stay:
        break;
    }
    return false;
}

// The property that marks a control SchreibschutzSperren locked.
constexpr const char* kSchreibschutz = "tarvikSchreibschutz";

void SchreibschutzSperren(MaintenanceWindow& window)
{
    if (!window.schreibgeschuetzt())
        return;
    QList<QWidget*> felder;
    const QList<QWidget*> controls = window.indexedControls();
    const QStringList names = window.indexedNames();
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QWidget* w = controls.at(i);
        if (eingabeart(w, names.at(i)) == Keine || !w->isEnabled())
            continue;
        w->setProperty(kSchreibschutz, true);
        felder.append(w);
    }
    modPflichtfelder::FelderSperren(true, felder);
}

void SchreibschutzAufheben(MaintenanceWindow& window)
{
    QList<QWidget*> felder;
    for (QWidget* w : window.indexedControls())
        if (w->property(kSchreibschutz).toBool()) {
            w->setProperty(kSchreibschutz, QVariant());
            felder.append(w);
        }
    modPflichtfelder::FelderSperren(false, felder);
}

void MaintenanceWindow::closeEvent(QCloseEvent* event)
{
    if (!SchliessenErlaubt()) {
        event->ignore();
        return;
    }
    const Session& s = session();
    if (s.objConnection) {
        for (const QString& name : std::as_const(m_settings.listsStoredOnClose)) {
            auto* list = control<ui::ListView>(name);
            if (!list)
                continue;
            // the widths are a convenience: the window closes all the same
            modSprache::ListViewSpaltenBeimSchliessen(session(), *s.objConnection, dialogs(), *this, systemName(), *list);
        }
    }
    BelegFreigeben();
    ui::WorkingWindow::closeEvent(event);
}

void MaintenanceWindow::Fehler(const QString& funktion, const QString& eintrag, const std::exception& e, bool details)
{
    const Session& s = session();
    const modLogbuch::Fehler fehler = modLogbuch::Fehler::aus(e);
    if (!s.objConnection) {
        dialogs().message(eintrag + QStringLiteral("\n") + fehler.beschreibung, ui::Icon::Critical);
        return;
    }
    modLogbuch::LogbuchSchreiben(s, *s.objConnection, dialogs(), s.strComputer, QDateTime::currentDateTime(), funktion, eintrag,
        fehler.nummer, fehler.beschreibung, s.strAnwender, details, 0);
}

bool VerbindungVerlorenBeimOeffnen(QWidget& fenster, const Session& session, ui::Dialogs& dialogs, const WindowSettings& settings,
    const QString& funktion, const QString& eintrag, const std::exception& e)
{
    const auto* dbError = dynamic_cast<const db::DbError*>(&e);
    if (!settings.belegart || !dbError || dbError->category() != db::ErrorCategory::ConnectionFailed || !session.objConnection)
        return false;
    const modLogbuch::Fehler fehler = modLogbuch::Fehler::aus(e);
    modLogbuch::LogbuchSchreiben(session, *session.objConnection, dialogs, session.strComputer, QDateTime::currentDateTime(),
        funktion, eintrag, fehler.nummer, fehler.beschreibung, session.strAnwender, false,
        modLogbuch::kMeldungVerbindungVerloren);
    fenster.show();
    return true;
}

bool MaintenanceWindow::LesenVersuchen(const QString& funktion, const QString& eintrag, const std::function<void()>& schritt)
{
    try {
        schritt();
        return true;
    } catch (const std::exception& e) {
        Session& s = session();
        const modLogbuch::Fehler f = modLogbuch::Fehler::aus(e);
        modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
            funktion + QStringLiteral(" aus: ") + systemName(), eintrag, f.nummer, f.beschreibung, s.strAnwender, false, 13);
        return false;
    }
}

} // namespace tarvik::services::frame
