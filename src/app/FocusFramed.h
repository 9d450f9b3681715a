// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowLook.h"

#include <QFocusEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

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

} // namespace velmarin
