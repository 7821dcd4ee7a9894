#pragma once

#include "printing/engine/DisplayList.h"

#include <QWidget>
#include <functional>

class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace tarvik::ui {
class Dialogs;
}

namespace tarvik::printing::engine {

class PageView;

// The preview of a laid-out report, ready to live in an MDI child window: tool bar with first,
// previous, next and last page, the page number, zoom out, zoom in, page width and whole page,
// and a print button; the page below at the chosen zoom. It does not block: show it and go on.
class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(Document document, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const Document& document() const { return m_document; }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    int currentPage() const { return m_page; } // from 0
    void setCurrentPage(int page);
    void firstPage() { setCurrentPage(0); }
    void previousPage() { setCurrentPage(m_page - 1); }
    void nextPage() { setCurrentPage(m_page + 1); }
    void lastPage() { setCurrentPage(m_document.pageCount() - 1); }

    // 1.0 shows the page at its real size on the screen.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();

    // What the print button does; by default the page range and printer are asked in the print
    // dialog and the default printer is offered. Failures are shown through the dialogs service
    // when one is set, and reported by printFailed() in any case.
    void setPrintHandler(std::function<void(const Document&)> handler) { m_printHandler = std::move(handler); }
    void setDialogs(ui::Dialogs* dialogs) { m_dialogs = dialogs; }
    void print();

Q_SIGNALS:
    void pageChanged(int page);
    void activated();
    void closed();
    void printFailed(const QString& message);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Fit { None, Width, Page };
    void applyZoom();
    void updateControls();

    Document m_document;
    int m_page = 0;
    double m_zoom = 1.0;
    Fit m_fit = Fit::Page;
    std::function<void(const Document&)> m_printHandler;
    ui::Dialogs* m_dialogs = nullptr;

    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
    QToolButton* m_first = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageCount = nullptr;
    QLabel* m_zoomLabel = nullptr;
};

} // namespace tarvik::printing::engine
