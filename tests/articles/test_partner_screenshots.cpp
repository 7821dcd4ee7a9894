// Pictures of the four windows with a few rows, for a look as a person sees them
// (TARVIK_SCREENSHOTS names the folder; skipped without it).
#include "PartnerFixture.h"
#include "articles/frmGebinde.h"
#include "articles/frmKundenartikelstamm.h"
#include "articles/frmLieferantenartikelstamm.h"
#include "articles/frmPreislisten.h"

#include <QCoreApplication>
#include <QDir>

using namespace tarvik;

namespace {

// Fills the database with a few rows, opens four partner windows one after the other and saves a
// picture of each, for three of them also with their second tab. Everything hangs on the
// environment variable read in SetUp: without it the test is skipped, and with it the folder is
// where shoot writes. The pictures are not compared with anything; the one thing asserted is that
// each file could be saved.
class PartnerScreenshots : public test::PartnerTest {
protected:
    void SetUp() override
    {
        folder = qEnvironmentVariable("TARVIK_SCREENSHOTS");
        if (folder.isEmpty())
            GTEST_SKIP() << "TARVIK_SCREENSHOTS is not set";
        // Font and size are fixed so the pictures do not depend on what the session would
        // otherwise hold.
        session.strFont = QStringLiteral("DejaVu Sans");
        session.strFontSize = QStringLiteral("9");
    }
    // With the default of -1 the window is pictured on the tab it shows, and tabControl is not
    // read.
    void shoot(const QString& name, int tabIndex = -1, const QString& tabControl = {})
    {
        if (tabIndex >= 0)
            tab(tabControl, tabIndex);
        // Takes the larger of hint and minimum in each direction: a hint of 700 x 600 gives 900 x
        // 600.
        window->resize(window->sizeHint().expandedTo(QSize(900, 520)));
        window->show();
        // Lets the pending layout and paint events run, so the grab does not catch a half-built
        // window.
        QCoreApplication::processEvents();
        // Creates missing parent folders too, and succeeds when the folder is already there.
        QDir().mkpath(folder);
        ASSERT_TRUE(window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }
    QString folder;
};

} // namespace

TEST_F(PartnerScreenshots, AllFourWindows)
{
    exec(QStringLiteral("INSERT INTO ArtikelstammLieferant (Mandant, LieferantID, ArtikelNr, ArtikelNrLieferant, "
                        "ArtikelbezkurzLieferant, Minbestellmenge, Maxbestellmenge, Preis, PreiseinheitID, WaehrungsID) "
                        "VALUES (1, 'L1', 'A1', 'LF-4711', 'Schraube M6', 10, 5000, 0.12, 1, 1)"));
    // Two quantity scales, so the second tab has rows to show.
    exec(QStringLiteral("INSERT INTO ArtikelstammLieferantStaffel (Mandant, LieferantID, ArtikelNr, AbMenge, BisMenge, Preis) "
                        "VALUES (1, 'L1', 'A1', 1, 999, 0.12), (1, 'L1', 'A1', 1000, 5000, 0.1)"));
    auto& l = take(new articles::frmLieferantenartikelstamm(context()));
    // Opened by the supplier and the supplier's own article number, which must match the row
    // inserted above.
    l.Aufruf(false, QStringLiteral("L1"), QStringLiteral("LF-4711"));
    shoot(QStringLiteral("lieferantenartikel"));
    shoot(QStringLiteral("lieferantenartikel_staffel"), 1, QStringLiteral("tabLieferantenartikel"));

    exec(QStringLiteral("INSERT INTO ArtikelstammKunde (Mandant, KundenID, ArtikelNr, ArtikelNrKunde, ArtikelBezKurzKunde) "
                        "VALUES (1, 1, 'A1', 'K-100', 'Schraube'), (1, 1, 'A2', 'K-200', 'Mutter')"));
    auto& k = take(new articles::frmKundenartikelstamm(context()));
    k.Aufruf(false, 1, QString());
    shoot(QStringLiteral("kundenartikel"));

    exec(QStringLiteral("INSERT INTO Preislistenkopf (Mandant, PreislisteID, Preisliste, Beschreibung, WaehrungsID) VALUES "
                        "(1, 1, 'Großhandel', 'Preise für Wiederverkäufer', 1)"));
    exec(QStringLiteral("INSERT INTO Preislistenposition (Mandant, PreislisteID, ArtikelNr, AbMenge, BisMenge, Preis, Rabatt) "
                        "VALUES (1, 1, 'A1', 1, 99, 1.5, 0), (1, 1, 'A1', 100, 999, 1.25, 2.5)"));
    auto& p = take(new articles::frmPreislisten(context()));
    p.Aufruf(false);
    shoot(QStringLiteral("preislisten"));
    shoot(QStringLiteral("preislisten_positionen"), 1, QStringLiteral("tabPreislisten"));

    exec(QStringLiteral("INSERT INTO Gebinde (Mandant, GebindeID, Gebinde, Beschreibung, Volumen, GebindeLeerGewicht, Preis) "
                        "VALUES (1, 1, 'Fass 200 l', 'Stahlfass mit Spundloch', 200, 18.5, 45)"));
    auto& g = take(new articles::frmGebinde(context()));
    g.Aufruf(false);
    shoot(QStringLiteral("gebinde"));
    shoot(QStringLiteral("gebinde_fremdsprache"), 1, QStringLiteral("tabGebinde"));
}
