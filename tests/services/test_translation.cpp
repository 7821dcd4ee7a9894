/*
 * Tests how captions, column widths and window titles travel between a window and its translation
 * tables. BeschriftungenErfassen captures a window's captions into rows, FormularUebersetzen reads
 * the rows of one language back into the controls, ListViewSpaltenSpeichern stores column widths,
 * and FormularTitel looks up a title. Rows and controls meet through the window's object name
 * together with a control name, tab index or column number. The tests either capture a sample
 * window and then fill in English texts, or insert rows by hand, and then usually translate a
 * freshly built window.
 */
#include "ServiceTest.h"
#include "db/Procedures.h"
#include "services/modUebersetzung.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"
#include "ui/Units.h"

#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace tarvik;
using namespace tarvik::services;
using tarvik::test::ServiceTest;

namespace {

// A window as the maintenance windows build theirs: captions in German, control arrays, a tab
// control "SSTab" with controls on its pages, and a list view with five columns.
struct Testfenster {
    // Owns the whole window. The raw pointers below refer to widgets inside it and are valid only
    // while it lives.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLabel* lblArtikel;
    QLabel* lblMenge;
    QLabel* lblTitel;
    ui::CommandButton* cmdSenden;
    ui::CommandButton* cmdAktion1;
    ui::CheckBox* chkOption0;
    ui::CheckBox* chkOption1;
    ui::OptionButton* optArt0;
    ui::OptionButton* optArt1;
    ui::Frame* fraAdresse;
    ui::TextBox* txtDaten0;
    ui::TabControl* tab;
    ui::ListView* list;

    // Builds the window without showing it. The object name is the key under which its rows are
    // stored, so two instances with the default name share the same rows.
    explicit Testfenster(const QString& name = QStringLiteral("frmTestfenster"))
    {
        window->setObjectName(name);
        auto* layout = new QVBoxLayout(window.get());
        // One name with the indexes 0 and 1 forms a control array. The tables know its members as
        // "lblDaten(0)" and "lblDaten(1)".
        lblArtikel = ui::makeControl<QLabel>(window.get(), QStringLiteral("lblDaten"), 0);
        lblArtikel->setText(QStringLiteral("Artikel:"));
        lblMenge = ui::makeControl<QLabel>(window.get(), QStringLiteral("lblDaten"), 1);
        lblMenge->setText(QStringLiteral("Menge"));
        lblTitel = ui::makeControl<QLabel>(window.get(), QStringLiteral("lblTitel"));
        lblTitel->setText(QStringLiteral("Titel"));
        cmdSenden = ui::makeControl<ui::CommandButton>(window.get(), QStringLiteral("cmdSenden"));
        cmdSenden->setText(QStringLiteral("Senden"));
        // This array has index 1 only, so its row is "cmdAktion(1)" and code must not expect an
        // array to start at 0.
        cmdAktion1 = ui::makeControl<ui::CommandButton>(window.get(), QStringLiteral("cmdAktion"), 1);
        cmdAktion1->setText(QStringLiteral("Drucken"));
        // Check boxes of an array share the single row "chkOption". The two captions differ so
        // that the tests can see which one was captured.
        chkOption0 = ui::makeControl<ui::CheckBox>(window.get(), QStringLiteral("chkOption"), 0);
        chkOption0->setText(QStringLiteral("Gesperrt"));
        chkOption1 = ui::makeControl<ui::CheckBox>(window.get(), QStringLiteral("chkOption"), 1);
        chkOption1->setText(QStringLiteral("Aktiv"));
        optArt0 = ui::makeControl<ui::OptionButton>(window.get(), QStringLiteral("optArt"), 0);
        optArt0->setText(QStringLiteral("Kunde"));
        optArt1 = ui::makeControl<ui::OptionButton>(window.get(), QStringLiteral("optArt"), 1);
        optArt1->setText(QStringLiteral("Lieferant"));

        tab = ui::makeControl<ui::TabControl>(window.get(), QStringLiteral("SSTab"));
        auto* general = new QWidget;
        auto* generalLayout = new QVBoxLayout(general);
        // The text box sits in a frame on a tab page, so a walk over the window's direct children
        // alone would not reach it.
        fraAdresse = ui::makeControl<ui::Frame>(general, QStringLiteral("fraAdresse"));
        fraAdresse->setTitle(QStringLiteral("Adresse"));
        auto* frameLayout = new QVBoxLayout(fraAdresse);
        txtDaten0 = ui::makeControl<ui::TextBox>(fraAdresse, QStringLiteral("txtDaten"), 0);
        frameLayout->addWidget(txtDaten0);
        generalLayout->addWidget(fraAdresse);
        tab->addTab(general, QStringLiteral("Allgemein"));
        auto* positions = new QWidget;
        auto* positionsLayout = new QVBoxLayout(positions);
        list = ui::makeControl<ui::ListView>(positions, QStringLiteral("lvPositionen"));
        positionsLayout->addWidget(list);
        tab->addTab(positions, QStringLiteral("Positionen"));
        tab->addTab(new QWidget, QStringLiteral("Bank"));
        // Widths are passed in twips, but the list rounds them to pixels, so reading one back may
        // give a slightly different figure. Columns count from 0 here and from 1 in the table.
        list->addColumn(QStringLiteral("Pos"), 600);
        list->addColumn(QStringLiteral("Artikel"), 1800);
        list->addColumn(QStringLiteral("Menge"), 900);
        list->addColumn(QStringLiteral("Preis"), 1200);
        list->addColumn(QStringLiteral("Summe"), 1500);

        // The braced list needs one common element type, hence the casts. Frame, text box and list
        // are left out because they already lie on pages of the tab control.
        for (QWidget* w : { static_cast<QWidget*>(lblArtikel), static_cast<QWidget*>(lblMenge), static_cast<QWidget*>(lblTitel),
                 static_cast<QWidget*>(cmdSenden), static_cast<QWidget*>(cmdAktion1), static_cast<QWidget*>(chkOption0),
                 static_cast<QWidget*>(chkOption1), static_cast<QWidget*>(optArt0), static_cast<QWidget*>(optArt1),
                 static_cast<QWidget*>(tab) })
            layout->addWidget(w);
    }

    QStringList headers() const
    {
        QStringList h;
        for (int c = 0; c < list->columnCount(); ++c)
            h.append(list->headerText(c));
        return h;
    }
    // Widths as the list reports them after rounding, not as they were passed to addColumn.
    QList<int> widths() const
    {
        QList<int> w;
        for (int c = 0; c < list->columnCount(); ++c)
            w.append(list->columnWidthTwips(c));
        return w;
    }
};

// The column widths a list gets for a width in twips, as the list rounds them to pixels.
int shownTwips(const ui::ListView& list, int twips)
{
    // Takes the same way to pixels and back. At 96 dpi, for example, a pixel is 15 twips: 2250 is
    // exactly 150 pixels, whereas 800 falls between 53 and 54 and cannot come back as 800.
    return int(std::lround(ui::pixelsToTwips(ui::twipsToPixels(twips, &list), &list)));
}

class Translation : public ServiceTest {
protected:
    Translation()
    {
        // Registers the procedures only if the registry does not know them yet, using one name as
        // the sign for the whole group.
        if (!database.procedures().contains(QStringLiteral("zrp_Formularname")))
            modSprache::registerProcedures(database.procedures(), QStringLiteral("services"));
    }

    // Reads one column of a caption row. The marker "<no row>" lets a test tell a row that does
    // not exist from one holding Null or an empty text.
    QVariant labelText(const QString& feld, const QString& column = QStringLiteral("DE"))
    {
        const db::RowSet rs
            = db().query(QStringLiteral("SELECT * FROM LabelUebersetzung WHERE FormularName = ? AND Feldname = ?"),
                { QStringLiteral("frmTestfenster"), feld });
        return rs.isEmpty() ? QVariant(QStringLiteral("<no row>")) : rs.first().value(column);
    }
    qint64 rowsOf(const QString& table)
    {
        // Only the fixed table names of this test are put into the statement.
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE FormularName = ?"),
                { QStringLiteral("frmTestfenster") })
            .toLongLong();
    }
    // Updates existing rows and inserts none, so the row must have been captured before. key
    // supplies the values for the placeholders in where.
    void setText(
        const QString& table, const QString& where, const QVariantList& key, const QString& column, const QVariant& value)
    {
        // The bound values have to follow the order of the question marks: new value, window name,
        // then the key.
        exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column
                + QStringLiteral(" = ? WHERE FormularName = ? AND ") + where,
            QVariantList { value, QStringLiteral("frmTestfenster") } + key);
    }

    // English rows for every captured control.
    void englishRows()
    {
        // Works on captured rows only, since setText does not insert. The one entry "chkOption"
        // serves both check boxes.
        const QList<std::pair<QString, QString>> labels = { { "lblDaten(0)", "Article:" }, { "lblDaten(1)", "Quantity" },
            { "lblTitel", "Title" }, { "cmdSenden", "Send" }, { "cmdAktion(1)", "Print" }, { "chkOption", "Blocked" },
            { "optArt(0)", "Customer" }, { "optArt(1)", "Supplier" }, { "fraAdresse", "Address" } };
        for (const auto& [feld, text] : labels)
            setText(QStringLiteral("LabelUebersetzung"), QStringLiteral("Feldname = ?"), { feld }, QStringLiteral("GB"), text);
        const QStringList tabs = { "General", "Items", "Bank" };
        // Tab rows count from 0, so the list index is the TabIndex.
        for (int i = 0; i < tabs.size(); ++i)
            setText(QStringLiteral("LabelUebersetzungSSTab"), QStringLiteral("SSTab = 'SSTab' AND TabIndex = ?"), { i },
                QStringLiteral("GB"), tabs[i]);
        const QStringList headers = { "Item", "Article", "Quantity", "Price", "Total" };
        // Column rows count from 1: "Article" at i = 1 goes to the row with Index1 = 2.
        for (int i = 0; i < headers.size(); ++i)
            setText(QStringLiteral("LabelUebersetzungListView"), QStringLiteral("ListView = 'lvPositionen' AND Index1 = ?"),
                { i + 1 }, QStringLiteral("GB"), headers[i]);
    }
};

} // namespace

// The capture writes every caption under the name the translation looks for, the tabs by index,
// the list columns with header and width, and the window's title row; a second capture keeps
// the rows (also ones translated since) and adds none.
TEST_F(Translation, CaptureWritesTheRowsOnceUnderTheNamesTheTranslationUses)
{
    Testfenster f;
    modSprache::BeschriftungenErfassen(session, db(), dialogs, *f.window);
    // An ASSERT, because first() below needs an entry to read.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Fertig"));
    EXPECT_EQ(dialogs.shown().first().icon, ui::Icon::None);

    const QList<std::pair<QString, QString>> expected = { { "lblDaten(0)", "Artikel:" }, { "lblDaten(1)", "Menge" },
        { "lblTitel", "Titel" }, { "cmdSenden", "Senden" }, { "cmdAktion(1)", "Drucken" },
        { "chkOption", "Gesperrt" }, // the check boxes of an array share the row of their plain name
        { "optArt(0)", "Kunde" }, { "optArt(1)", "Lieferant" }, { "fraAdresse", "Adresse" } };
    for (const auto& [feld, text] : expected)
        EXPECT_EQ(labelText(feld).toString(), text) << feld.toStdString();
    // An indexed row for a check box would be of no use: CaptionEdgeCases shows that the
    // translation does not read it.
    EXPECT_EQ(labelText(QStringLiteral("chkOption(1)")).toString(), QStringLiteral("<no row>"));
    EXPECT_EQ(labelText(QStringLiteral("txtDaten(0)")).toString(), QStringLiteral("<no row>")) << "text boxes have no caption";

    const db::RowSet tabs = db().query(
        QStringLiteral("SELECT TabIndex, DE FROM LabelUebersetzungSSTab WHERE FormularName = ? AND SSTab = ? ORDER BY TabIndex"),
        { QStringLiteral("frmTestfenster"), QStringLiteral("SSTab") });
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_EQ(tabs.row(0).text("DE"), QStringLiteral("Allgemein"));
    EXPECT_EQ(tabs.row(2).integer("TabIndex"), 2);
    EXPECT_EQ(tabs.row(2).text("DE"), QStringLiteral("Bank"));

    const db::RowSet columns = db().query(
        QStringLiteral(
            "SELECT Index1, Width, DE FROM LabelUebersetzungListView WHERE FormularName = ? AND ListView = ? ORDER BY Index1"),
        { QStringLiteral("frmTestfenster"), QStringLiteral("lvPositionen") });
    ASSERT_EQ(columns.size(), 5);
    EXPECT_EQ(columns.row(0).integer("Index1"), 1) << "columns are counted from 1";
    EXPECT_EQ(columns.row(1).text("DE"), QStringLiteral("Artikel"));
    // Result row 1 has Index1 = 2 and belongs to list column 1. The comparison uses the width the
    // list reports, as the 1800 twips passed at construction may have been rounded.
    EXPECT_EQ(columns.row(1).integer("Width"), f.list->columnWidthTwips(1));
    EXPECT_EQ(columns.row(4).text("DE"), QStringLiteral("Summe"));

    // The window was given no title of its own; the expected text is its object name without the
    // leading "frm".
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT DE FROM Formularname WHERE Formularname = ?"), { QStringLiteral("frmTestfenster") })
            .toString(),
        QStringLiteral("Testfenster"));

    // Translated in the meantime; a new control added to the window.
    setText(QStringLiteral("LabelUebersetzung"), QStringLiteral("Feldname = ?"), { QStringLiteral("lblTitel") },
        QStringLiteral("GB"), QStringLiteral("Title"));
    // The same window now gets one addition of each kind, a label, a fourth tab and a sixth
    // column, while its old controls are met a second time.
    auto* extra = ui::makeControl<QLabel>(f.window.get(), QStringLiteral("lblHinweis"));
    extra->setText(QStringLiteral("Hinweis"));
    f.tab->addTab(new QWidget, QStringLiteral("Notizen"));
    f.list->addColumn(QStringLiteral("Rabatt"), 700);
    // Counted right before the second capture, so that growth by exactly one in each table can be
    // checked.
    const qint64 labels = rowsOf(QStringLiteral("LabelUebersetzung"));
    const qint64 tabRows = rowsOf(QStringLiteral("LabelUebersetzungSSTab"));
    const qint64 listRows = rowsOf(QStringLiteral("LabelUebersetzungListView"));
    modSprache::BeschriftungenErfassen(session, db(), dialogs, *f.window);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Fertig"));
    EXPECT_EQ(rowsOf(QStringLiteral("LabelUebersetzung")), labels + 1) << "only the new label";
    EXPECT_EQ(labelText(QStringLiteral("lblHinweis")).toString(), QStringLiteral("Hinweis"));
    EXPECT_EQ(labelText(QStringLiteral("lblTitel"), QStringLiteral("GB")).toString(), QStringLiteral("Title"));
    EXPECT_EQ(rowsOf(QStringLiteral("LabelUebersetzungSSTab")), tabRows + 1) << "only the new tab";
    EXPECT_EQ(rowsOf(QStringLiteral("LabelUebersetzungListView")), listRows + 1) << "only the new column";
    // The fourth tab has TabIndex 3, while the sixth column further down has Index1 = 6: tabs
    // count from 0, columns from 1.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DE FROM LabelUebersetzungSSTab WHERE FormularName = ? AND TabIndex = 3"),
                      { QStringLiteral("frmTestfenster") })
                  .toString(),
        QStringLiteral("Notizen"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DE FROM LabelUebersetzungListView WHERE FormularName = ? AND Index1 = 6"),
                      { QStringLiteral("frmTestfenster") })
                  .toString(),
        QStringLiteral("Rabatt"));
}

// Captured, given English texts, translated into "GB" and back into "DE": captions with their
// tooltips, tabs, list headers and widths all follow; the tab control shows its first tab.
TEST_F(Translation, IntoEnglishAndBackIntoGerman)
{
    {
        // This window only supplies the rows and is destroyed at the end of the block. The one
        // translated below is built anew and still has its German captions.
        Testfenster design;
        modSprache::BeschriftungenErfassen(session, db(), dialogs, *design.window);
    }
    englishRows();
    // The width belongs to the column and not to a language. 3000 differs from the 1800 of the
    // constructor, so finding it later proves that it came from the row.
    setText(QStringLiteral("LabelUebersetzungListView"), QStringLiteral("ListView = 'lvPositionen' AND Index1 = ?"), { 2 },
        QStringLiteral("Width"), 3000);

    Testfenster f;
    // Starts on the last tab, so that index 0 further down can only result from the translation.
    f.tab->setCurrentIndex(2);
    session.strSprache = QStringLiteral("GB");
    modSprache::FormularUebersetzen(session, db(), *f.window, QStringLiteral("GB"));
    EXPECT_EQ(f.lblArtikel->text(), QStringLiteral("Article:"));
    // The tooltip is the caption without its colon and with a blank on either side: "Article:"
    // becomes " Article ".
    EXPECT_EQ(f.lblArtikel->toolTip(), QStringLiteral(" Article "));
    EXPECT_EQ(f.lblMenge->text(), QStringLiteral("Quantity"));
    EXPECT_EQ(f.lblTitel->text(), QStringLiteral("Title"));
    EXPECT_EQ(f.cmdSenden->text(), QStringLiteral("Send"));
    EXPECT_EQ(f.cmdAktion1->text(), QStringLiteral("Print"));
    EXPECT_EQ(f.chkOption0->text(), QStringLiteral("Blocked"));
    EXPECT_EQ(f.chkOption1->text(), QStringLiteral("Blocked")) << "array check boxes are looked up under their plain name";
    EXPECT_EQ(f.optArt0->text(), QStringLiteral("Customer"));
    EXPECT_EQ(f.optArt1->text(), QStringLiteral("Supplier"));
    EXPECT_EQ(f.fraAdresse->title(), QStringLiteral("Address"));
    EXPECT_EQ(f.tab->tabCaption(0), QStringLiteral("General"));
    EXPECT_EQ(f.tab->tabCaption(1), QStringLiteral("Items"));
    EXPECT_EQ(f.tab->currentIndex(), 0);
    EXPECT_EQ(f.headers(), (QStringList { "Item", "Article", "Quantity", "Price", "Total" }));
    EXPECT_EQ(f.list->columnWidthTwips(1), shownTwips(*f.list, 3000));
    // More than texts is expected after the call: the button has its look and the text box a black
    // border.
    EXPECT_TRUE(f.cmdSenden->hasLook());
    EXPECT_EQ(f.txtDaten0->borderColor(), QColor(0, 0, 0));

    // strSpracheAlt holds the language being left and strSprache the one being entered, as after a
    // change of language in the running program.
    session.strSpracheAlt = QStringLiteral("GB");
    session.strSprache = QStringLiteral("DE");
    // The same window goes back to German while showing English. That works because rows are found
    // by control name and not by the caption currently shown.
    modSprache::FormularUebersetzen(session, db(), *f.window, QStringLiteral("DE"));
    EXPECT_EQ(f.lblArtikel->text(), QStringLiteral("Artikel:"));
    EXPECT_EQ(f.lblArtikel->toolTip(), QStringLiteral(" Artikel "));
    EXPECT_EQ(f.cmdAktion1->text(), QStringLiteral("Drucken"));
    // This box was built as "Aktiv" but comes back as "Gesperrt", since the shared row holds the
    // caption of index 0.
    EXPECT_EQ(f.chkOption1->text(), QStringLiteral("Gesperrt"));
    EXPECT_EQ(f.optArt1->text(), QStringLiteral("Lieferant"));
    EXPECT_EQ(f.fraAdresse->title(), QStringLiteral("Adresse"));
    EXPECT_EQ(f.tab->tabCaption(1), QStringLiteral("Positionen"));
    EXPECT_EQ(f.headers(), (QStringList { "Pos", "Artikel", "Menge", "Preis", "Summe" }));
}

// Choosing the current language again leaves strSprache equal to strSpracheAlt; a window
// opened afterwards is still translated.
TEST_F(Translation, WindowOpenedAfterChoosingTheCurrentLanguageAgain)
{
    {
        Testfenster design;
        modSprache::BeschriftungenErfassen(session, db(), dialogs, *design.window);
    }
    englishRows();
    session.strSprache = QStringLiteral("GB");
    // Equal values must not be read as "nothing to translate": the window built next still carries
    // its German captions.
    session.strSpracheAlt = QStringLiteral("GB");
    Testfenster f;
    modSprache::FormularUebersetzen(session, db(), *f.window, session.strSprache);
    EXPECT_EQ(f.lblTitel->text(), QStringLiteral("Title"));
    EXPECT_EQ(f.tab->tabCaption(0), QStringLiteral("General"));
    EXPECT_EQ(f.headers().first(), QStringLiteral("Item"));
}

// Tabs and columns take the row of their own index, whichever rows exist and in whatever order
// they come: here tab 1 and columns 2, 4 and 5 have no row.
TEST_F(Translation, TabsAndColumnsAreMatchedByTheirIndex)
{
    const QString w = QStringLiteral("frmTestfenster");
    // The rows go in with the indexes 2, 0 and 7. Pairing the first row with the first tab, the
    // second with the second and so on would put the texts on the wrong tabs.
    exec(QStringLiteral(
             "INSERT INTO LabelUebersetzungSSTab (FormularName, SSTab, TabIndex, GB) VALUES (?, 'SSTab', 2, 'Bank details')"),
        { w });
    exec(QStringLiteral(
             "INSERT INTO LabelUebersetzungSSTab (FormularName, SSTab, TabIndex, GB) VALUES (?, 'SSTab', 0, 'General')"),
        { w });
    // The window has tabs 0 to 2, so this row has no target and must be passed over without an
    // error.
    exec(QStringLiteral(
             "INSERT INTO LabelUebersetzungSSTab (FormularName, SSTab, TabIndex, GB) VALUES (?, 'SSTab', 7, 'Nowhere')"),
        { w });
    // Belongs to another tab control of the same window name. If the control's name were not
    // compared, tab 1 would become "Other".
    exec(QStringLiteral(
             "INSERT INTO LabelUebersetzungSSTab (FormularName, SSTab, TabIndex, GB) VALUES (?, 'tabAndere', 1, 'Other')"),
        { w });
    // Index1 = 3 means list column 2, whose header changes from "Menge" to "Quantity" and whose
    // width becomes 2400 twips, rounded.
    exec(QStringLiteral("INSERT INTO LabelUebersetzungListView (FormularName, ListView, Index1, Width, GB) VALUES (?, "
                        "'lvPositionen', 3, 2400, 'Quantity')"),
        { w });
    exec(QStringLiteral("INSERT INTO LabelUebersetzungListView (FormularName, ListView, Index1, Width, GB) VALUES (?, "
                        "'lvPositionen', 1, NULL, 'Item')"),
        { w });
    // Belongs to another list. Matched by column number alone, it would rename list column 1 and
    // shrink it to 99 twips.
    exec(QStringLiteral("INSERT INTO LabelUebersetzungListView (FormularName, ListView, Index1, Width, GB) VALUES (?, "
                        "'lvAndere', 2, 99, 'Other')"),
        { w });

    Testfenster f;
    // Recorded before the translation, because columns without a row or with a Null width must
    // keep exactly these values.
    const QList<int> before = f.widths();
    modSprache::FormularUebersetzen(session, db(), *f.window, QStringLiteral("GB"));
    EXPECT_EQ(f.tab->tabCaption(0), QStringLiteral("General"));
    EXPECT_EQ(f.tab->tabCaption(1), QStringLiteral("Positionen"));
    EXPECT_EQ(f.tab->tabCaption(2), QStringLiteral("Bank details"));
    EXPECT_EQ(f.headers(), (QStringList { "Item", "Artikel", "Quantity", "Preis", "Summe" }));
    EXPECT_EQ(f.widths(), (QList<int> { before[0], before[1], shownTwips(*f.list, 2400), before[3], before[4] }))
        << "a Null width keeps the width";
}

// Rows that are missing, Null, empty or colon-bearing, names in another letter case, and a
// language code that is no column.
TEST_F(Translation, CaptionEdgeCases)
{
    const QString w = QStringLiteral("frmTestfenster");
    // DE gets 'x' in each of these rows, so falling back to German for a Null English text would
    // put an "x" into the window.
    const auto row = [&](const char* feld, const QVariant& gb) {
        exec(QStringLiteral("INSERT INTO LabelUebersetzung (FormularName, Feldname, DE, GB) VALUES (?, ?, 'x', ?)"),
            { w, QString::fromUtf8(feld), gb });
    };
    row("lblDaten(0)", QVariant()); // Null: caption stays
    row("lblDaten(1)", QStringLiteral("")); // empty: caption emptied
    row("LBLTITEL", QStringLiteral("Title: main")); // other letter case, colons removed in the tooltip
    row("cmdAktion", QStringLiteral("Plain name of an array button")); // an array button is looked up with its index
    row("chkOption(1)", QStringLiteral("Indexed check box")); // a check box is looked up under its plain name
    exec(QStringLiteral("INSERT INTO LabelUebersetzungListView (FormularName, ListView, Index1, Width, GB) VALUES (?, "
                        "'lvPositionen', 5, 800, NULL)"),
        { w });

    Testfenster f;
    // Set before the translation to show that a Null text leaves the tooltip alone as well as the
    // caption.
    f.lblArtikel->setToolTip(QStringLiteral("design tip"));
    // The language code is given in small letters and still has to find the column GB.
    modSprache::FormularUebersetzen(session, db(), *f.window, QStringLiteral("gb"));
    EXPECT_EQ(f.lblArtikel->text(), QStringLiteral("Artikel:"));
    EXPECT_EQ(f.lblArtikel->toolTip(), QStringLiteral("design tip"));
    EXPECT_EQ(f.lblMenge->text(), QString());
    EXPECT_EQ(f.lblTitel->text(), QStringLiteral("Title: main"));
    EXPECT_EQ(f.lblTitel->toolTip(), QStringLiteral(" Title main "));
    EXPECT_EQ(f.cmdAktion1->text(), QStringLiteral("Drucken"));
    // The box looks for "chkOption", and no such row exists in this test, so it keeps the caption
    // it was built with.
    EXPECT_EQ(f.chkOption1->text(), QStringLiteral("Aktiv"));
    // Null works differently here than for a label: lblDaten(0) keeps its caption, a column header
    // becomes empty. The width in the same row is still applied.
    EXPECT_EQ(f.list->headerText(4), QString()) << "a Null header empties the column header";
    EXPECT_EQ(f.list->columnWidthTwips(4), shownTwips(*f.list, 800));

    // A new window is needed, as f has already been changed. With an unknown language code the
    // captions stay and nothing is thrown.
    Testfenster g;
    modSprache::FormularUebersetzen(session, db(), *g.window, QStringLiteral("XX"));
    EXPECT_EQ(g.lblTitel->text(), QStringLiteral("Titel"));
    EXPECT_EQ(g.list->headerText(4), QStringLiteral("Summe"));
}

// Every control and the window take the installation's font, the texts or not.
TEST_F(Translation, FontOfTheStartUpSettings)
{
    // The size is a text and may have a decimal comma: "8,25" means 8.25 points. An empty or
    // unreadable size keeps the old size, and an empty font name keeps the old family; each is
    // handled without regard to the other.
    struct Case {
        const char* font;
        const char* size;
        double expectedSize; // 0: the size stays
    } cases[] = { { "DejaVu Sans", "11", 11.0 }, { "Liberation Serif", "8,25", 8.25 }, { "Courier", "", 0 }, { "", "abc", 0 } };
    for (const Case& c : cases) {
        session.strFont = QString::fromUtf8(c.font);
        session.strFontSize = QString::fromUtf8(c.size);
        // Built anew for each case, since a font set by the case before would otherwise still be
        // in place where the setting is empty.
        Testfenster f;
        // The text box serves as the reference for all five widgets, which therefore have to start
        // out with the same family and size.
        const QFont before = f.txtDaten0->font();
        modSprache::FormularUebersetzen(session, db(), *f.window, QStringLiteral("DE"));
        // The widgets range from the window itself to a text box inside a frame on a tab page, so
        // the font has to reach nested controls too.
        for (QWidget* control : { static_cast<QWidget*>(f.window.get()), static_cast<QWidget*>(f.lblTitel),
                 static_cast<QWidget*>(f.txtDaten0), static_cast<QWidget*>(f.list), static_cast<QWidget*>(f.tab) }) {
            const QString what = QString::fromUtf8(c.font) + QLatin1Char('/') + control->objectName();
            EXPECT_EQ(control->font().family(), session.strFont.isEmpty() ? before.family() : session.strFont)
                << what.toStdString();
            EXPECT_DOUBLE_EQ(control->font().pointSizeF(), c.expectedSize > 0 ? c.expectedSize : before.pointSizeF())
                << what.toStdString();
        }
    }
}

// A table the translation needs is missing: the rest is translated all the same, nothing throws.
TEST_F(Translation, MissingTableSkipsOnlyItsPart)
{
    exec(QStringLiteral(
        "INSERT INTO LabelUebersetzung (FormularName, Feldname, GB) VALUES ('frmTestfenster', 'lblTitel', 'Title')"));
    exec(QStringLiteral("INSERT INTO LabelUebersetzungListView (FormularName, ListView, Index1, GB) VALUES ('frmTestfenster', "
                        "'lvPositionen', 1, 'Item')"));
    // Only the table for the tabs goes. The label and the column have a row each, so both other
    // parts can show that they carry on.
    db().execDirect(QStringLiteral("DROP TABLE LabelUebersetzungSSTab"));
    Testfenster f;
    f.tab->setCurrentIndex(1);
    EXPECT_NO_THROW(modSprache::FormularUebersetzen(session, db(), *f.window, QStringLiteral("GB")));
    EXPECT_EQ(f.lblTitel->text(), QStringLiteral("Title"));
    EXPECT_EQ(f.tab->tabCaption(0), QStringLiteral("Allgemein"));
    // The window was on tab 1 before the call. Going back to the first tab is expected even though
    // no tab captions could be read.
    EXPECT_EQ(f.tab->currentIndex(), 0);
    EXPECT_EQ(f.list->headerText(0), QStringLiteral("Item"));
}

// Closing a window writes the current widths into the rows of the columns by column index;
// columns without a row get one with their header in every language, so the width is kept.
TEST_F(Translation, ColumnWidthsAreWrittenBackByColumn)
{
    const QString w = QStringLiteral("frmTestfenster");
    // Inserted in the order 3, 1, 2 and all with width 100, so writing widths by row order instead
    // of Index1 would be noticed. Columns 4 and 5 get no row.
    for (int index : { 3, 1, 2 })
        exec(QStringLiteral("INSERT INTO LabelUebersetzungListView (FormularName, ListView, Index1, Width, DE) VALUES (?, "
                            "'lvPositionen', ?, 100, 'x')"),
            { w, index });
    Testfenster f;
    // Stands for a user dragging columns. List column 0 belongs to Index1 = 1 and list column 2 to
    // Index1 = 3.
    f.list->setColumnWidthTwips(0, 750);
    f.list->setColumnWidthTwips(2, 2250);
    // false is passed for a list that already has rows: their widths are updated, and the two
    // columns without one are added, which makes five.
    modSprache::ListViewSpaltenSpeichern(session, db(), *f.window, *f.list, false);
    const db::RowSet rs = db().query(QStringLiteral("SELECT Index1, Width FROM LabelUebersetzungListView WHERE FormularName = ? "
                                                    "AND ListView = 'lvPositionen' ORDER BY Index1"),
        { w });
    ASSERT_EQ(rs.size(), 5);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(rs.row(c).integer("Width"), f.list->columnWidthTwips(c)) << c;
    // The loop above compares with whatever the list reports. This line ties the stored width to
    // the 2250 twips actually set.
    EXPECT_EQ(rs.row(2).integer("Width"), shownTwips(*f.list, 2250));
    // Column 5 had no row. The new one must carry the current header in each of the three language
    // columns checked, so the column has a heading whichever of them is chosen.
    const db::RowSet neu = db().query(
        QStringLiteral("SELECT DE, GB, FR FROM LabelUebersetzungListView WHERE FormularName = ? AND Index1 = 5"), { w });
    ASSERT_EQ(neu.size(), 1);
    for (const char* sprache : { "DE", "GB", "FR" })
        EXPECT_EQ(neu.first().text(QString::fromLatin1(sprache)), f.list->headerText(4)) << sprache;
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DE FROM LabelUebersetzungListView WHERE FormularName = ? AND Index1 = 1"), { w })
                  .toString(),
        QStringLiteral("x"))
        << "the rows there keep their texts";

    // A list seen for the first time: new rows with header and width for every column.
    modSprache::ListViewSpaltenSpeichern(session, db(), *f.window, *f.list, true);
    // All five columns have rows by now, so passing true must add none and the count stays at 5.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM LabelUebersetzungListView WHERE FormularName = ?"), { w }).toInt(), 5);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DE FROM LabelUebersetzungListView WHERE FormularName = ? AND Index1 = 5"), { w })
                  .toString(),
        QStringLiteral("Summe"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DE FROM LabelUebersetzungListView WHERE FormularName = ? AND Index1 = 1"), { w })
                  .toString(),
        QStringLiteral("x"))
        << "existing rows are kept";
}

// The title by window name in the session's language.
TEST_F(Translation, WindowTitle)
{
    // The French title is Null although the row exists, which the lookup has to tell apart from a
    // name without a row.
    exec(QStringLiteral(
        "INSERT INTO Formularname (Formularname, DE, GB, FR) VALUES ('frmTitelTest', 'Währungen', 'Currencies', NULL)"));
    EXPECT_EQ(modSprache::FormularTitel(session, db(), QStringLiteral("frmTitelTest")), QStringLiteral("Währungen"));
    session.strSprache = QStringLiteral("GB");
    EXPECT_EQ(modSprache::FormularTitel(session, db(), QStringLiteral("frmTitelTest")), QStringLiteral("Currencies"));
    session.strSprache = QStringLiteral("FR");
    // A Null title gives an empty text. The fixed text checked next is for a name that has no row.
    EXPECT_EQ(modSprache::FormularTitel(session, db(), QStringLiteral("frmTitelTest")), QString());
    EXPECT_EQ(modSprache::FormularTitel(session, db(), QStringLiteral("frmGibtEsNicht")), QStringLiteral("No Entry in Database"));
    // The quotes are part of the name looked for. No window is called that, so the result must be
    // the one for an unknown name and not the title of some other row.
    EXPECT_EQ(modSprache::FormularTitel(session, db(), QStringLiteral("x' OR '1'='1")), QStringLiteral("No Entry in Database"));
}
