/*
 * Fills the window area with a dark backdrop and keeps the logo, the caption and the remote label
 * in place on it. The constructor makes all the labels but leaves just the logo visible;
 * loadingFinished reveals the caption, and the remote label when both remote names are set. Each
 * resize runs placeControls, which puts the fonts back before it measures, because the positions
 * depend on the label widths.
 */
#include "shell/mainwindow/frmBackground.h"

#include "core/Session.h"
#include "shell/mainwindow/Pictures.h"
#include "ui/Controls.h"
#include "ui/Units.h"

#include <QLabel>

namespace tarvik::shell {

frmBackground::frmBackground(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBackground"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    pal.setColor(QPalette::WindowText, QColor(235, 235, 235));
    setPalette(pal);

    m_ImgZRP = ui::makeControl<QLabel>(this, QStringLiteral("ImgZRP"));
    m_ImgZRP->setPixmap(Pictures::logo(ui::twipsToPixels(1440, this)));
    m_ImgZRP->adjustSize();

    m_lbl = ui::makeControl<QLabel>(this, QStringLiteral("lbl"));
    m_lbl->setText(QStringLiteral("ZRP Tarvik .QEL"));
    m_lbl->hide();

    m_lblRDP = ui::makeControl<QLabel>(this, QStringLiteral("lblRDP"));
    m_lblRDP->setText(QStringLiteral("Remote-Control"));
    m_lblRDP->hide();

    // The order fixes the numbers that picture() takes: index 0 is picture 1. These labels stay
    // hidden and only store the pixmaps.
    const QPixmap pictures[3] = { Pictures::edit(), Pictures::create(), Pictures::printer() };
    for (int i = 0; i < 3; ++i) {
        m_img[i] = ui::makeControl<QLabel>(this, QStringLiteral("img%1").arg(i + 1));
        m_img[i]->setPixmap(pictures[i]);
        m_img[i]->hide();
    }
    restoreCaptionFont();
}

QIcon frmBackground::picture(int number) const
{
    // Numbers count from 1; one outside 1 to 3 gives a null icon instead of reading past the
    // array.
    if (number < 1 || number > 3)
        return {};
    return QIcon(m_img[number - 1]->pixmap());
}

void frmBackground::restoreCaptionFont()
{
    QFont big(QStringLiteral("Verdana"), 20);
    m_lbl->setFont(big);
    m_lbl->adjustSize();
    QFont remote(QStringLiteral("Verdana"), 15);
    m_lblRDP->setFont(remote);
    m_lblRDP->adjustSize();
}

void frmBackground::placeControls()
{
    restoreCaptionFont();
    const int cw = width();
    const int ch = height();
    const auto tw = [this](double twips) { return ui::twipsToPixels(twips, this); };
    // The logo stands 300 twips from the right edge, the caption begins 1100 twips left of the
    // logo below it (moved left when it would reach past the edge), the remote label 1300 twips
    // left of the logo and 2000 twips above the bottom. A narrow area may cut them off.
    const int logoLeft = cw - tw(300) - m_ImgZRP->width();
    m_ImgZRP->move(logoLeft, tw(300));
    int captionLeft = logoLeft - tw(1100);
    // The smaller left edge wins. At 96 dpi, with an area 1000 pixels wide and a 96 pixel logo,
    // logoLeft is 884 and the caption would begin at 811; a caption 300 pixels wide is pulled back
    // to 680.
    captionLeft = qMin(captionLeft, cw - tw(300) - m_lbl->width());
    m_lbl->move(captionLeft, m_ImgZRP->geometry().bottom() + tw(120));
    int remoteLeft = logoLeft - tw(1300);
    remoteLeft = qMin(remoteLeft, cw - tw(300) - m_lblRDP->width());
    m_lblRDP->move(remoteLeft, ch - tw(2000));
}

void frmBackground::loadingFinished(const Session& session)
{
    const bool remote = !session.strRemoteAnwender.isEmpty() && !session.strRemoteComputer.isEmpty();
    if (remote) {
        m_lblRDP->setText(QStringLiteral("Remote-Control\nUser: ") + session.strRemoteAnwender + QStringLiteral("\nPC: ")
            + session.strRemoteComputer);
        m_lblRDP->adjustSize();
    }
    m_lblRDP->setVisible(remote);
    m_lbl->show();
    placeControls();
}

void frmBackground::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

} // namespace tarvik::shell
