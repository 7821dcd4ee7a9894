/*
 * Lays out the second tab of terms: print copies and archive on the left, bookkeeping and
 * collective invoice on the right, then two frames of option buttons across the tab. The upper
 * part goes through the Raster, while the frames bring their own layouts and are added as whole
 * blocks. Text boxes are known by their index, so the numbers need not follow the order on screen.
 */
#include "partners/kunden/KundenTabs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace tarvik::partners {

tabKonditionen2::tabKonditionen2()
    : KundenTab(QStringLiteral("tabKonditionen2"), QStringLiteral("Konditionen 2"))
{
}

void tabKonditionen2::aufbauen(Raster& r)
{
    kopfzeile(r, 1);
    r.label(QStringLiteral("lblAnzahl"), -1, QStringLiteral("Anzahl Dokumentenausdrucke"));
    r.label(QStringLiteral("lblFibu"), -1, QStringLiteral("Fibu"), 1);
    // Left and right calls alternate so that each pair shares a row; moving a single call also
    // shifts the fields that follow it.
    r.text(17, QStringLiteral("Auftragsbestätigung:"), 2);
    r.check(QStringLiteral("chkFibuUebergabeJN"), QStringLiteral("Übergabe (J/N)"), 1);
    r.text(18, QStringLiteral("Packschein:"), 2);
    r.text(21, QStringLiteral("Debitor:"), 50, 1);
    r.text(19, QStringLiteral("Lieferschein:"), 2);
    r.text(22, QStringLiteral("Rechnungs-Debitor:"), 50, 1);
    r.text(20, QStringLiteral("Rechnung:"), 2);
    r.combo(QStringLiteral("cmbErloeskonto"), QStringLiteral("Erlöskonto:"), 1);
    r.label(QStringLiteral("lblArchiv"), -1, QStringLiteral("Dokumenten-Archiv (PDF)"));
    r.label(QStringLiteral("lblSammel"), -1, QStringLiteral("Sammelrechnung"), 1);
    r.text(27, QStringLiteral("Matchcode"), 50);
    r.check(QStringLiteral("chkSammelRechnungJN"), QStringLiteral("Sammelrechnung (J/N)"), 1);
    // The echo mode only masks the characters on screen; the line edit's text() still returns what
    // was typed. Box 29 is masked in the same way.
    r.text(28, QStringLiteral("Passwort"), 50)->lineEdit()->setEchoMode(QLineEdit::Password);
    r.combo(QStringLiteral("cmbSammelrechnungsarten"), QStringLiteral("Rechnungart:"), 1);
    r.text(29, QStringLiteral("Passwort wiederholen"), 50)->lineEdit()->setEchoMode(QLineEdit::Password);
    r.text(23, QStringLiteral("Sammelkonto:"), 50, 1);
    r.text(25, QStringLiteral("Planumsatz (Jahr):"), 15)->setFormat(ui::TextFormat::Currency);
    r.text(24, QStringLiteral("Kundenguthaben:"), 15, 1)->setFormat(ui::TextFormat::Currency);

    auto* preise = ui::makeControl<ui::Frame>(r.parent(), QStringLiteral("fraVKPreise"));
    preise->setTitle(QStringLiteral("VK-Preise"));
    auto* pl = new QGridLayout(preise);
    // The position in this list becomes the index of the button: "aus Preisliste" is optPreise 0
    // and "VK-Preis 3" is optPreise 6. Reordering the texts gives the indexes other meanings.
    const QStringList texte { QStringLiteral("aus Preisliste"), QStringLiteral("ab Werk"), QStringLiteral("frei Haus"),
        QStringLiteral("Kasse"), QStringLiteral("VK-Preis 1"), QStringLiteral("VK-Preis 2"), QStringLiteral("VK-Preis 3") };
    for (int i = 0; i < texte.size(); ++i) {
        auto* o = ui::makeControl<ui::OptionButton>(preise, QStringLiteral("optPreise"), i);
        o->setText(texte.at(i));
        // Four buttons to a row: index 3 lands in row 0, column 3, index 4 in row 1, column 0, and
        // index 6 in row 1, column 2.
        pl->addWidget(o, i / 4, i % 4);
    }
    r.breit(preise);

    auto* abc = ui::makeControl<ui::Frame>(r.parent(), QStringLiteral("fraABC"));
    abc->setTitle(QStringLiteral("ABC-Schlüssel"));
    auto* al = new QHBoxLayout(abc);
    const QStringList buchstaben { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") };
    // The bound must match the number of letters, since at() does not allow an index past the end;
    // A, B and C become optABC 0, 1 and 2.
    for (int i = 0; i < 3; ++i) {
        auto* o = ui::makeControl<ui::OptionButton>(abc, QStringLiteral("optABC"), i);
        o->setText(buchstaben.at(i));
        al->addWidget(o);
    }
    // Added last so that the spare width gathers on the right and the buttons stay together on the
    // left.
    al->addStretch();
    r.breit(abc);
}

} // namespace tarvik::partners
