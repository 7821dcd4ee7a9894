/*
 * Moves files into and out of the table Dokumente and lists what it holds. Storing runs through
 * FileInDatabase, whether the file comes from a print path (Ablage) or from an import. The list is
 * built by the procedure zrp_Dokumente, which registerProcedures has to register before Dokumente
 * can call it. Extraction takes the ids one by one through the password check and RestoreBinFile,
 * then asks once whether to delete what was written. The queries are bound to a client company, so
 * an id that belongs to another one acts like an id that does not exist.
 */
#include "shell/documents/modDokumentenManagement.h"

#include "core/PasswordHash.h"
#include "core/Session.h"
#include "db/ConnectionLimits.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "db/UnitOfWork.h"
#include "printing/FileNames.h"
#include "services/modLogbuch.h"
#include "services/modTextkonvertierung.h"
#include "services/modUebersetzung.h"
#include "ui/Dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace tarvik::shell::modDokumentenManagement {

namespace {

constexpr int kMaxExt = 10; // width of FileExt

bool deutsch(const Session& session)
{
    return services::modSprache::DeutscheTexte(session.strSprache);
}

// The column of Dokumente_Typen for the session's language as the catalogue spells it; English
// for a language the table has no column for.
QString sprachspalte(const Session& session, db::Database& db)
{
    // The result is put into SQL text and used as a row key, so it is taken from the catalogue and
    // not from the session: a session language "gb" gives the column as the table spells it, "GB".
    // FileTypeID is left out because it is the key and holds no text. An empty session language
    // goes straight on to GB; a table without GB as well ends in the exception.
    const QStringList columns = db.columns(QStringLiteral("Dokumente_Typen"));
    for (const QString& wanted : { session.strSprache, QStringLiteral("GB") })
        for (const QString& c : columns)
            if (!wanted.isEmpty() && c.compare(wanted, Qt::CaseInsensitive) == 0
                && c.compare(u"FileTypeID", Qt::CaseInsensitive) != 0)
                return c;
    throw std::runtime_error("Dokumente_Typen has no language column");
}

// The typed text as a LIKE pattern, its letters as typed: the engine folds both sides of the
// comparison by the one function (db::folded), a fold here first would differ from it (Greek
// final sigma, dotted capital I).
QString likeMuster(const QString& text)
{
    QString escaped = text;
    // The backslash has to come first, or the ones put before % and _ would be doubled afterwards.
    // "50%_a" becomes "50\%_a", then "50\%\_a", and with the outer wildcards "%50\%\_a%".
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'%', QStringLiteral("\\%"));
    escaped.replace(u'_', QStringLiteral("\\_"));
    return u'%' + escaped + u'%';
}

} // namespace

std::optional<qint64> FileInDatabase(Session& session, db::Database& db, ui::Dialogs& dialogs, const QString& pfad, int dateityp,
    qint64 nummer, qint32 jahr, qint32 code, const QString& bemerkung, const QString& passwort)
{
    try {
        const QFileInfo info(pfad);
        QFile file(pfad);
        if (!info.isFile() || !file.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
                                         .arg(QDir::toNativeSeparators(pfad), file.errorString())
                                         .toStdString());
        // readAll has no failure result of its own, it just returns the bytes it got. Without the
        // check of error() after it, a file that broke off while being read would be stored as a
        // complete document.
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw std::runtime_error(file.errorString().toStdString());

        // No password is stored as NULL, which the list and the extraction treat the same as an
        // empty PWD. Hashing is done before the unit begins, as is the reading of the file, so
        // neither runs inside it.
        const QVariant hash = passwort.isEmpty() ? QVariant() : QVariant(PasswordHash::hash(passwort));
        db::UnitOfWork unit(db);
        // The values are bound by position, so their order must follow the column list. Note that
        // intCode stands before intYear there, while this function takes the year before the code.
        // For "archiv.tar.gz" Filename is the whole name and FileExt only "gz".
        const db::RowSet rs = unit.query(
            QStringLiteral(
                "INSERT INTO Dokumente (Mandant, Filename, FilePath, FileExt, intNumber, intCode, intYear, DocumentenCode, "
                "PWD, FileType, FileSize, Blob, DatumAnlage, Anwender) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING ID"),
            { session.lngMandant, info.fileName(), QDir::toNativeSeparators(info.absolutePath()), info.suffix().left(kMaxExt),
                nummer, code, jahr, services::modSprache::TextZuDatenbank(session, bemerkung), hash, dateityp,
                qint64(bytes.size()), bytes, QDateTime::currentDateTime(),
                services::modSprache::TextZuDatenbank(session, session.strAnwender) });
        const qint64 id = rs.first().integer(QStringLiteral("ID"));
        // The id is handed out only after the commit, so a caller that gets one can rely on the
        // row being stored.
        unit.commit();
        return id;
    } catch (const std::exception& e) {
        // Failures of reading, hashing and storing all arrive here. They are reported and not
        // passed on, so a caller sees only the missing id and can go on with its next file.
        const auto fehler = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(session, db, dialogs, session.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("FileInDatabase aus: modDokumentenManagement\r\n") + pfad,
            QStringLiteral("Fehler beim schreiben der Datei\r\n") + pfad, fehler.nummer, fehler.beschreibung, session.strAnwender,
            true, 0);
        return std::nullopt;
    }
}

printing::Ablegen Ablage(Session& session, db::Database& db, ui::Dialogs& dialogs)
{
    // The returned function holds references to session, database and dialogs and must not outlive
    // them. The document code of the print path goes into the place of the remark, which is stored
    // as DocumentenCode.
    return [&session, &db, &dialogs](const printing::Ablage& a) {
        return FileInDatabase(
            session, db, dialogs, a.pfad, a.dokumenttyp, a.nummer, a.jahr, a.code, a.dokumentenCode, a.passwort);
    };
}

std::optional<qint64> DateiImportieren(
    Session& session, db::Database& db, ui::Dialogs& dialogs, const QString& pfad, const Import& import)
{
    // The year is that of the day of the import, not of the file, and it is the year under which
    // the list's filter finds the document.
    return FileInDatabase(
        session, db, dialogs, pfad, import.dateityp, 0, QDate::currentDate().year(), -1, import.bemerkung, import.passwort);
}

QList<qint64> AddAllFiles(Session& session, db::Database& db, ui::Dialogs& dialogs, const QString& ordner, const Import& import)
{
    QStringList files;
    // Hidden files are included; without the Subdirectories flag the iterator stays in this
    // folder. It promises no order, hence the sort below. That sort goes by character code, so
    // "B.pdf" comes before "a.pdf".
    QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext())
        files.append(it.next());
    std::sort(files.begin(), files.end());
    QList<qint64> ids;
    // One import is one unit of its own: a file that fails is missing from the ids, and the files
    // before and after it stay stored.
    for (const QString& file : files)
        if (const auto id = DateiImportieren(session, db, dialogs, file, import))
            ids.append(*id);
    return ids;
}

void registerProcedures(db::ProcedureRegistry& registry)
{
    // The document list of a client company and year, by kind ("%": every kind; else a number
    // within the kind's column, as the registry checks it) and a match
    // pattern on the document code or the file name (LIKE, "\\" escapes, letter case ignored;
    // "%": all). Besides the document's own columns it has the kind's text in every language
    // column of Dokumente_Typen, and PWD tells only whether the document has a password (1/0):
    // the password itself is never listed.
    registry.add(QStringLiteral("shell"), QStringLiteral("zrp_Dokumente"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@intYear"), QMetaType::Int },
            { QStringLiteral("@intFileType"), QMetaType::QString, QStringLiteral("%"), QStringLiteral("Dokumente.FileType") },
            { QStringLiteral("@Match"), QMetaType::QString, QStringLiteral("%") } },
        [](db::Database& db, const db::Params& p) {
            // The language columns are read at the time of the call, so a column added to
            // Dokumente_Typen appears in the list without a change here. From the columns
            // FileTypeID, GB and XX this makes "t.GB, t.XX, "; the trailing comma is needed
            // because d.DocumentenCode follows.
            QString sprachen;
            for (const QString& c : db.columns(QStringLiteral("Dokumente_Typen")))
                if (c.compare(u"FileTypeID", Qt::CaseInsensitive) != 0)
                    sprachen += QStringLiteral("t.") + c + QStringLiteral(", ");
            // The LEFT JOIN keeps a document whose kind is not in Dokumente_Typen; its language
            // columns are then NULL. Match joins code and file name: "R17" and "a.pdf" give "R17
            // a.pdf", and without a code just "a.pdf".
            QString sql = QStringLiteral("SELECT d.ID AS id, d.FileType, ") + sprachen
                + QStringLiteral(
                    "d.DocumentenCode, CASE WHEN COALESCE(d.DocumentenCode, '') = '' THEN d.Filename "
                    "ELSE d.DocumentenCode || ' ' || d.Filename END AS Match, d.FilePath, d.Filename, d.FileExt, d.FileSize, "
                    "CASE WHEN COALESCE(d.PWD, '') = '' THEN 0 ELSE 1 END AS PWD, d.intNumber, d.intYear, d.intCode "
                    "FROM Dokumente d LEFT JOIN Dokumente_Typen t ON t.FileTypeID = d.FileType "
                    "WHERE d.Mandant = ? AND d.intYear = ?");
            // Bound by position: the conditions below must append their values in the order in
            // which they add their question marks.
            QVariantList params { p.integer(QStringLiteral("Mandant")), p.integer(QStringLiteral("intYear")) };
            // Empty and "%" add no condition. " 3 " is trimmed and bound as the number 3, while
            // "3x" raises an error instead of giving an empty list.
            const QString typ = p.text(QStringLiteral("intFileType"), QStringLiteral("%")).trimmed();
            if (!typ.isEmpty() && typ != u"%") {
                bool ok = false;
                const int id = typ.toInt(&ok);
                if (!ok)
                    throw db::DbError(db::ErrorCategory::Other, QStringLiteral("@intFileType is no kind of document: ") + typ);
                sql += QStringLiteral(" AND d.FileType = ?");
                params.append(id);
            }
            const QString match = p.text(QStringLiteral("Match"), QStringLiteral("%"));
            if (!match.isEmpty() && match != u"%") {
                // Both sides folded by the same function, so that "ärger" finds "Ärger" on SQLite as on
                // PostgreSQL.
                const db::Dialect& d = db.dialect();
                const QString muster = db::folded(d, QStringLiteral("?"));
                // The arg call with three strings replaces the markers in one pass, so a "%1"
                // inside an inserted expression is left alone. The marker %3 occurs twice and
                // brings a question mark each time, which is why the pattern is appended twice.
                sql += QStringLiteral(" AND (%1 LIKE %3 ESCAPE '\\' OR %2 LIKE %3 ESCAPE '\\')")
                           .arg(db::folded(d, QStringLiteral("COALESCE(d.DocumentenCode, '')")),
                               db::folded(d, QStringLiteral("d.Filename")), muster);
                params.append(match);
                params.append(match);
            }
            sql += QStringLiteral(" ORDER BY d.ID");
            return db.query(sql, params);
        });
}

QList<Dokument> Dokumente(const Session& session, db::Database& db, const Filter& filter)
{
    // The same spelling the procedure selects by, since both take it from the catalogue; below it
    // is the key for reading the kind's text out of a row.
    const QString sprache = sprachspalte(session, db);
    // The search text gets the conversion that FileInDatabase applies to the remark, so it is
    // compared in its stored form. Escaping comes after that, as it must cover the text that
    // really goes into the pattern. An empty match is sent as "%", which the procedure takes as no
    // condition at all.
    const db::RowSet rows = db.call(QStringLiteral("zrp_Dokumente"),
        { { QStringLiteral("@Mandant"), session.lngMandant }, { QStringLiteral("@intYear"), filter.jahr },
            { QStringLiteral("@intFileType"), filter.dateityp ? QString::number(*filter.dateityp) : QStringLiteral("%") },
            { QStringLiteral("@Match"),
                filter.match.isEmpty() ? QStringLiteral("%")
                                       : likeMuster(services::modSprache::TextZuDatenbank(session, filter.match)) } });

    using services::modSprache::FeldText;
    QList<Dokument> list;
    for (const db::Row row : rows) {
        Dokument d;
        d.id = row.integer(QStringLiteral("id"));
        d.dateityp = int(row.integer(QStringLiteral("FileType")));
        d.typ = FeldText(session, row.value(sprache));
        d.dokumentenCode = FeldText(session, row.value(QStringLiteral("DocumentenCode")));
        d.filePath = FeldText(session, row.value(QStringLiteral("FilePath")));
        d.filename = FeldText(session, row.value(QStringLiteral("Filename")));
        d.match = FeldText(session, row.value(QStringLiteral("Match")));
        d.fileExt = FeldText(session, row.value(QStringLiteral("FileExt")));
        d.fileSize = row.integer(QStringLiteral("FileSize"));
        // PWD is the 1 or 0 the procedure computes, not the column's hash.
        d.passwort = row.integer(QStringLiteral("PWD")) != 0;
        d.nummer = row.integer(QStringLiteral("intNumber"));
        d.jahr = qint32(row.integer(QStringLiteral("intYear")));
        d.code = qint32(row.integer(QStringLiteral("intCode")));
        list.append(d);
    }
    return list;
}

QList<qint32> Jahre(const Session& session, db::Database& db)
{
    QList<qint32> jahre;
    for (const db::Row row :
        db.query(QStringLiteral("SELECT DISTINCT intYear FROM Dokumente WHERE Mandant = ? ORDER BY intYear DESC"),
            { session.lngMandant }))
        jahre.append(qint32(row.integer(QStringLiteral("intYear"))));
    // Keeps the result from ever being empty, so a choice of years has an entry before the first
    // document is stored.
    if (jahre.isEmpty())
        jahre.append(QDate::currentDate().year());
    return jahre;
}

QList<Dokumenttyp> Dokumenttypen(const Session& session, db::Database& db, bool alle)
{
    QList<Dokumenttyp> typen;
    // An id of nothing fits Filter::dateityp, where it stands for no restriction by kind.
    if (alle)
        typen.append({ std::nullopt, deutsch(session) ? QStringLiteral("Alle Typen") : QStringLiteral("All Types") });
    const QString spalte = sprachspalte(session, db);
    // The column name can be joined into the statement because sprachspalte returns only names
    // found in the catalogue. The alias Text lets the row be read without knowing the language.
    for (const db::Row row : db.query(QStringLiteral("SELECT FileTypeID, ") + spalte
             + QStringLiteral(" AS Text FROM Dokumente_Typen ORDER BY FileTypeID")))
        typen.append({ int(row.integer(QStringLiteral("FileTypeID"))),
            services::modSprache::FeldText(session, row.value(QStringLiteral("Text"))) });
    return typen;
}

QString Groesse(const Session& session, qint64 bytes)
{
    // Divided as double to keep the fraction: 1536 bytes are 1.5 kilobytes, where whole numbers
    // would give 1.
    return services::modSprache::FeldText(session, double(bytes) / 1024.0, {}, QStringLiteral("#,##0.00"));
}

Passwortversuche::Passwortversuche(const Session& session, db::Database& db, ui::Dialogs& dialogs, QString hash)
    : m_session(session)
    , m_db(db)
    , m_dialogs(dialogs)
    , m_hash(std::move(hash))
{
}

Passwortversuche::Ergebnis Passwortversuche::pruefen(const QString& getippt)
{
    if (erschoepft())
        return Ergebnis::ZuOft;
    // Counted before the check, so a right password uses up a try as well, and so does a check
    // that ends in an exception.
    ++m_versuche;
    // Checked before the limit is looked at again, so the third try can still succeed. With two
    // wrong ones behind it the counter goes to 3: a right password returns Richtig, a wrong one
    // shows 110 and returns ZuOft. A fourth call stops at the top, without a check or a message.
    if (PasswordHash::verify(m_hash, getippt))
        return Ergebnis::Richtig;
    if (!erschoepft()) {
        services::modLogbuch::MeldungAnzeigen(m_session, m_db, m_dialogs, 111, ui::Icon::Critical);
        return Ergebnis::Falsch;
    }
    services::modLogbuch::MeldungAnzeigen(m_session, m_db, m_dialogs, 110, ui::Icon::Warning);
    return Ergebnis::ZuOft;
}

bool PasswortPruefen(
    const Session& session, db::Database& db, ui::Dialogs& dialogs, const QString& hash, const PasswortEingabe& eingabe)
{
    Passwortversuche versuche(session, db, dialogs, hash);
    while (!versuche.erschoepft()) {
        // Called at most three times, as pruefen raises the counter on each pass. Giving up ends
        // the check at once and without a message.
        const std::optional<QString> getippt = eingabe();
        if (!getippt)
            return false;
        if (versuche.pruefen(*getippt) == Passwortversuche::Ergebnis::Richtig)
            return true;
    }
    return false;
}

namespace {

// The name the n-th document of one name gets in a folder: "Rechnung.pdf", "Rechnung (2).pdf", ...
QString nummerierterName(const QString& datei, int n)
{
    if (n <= 1)
        return datei;
    const QFileInfo info(datei);
    // Only the last suffix is split off: "archiv.tar.gz" becomes "archiv.tar (2).gz". Names
    // without a suffix or with nothing before it get the number at the end, as in "README (2)" and
    // ".profile (2)".
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix();
    const QString name = base.isEmpty() || suffix.isEmpty() ? QString(info.fileName() + QStringLiteral(" (%1)").arg(n))
                                                            : QString(base + QStringLiteral(" (%1).").arg(n) + suffix);
    return info.dir().filePath(name);
}

// Bounds the search for a free name; the last one tried ends in "(10000)".
constexpr int kMaxNamen = 10000;

} // namespace

bool RestoreBinFile(
    const Session& session, db::Database& db, ui::Dialogs& dialogs, qint64 id, const QString& datei, QString* geschrieben)
{
    // Collects the reason for a failure. The failing branches set it and fall through to the one
    // message at the end, while success returns before that.
    QString grund;
    try {
        const db::RowSet rs
            = db.query(QStringLiteral("SELECT Blob FROM Dokumente WHERE Mandant = ? AND ID = ?"), { session.lngMandant, id });
        if (rs.isEmpty()) {
            grund = deutsch(session) ? QStringLiteral("Das Dokument %1 gibt es nicht.").arg(id)
                                     : QStringLiteral("There is no document %1.").arg(id);
        } else {
            const QByteArray bytes = rs.first().bytes(QStringLiteral("Blob"));
            // The first free name is taken by creating the file exclusively, so no file that is
            // there already, nor one that another program creates meanwhile, is ever replaced.
            QString ziel;
            for (int n = 1; n <= kMaxNamen && ziel.isEmpty(); ++n) {
                // With "a.pdf" and "a (2).pdf" in the folder, the third pass takes "a (3).pdf".
                const QString kandidat = nummerierterName(datei, n);
                QFile reservierung(kandidat);
                // NewOnly makes the test for the name and its creation one step. The handle
                // belongs to this pass of the loop, so the empty file is closed again before
                // QSaveFile replaces it.
                if (reservierung.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                    ziel = kandidat;
                } else if (!QFileInfo::exists(kandidat)) {
                    // The open failed although no such file is there, for example because the
                    // folder is missing or may not be written to. A higher number would fail too,
                    // so the search stops with this error.
                    grund = QDir::toNativeSeparators(kandidat) + QStringLiteral(": ") + reservierung.errorString();
                    break;
                }
            }
            if (!ziel.isEmpty()) {
                // The content arrives complete or not at all, and counts as written only when it
                // reads back the same.
                QSaveFile file(ziel);
                // The order matters: commit is reached only after a full write. Until then the
                // bytes are in a temporary file and the name still holds the empty reservation.
                bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
                if (!ok)
                    grund = QDir::toNativeSeparators(ziel) + QStringLiteral(": ") + file.errorString();
                if (ok) {
                    // Lives in this inner block so that it is closed before a failed comparison
                    // leads to the removal below; Windows does not normally delete a file that is
                    // open.
                    QFile zurueck(ziel);
                    ok = zurueck.open(QIODevice::ReadOnly) && zurueck.readAll() == bytes;
                    if (!ok)
                        grund = QDir::toNativeSeparators(ziel)
                            + (deutsch(session) ? QStringLiteral(": Die Datei ist nach dem Schreiben nicht vollständig.")
                                                : QStringLiteral(": The file is not complete after writing."));
                }
                if (ok) {
                    // Set only on success. The path can differ from `datei` by its number, so
                    // callers that need the real name must take it from here.
                    if (geschrieben)
                        *geschrieben = ziel;
                    return true;
                }
                QFile::remove(ziel); // our reservation or our incomplete file
            } else if (grund.isEmpty()) {
                // An empty reason means that the search ran through the names without an error;
                // otherwise the text set in the loop stays.
                grund = QDir::toNativeSeparators(datei)
                    + (deutsch(session) ? QStringLiteral(": Es gibt keinen freien Dateinamen mehr.")
                                        : QStringLiteral(": No free file name is left."));
            }
        }
    } catch (const std::exception& e) {
        grund = services::modLogbuch::Fehler::aus(e).beschreibung;
    }
    dialogs.message(grund, ui::Icon::None, ui::kTitle);
    return false;
}

Extraktion Extrahieren(const Session& session, db::Database& db, ui::Dialogs& dialogs, const QString& ordner,
    const QList<qint64>& ids, const PasswortEingabe& eingabe)
{
    // Puts the typed input behind the interface of the password window. PasswortPruefen runs once
    // per protected document, so each of them gets its own three tries.
    return ExtrahierenMitAbfrage(session, db, dialogs, ordner, ids,
        [&](const QString& hash) { return PasswortPruefen(session, db, dialogs, hash, eingabe); });
}

Extraktion ExtrahierenMitAbfrage(const Session& session, db::Database& db, ui::Dialogs& dialogs, const QString& ordner,
    const QList<qint64>& ids, const PasswortAbfrage& abfrage)
{
    Extraktion ergebnis;
    // Without a folder nothing is done, and the empty result does not count as cancelled.
    if (ordner.isEmpty())
        return ergebnis;
    for (const qint64 id : ids) {
        const db::RowSet rs = db.query(
            QStringLiteral("SELECT Filename, PWD FROM Dokumente WHERE Mandant = ? AND ID = ?"), { session.lngMandant, id });
        // A document that is gone by now is passed over without a message; the ones after it are
        // still extracted.
        if (rs.isEmpty())
            continue;
        const db::Row row = rs.first();
        const QString ziel = printing::FileNames::inFolder(ordner, row.text(QStringLiteral("Filename")));
        if (ziel.isEmpty()) {
            dialogs.message((deutsch(session) ? QStringLiteral("Das Dokument %1 hat keinen brauchbaren Dateinamen.")
                                              : QStringLiteral("Document %1 has no usable file name."))
                                .arg(id),
                ui::Icon::None, ui::kTitle);
            continue;
        }
        const QString hash = row.text(QStringLiteral("PWD"));
        // Asked before the content is read. A document without a hash never calls `abfrage`, and a
        // protected one is not written when no function was given. A failure ends the loop but
        // keeps what was done: with the ids 1, 2, 3 and a failure at 2, document 1 stays written,
        // 3 is not touched and the question about deleting is not asked.
        if (!hash.isEmpty() && !(abfrage && abfrage(hash))) {
            ergebnis.abgebrochen = true;
            break;
        }
        QString datei;
        // Both lists grow together, which keeps them parallel. After a failure, already reported
        // by RestoreBinFile, the loop goes on. Two documents named "a.pdf" end up as "a.pdf" and
        // "a (2).pdf".
        if (RestoreBinFile(session, db, dialogs, id, ziel, &datei)) {
            ergebnis.geschrieben.append(id);
            ergebnis.dateien.append(datei);
        }
    }
    // After a failed password check the extraction is cancelled; nothing more is asked.
    if (!ergebnis.abgebrochen && !ergebnis.geschrieben.isEmpty()
        && dialogs.question(services::modLogbuch::Meldung(session, db, 107), ui::Icon::Question, ui::kTitle, false)) {
        // Takes the written ids and not the requested ones: of 4, 5, 6 with a failure at 5, only 4
        // and 6 are deleted and 5 stays in the store.
        Loeschen(session, db, ergebnis.geschrieben);
        ergebnis.geloescht = ergebnis.geschrieben;
    }
    return ergebnis;
}

int Loeschen(const Session& session, db::Database& db, const QList<qint64>& ids)
{
    db::UnitOfWork unit(db);
    qint64 deleted = 0;
    // Adds up the rows really deleted, so an unknown or repeated id counts nothing: 7, 7, 9
    // without a document 9 gives 1. The single commit comes after the loop, and an exception on
    // the way skips it.
    for (const qint64 id : ids)
        deleted += unit.exec(QStringLiteral("DELETE FROM Dokumente WHERE Mandant = ? AND ID = ?"), { session.lngMandant, id });
    unit.commit();
    return int(deleted);
}

int LoeschenMitFrage(const Session& session, db::Database& db, ui::Dialogs& dialogs, const QList<qint64>& ids)
{
    // An empty selection returns before the question is put.
    if (ids.isEmpty()
        || !dialogs.question(services::modLogbuch::Meldung(session, db, 108), ui::Icon::Question, ui::kTitle, false))
        return 0;
    return Loeschen(session, db, ids);
}

} // namespace tarvik::shell::modDokumentenManagement
