#pragma once

#include <QLabel>

namespace tarvik::articles::artikelstamm {

// The bar-code label of the first tab (Label1): its caption is the EAN field's text as typed,
// drawn as a Code 39 bar code (no check digit, the start and stop characters only as the code
// itself needs them) with the text below. A text that Code 39 cannot encode is shown as text.
class Strichcode : public QLabel {
    Q_OBJECT

public:
    explicit Strichcode(QWidget* parent = nullptr);
    // True when the caption can be drawn as bars (not empty, only Code 39 characters).
    bool zeichnetBalken() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvik::articles::artikelstamm
