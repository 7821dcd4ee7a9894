#pragma once

#include <QWidget>

class QLabel;

namespace tarvik {
class Session;
}

namespace tarvik::shell {

// The window shown while the main window builds its menus: the product's picture and the text
// "Create Menuitems ..." in the font of the start-up settings. Centred on the screen, without
// a frame; the main window closes it when the build is done.
class frmSplash : public QWidget {
    Q_OBJECT

public:
    explicit frmSplash(const Session& session, QWidget* parent = nullptr);

    QLabel* label() const { return m_lblS; }
    // Shows the window centred on the screen and paints it at once.
    void showCentred();

private:
    QLabel* m_Image1;
    QLabel* m_lblS;
};

} // namespace tarvik::shell
