// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CaptionPanel.h"

#include "app/Fonts.h"

#include <QPainter>
#include <QTextLayout>

namespace velmarin {

// Lays out and paints the label's text itself, each line LineSpacing below the one before, while
// text, font, alignment and word wrap remain ordinary QLabel properties.
TCaptionPanel::TCaptionPanel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    // paintEvent draws text() as it stands, so the label must not take it for rich text.
    setTextFormat(Qt::PlainText);
}

void TCaptionPanel::paintEvent(QPaintEvent*)
{
    QTextLayout layout(text(), font());
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    const int pitch = LineSpacing(font());
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width());
        line.setPosition(QPointF(0, lines * pitch));
        ++lines;
    }
    layout.endLayout();
    if (lines == 0)
        return;
    // Centred from the first line's top to the last line's bottom.
    const int block = (lines - 1) * pitch + fontMetrics().height();
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    // Three lines at a pitch of 14 in a font 13 high make a block of 41, which starts at 9 in a
    // panel 59 high.
    layout.draw(&painter, QPointF(0, (height() - block) / 2));
}

} // namespace velmarin
