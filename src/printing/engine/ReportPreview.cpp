/*
 * Shows a laid-out document one page at a time in a scrollable widget with a tool bar, and hands
 * it to a print handler or the print dialog. Buttons, page box and keys lead to setCurrentPage()
 * or to the zoom methods, and these pass page and zoom on to PageView::show(), which sizes the
 * page widget and repaints it. The preview owns the document, and the page widget only refers to
 * it. While a fit mode is on, each resize works out the zoom again; setting a zoom directly ends
 * that mode.
 */
#include "printing/engine/ReportPreview.h"

#include "printing/engine/EngineError.h"
#include "printing/engine/PagePainter.h"
#include "printing/engine/PrinterOutput.h"
#include "ui/Dialogs.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>

namespace tarvik::printing::engine {

namespace {
// Limits for chosen and fitted zooms alike: 10 % to 800 %.
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;
constexpr int kPagePadding = 12; // pixels of grey around the page
} // namespace

// Draws the current page, white on grey, at the preview's zoom.
class PageView : public QWidget {
public:
    explicit PageView(const Document& document, QWidget* parent)
        : QWidget(parent)
        , m_document(document)
    {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(128, 128, 128));
        setPalette(p);
    }

    // Hides QWidget::show() for calls through a PageView pointer. The fixed size is what the
    // scroll area scrolls over; update() is needed because a new page at the same zoom changes no
    // size and would not repaint by itself.
    void show(int page, double zoom)
    {
        m_page = page;
        m_zoom = zoom;
        const QSize size = pageSize();
        setFixedSize(size.width() + 2 * kPagePadding, size.height() + 2 * kPagePadding);
        update();
    }

    // Pixels of the page at the zoom on this screen.
    QSize pageSize() const
    {
        // A page 14400 twips wide is 10 inches, so at 96 dpi it takes 960 pixels at zoom 1.0 and
        // 480 at 0.5.
        return QSize(int(std::lround(m_document.pageWidth / kTwipsPerInch * logicalDpiX() * m_zoom)),
            int(std::lround(m_document.pageHeight / kTwipsPerInch * logicalDpiY() * m_zoom)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // A document without pages shows only the grey background.
        if (m_page < 0 || m_page >= m_document.pageCount())
            return;
        QPainter painter(this);
        const QRect page(QPoint(kPagePadding, kPagePadding), pageSize());
        // The shadow goes first; the white page then covers all but a strip of 3 pixels at the
        // right and bottom.
        painter.fillRect(page.translated(3, 3), QColor(64, 64, 64));
        painter.fillRect(page, Qt::white);
        // Clipped while the painter still counts in pixels, so that nothing is drawn over the
        // padding.
        painter.setClipRect(page);
        painter.translate(page.topLeft());
        // From here one painter unit is a twip, counted from the page's corner: at 96 dpi and zoom
        // 1.5 a twip is 96 * 1.5 / 1440 = 0.1 pixel. Scaling before the translation would shrink
        // the padding offset as well.
        painter.scale(logicalDpiX() * m_zoom / kTwipsPerInch, logicalDpiY() * m_zoom / kTwipsPerInch);
        paintPage(painter, m_document.pages[size_t(m_page)]);
    }

private:
    const Document& m_document;
    int m_page = 0;
    double m_zoom = 1.0;
};

namespace {

QToolButton* button(QWidget* parent, const QString& text, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// The parameter has been moved from by the time the body runs, so the body reads m_document
// throughout.
ReportPreview::ReportPreview(Document document, QWidget* parent)
    : QWidget(parent)
    , m_document(std::move(document))
{
    setWindowTitle(m_document.caption.isEmpty() ? m_document.name : m_document.caption);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    m_first = button(this, QStringLiteral("|<"), QStringLiteral("Erste Seite"));
    m_previous = button(this, QStringLiteral("<"), QStringLiteral("Vorherige Seite"));
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("pageNumber"));
    // An empty document still gets the range 1 to 1, as the box cannot show a page 0.
    m_pageBox->setRange(1, std::max(1, m_document.pageCount()));
    m_pageCount = new QLabel(QStringLiteral("von %1").arg(m_document.pageCount()), this);
    m_next = button(this, QStringLiteral(">"), QStringLiteral("Nächste Seite"));
    m_last = button(this, QStringLiteral(">|"), QStringLiteral("Letzte Seite"));
    auto* zoomOutButton = button(this, QStringLiteral("-"), QStringLiteral("Verkleinern"));
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setMinimumWidth(48);
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    auto* zoomInButton = button(this, QStringLiteral("+"), QStringLiteral("Vergrößern"));
    auto* widthButton = button(this, QStringLiteral("Seitenbreite"), QStringLiteral("Auf Seitenbreite zoomen"));
    auto* pageButton = button(this, QStringLiteral("Ganze Seite"), QStringLiteral("Ganze Seite zeigen"));
    auto* printButton = button(this, QStringLiteral("Drucken..."), QStringLiteral("Bericht drucken"));
    m_first->setObjectName(QStringLiteral("firstPage"));
    m_previous->setObjectName(QStringLiteral("previousPage"));
    m_next->setObjectName(QStringLiteral("nextPage"));
    m_last->setObjectName(QStringLiteral("lastPage"));
    zoomOutButton->setObjectName(QStringLiteral("zoomOut"));
    zoomInButton->setObjectName(QStringLiteral("zoomIn"));
    widthButton->setObjectName(QStringLiteral("fitWidth"));
    pageButton->setObjectName(QStringLiteral("fitPage"));
    printButton->setObjectName(QStringLiteral("print"));
    // The casts give the list one element type, which the loop needs to accept different widget
    // classes.
    for (QWidget* w : { static_cast<QWidget*>(m_first), static_cast<QWidget*>(m_previous), static_cast<QWidget*>(m_pageBox),
             static_cast<QWidget*>(m_pageCount), static_cast<QWidget*>(m_next), static_cast<QWidget*>(m_last) })
        bar->addWidget(w);
    bar->addSpacing(16);
    for (QWidget* w : { static_cast<QWidget*>(zoomOutButton), static_cast<QWidget*>(m_zoomLabel),
             static_cast<QWidget*>(zoomInButton), static_cast<QWidget*>(widthButton), static_cast<QWidget*>(pageButton) })
        bar->addWidget(w);
    bar->addSpacing(16);
    bar->addWidget(printButton);
    bar->addStretch(1);

    m_view = new PageView(m_document, this);
    m_scroll = new QScrollArea(this);
    // The scroll area takes over the view as its child and, not being set to resize it, leaves it
    // the size that show() fixes.
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QToolButton::clicked, this, &ReportPreview::firstPage);
    connect(m_previous, &QToolButton::clicked, this, &ReportPreview::previousPage);
    connect(m_next, &QToolButton::clicked, this, &ReportPreview::nextPage);
    connect(m_last, &QToolButton::clicked, this, &ReportPreview::lastPage);
    // The box counts from 1, the pages from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) { setCurrentPage(value - 1); });
    connect(zoomOutButton, &QToolButton::clicked, this, &ReportPreview::zoomOut);
    connect(zoomInButton, &QToolButton::clicked, this, &ReportPreview::zoomIn);
    connect(widthButton, &QToolButton::clicked, this, &ReportPreview::fitWidth);
    connect(pageButton, &QToolButton::clicked, this, &ReportPreview::fitPage);
    connect(printButton, &QToolButton::clicked, this, &ReportPreview::print);

    // Lets the preview take the focus by click or Tab, without which keyPressEvent() would get no
    // keys.
    setFocusPolicy(Qt::StrongFocus);
    resize(900, 1000);
    // Needs the view, scroll area and zoom label made above. The first fit uses a provisional
    // viewport; resizeEvent() repeats it once the widget gets its real size.
    applyZoom();
    updateControls();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::setCurrentPage(int page)
{
    // Out-of-range requests are normal: previousPage() on the first page asks for -1 and gets 0,
    // nextPage() on the last of 3 pages asks for 3 and gets 2. The inner max keeps the upper bound
    // at 0 for an empty document.
    const int clamped = std::clamp(page, 0, std::max(0, m_document.pageCount() - 1));
    // No change, no signal: pageChanged() goes out only for a real move.
    if (clamped == m_page)
        return;
    m_page = clamped;
    m_view->show(m_page, m_zoom);
    // A new page starts at its top, even when the last one was scrolled down.
    m_scroll->verticalScrollBar()->setValue(0);
    updateControls();
    Q_EMIT pageChanged(m_page);
}

void ReportPreview::setZoom(double zoom)
{
    // Must come before applyZoom(), which would otherwise replace the chosen zoom by the fitted
    // one.
    m_fit = Fit::None;
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    applyZoom();
}

// Starts from the zoom in use, fitted or chosen: a fitted 0.64 becomes 0.8. zoomOut() divides by
// the same factor, so the two undo each other within the limits.
void ReportPreview::zoomIn()
{
    setZoom(m_zoom * 1.25);
}

void ReportPreview::zoomOut()
{
    setZoom(m_zoom / 1.25);
}

// The mode stays on, so later resizes keep the page at the window's width.
void ReportPreview::fitWidth()
{
    m_fit = Fit::Width;
    applyZoom();
}

void ReportPreview::fitPage()
{
    m_fit = Fit::Page;
    applyZoom();
}

// With a fit mode on, derives m_zoom from the viewport; then brings view and label up to date in
// either case. Example for the whole page: 960 by 1440 pixels at zoom 1.0 in a viewport of 744 by
// 744 leaves 720 each way after padding, so 720 / 960 = 0.75 and 720 / 1440 = 0.5, and the
// smaller, 0.5, is taken.
void ReportPreview::applyZoom()
{
    // A page without a size would mean dividing by zero, so the zoom then stays as it is.
    if (m_fit != Fit::None && m_document.pageWidth > 0 && m_document.pageHeight > 0) {
        const QSize viewport = m_scroll->viewport()->size();
        const double pageWidthPx = m_document.pageWidth / kTwipsPerInch * m_view->logicalDpiX();
        const double pageHeightPx = m_document.pageHeight / kTwipsPerInch * m_view->logicalDpiY();
        // Room for the padding, and for a vertical scroll bar when fitting the width.
        const double width
            = viewport.width() - 2 * kPagePadding - (m_fit == Fit::Width ? m_scroll->verticalScrollBar()->sizeHint().width() : 0);
        const double height = viewport.height() - 2 * kPagePadding;
        double zoom = width / pageWidthPx;
        if (m_fit == Fit::Page)
            zoom = std::min(zoom, height / pageHeightPx);
        // A viewport smaller than the padding gives a negative zoom, which this raises to the
        // minimum.
        m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    }
    m_view->show(m_page, m_zoom);
    m_zoomLabel->setText(QStringLiteral("%1 %").arg(std::lround(m_zoom * 100)));
}

// With no pages, count - 1 is -1 and all four buttons are disabled.
void ReportPreview::updateControls()
{
    const int count = m_document.pageCount();
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page < count - 1);
    m_last->setEnabled(m_page < count - 1);
    // Without the blocker, setValue() would emit valueChanged and call setCurrentPage() from
    // within its own update.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(m_page + 1);
}

// A handler replaces the default path entirely, print dialog included. EngineError is caught here
// because the button calls this as a slot, and an exception must not pass through Qt's event
// handling.
void ReportPreview::print()
{
    try {
        if (m_printHandler) {
            m_printHandler(m_document);
        } else {
            PrintOptions options;
            options.showDialog = true;
            options.dialogParent = this;
            printDocument(m_document, options);
        }
    } catch (const EngineError& e) {
        if (m_dialogs)
            m_dialogs->message(e.description(), ui::Icon::Critical);
        Q_EMIT printFailed(e.description());
    }
}

void ReportPreview::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The event comes on losing activation as well as on gaining it; only gaining counts.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Q_EMIT activated();
}

void ReportPreview::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // A close that was refused must not be reported as closed().
    if (event->isAccepted())
        Q_EMIT closed();
}

// A handled key returns and so stays accepted; the others, such as Home without Ctrl, fall through
// to the base class, which lets the parent widget have them.
void ReportPreview::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageDown:
        nextPage();
        return;
    case Qt::Key_PageUp:
        previousPage();
        return;
    case Qt::Key_Home:
        if (ctrl) {
            firstPage();
            return;
        }
        break;
    case Qt::Key_End:
        if (ctrl) {
            lastPage();
            return;
        }
        break;
    case Qt::Key_Plus:
        if (ctrl) {
            zoomIn();
            return;
        }
        break;
    case Qt::Key_Minus:
        if (ctrl) {
            zoomOut();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A zoom the user chose is kept when the window changes size.
    if (m_fit != Fit::None)
        applyZoom();
}

} // namespace tarvik::printing::engine
