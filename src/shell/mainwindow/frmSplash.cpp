/*
 * Lays out the picture beside two lines of text on a dark ground and shows the result in the
 * middle of the primary screen. The session is read in the constructor and not kept, so a font
 * setting changed later does not reach a window already built.
 */
#include "shell/mainwindow/frmSplash.h"

#include "core/Session.h"
#include "shell/mainwindow/Pictures.h"
#include "ui/Controls.h"
#include "ui/Units.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace tarvik::shell {

frmSplash::frmSplash(const Session& session, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Showing the window does not take the activation from the one in use.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    pal.setColor(QPalette::WindowText, QColor(240, 240, 240));
    setPalette(pal);

    m_Image1 = ui::makeControl<QLabel>(this, QStringLiteral("Image1"));
    // 1440 twips make one inch.
    m_Image1->setPixmap(Pictures::logo(ui::twipsToPixels(1440, this)));
    auto* title = new QLabel(QStringLiteral("ZRP Tarvik .QEL"), this);
    title->setFont(QFont(QStringLiteral("Verdana"), 18));
    m_lblS = ui::makeControl<QLabel>(this, QStringLiteral("lblS"), 1);
    m_lblS->setText(QStringLiteral("Create Menuitems ..."));
    QFont font = m_lblS->font();
    if (!session.strFont.isEmpty())
        font.setFamily(session.strFont);
    bool ok = false;
    // A size of "8,25" is read as 8.25 and set as 8 points; an unreadable one or one below 1
    // leaves the label's own size.
    const double size = QString(session.strFontSize).replace(u',', u'.').toDouble(&ok);
    if (ok && size >= 1)
        font.setPointSize(int(size)); // the size as a whole number
    m_lblS->setFont(font);

    auto* texts = new QVBoxLayout;
    texts->addStretch(1);
    texts->addWidget(title);
    texts->addWidget(m_lblS);
    texts->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 24, 32, 24);
    layout->setSpacing(20);
    layout->addWidget(m_Image1);
    layout->addLayout(texts);
}

void frmSplash::showCentred()
{
    // The size must be settled first, because the centring below uses width() and height().
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    // Paints now instead of waiting for the event loop, which does not run while the caller is
    // busy.
    repaint();
}

} // namespace tarvik::shell
