#include "printing/modExport.h"

#include "core/Session.h"
#include "printing/FileNames.h"
#include "services/modLogbuch.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace tarvik::printing::modExport {

namespace {

// A number as the lists show it ("-5", "-1.234,50", "-0.5"): a spreadsheet takes it as a
// number, which is what it is.
bool istZahl(const QString& text)
{
    static const QRegularExpression zahl(QStringLiteral("^-?([0-9]{1,3}(\\.[0-9]{3})+|[0-9]+)([.,][0-9]+)?$"));
    return zahl.match(text).hasMatch();
}

// A cell that a spreadsheet would take as a formula ("=", "+", "-", "@", or a tab or carriage
// return in front of one): written with the apostrophe that marks a cell as text, in quotes.
bool formelAnfang(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    const bool gefaehrlich = c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
    return gefaehrlich && !istZahl(text);
}

QString feld(const QString& text)
{
    const bool formel = formelAnfang(text);
    if (!formel && !text.contains(u';') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return QString(u'"' + QString(formel ? QStringLiteral("'") : QString()) + quoted + u'"');
}

} // namespace

QString Exportordner(const Session& session, Bereich bereich)
{
    const QString& setting = bereich == Bereich::Verkauf ? session.strPfadVerkauf
        : bereich == Bereich::Einkauf                    ? session.strPfadEinkauf
                                                         : session.strPfadLager;
    return FileNames::localPath(setting, session.strProgrammPfad);
}

QByteArray Listentext(const ui::ListView& liste)
{
    const int spalten = liste.columnCount();
    if (spalten <= 0)
        return {};
    const QString zeilenende = QStringLiteral("\r\n");
    QStringList zeile;
    zeile.reserve(spalten);
    for (int c = 0; c < spalten; ++c)
        zeile.append(feld(liste.headerText(c)));
    QString text = zeile.join(u';') + zeilenende;
    for (int r = 0; r < liste.rowCount(); ++r) {
        zeile.clear();
        for (int c = 0; c < spalten; ++c)
            zeile.append(feld(liste.text(r, c)));
        text += zeile.join(u';') + zeilenende;
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool ListviewExportieren(const Session& session, db::Database& db, ui::Dialogs& dialogs, const ui::ListView& liste,
    Bereich bereich, const QString& name, QString* geschrieben)
{
    const QByteArray text = Listentext(liste);
    // The export walks the list row by row, as the person sees the marked row move: its last row
    // is the one marked afterwards (also when the file cannot be written). The rows themselves
    // stay as they are.
    if (!text.isEmpty() && liste.rowCount() > 0)
        const_cast<ui::ListView&>(liste).setSelectedRow(liste.rowCount() - 1);
    const QString ordner = Exportordner(session, bereich);
    const QString pfad = FileNames::inFolder(ordner, name);
    if (text.isEmpty() || pfad.isEmpty() || !QFileInfo(ordner).isDir())
        return false;

    const auto gesperrt = [&] {
        services::modLogbuch::MeldungAnzeigen(session, db, dialogs, 10, ui::Icon::Warning);
        return false;
    };
    // A write-protected file stays as it is, although its folder would let us replace it.
    const QFileInfo ziel(pfad);
    if (ziel.exists() && (!ziel.isFile() || !ziel.isWritable()))
        return gesperrt();
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return gesperrt();
    if (datei.write(text) != text.size()) {
        datei.cancelWriting();
        return false;
    }
    // A file that cannot take the new content keeps the old one; the person is told so, as for a
    // write-protected file.
    if (!datei.commit())
        return gesperrt();
    if (geschrieben)
        *geschrieben = pfad;
    return true;
}

bool ListeExportieren(const Session& session, db::Database& db, ui::Dialogs& dialogs, const ui::ListView& liste, Bereich bereich,
    const QString& name, const services::modAPI::Oeffner& oeffner)
{
    QString pfad;
    if (!ListviewExportieren(session, db, dialogs, liste, bereich, name, &pfad))
        return false;
    if (dialogs.question(services::modLogbuch::Meldung(session, db, 1600), ui::Icon::Question, ui::kTitle, false))
        services::modAPI::DateiOeffnen(dialogs, pfad, oeffner);
    return true;
}

} // namespace tarvik::printing::modExport
