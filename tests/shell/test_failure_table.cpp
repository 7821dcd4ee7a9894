// Every writing window of the program and each of its writing actions driven into failure, as a
// person meets it: the database refusing the row (a trigger), a refusal by the database's rules,
// and the log book refusing its own row too. What the window shows and logs is compared with the
// row's reading of the window's description: the log-book row, the log writer's detailed box, the
// message after it or without it, and how a refusal by the rules is told. Both engines.
#include "test_failure_table.h"

#include "services/modLogbuch.h"
#include "support/Stoerungen.h"

#include <gtest/gtest.h>
#include <iostream>

namespace tarvik::test {

std::ostream& operator<<(std::ostream& os, const Gesehen& g)
{
    return os << "messages [" << g.meldungen.join(u',').toStdString() << "] log [" << g.logbuch.join(u';').toStdString() << "]";
}

namespace {

const char* name(Stoerung s)
{
    return s == Stoerung::Datenbank ? "database refuses" : s == Stoerung::Integritaet ? "integrity" : "log book refuses too";
}

QString nummer(qint32 n)
{
    return QString::number(n);
}

} // namespace

Gesehen erwartet(const Fehlerzeile& z, Stoerung s)
{
    if (z.eigen)
        if (const std::optional<Gesehen> g = z.eigen(s))
            return *g;
    const Lesart& l = z.lesart;
    using services::frame::Integritaet;
    Gesehen g { l.vorher, {} };
    if (s == Stoerung::Integritaet && l.integritaet == Integritaet::Meldung) {
        g.meldungen.append(nummer(l.integritaetsmeldung));
        return g;
    }
    if (s == Stoerung::LogbuchAuch) {
        if (!l.log.isEmpty())
            g.meldungen.append(QStringLiteral("14"));
        if (l.ohneLog != 0)
            g.meldungen.append(nummer(l.ohneLog));
        return g;
    }
    if (l.box && !l.log.isEmpty())
        g.meldungen.append(QStringLiteral("box"));
    if (s == Stoerung::Integritaet && l.integritaet == Integritaet::Protokolliert)
        g.meldungen.append(nummer(l.integritaetsmeldung));
    else if (l.nachLog != 0)
        g.meldungen.append(nummer(l.nachLog));
    g.logbuch = l.log;
    return g;
}

QWidget* FailureTable::menue(shell::frmMDI& m, const QString& key)
{
    for (const MenuWindowEntry& e : menuWindows(m))
        if (e.key == key) {
            QMdiSubWindow* sub = oeffnen(m, e);
            if (!sub)
                m_fuellfehler.append(key + QStringLiteral(" opened no window"));
            return sub ? sub->widget() : nullptr;
        }
    m_fuellfehler.append(QStringLiteral("no menu entry ") + key);
    return nullptr;
}

QStringList FailureTable::boxen()
{
    QStringList out;
    const QString box = services::modLogbuch::Meldung(session, db(), 13);
    const QString logbuch = services::modLogbuch::Meldung(session, db(), 14);
    if (m_nummern.isEmpty())
        for (const db::Row& r : db().query(QStringLiteral("SELECT Nummer FROM Meldungen ORDER BY Nummer"))) {
            const qint32 nr = static_cast<qint32>(r.integer(QStringLiteral("Nummer")));
            m_nummern.insert(services::modLogbuch::Meldung(session, db(), nr), nr);
        }
    for (const QString& text : std::as_const(dialogs.noted)) {
        QString n = text;
        if (text.startsWith(logbuch))
            n = QStringLiteral("14"); // goes on with what the database said
        else if (text.startsWith(box) && text != box)
            n = QStringLiteral("box");
        else if (const auto it = m_nummern.constFind(text); it != m_nummern.cend())
            n = QString::number(*it);
        out.append(n);
    }
    dialogs.noted.clear();
    return out;
}

void FailureTable::pruefen(const QList<Fehlerzeile>& zeilen)
{
    auto m = hauptfenster(QSize(1366, 768));
    // A modal dialog an action opens and leaves open is closed, as a person closes it.
    QTimer wache;
    wacheStellen(wache);
    for (const Fehlerzeile& z : zeilen) {
        for (const Stoerung s : z.stoerungen) {
            SCOPED_TRACE(std::string(z.fenster) + ", " + z.aktion + ", " + name(s));
            // a "Ja" a row left set would have the closing window save its boxes
            dialogs.ja = false;
            m->mdiArea()->closeAllSubWindows();
            settle();
            exec(QStringLiteral("DELETE FROM Logbuch"));
            dialogs.noted.clear();
            m_fuellfehler.clear();
            QWidget* w = z.vorbereiten(*this, *m);
            ASSERT_TRUE(w && m_fuellfehler.isEmpty())
                << "not reached: " << m_fuellfehler.join(QStringLiteral(", ")).toStdString()
                << "; the messages: " << dialogs.noted.join(QStringLiteral(" | ")).toStdString();
            exec(QStringLiteral("DELETE FROM Logbuch"));
            dialogs.noted.clear();
            const QPointer<QWidget> fenster(w);
            Gesehen gesehen;
            {
                Stoerungen stoerungen(db());
                if (*z.tabelle)
                    stoerungen.verweigern(
                        QString::fromUtf8(z.tabelle), QString::fromUtf8(z.ereignis), s == Stoerung::Integritaet);
                if (s == Stoerung::LogbuchAuch)
                    stoerungen.logbuchVerweigern();
                z.ausloesen(*this, fenster);
                settle();
                gesehen.meldungen = boxen();
                stoerungen.entfernen();
            }
            gesehen.logbuch = Logbuchzeilen(db());
            EXPECT_TRUE(m_fuellfehler.isEmpty()) << m_fuellfehler.join(QStringLiteral(", ")).toStdString();
            EXPECT_EQ(gesehen, erwartet(z, s));
        }
    }
    dialogs.ja = false;
    m->mdiArea()->closeAllSubWindows();
    settle();
    m_wache = nullptr;
}

namespace {

// One test per part of the table, each with its own time-out.
template <class Teil> class FailureTables : public FailureTable {
};
template <int N> struct Teil : std::integral_constant<int, N> {
};
using Teile = ::testing::Types<Teil<0>, Teil<1>, Teil<2>, Teil<3>, Teil<4>, Teil<5>>;
TYPED_TEST_SUITE(FailureTables, Teile);

TYPED_TEST(FailureTables, EveryWritingWindowAndActionFailsAsItsDescriptionSays)
{
    using Zeilen = QList<Fehlerzeile> (*)();
    static constexpr Zeilen teile[]
        = { zeilenStammdaten, zeilenArtikel, zeilenBelege, zeilenLager, zeilenKette, zeilenWerkzeuge };
    const QList<Fehlerzeile> zeilen = teile[TypeParam::value]();
    if (zeilen.isEmpty())
        GTEST_SKIP() << "no rows in this part yet";
    this->pruefen(zeilen);
}

} // namespace

} // namespace tarvik::test
