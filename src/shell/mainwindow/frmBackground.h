#pragma once

#include <QIcon>
#include <QWidget>

class QLabel;

namespace tarvik {
class Session;
}

namespace tarvik::shell {

// The background of the main window's window area: dark grey, with the product's logo and
// caption and, after a start from a remote desktop session, who and where the remote user is.
// It also holds the three pictures of the tool bar (img1 edit mode, img2 create mode, img3
// printer). It lies behind every working window and takes the area's whole size.
class frmBackground : public QWidget {
    Q_OBJECT

public:
    explicit frmBackground(QWidget* parent = nullptr);

    // The tool bar's pictures: 1 edit mode, 2 create mode, 3 printer.
    QIcon picture(int number) const;

    // Places logo, caption and remote label in an area of the given size; the caption and the
    // remote label get their fonts (Verdana 20 and 15) back.
    void placeControls();
    // The main window has finished loading: shows the remote label for a remote start (both
    // strRemoteAnwender and strRemoteComputer set) and the product caption.
    void loadingFinished(const Session& session);
    // The caption's own font, which translating the window replaces.
    void restoreCaptionFont();

    QLabel* logo() const { return m_ImgZRP; }
    QLabel* caption() const { return m_lbl; }
    QLabel* remoteLabel() const { return m_lblRDP; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_ImgZRP;
    QLabel* m_lbl;
    QLabel* m_lblRDP;
    QLabel* m_img[3];
};

} // namespace tarvik::shell
