/*
 * Maintains the menu rows of a person in the database and translates between shortcut keys and
 * their codes. The writing functions run their procedure call through ausfuehren, which turns an
 * exception into a message box and the result false. Administrator and MaxPos only read and do not
 * use that wrapper, so their database errors reach the caller. A MenuRow travels to the procedures
 * as parameters through menuRowParams, and menuRowFromParams takes such a set apart again.
 */
#include "services/modMenue.h"

#include "core/ConnectionText.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "services/modEreignisfehler.h"
#include "services/modLogbuch.h"
#include "ui/Dialogs.h"

#include <QRegularExpression>

namespace tarvik::services::modMenue {

namespace {

// Runs fn and reports whether it finished. A std::exception is shown to the user here, so a caller
// that gets false need not show the error again.
template <class Fn> bool ausfuehren(Session& s, db::Database& db, ui::Dialogs& d, Fn&& fn)
{
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        FehlerAnzeigen(s, db, d, e);
        return false;
    }
}

} // namespace

// Chooses the message by the kind of failure. Exceptions that are not a DbError count as category
// Other and so lead to message 3.
void FehlerAnzeigen(Session& s, db::Database& db, ui::Dialogs& d, const std::exception& e)
{
    const auto* dbFehler = dynamic_cast<const db::DbError*>(&e);
    const db::ErrorCategory art = dbFehler ? dbFehler->category() : db::ErrorCategory::Other;
    // Handled before the numbered messages, because their texts are read from the same database
    // that has just become unreachable. The password is taken out of the connection text before it
    // is shown.
    if (art == db::ErrorCategory::ConnectionFailed) {
        d.message(QStringLiteral("SQL-SERVER not found or Connection failed!\nConnection-String: ")
                + withoutPassword(s.strConnectionString),
            ui::Icon::Critical, ui::kTitle);
        return;
    }
    try {
        // Message 21 is for an integrity refusal, message 3 for the remaining failures. Reading
        // either one can fail as well, hence the try block.
        modLogbuch::MeldungAnzeigen(s, db, d, art == db::ErrorCategory::Integrity ? 21 : 3, ui::Icon::Critical);
    } catch (const std::exception&) {
        // The message table itself cannot be read: the failure goes to the log book with the
        // detailed box (or message 55 for a lost connection), never as the driver's bare text.
        modEreignisfehler::Melden(&s, &d, nullptr, &e);
    }
}

bool PersonalMenueAnlegen(Session& s, db::Database& db, ui::Dialogs& d, qint32 keyMenueID, qint32 mandant, qint32 personalId)
{
    return ausfuehren(s, db, d, [&] {
        db.call(QStringLiteral("zrp_PersonalMenueAnlegen"),
            { { QStringLiteral("@keyMenueID"), keyMenueID }, { QStringLiteral("@Mandant"), mandant },
                { QStringLiteral("@PersonalID"), personalId }, { QStringLiteral("@User"), s.strAnwender } });
    });
}

// Empty texts and key code 0 are sent as null. The path is sent only together with a file name:
// with an empty dateiname, @pfad is null even if pfad has a value.
db::Params menuRowParams(const MenuRow& z)
{
    auto nullWennLeer = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    return { { QStringLiteral("@SichtbarJN"), z.sichtbar }, { QStringLiteral("@AenderungJN"), z.aenderungsgrund },
        { QStringLiteral("@AktiviertJN"), z.aktiviert }, { QStringLiteral("@InNaviJN"), z.inNavi },
        { QStringLiteral("@bolBold"), z.bold }, { QStringLiteral("@bolSTRG"), z.strg }, { QStringLiteral("@bolAlt"), z.alt },
        { QStringLiteral("@bolToolbar"), z.toolbar }, { QStringLiteral("@cBarText"), nullWennLeer(z.cBarText) },
        { QStringLiteral("@cBarIndex"), qint32(qint16(z.cBarIndex)) },
        { QStringLiteral("@pfad"), z.dateiname.isEmpty() ? QVariant() : nullWennLeer(z.pfad) },
        { QStringLiteral("@dateiname"), nullWennLeer(z.dateiname) },
        { QStringLiteral("@keycode"), z.keyCode == 0 ? QVariant() : QVariant(qint32(z.keyCode)) } };
}

// Counterpart of menuRowParams for the same thirteen fields. A field added to one must be added to
// the other, or it is lost on the way.
MenuRow menuRowFromParams(const db::Params& p)
{
    MenuRow z;
    z.sichtbar = p.boolean(QStringLiteral("SichtbarJN"));
    z.aenderungsgrund = p.boolean(QStringLiteral("AenderungJN"));
    z.aktiviert = p.boolean(QStringLiteral("AktiviertJN"));
    z.inNavi = p.boolean(QStringLiteral("InNaviJN"));
    z.bold = p.boolean(QStringLiteral("bolBold"));
    z.strg = p.boolean(QStringLiteral("bolSTRG"));
    z.alt = p.boolean(QStringLiteral("bolAlt"));
    z.toolbar = p.boolean(QStringLiteral("bolToolbar"));
    z.cBarText = p.text(QStringLiteral("cBarText"));
    z.cBarIndex = p.int32(QStringLiteral("cBarIndex"));
    z.pfad = p.text(QStringLiteral("pfad"));
    z.dateiname = p.text(QStringLiteral("dateiname"));
    z.keyCode = p.integer(QStringLiteral("keycode"));
    return z;
}

bool MenuePersonalBearbeiten(
    Session& s, db::Database& db, ui::Dialogs& d, const QString& keyName, qint32 mandant, qint32 personalId, const MenuRow& z)
{
    return ausfuehren(s, db, d, [&] {
        // The row's values come first, then the key, client and person that say which entry is
        // meant, and the user from the session.
        db::Params p = menuRowParams(z);
        p.set(QStringLiteral("@keyName"), keyName)
            .set(QStringLiteral("@Mandant"), mandant)
            .set(QStringLiteral("@PersonalID"), personalId)
            .set(QStringLiteral("@User"), s.strAnwender);
        db.call(QStringLiteral("zrp_MenuePersonalBearbeiten"), p);
    });
}

bool MenueBarSetDefault(Session& s, db::Database& db, ui::Dialogs& d, qint32 mandant, qint32 personalId)
{
    return ausfuehren(s, db, d, [&] {
        db.call(QStringLiteral("zrp_MenueBarSetDefault"),
            { { QStringLiteral("@Art"), 1 }, { QStringLiteral("@Mandant"), mandant },
                { QStringLiteral("@PersonalID"), personalId }, { QStringLiteral("@User"), s.strAnwender } });
    });
}

// The user name comes from the caller here, whereas the other writing functions take it from
// s.strAnwender.
bool MenuePersonalAnlegen(
    Session& s, db::Database& db, ui::Dialogs& d, qint32 mandant, qint32 personalId, const QString& anwender)
{
    return ausfuehren(s, db, d, [&] {
        db.call(QStringLiteral("zrp_MenuePersonalAnlegen"),
            { { QStringLiteral("@Mandant"), mandant }, { QStringLiteral("@PersonalID"), personalId },
                { QStringLiteral("@Anwender"), anwender } });
    });
}

// Rights hang on the person's own keyMenueRechte entry: AktiviertJN other than 0 means
// administrator. The person id 0 is answered with false without asking the database.
bool Administrator(db::Database& db, qint32 mandant, qint32 personalId)
{
    if (personalId == 0)
        return false;
    return db::values::integer(
               db.scalar(QStringLiteral("SELECT AktiviertJN FROM MenuePersonal WHERE Mandant = ? AND PersonalID = ? "
                                        "AND keyName = ?"),
                   { mandant, personalId, QStringLiteral("keyMenueRechte") }),
               0)
        != 0;
}

// A missing row and a null MaxPos both give nullopt, so the caller can tell "no position yet" from
// a real position 0.
std::optional<qint32> MaxPos(db::Database& db, qint32 mandant, qint32 personalId)
{
    const db::RowSet rs = db.call(QStringLiteral("zrp_MenueMaxPosOnIndex"),
        { { QStringLiteral("@Mandant"), mandant }, { QStringLiteral("@PersonalID"), personalId } });
    if (rs.isEmpty() || rs.first().isNull(QStringLiteral("MaxPos")))
        return std::nullopt;
    return qint32(rs.first().integer(QStringLiteral("MaxPos")));
}

// Blanks and case do not matter. A letter gives its character code, and F1 to F12 give 0x70 to
// 0x7B: " f5 " becomes "F5" and then 0x70 + 5 - 1 = 0x74. Anything else, such as "F13", gives 0,
// which menuRowParams sends as null.
qint64 Tastencode(const QString& taste)
{
    const QString t = taste.trimmed().toUpper();
    if (t.size() == 1 && t.at(0) >= u'A' && t.at(0) <= u'Z')
        return t.at(0).unicode();
    // Anchored at both ends so that only whole names match; static, so the pattern is set up once.
    static const QRegularExpression funktion(QStringLiteral("^F([1-9]|1[0-2])$"));
    const QRegularExpressionMatch m = funktion.match(t);
    if (m.hasMatch())
        return 0x70 + m.captured(1).toInt() - 1;
    return 0;
}

// Reverse of Tastencode: 0x74 becomes "F5" and 0x41 becomes "A". Null and codes outside the two
// ranges, 0 included, give an empty text.
QString Tastentext(const QVariant& keyCode)
{
    if (db::values::isNull(keyCode))
        return {};
    const qint64 code = db::values::integer(keyCode);
    if (code >= 0x41 && code <= 0x5A)
        return QString(QChar(char16_t(code)));
    if (code >= 0x70 && code <= 0x7B)
        return QStringLiteral("F%1").arg(code - 0x70 + 1);
    return {};
}

} // namespace tarvik::services::modMenue
