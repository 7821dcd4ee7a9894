#pragma once

#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QLabel>
#include <initializer_list>
#include <utility>

namespace tarvik::articles::artikelstamm {

// Small helpers for the article window's tab pages: a frame with a grid, and a row of a label
// and its control, both with the system's names.
struct FramedGrid {
    ui::Frame* rahmen;
    QGridLayout* grid;
};

inline FramedGrid rahmen(QWidget* parent, const QString& name)
{
    auto* frame = ui::makeControl<ui::Frame>(parent, name);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    return { frame, grid };
}

// A label `labelName`(`index`) in column `spalte` and `control` right of it.
template <class T> T* zeile(FramedGrid r, int row, int spalte, const QString& labelName, int index, T* control, int span = 1)
{
    r.grid->addWidget(ui::makeControl<QLabel>(r.rahmen, labelName, index), row, spalte);
    r.grid->addWidget(control, row, spalte + 1, 1, span);
    return control;
}

inline ui::TextBox* textfeld(QWidget* parent, const QString& name, int index = -1, bool gesperrt = false)
{
    auto* box = ui::makeControl<ui::TextBox>(parent, name, index);
    if (gesperrt)
        box->setLocked(true);
    return box;
}

inline ui::LookupCombo* combo(QWidget* parent, const QString& name)
{
    return ui::makeControl<ui::LookupCombo>(parent, name);
}

// Design captions by control name.
inline void beschriften(QWidget* page, std::initializer_list<std::pair<const char*, const char*>> texte)
{
    for (const auto& [name, text] : texte)
        ui::setCaption(ui::findControl(page, QString::fromUtf8(name)), QString::fromUtf8(text));
}

} // namespace tarvik::articles::artikelstamm
