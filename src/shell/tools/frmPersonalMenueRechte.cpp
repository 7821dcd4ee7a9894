/*
 * Shows the menu rows of one person and lets them be changed. Choices run down a chain: client,
 * person, main group, list; each step fills the next box and then calls the next handler, until
 * ListeLaden reads the rows. ZeileGewaehlt copies a row into the option boxes, ZeileSpeichern
 * writes them back and the list is read again. While code fills a box, m_fuellt holds back the
 * change signals, so the next handler has to be called by hand, and error paths must clear the
 * flag. The function box reaches saving and resetting through Ausfuehren.
 */
#include "shell/tools/frmPersonalMenueRechte.h"

#include "core/Session.h"
#include "core/StartupFiles.h"
#include "db/Database.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modFensterdarstellung.h"
#include "services/modFunktionsbox.h"
#include "services/modLogbuch.h"
#include "services/modMenue.h"
#include "services/modPflichtfelder.h"
#include "services/modTextkonvertierung.h"
#include "services/modUebersetzung.h"
#include "shell/menu/MenuKeys.h"
#include "shell/tools/ToolSupport.h"
#include "ui/BusyCursor.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tarvik::shell {

namespace {

// A column's heading and its starting width.
struct SpaltenKopf {
    const char* titel;
    int breite;
};
// The order must match the cells that ListeLaden puts into each row, fifteen in both places. The
// headings are also the names by which ZeileGewaehlt finds its cells, so a renamed heading has to
// be changed there too.
constexpr SpaltenKopf kSpalten[] = {
    { "Element", 2600 },
    { "Aktiviert", 900 },
    { "Änderungsgrund", 1300 },
    { "Im Menü", 800 },
    { "In Navigation", 1200 },
    { "Key", 2400 },
    { "HotKey", 800 },
    { "Fett", 600 },
    { "Alt", 600 },
    { "STRG", 600 },
    { "Icon", 2400 },
    { "File", 1400 },
    { "Tool", 600 },
    { "Text", 1400 },
    { "Index", 700 },
};

// The mark of a set flag in the list. ZeileGewaehlt compares the cells with the same "X" to set
// the ticks, so both places must agree.
QString kreuz(bool gesetzt)
{
    return gesetzt ? QStringLiteral("X") : QString();
}

} // namespace

frmPersonalMenueRechte::frmPersonalMenueRechte(Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent)
    : ui::WorkingWindow(QStringLiteral("frmPersonalMenueRechte"), session, dialogs, parent)
    , m_db(db)
{
    setupUi();
}

// Builds and connects the controls without reading any data; the boxes stay unfilled until Aufruf.
void frmPersonalMenueRechte::setupUi()
{
    using tools::Beschriftung;
    setWindowTitle(QStringLiteral("Personal-Menue-Rechte"));

    auto* kopf = new QGridLayout;
    m_cmbMandanten = ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbMandanten"));
    m_cmbPersonalMenue = ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbPersonalMenue"));
    m_cmbMenueHauptgruppen = ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbMenueHauptgruppen"));
    kopf->addWidget(Beschriftung(this, QStringLiteral("lblMandanten"), -1, QStringLiteral("Mandant:")), 0, 0);
    kopf->addWidget(m_cmbMandanten, 0, 1);
    kopf->addWidget(Beschriftung(this, QStringLiteral("lblPersonalMenue"), -1, QStringLiteral("Personal:")), 0, 2);
    kopf->addWidget(m_cmbPersonalMenue, 0, 3);
    kopf->addWidget(Beschriftung(this, QStringLiteral("lblMenueHauptgruppen"), -1, QStringLiteral("Hauptmenü:")), 0, 4);
    kopf->addWidget(m_cmbMenueHauptgruppen, 0, 5);
    kopf->setColumnStretch(1, 1);
    kopf->setColumnStretch(3, 1);
    kopf->setColumnStretch(5, 1);

    m_lvMenue = ui::makeControl<ui::ListView>(this, QStringLiteral("lvMenue"));
    for (const SpaltenKopf& s : kSpalten)
        m_lvMenue->addColumn(QString::fromUtf8(s.titel), s.breite);
    m_lvMenue->setRowColors(Qt::white, QColor(224, 224, 224));
    m_lvMenue->setMinimumHeight(260);

    // The options of the chosen line.
    auto* optionen = ui::makeControl<ui::Frame>(this, QStringLiteral("fraOptionen"));
    optionen->setCaption(QStringLiteral("Optionen"));
    auto* og = new QGridLayout(optionen);
    // Takes the member pointer by reference, so one call creates the box, stores it in its member
    // and places it in the grid.
    auto check = [&](ui::CheckBox*& box, const QString& name, const QString& text, int zeile, int spalte) {
        box = ui::makeControl<ui::CheckBox>(optionen, name);
        box->setText(text);
        og->addWidget(box, zeile, spalte);
    };
    check(m_chkAktiv, QStringLiteral("chkAktiv"), QStringLiteral("Aktiviert"), 0, 0);
    check(m_chkGrund, QStringLiteral("chkGrund"), QStringLiteral("Änderungsgrund"), 1, 0);
    check(m_chkMenue, QStringLiteral("chkMenue"), QStringLiteral("Im Menü anzeigen"), 2, 0);
    check(m_chkInNavi, QStringLiteral("chkInNavi"), QStringLiteral("In Navigation"), 3, 0);
    check(m_chkFett, QStringLiteral("chkFett"), QStringLiteral("Schrift Fett"), 0, 1);
    check(m_chkSTRG, QStringLiteral("chkSTRG"), QStringLiteral("STRG"), 1, 1);
    check(m_chkALT, QStringLiteral("chkALT"), QStringLiteral("ALT"), 2, 1);
    auto* taste = new QHBoxLayout;
    taste->addWidget(Beschriftung(optionen, QStringLiteral("lblKey"), -1, QStringLiteral("Taste:")));
    m_txtKey = ui::makeControl<ui::TextBox>(optionen, QStringLiteral("txtKey"));
    // Three characters are enough for the longest key, such as "F12".
    m_txtKey->setMaxLength(3);
    // One letter, or F followed by 1 to 12. The number is optional, so "F" alone is a valid letter
    // and "F1" can be typed on the way to "F12"; "F13" is refused.
    m_txtKey->lineEdit()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z]|[Ff]([1-9]|1[0-2])?")), m_txtKey->lineEdit()));
    m_txtKey->lineEdit()->setToolTip(QStringLiteral("A bis Z, F1 bis F12"));
    taste->addWidget(m_txtKey);
    og->addLayout(taste, 3, 1);

    check(m_chkTool, QStringLiteral("chkTool"), QStringLiteral("In Symbolleiste"), 0, 2);
    m_txtToolBarCap = ui::makeControl<ui::TextBox>(optionen, QStringLiteral("txtToolBarCap"));
    m_txtToolBarCap->setMaxLength(100);
    m_txtToolbarPos = ui::makeControl<ui::TextBox>(optionen, QStringLiteral("txtToolbarPos"));
    // At most four digits. An empty box is allowed too and is saved as 0.
    m_txtToolbarPos->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_txtToolbarPos->lineEdit()));
    og->addWidget(Beschriftung(optionen, QStringLiteral("lblToolBarCap"), -1, QStringLiteral("Text:")), 1, 2);
    og->addWidget(m_txtToolBarCap, 1, 3);
    og->addWidget(Beschriftung(optionen, QStringLiteral("lblToolbarPos"), -1, QStringLiteral("Position:")), 2, 2);
    og->addWidget(m_txtToolbarPos, 2, 3);

    m_btnIcon = ui::makeControl<ui::CommandButton>(optionen, QStringLiteral("btnIcon"));
    m_btnIcon->setText(QStringLiteral("Icon"));
    m_btnIconDel = ui::makeControl<ui::CommandButton>(optionen, QStringLiteral("btnIconDel"));
    m_btnIconDel->setText(QStringLiteral("Icon entfernen"));
    m_img = ui::makeControl<QLabel>(optionen, QStringLiteral("img"));
    // Leaves a small margin around the picture, which IconZeigen scales to at most 32 by 32.
    m_img->setFixedSize(36, 36);
    m_img->setFrameShape(QFrame::StyledPanel);
    m_img->setAlignment(Qt::AlignCenter);
    m_lblPfad = ui::makeControl<QLabel>(optionen, QStringLiteral("lblPfad"));
    m_lblDatei = ui::makeControl<QLabel>(optionen, QStringLiteral("lblDatei"));
    m_lblPfad->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* icon = new QHBoxLayout;
    icon->addWidget(m_btnIcon);
    icon->addWidget(m_btnIconDel);
    icon->addWidget(m_img);
    auto* iconText = new QVBoxLayout;
    iconText->addWidget(m_lblPfad);
    iconText->addWidget(m_lblDatei);
    icon->addLayout(iconText, 1);
    og->addLayout(icon, 0, 4, 4, 1);
    og->setColumnStretch(3, 1);
    og->setColumnStretch(4, 2);

    // Must come before the lookup of cmbFunktion in the next line, since the box is found by name
    // among the window's controls.
    ui::Frame* funktionen = services::frame::FunktionsboxErstellen(this);
    m_cmbFunktion = ui::findControl<ui::LookupCombo>(this, QStringLiteral("cmbFunktion"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kopf);
    layout->addWidget(m_lvMenue, 1);
    layout->addWidget(optionen);
    layout->addWidget(funktionen);

    connect(m_cmbMandanten, &ui::LookupCombo::listIndexChanged, this, [this] {
        if (!m_fuellt)
            MandantGewechselt();
    });
    connect(m_cmbPersonalMenue, &ui::LookupCombo::listIndexChanged, this, [this] {
        if (!m_fuellt)
            PersonGewechselt();
    });
    connect(m_cmbMenueHauptgruppen, &ui::LookupCombo::listIndexChanged, this, [this] {
        if (!m_fuellt)
            GruppeGewechselt();
    });
    // Both signals are needed. Moving with the keyboard changes the current item without a click,
    // while a click on the row already current changes nothing and is seen by rowClicked alone;
    // the options then fall back to the values in the list.
    connect(m_lvMenue, &ui::ListView::rowClicked, this, [this](int row) { ZeileGewaehlt(row); });
    connect(m_lvMenue, &QTreeWidget::currentItemChanged, this, [this] { ZeileGewaehlt(m_lvMenue->selectedRow()); });
    // Qt emits clicked for the user's click but not for setChecked, so a tick set that way does
    // not ask for a new tool-bar position.
    connect(m_chkTool, &QCheckBox::clicked, this, [this] { ToolGeklickt(); });
    // textEdited follows typing and not setText on the line edit, so the correction does not call
    // itself. "f5" becomes "F5".
    connect(m_txtKey->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            m_txtKey->setText(t.toUpper());
    });
    connect(m_btnIcon, &QPushButton::clicked, this, [this] { IconWaehlen(); });
    connect(m_btnIconDel, &QPushButton::clicked, this, [this] { IconEntfernen(); });
    // A function box without this button is accepted; there is then nothing to connect.
    if (auto* ausfuehren = control<ui::CommandButton>(QStringLiteral("cmdAusfuehren")))
        connect(ausfuehren, &QPushButton::clicked, this, [this] {
            if (m_cmbFunktion->hasValue())
                Ausfuehren(m_cmbFunktion->value());
        });

    // Text and position belong to the tool-bar tick. ZeileGewaehlt and ToolGeklickt open them
    // together with it.
    m_txtToolBarCap->setEnabled(false);
    m_txtToolbarPos->setEnabled(false);
}

// Prepares the window while it is hidden, then starts the chain with the session's client. The
// window is shown at the end, so an exception on the way leaves it hidden and brings the error
// message instead.
void frmPersonalMenueRechte::Aufruf()
{
    Session& s = session();
    try {
        hide();
        setWindowTitle(services::modSprache::FormularTitel(s, m_db, systemName()));
        services::modFensterdarstellung::FensterZentrieren(s, *this, true);
        services::modSprache::FormularUebersetzen(s, m_db, *this, s.strSprache);

        // Clearing, filling and preselecting would each report a change; the flag keeps those from
        // starting the chain too early.
        m_fuellt = true;
        m_cmbMandanten->clear();
        services::modComboboxen::ComboboxFuellen(s, m_db, dialogs(), *this, QStringLiteral("Mandanten"),
            QStringLiteral("zrp_Mandanten"), QString::number(s.lngMandant), false);
        m_cmbMandanten->setValue(s.lngMandant);
        m_fuellt = false;
        // The signals were held back, so the handler is called here, once and with the final
        // value.
        MandantGewechselt();
        // The client is preset from the session and then locked, so the user cannot move to
        // another one in this window.
        services::modPflichtfelder::FelderSperren(true, { m_cmbMandanten });

        services::modFunktionAllgemein::FunktionsboxFuellen(s, m_db, *this, intFunktionsbox, tools::StandardWerkzeuge());
        show();
    } catch (const std::exception& e) {
        // Without this the flag would stay set after a failure, and later choices in the three
        // boxes would be ignored.
        m_fuellt = false;
        tools::Fehler(*this, m_db, QStringLiteral("Aufruf"), QStringLiteral("Fehler beim Öffnen der Menürechte"), e);
    }
}

// An entry whose value is empty counts as not chosen. The callers rely on this before they turn
// the value into a number, because an empty text would become 0.
bool frmPersonalMenueRechte::Gewaehlt(const ui::LookupCombo* combo) const
{
    return combo->hasValue() && !combo->value().isEmpty();
}

// Fills the persons of the chosen client and passes on to the person. Without a client the person
// box is locked and the chain ends here.
void frmPersonalMenueRechte::MandantGewechselt()
{
    Session& s = session();
    if (!Gewaehlt(m_cmbMandanten)) {
        m_cmbPersonalMenue->setEnabled(false);
        return;
    }
    m_cmbPersonalMenue->setEnabled(true);
    try {
        m_fuellt = true;
        services::modComboFoxen2::ComboboxNeuFuellen(s, m_db, *this, QStringLiteral("cmbPersonalMenue"),
            QStringLiteral("zrp_PersonalstammMenue"), m_cmbMandanten->value(), false, QStringLiteral("Stammdaten"), s.strSprache);
        // The session's own person is preselected after each filling, whoever was chosen before.
        m_cmbPersonalMenue->setValue(s.lngPersonalID);
        m_fuellt = false;
    } catch (const std::exception& e) {
        m_fuellt = false;
        tools::Fehler(*this, m_db, QStringLiteral("cmbMandanten_Click"), QStringLiteral("Fehler beim Lesen der Personen"), e);
        return;
    }
    // Called after the flag is cleared and just when the filling succeeded; a failure has returned
    // above.
    PersonGewechselt();
}

// Fills the main groups for the client and passes on to the group. Without a person nothing
// changes.
void frmPersonalMenueRechte::PersonGewechselt()
{
    if (!Gewaehlt(m_cmbPersonalMenue))
        return;
    Session& s = session();
    try {
        // Remembered before the box is cleared, so the same group can be chosen again for the next
        // person and two persons can be compared without choosing it each time.
        const QString gruppe = m_cmbMenueHauptgruppen->hasValue() ? m_cmbMenueHauptgruppen->value() : QString();
        m_fuellt = true;
        m_cmbMenueHauptgruppen->clear();
        services::modComboFoxen2::ComboboxFuellen(s, m_db, *this, QStringLiteral("cmbMenueHauptgruppen"),
            QStringLiteral("zrp_HauptmenueAnzeigen"), m_cmbMandanten->value(), false, QStringLiteral("Stammdaten"), s.strSprache);
        if (!gruppe.isEmpty())
            m_cmbMenueHauptgruppen->setValue(gruppe);
        m_fuellt = false;
    } catch (const std::exception& e) {
        m_fuellt = false;
        tools::Fehler(
            *this, m_db, QStringLiteral("cmbPersonalMenue_Click"), QStringLiteral("Fehler beim Lesen der Menügruppen"), e);
        return;
    }
    // With no group chosen the list is emptied; otherwise the rows of the former person would
    // stand beside the new name.
    if (Gewaehlt(m_cmbMenueHauptgruppen))
        GruppeGewechselt();
    else
        m_lvMenue->clearItems();
}

// Shows the rows of person and group, creating them first where needed. Both must be chosen,
// because their numbers go into the creation as well as into the query.
void frmPersonalMenueRechte::GruppeGewechselt()
{
    if (!Gewaehlt(m_cmbMenueHauptgruppen) || !Gewaehlt(m_cmbPersonalMenue))
        return;
    ui::BusyCursor busy;
    // A filled list ends the method. After a creation the list is read just once more and that
    // result is not tested, so a group that stays empty shows an empty list and does not loop.
    if (ListeLaden())
        return;
    // A group the person has no rows for yet: they are created and listed at once.
    if (services::modMenue::PersonalMenueAnlegen(session(), m_db, dialogs(), m_cmbMenueHauptgruppen->value().toInt(),
            m_cmbMandanten->value().toInt(), m_cmbPersonalMenue->value().toInt()))
        ListeLaden();
}

// Reads the rows for client, person and group into the list. True when at least one row is shown;
// GruppeGewechselt uses this to decide whether rows must be created.
bool frmPersonalMenueRechte::ListeLaden()
{
    // The key is kept and not the row number, since clearing loses the selection and a row may
    // come back at another place.
    const QString gewaehlt = m_lvMenue->selectedRow() >= 0 ? m_lvMenue->key(m_lvMenue->selectedRow()) : QString();
    // Cleared before the checks, so a missing choice or a failed read leaves an empty list instead
    // of rows that belong to another choice.
    m_lvMenue->clearItems();
    if (!Gewaehlt(m_cmbMandanten) || !Gewaehlt(m_cmbPersonalMenue) || !Gewaehlt(m_cmbMenueHauptgruppen))
        return false;
    Session& s = session();
    db::RowSet zeilen;
    try {
        zeilen = m_db.call(QStringLiteral("zrp_MenuePersonalAnzeigen"),
            { { QStringLiteral("@Mandant"), m_cmbMandanten->value().toInt() },
                { QStringLiteral("@PersonalID"), m_cmbPersonalMenue->value().toInt() },
                { QStringLiteral("@keyMenueID"), m_cmbMenueHauptgruppen->value().toInt() } });
    } catch (const std::exception& e) {
        tools::Fehler(*this, m_db, QStringLiteral("ListeLaden"), QStringLiteral("Fehler beim Lesen des Menüs"), e);
        return false;
    }
    // The caption in the session's language; a language the menu has no column for shows "GB".
    const QString sprache = MenuKeys::isLanguageCode(s.strSprache) ? s.strSprache : QStringLiteral("GB");
    for (const db::Row r : zeilen) {
        QString text = services::modSprache::TextAusDatenbank(s, r.text(sprache));
        // The ampersand marks the shortcut letter in a menu caption and would be shown as a
        // character here: "&Extras" becomes "Extras".
        text.remove(u'&');
        // Second-level items are set in by four blanks to show the menu's structure. Just the
        // caption is changed; the row is identified by keyName.
        if (r.integer(QStringLiteral("Ebene")) == 2)
            text.prepend(QStringLiteral("    "));
        // Serves as a visible cell and as the row's key. ZeileSpeichern hands the key on to say
        // which item is changed.
        const QString key = r.text(QStringLiteral("keyName"));
        m_lvMenue->addItem(
            { text, kreuz(r.boolean(QStringLiteral("AktiviertJN"))), kreuz(r.boolean(QStringLiteral("AenderungsgrundJN"))),
                kreuz(r.boolean(QStringLiteral("SichtbarJN"))), kreuz(r.boolean(QStringLiteral("InNaviJN"))), key,
                services::modMenue::Tastentext(r.value(QStringLiteral("KeyCode"))), kreuz(r.boolean(QStringLiteral("bolBold"))),
                kreuz(r.boolean(QStringLiteral("bolAlt"))), kreuz(r.boolean(QStringLiteral("bolSTRG"))),
                r.text(QStringLiteral("Pfad")), r.text(QStringLiteral("Dateiname")), kreuz(r.boolean(QStringLiteral("cBar"))),
                r.text(QStringLiteral("cBarText")), r.text(QStringLiteral("cBarIndex")) },
            key);
    }
    // A row that is no longer there gives a negative result, and nothing is selected again.
    const int wieder = gewaehlt.isEmpty() ? -1 : m_lvMenue->findKey(gewaehlt);
    if (wieder >= 0)
        m_lvMenue->setSelectedRow(wieder);
    return m_lvMenue->rowCount() > 0;
}

// Copies the cells of a row into the option boxes. The values come from the list and not from the
// database, so they are as fresh as the last ListeLaden.
void frmPersonalMenueRechte::ZeileGewaehlt(int row)
{
    // selectedRow gives a negative number when no row is selected; the options then keep what they
    // showed.
    if (row < 0 || row >= m_lvMenue->rowCount())
        return;
    // the cells by their columns' names (the headers)
    auto x = [&](QAnyStringView spalte) { return m_lvMenue->text(row, spalte) == QLatin1String("X") ? 1 : 0; };
    m_chkAktiv->setValue(x(u"Aktiviert"));
    m_chkGrund->setValue(x(u"Änderungsgrund"));
    m_chkMenue->setValue(x(u"Im Menü"));
    m_chkInNavi->setValue(x(u"In Navigation"));
    m_chkFett->setValue(x(u"Fett"));
    m_chkALT->setValue(x(u"Alt"));
    m_chkSTRG->setValue(x(u"STRG"));
    m_chkTool->setValue(x(u"Tool"));
    m_txtKey->setText(m_lvMenue->text(row, u"HotKey"));
    m_lblPfad->setText(m_lvMenue->text(row, u"Icon"));
    m_lblDatei->setText(m_lvMenue->text(row, u"File"));
    const bool tool = m_chkTool->value() != 0;
    // Text and position are shown just for a tool-bar item. For a row without the mark both boxes
    // are emptied and locked, whatever its cells hold.
    m_txtToolBarCap->setText(tool ? m_lvMenue->text(row, u"Text") : QString());
    m_txtToolbarPos->setText(tool ? m_lvMenue->text(row, u"Index") : QString());
    m_txtToolBarCap->setEnabled(tool);
    m_txtToolbarPos->setEnabled(tool);
    IconZeigen(m_lblPfad->text());
}

// Shows the picture or empties the label. An empty path, a missing file and a file that cannot be
// loaded all end with no picture, so the icon of the row before does not stay.
void frmPersonalMenueRechte::IconZeigen(const QString& pfad)
{
    QPixmap bild;
    if (!pfad.isEmpty() && QFileInfo(pfad).isFile())
        bild.load(pfad);
    // A null picture is not scaled, since Qt warns about that. The proportions are kept: 64 by 32
    // becomes 32 by 16.
    m_img->setPixmap(bild.isNull() ? QPixmap() : bild.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Follows the user's click on the tool-bar box. Unticking drops text and position at once; ticking
// opens both and suggests a position.
void frmPersonalMenueRechte::ToolGeklickt()
{
    const bool tool = m_chkTool->value() != 0;
    m_txtToolBarCap->setEnabled(tool);
    m_txtToolbarPos->setEnabled(tool);
    if (!tool) {
        m_txtToolBarCap->setText(QString());
        m_txtToolbarPos->setText(QString());
        return;
    }
    // Without a person there are no positions to look through; the boxes stay open and the user
    // enters the position.
    if (!Gewaehlt(m_cmbPersonalMenue))
        return;
    try {
        const std::optional<qint32> max
            = services::modMenue::MaxPos(m_db, m_cmbMandanten->value().toInt(), m_cmbPersonalMenue->value().toInt());
        // The next place after the highest one in use: 7 gives 8, and no position at all gives 1.
        // It is a suggestion that can be overwritten before saving.
        m_txtToolbarPos->setText(QString::number(max ? *max + 1 : 1));
    } catch (const std::exception& e) {
        services::modMenue::FehlerAnzeigen(session(), m_db, dialogs(), e);
    }
}

// Puts the chosen icon into the two labels and the picture. Nothing is stored yet: ZeileSpeichern
// reads path and file name from the labels.
void frmPersonalMenueRechte::IconWaehlen()
{
    const QString images = StartupFiles::findNoCase(session().strProgrammPfad, QStringLiteral("Images"));
    const QString datei = dialogs().openFileName(ui::kTitle, images, QStringLiteral("Icon (*.ico)"));
    // An empty name, as after a cancelled dialog, takes the icon out just as btnIconDel does.
    if (datei.isEmpty()) {
        IconEntfernen();
        return;
    }
    const QFileInfo info(datei);
    // The absolute path is kept, so the file is found again whatever the current folder is.
    m_lblPfad->setText(info.absoluteFilePath());
    m_lblDatei->setText(info.fileName());
    IconZeigen(info.absoluteFilePath());
}

// Empties the display and leaves the stored row alone. When the row is saved afterwards, the empty
// path also takes it out of the tool bar.
void frmPersonalMenueRechte::IconEntfernen()
{
    m_lblPfad->clear();
    m_lblDatei->clear();
    m_img->setPixmap(QPixmap());
}

// Collects the option boxes into a MenuRow and writes it for the selected row. Without a selected
// row nothing is written.
void frmPersonalMenueRechte::ZeileSpeichern()
{
    const int row = m_lvMenue->selectedRow();
    if (m_lvMenue->rowCount() == 0 || row < 0)
        return;
    services::modMenue::MenuRow z;
    z.aktiviert = m_chkAktiv->value() != 0;
    z.aenderungsgrund = m_chkGrund->value() != 0;
    z.sichtbar = m_chkMenue->value() != 0;
    z.inNavi = m_chkInNavi->value() != 0;
    z.bold = m_chkFett->value() != 0;
    z.strg = m_chkSTRG->value() != 0;
    z.alt = m_chkALT->value() != 0;
    // The way back from ListeLaden, which turned the stored KeyCode into the text shown here.
    z.keyCode = services::modMenue::Tastencode(m_txtKey->text());
    // An empty box gives 0, because toInt returns 0 for a text that is not a number.
    z.cBarIndex = m_txtToolbarPos->text().trimmed().toInt();
    z.cBarText = m_txtToolBarCap->text();
    const QString pfad = m_lblPfad->text();
    // The file must exist at the moment of saving. If it has gone since it was chosen, path and
    // file name are not taken over, even though the label still shows them.
    if (!pfad.isEmpty() && QFileInfo(pfad).isFile()) {
        z.pfad = pfad;
        z.dateiname = m_lblDatei->text();
        z.toolbar = m_chkTool->value() != 0;
    } else {
        // An item without an icon cannot become a tool-bar button.
        z.toolbar = false;
    }
    // The list is read again just after a successful write, and ListeLaden selects the same key.
    // After a failure the option boxes keep the user's input for another attempt.
    if (services::modMenue::MenuePersonalBearbeiten(session(), m_db, dialogs(), m_lvMenue->key(row),
            m_cmbMandanten->value().toInt(), m_cmbPersonalMenue->value().toInt(), z))
        ListeLaden();
}

// Sets the person's menu back to the default after question 320. The call takes client and person
// but no group, so a group need not be chosen.
void frmPersonalMenueRechte::Zuruecksetzen()
{
    if (!Gewaehlt(m_cmbPersonalMenue))
        return;
    Session& s = session();
    if (!dialogs().question(services::modLogbuch::Meldung(s, m_db, 320), ui::Icon::Question, ui::kTitle))
        return;
    if (services::modMenue::MenueBarSetDefault(
            s, m_db, dialogs(), m_cmbMandanten->value().toInt(), m_cmbPersonalMenue->value().toInt()))
        ListeLaden();
}

// Runs the function with the given id from the function box. True means that the id was handled,
// which includes a function that failed and showed its error; false means that no function here
// knows the id.
bool frmPersonalMenueRechte::Ausfuehren(const QString& id)
{
    ui::BusyCursor busy;
    try {
        // "2" is taken before the general call so that the list's columns are saved after the
        // standard part. Placed below it, a true from StandardFunktion would end the method before
        // the columns were saved.
        if (id == QLatin1String("2")) {
            tools::StandardFunktion(*this, m_db, id);
            services::modSprache::ListViewSpaltenSpeichern(session(), m_db, *this, *m_lvMenue, true);
            return true;
        }
        // The standard functions come first; "3" and "4" reach this window's own functions just
        // when they were not handled there.
        if (tools::StandardFunktion(*this, m_db, id))
            return true;
        if (id == QLatin1String("3")) {
            ZeileSpeichern();
            return true;
        }
        if (id == QLatin1String("4")) {
            Zuruecksetzen();
            return true;
        }
    } catch (const std::exception& e) {
        tools::Fehler(*this, m_db, QStringLiteral("cmdAusfuehren_Click"), QStringLiteral("Fehler bei der Funktion ") + id, e);
        return true;
    }
    return false;
}

void frmPersonalMenueRechte::closeEvent(QCloseEvent* event)
{
    // The widths are a convenience; closing does not fail over them.
    services::modSprache::ListViewSpaltenBeimSchliessen(session(), m_db, dialogs(), *this, systemName(), *m_lvMenue);
    // The base class gets the event last, after the widths were read from the list, and closing
    // takes its usual course there.
    ui::WorkingWindow::closeEvent(event);
}

} // namespace tarvik::shell
