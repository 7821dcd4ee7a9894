#include "CodeTableFixture.h"
#include "code_table_cases.h"
#include "codetables/Windows.h"
#include "codetables/trade/TradeWindows.h"

#include <gtest/gtest.h>
#include <set>

using namespace tarvik;
using tarvik::test::Window;
using tarvik::test::windows;

namespace {

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

// What a field left empty stores.
enum class Stored {
    Null, // no value
    EmptyText, // the empty text ""
    Zero, // the number 0
    False, // an unticked flag
};

// One optional field of a window and what its table says an empty control stores.
struct EmptyField {
    const char* window;
    const char* control;
    const char* column;
    Stored stored;
};

// Every optional field of every code-table window, as the windows' field tables say. The lock
// date (Null when empty) is checked for every window besides.
const QList<EmptyField>& emptyFields()
{
    using enum Stored;
    static const QList<EmptyField> all {
        // general, partner and organisation tables: a description written only when not empty
        { "frmPersonalgruppen", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmSperrgruende", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmBranchen", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmVerband", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmKundengruppen", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmLieferantengruppen", "txtDaten(2)", "Beschreibung", EmptyText },
        // order types: the nine flags
        { "frmAuftragsarten", "chkAbFreigabeJN", "AbFreigabeJN", False },
        { "frmAuftragsarten", "chkAbJN", "AbDruckenJN", False },
        { "frmAuftragsarten", "chkPsFreigabeJN", "PsFreigabeJN", False },
        { "frmAuftragsarten", "chkPsJN", "PsDruckenJN", False },
        { "frmAuftragsarten", "chkLsFreigabeJN", "LsFreigabeJN", False },
        { "frmAuftragsarten", "chkLsJN", "LsDruckenJN", False },
        { "frmAuftragsarten", "chkRgJN", "RgDruckenJN", False },
        { "frmAuftragsarten", "chkStatistikJN", "StatistikJN", False },
        { "frmAuftragsarten", "chkReservierenJN", "ReservierenJN", False },
        // document texts
        { "frmSondertexte", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmSondertexte", "txtDatum(0)", "GueltigVon", Null },
        { "frmSondertexte", "txtDatum(1)", "GueltigBis", Null },
        { "frmSondertexte", "chkEinkaufJN", "EinkaufJN", False },
        { "frmSondertexte", "chkVerkaufJN", "VerkaufJN", False },
        { "frmKopfFusstexte", "txtDaten(2)", "Kopftext", EmptyText },
        { "frmKopfFusstexte", "txtDaten(4)", "Fusstext", EmptyText },
        // sales and purchasing
        { "frmRechnungsarten", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmVerkaufsgruppen", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmVersandarten", "txtDaten(2)", "Beschreibung", EmptyText },
        // payment, currency, tax and accounts: "bytes or empty" descriptions; the numbers of
        // payment terms and dunning levels are handed over as typed, and nothing typed is no number
        { "frmZahlungsbedingungen", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmZahlungsbedingungen", "txtDaten(4)", "Skontotage", Null },
        { "frmZahlungsbedingungen", "txtDaten(5)", "Skonto1", Null },
        { "frmZahlungsbedingungen", "txtDaten(6)", "Skonto2", Null },
        { "frmZahlungsbedingungen", "txtDaten(7)", "Skonto3", Null },
        { "frmMahnstufen", "txtDaten(4)", "Mahntage", Null },
        { "frmMahnstufen", "txtDaten(5)", "Nachfrist", Null },
        { "frmZahlungsarten", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmWaehrungen", "txtDaten(5)", "Beschreibung", EmptyText },
        { "frmUST", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmEinkaufskonto", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmEinkaufskonto", "txtDaten(6)", "KontoAusland", EmptyText },
        { "frmErloeskonto", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmErloeskonto", "txtDaten(6)", "KontoAusland", EmptyText },
        { "frmKostenarten", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmKostenstellen", "txtDaten(2)", "Beschreibung", EmptyText },
        // countries, postcodes and banks
        { "frmLaender", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmPostleitzahlen", "txtDaten(1)", "Vorwahl", EmptyText },
        { "frmPostleitzahlen", "txtDaten(4)", "Laenge", EmptyText },
        { "frmPostleitzahlen", "txtDaten(5)", "Breite", EmptyText },
        { "frmPostleitzahlen", "txtDaten(6)", "KFZ", EmptyText },
        { "frmBanken", "txtDaten(4)", "BezeichnungKurz", Null },
        { "frmBanken", "txtDaten(5)", "BezeichnungKurzBTX", Null },
        { "frmBanken", "txtDaten(7)", "PAN", Null },
        { "frmBanken", "txtDaten(8)", "BIC", Null },
        // units, languages and delivery terms
        { "frmMengeneinheiten", "txtDaten(4)", "Beschreibung", EmptyText },
        { "frmMengeneinheiten", "chkDichteJN", "DichteJN", False },
        { "frmNenneinheiten", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmSprachen", "txtDaten(2)", "Sprache", EmptyText },
        { "frmLieferbedingungen", "txtDaten(2)", "Beschreibung", EmptyText },
        // goods and warehouse groups
        { "frmWarenklassen", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmWarenhauptgruppen", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmWarenuntergruppen", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmLagerklassen", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmLagerhauptgruppen", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmLageruntergruppen", "txtDaten(2)", "Beschreibung", EmptyText },
        // article tables
        { "frmArtikelgruppen", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmDisposition", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmDarreichungsform", "txtDaten(2)", "Beschreibung", EmptyText },
        // dangerous goods
        { "frmGefahrstoffkennzeichen", "txtDaten(4)", "Bild", EmptyText },
        { "frmGefahrgutkennzeichen", "txtDaten(4)", "Bild", EmptyText },
        { "frmGGVSVerpackungen", "txtDaten(2)", "Beschreibung", EmptyText },
        // packing: an empty number box writes 0
        { "frmPackmittel", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmPackmittel", "txtDaten(4)", "Laenge", Zero },
        { "frmPackmittel", "txtDaten(5)", "Breite", Zero },
        { "frmPackmittel", "txtDaten(6)", "Hoehe", Zero },
        { "frmPackmittel", "txtDaten(7)", "Volumen", Zero },
        { "frmPackmittel", "txtDaten(8)", "GewichtLeer", Zero },
        { "frmPackmittel", "txtDaten(9)", "GewichtVoll", Zero },
        { "frmPackmittel", "txtDaten(10)", "MaxStapelgewicht", Zero },
        { "frmPackmittel", "chkMischpaletteJN", "MischpaletteJN", False },
        { "frmVerpackungsarten", "txtDaten(2)", "Beschreibung", EmptyText },
        { "frmVerpackungsarten", "txtDaten(4)", "Laenge", Zero },
        { "frmVerpackungsarten", "txtDaten(5)", "Breite", Zero },
        { "frmVerpackungsarten", "txtDaten(6)", "Hoehe", Zero },
        { "frmVerpackungsarten", "txtDaten(7)", "Volumen", Zero },
        { "frmVerpackungsarten", "txtDaten(8)", "GewichtLeer", Zero },
        { "frmVerpackungsarten", "txtDaten(9)", "MaxStapelgewicht", Zero },
        { "frmTransportarten", "txtDaten(6)", "Strecke", Zero },
        { "frmTransportarten", "cmbMengeneinheitG", "MengeneinheitIDZeit", Null },
        { "frmTransportarten", "txtDaten(7)", "TransportZeit", Zero },
    };
    return all;
}

const Window& windowCase(const QString& name)
{
    for (const Window& w : windows()) {
        if (q(w.window) == name)
            return w;
    }
    throw std::runtime_error("no case " + name.toStdString());
}

QString describe(Stored s)
{
    switch (s) {
    case Stored::Null:
        return QStringLiteral("Null");
    case Stored::EmptyText:
        return QStringLiteral("\"\"");
    case Stored::Zero:
        return QStringLiteral("0");
    case Stored::False:
        return QStringLiteral("False");
    }
    return {};
}

// What the column holds, in the terms of the table; a flag column is read as a flag.
std::optional<Stored> storedAs(const QVariant& v, bool flag)
{
    if (db::values::isNull(v))
        return Stored::Null;
    if (flag)
        return db::values::boolean(v) ? std::nullopt : std::optional(Stored::False);
    const QString text = db::values::text(v);
    if (text.isEmpty())
        return Stored::EmptyText;
    bool number = false;
    const double d = text.toDouble(&number);
    if (number && d == 0)
        return Stored::Zero;
    return std::nullopt;
}

class EmptyFields : public test::CodeTableTest {
protected:
    EmptyFields() { mandantAnlegen(); } // the client company whose numbers the windows draw
    // Opens `w` in create mode, fills its mandatory fields, leaves its optional ones empty and
    // saves. Returns the saved row.
    db::RowSet saveWithEmptyFields(const Window& w)
    {
        for (const QString& sql : w.prepare)
            exec(sql);
        show(codetables::createWindow(q(w.window), context()), q(w.window), true);
        for (const auto& [control, value] : w.mandatory) {
            // The bank's postcode list is filled only by its cascade; a typed postcode is kept.
            if (q(control) == u"cmbPLZ")
                type(q(control), q(value));
            else
                set(q(control), q(value));
        }
        for (const EmptyField& f : emptyFields()) {
            if (q(f.window) != q(w.window))
                continue;
            if (ui::CheckBox* c = check(q(f.control)))
                c->setValue(0);
            else if (auto* b = window->control<ui::TextBase>(q(f.control)))
                b->setText(QString());
            else
                EXPECT_NE(combo(q(f.control)), nullptr) << f.window << " has no control " << f.control;
        }
        shownMessages();
        function(QStringLiteral("1"));
        const QStringList expected = q(w.window) == u"frmPostleitzahlen" ? QStringList {} : QStringList { info(0) };
        EXPECT_EQ(shownMessages(), expected) << w.window;

        const QString key = text(QStringLiteral("txtDaten(0)"));
        const QString sql = QStringLiteral("SELECT * FROM ") + q(w.table) + QStringLiteral(" WHERE ") + q(w.keyColumn)
            + QStringLiteral(" = ?") + (w.perClient ? QStringLiteral(" AND Mandant = 1") : QString());
        // table and key column come from the fixed cases above
        const bool typedKey = q(w.keyColumn) == u"PLZ";
        return db().query(sql, { typedKey ? QVariant(key) : QVariant(key.toLongLong()) });
    }
};

class EmptyFieldsOfWindow : public EmptyFields, public ::testing::WithParamInterface<Window> { };

} // namespace

// Every window, saved with its optional fields left empty: each stores Null, "" or 0 as its
// field table says, and the lock date stores Null.
TEST_P(EmptyFieldsOfWindow, StoreWhatTheFieldTableSays)
{
    const Window& w = GetParam();
    const db::RowSet rows = saveWithEmptyFields(w);
    ASSERT_EQ(rows.size(), 1) << w.window << ": the row was not saved";
    EXPECT_TRUE(rows.first().isNull(QStringLiteral("DatumSperre"))) << w.window;
    for (const EmptyField& f : emptyFields()) {
        if (q(f.window) != q(w.window))
            continue;
        const QVariant value = rows.first().value(q(f.column));
        const std::optional<Stored> stored = storedAs(value, f.stored == Stored::False);
        EXPECT_TRUE(stored && *stored == f.stored)
            << f.window << " " << f.column << ": expected " << describe(f.stored).toStdString() << ", stored "
            << (stored ? describe(*stored) : db::values::text(value)).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(All, EmptyFieldsOfWindow, ::testing::ValuesIn(windows()),
    [](const ::testing::TestParamInfo<Window>& p) { return std::string(p.param.window); });

// The table covers every registered window and nothing else.
TEST_F(EmptyFields, CoverEveryCodeTableWindow)
{
    std::set<QString> cased;
    for (const Window& w : windows())
        cased.insert(q(w.window));
    const QStringList registered = codetables::windowNames();
    EXPECT_EQ(registered.size(), 52);
    EXPECT_EQ(std::set<QString>(registered.begin(), registered.end()), cased);
    for (const EmptyField& f : emptyFields())
        EXPECT_TRUE(cased.contains(q(f.window))) << f.window;
}

// Countries and banks are shared by all client companies: a new one takes its key from the
// shared counter and leaves the client's own counter as it was.
TEST_F(EmptyFields, SharedTablesLeaveTheClientsCounterAlone)
{
    for (const auto& [name, kreis] : { std::pair { "frmLaender", "Laen" }, std::pair { "frmBanken", "Banke" } }) {
        setRange(q(kreis), 500);
        const qint64 shared = range(q(kreis), codetables::kGemeinsamerMandant).toLongLong();
        const db::RowSet rows = saveWithEmptyFields(windowCase(q(name)));
        ASSERT_EQ(rows.size(), 1) << name;
        EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QString::number(shared + 1)) << name;
        EXPECT_EQ(range(q(kreis)).toLongLong(), 500) << name << ": the client's counter stays";
        EXPECT_EQ(range(q(kreis), codetables::kGemeinsamerMandant).toLongLong(), shared + 1) << name;
    }
}

// The postcode box takes as many characters as its column (50), and they are stored whole.
TEST_F(EmptyFields, PostcodeBoxTakesWhatItsColumnHolds)
{
    show(codetables::createWindow(QStringLiteral("frmPostleitzahlen"), context()), QStringLiteral("frmPostleitzahlen"), true);
    auto* plz = window->control<ui::TextBox>(QStringLiteral("txtDaten(0)"));
    ASSERT_NE(plz, nullptr);
    EXPECT_EQ(plz->maxLength(), 50);
    const QString lang = QStringLiteral("PL-").leftJustified(50, u'7');
    set(QStringLiteral("cmbLaender"), QStringLiteral("1"));
    type(QStringLiteral("txtDaten(0)"), lang);
    type(QStringLiteral("txtDaten(2)"), QStringLiteral("Fernort"));
    function(QStringLiteral("1"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ORT FROM Postleitzahlen WHERE PLZ = ?"), { lang }).toString(),
        QStringLiteral("Fernort"));
}

// Every window opens with the focus in the first box a person can type into, in both modes (the
// key box is locked and would take the typing nowhere).
TEST_F(EmptyFields, FocusStartsInTheFirstBoxThatTakesTyping)
{
    for (const Window& w : windows()) {
        for (bool anlegen : { true, false }) {
            show(codetables::createWindow(q(w.window), context()), q(w.window), anlegen);
            QWidget* focus = window->focusWidget();
            auto* box = focus ? qobject_cast<ui::TextBase*>(focus) : nullptr;
            for (QWidget* p = focus; !box && p; p = p->parentWidget())
                box = qobject_cast<ui::TextBase*>(p);
            ASSERT_NE(box, nullptr) << w.window << (anlegen ? " create" : " edit");
            EXPECT_TRUE(box->isEnabled() && !box->isLocked())
                << w.window << (anlegen ? " create: " : " edit: ") << box->objectName().toStdString();
        }
    }
}
