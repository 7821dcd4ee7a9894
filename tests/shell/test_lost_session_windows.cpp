// Every working window the menus open, with the server ending the program's session before each
// of its buttons and function-box entries is used (PostgreSQL: pg_terminate_backend from a
// second connection): the program goes on, a step that met the ended session shows the
// system's own failure path (message 55, the log writer's detailed box or the window's own
// message after its log-book row), never the driver's words alone, nothing is written, and the
// window opens and works again on the connection the next statement opens.
//
// PostgreSQL only: a SQLite file has no server session to end (each case skips there).
#include "core/Session.h"
#include "db/DbError.h"
#include "services/modLogbuch.h"
#include "support/EventFailures.h"
#include "test_work_windows_fixture.h"
#include "ui/Buttons.h"
#include "ui/LookupCombo.h"
#include "ui/WorkingWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <iostream>
#include <type_traits>
#include <utility>

namespace tarvik::test {
namespace {

class LostSession : public WorkWindows {
protected:
    // Every window of slice `teil` (below), each button and function-box entry on an ended session.
    void fensterPruefen(int teil);

    // The server ends the session of the program's connection; false when it could not.
    bool sitzungBeenden()
    {
        if (!admin)
            admin = database.openSecond();
        qint64 pid = 0;
        try {
            pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        } catch (const db::DbError&) {
            // ended already and not used since: this statement opened it again
            pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        }
        return admin->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 60000)"), { pid }).toBool();
    }
    // Whether the last step used the connection: a step that did met the ended session and the
    // database layer has opened it again; otherwise this statement is the first to meet it. No
    // step tries a failed statement again on the connection opened again (a move reading the
    // satellites with it did so once, and so passed over the lost connection), so a step that
    // used the connection met the ended session and must say so.
    bool verbindungBenutzt()
    {
        try {
            db().scalar(QStringLiteral("SELECT 1"));
            return true;
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.category(), db::ErrorCategory::ConnectionFailed);
            return false;
        }
    }
    // The number of rows of every table but those below.
    QMap<QString, qint64> zeilen()
    {
        QMap<QString, qint64> n;
        const db::RowSet tabellen
            = db().query(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                                        "AND table_type = 'BASE TABLE' ORDER BY table_name"));
        for (const db::Row& t : tabellen) {
            const QString name = t.text(QStringLiteral("table_name"));
            // The log book, and the captions a window captures when it is shown (its labels,
            // list headers and tabs): rows of the program's own, not the person's work.
            if (name.compare(QLatin1String("logbuch"), Qt::CaseInsensitive) == 0
                || name.startsWith(QLatin1String("labeluebersetzung"), Qt::CaseInsensitive))
                continue;
            // the names come from the catalogue itself
            n.insert(name, db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"") + name + u'"').toLongLong());
        }
        return n;
    }
    std::shared_ptr<db::Database> admin; // the second connection that ends the session
    // A text a person read that is the driver's or the server's words and not the system's own.
    bool rohtext(const QString& text)
    {
        if (text.startsWith(services::modLogbuch::Meldung(session, db(), 13))
            || text.startsWith(QLatin1String("SQL-SERVER not found or Connection failed!")))
            return false;
        for (const char* wort : { "connection", "statement", "terminat", "server" })
            if (text.contains(QLatin1String(wort), Qt::CaseInsensitive))
                return true;
        return false;
    }
};

// The windows of the menus in slices, each its own test suite (so each its own CTest entry, with
// a time-out of its own): slice `teil` takes every kTeile-th window of the menus' order.
constexpr int kTeile = 10;

template <class Teil> class LostSessionWindows : public LostSession {
};

template <class> struct TeileAus;
template <int... N> struct TeileAus<std::integer_sequence<int, N...>> {
    using type = ::testing::Types<std::integral_constant<int, N>...>;
};
using Teile = TeileAus<std::make_integer_sequence<int, kTeile>>::type;
TYPED_TEST_SUITE(LostSessionWindows, Teile);

TYPED_TEST(LostSessionWindows, EveryButtonAndFunctionEndsInTheSystemsFailurePath)
{
    this->fensterPruefen(TypeParam::value);
}

void LostSession::fensterPruefen(int teil)
{
    if (database.engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a connection to a SQLite file is not ended from outside";
    auto m = hauptfenster(QSize(1366, 768));
    // A step that opens a modal dialog of its own is answered by closing the dialog.
    QTimer wache;
    wache.setInterval(20);
    QObject::connect(&wache, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    wache.start();
    // A handler that left the failure to the application's last net has reported it all the
    // same (the log row, message 55); they are listed at the end.
    EreignisfehlerErlaubt erlaubt;
    QStringList fehler;
    const QList<MenuWindowEntry> eintraege = menuWindows(*m);
    ASSERT_FALSE(eintraege.isEmpty());
    for (qsizetype nr = teil; nr < eintraege.size(); nr += kTeile) {
        const MenuWindowEntry& e = eintraege.at(nr);
        QMdiSubWindow* sub = oeffnen(*m, e);
        if (!sub)
            continue;
        QPointer<QWidget> w = sub->widget();
        const QString name = e.key + QStringLiteral(" (") + w->objectName() + u')';
        // What a person can use: the named buttons and the function box's entries.
        QStringList knoepfe;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (qobject_cast<ui::CommandButton*>(b) && b->isVisibleTo(w) && b->isEnabled() && !b->objectName().isEmpty()
                && b->objectName().compare(QLatin1String("cmdAusfuehren"), Qt::CaseInsensitive) != 0)
                knoepfe.append(b->objectName());
        QStringList funktionen;
        if (auto* box = w->findChild<ui::LookupCombo*>(QStringLiteral("cmbFunktion")))
            for (int i = 0; i < box->rowCount(); ++i)
                funktionen.append(box->cell(i, box->boundColumn()));
        const QMap<QString, qint64> vorher = zeilen();
        const auto schritt = [&](const QString& was, const std::function<void()>& tun) {
            if (!w)
                return;
            dialogs.noted.clear();
            if (!sitzungBeenden()) {
                fehler.append(name + QStringLiteral(": the session was not ended"));
                return;
            }
            tun();
            settle();
            const bool benutzt = verbindungBenutzt();
            for (const QString& text : std::as_const(dialogs.noted))
                if (rohtext(text))
                    fehler.append(name + QStringLiteral(" ") + was + QStringLiteral(": the driver's text shown: ") + text);
            if (benutzt && dialogs.noted.isEmpty())
                fehler.append(name + QStringLiteral(" ") + was + QStringLiteral(": the ended session met without a word"));
        };
        for (const QString& k : std::as_const(knoepfe))
            schritt(k, [&] {
                if (auto* b = w ? w->findChild<QAbstractButton*>(k) : nullptr; b && b->isVisible() && b->isEnabled())
                    QTest::mouseClick(b, Qt::LeftButton);
            });
        for (const QString& id : std::as_const(funktionen))
            schritt(QStringLiteral("entry ") + id, [&] {
                auto* box = w ? w->findChild<ui::LookupCombo*>(QStringLiteral("cmbFunktion")) : nullptr;
                auto* los = w ? w->findChild<QAbstractButton*>(QStringLiteral("cmdAusfuehren")) : nullptr;
                if (!box || !los || !los->isEnabled())
                    return;
                box->setValue(id);
                QTest::mouseClick(los, Qt::LeftButton);
            });
        const QMap<QString, qint64> nachher = zeilen();
        for (auto it = vorher.cbegin(); it != vorher.cend(); ++it)
            if (nachher.value(it.key()) != it.value())
                fehler.append(name + QStringLiteral(": rows of ") + it.key() + QStringLiteral(" changed from ")
                    + QString::number(it.value()) + QStringLiteral(" to ") + QString::number(nachher.value(it.key())));
        // The server answers again: the window opens and works as before.
        m->mdiArea()->closeAllSubWindows();
        settle();
        dialogs.noted.clear();
        if (!oeffnen(*m, e))
            fehler.append(name + QStringLiteral(": not opened again"));
        for (const QString& text : std::as_const(dialogs.noted))
            if (rohtext(text) || text == services::modLogbuch::Meldung(session, db(), 55))
                fehler.append(name + QStringLiteral(" opened again: ") + text);
    }
    m->mdiArea()->closeAllSubWindows();
    settle();
    QStringList netz = erlaubt.gemeldet();
    netz.removeDuplicates();
    if (!netz.isEmpty())
        std::cout << "reported by the application's last net: " << netz.join(QStringLiteral(", ")).toStdString() << std::endl;
    fehler.removeDuplicates();
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

} // namespace
} // namespace tarvik::test
