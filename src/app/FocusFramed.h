// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowLook.h"

#include <QFocusEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QTableView>

namespace velmarin {

//! A scrolling view (a table, a text) that shows with a dotted frame inside its viewport when
//! it has the keys, where the style shows nothing; PaintOver may add to the viewport first.
template <class ScrollView>
class TFocusFramed : public ScrollView
{
public:
    using ScrollView::ScrollView;

protected:
    virtual void PaintOver(QPainter&) {}

    void paintEvent(QPaintEvent* event) override
    {
        ScrollView::paintEvent(event);
        QPainter painter(this->viewport());
        PaintOver(painter);
        if (this->hasFocus())
            DrawFocusFrame(painter, this->viewport()->rect(),
                           this->palette().color(QPalette::Text));
    }
    void focusInEvent(QFocusEvent* event) override
    {
        ScrollView::focusInEvent(event);
        this->viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        ScrollView::focusOutEvent(event);
        this->viewport()->update();
    }
    //! Scrolling moves the viewport's pixels, the frame at its edges with them: with the frame
    //! shown, the whole viewport is drawn again, so that no piece of it stays across the rows.
    void scrollContentsBy(int dx, int dy) override
    {
        ScrollView::scrollContentsBy(dx, dy);
        if (this->hasFocus())
            this->viewport()->update();
    }
};

//! A table, framed so, whose new current cell reaches a screen reader as the focus only where
//! the table has its window's keys. Qt 6.4's table announces every new current cell as the
//! focus, also when the keys are elsewhere: an undo from the fit's switch rebuilds the table,
//! and Orca 43 then leaves the switch for the table's cell while the keys stay on the switch.
//! (Its window need not be active yet: after a file dialog closes, the keys may come before the
//! window manager has handed the window back, and the cell's focus is what Orca follows then.)
class TFocusFramedTable : public TFocusFramed<QTableView>
{
public:
    using TFocusFramed::TFocusFramed;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        if (window()->focusWidget() == this)
            QTableView::currentChanged(current, previous);
        else
            QAbstractItemView::currentChanged(current, previous);
    }
};

} // namespace velmarin
