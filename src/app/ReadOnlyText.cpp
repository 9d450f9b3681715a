// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ReadOnlyText.h"

#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace velmarin {

// Makes a read-only text edit that looks like a label and keeps its height limits in step with its
// wrapped text. A new text or a new width leads to FitHeight, which wraps the document to the
// viewport and takes the maximum height from sizeHint() and the minimum from minimumSizeHint().
TReadOnlyText::TReadOnlyText(const char* name, const QString& spokenName, QWidget* owner)
    : QTextEdit(owner)
{
    setObjectName(QLatin1String(name));
    setAccessibleName(spokenName);
    setReadOnly(true);
    setAcceptRichText(false);
    // Must follow setReadOnly(), which sets these flags itself and would leave out selection by
    // keyboard, and with it the caret the arrows move.
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As tall as the text where the window has room; where it has none (a small screen, a
    // large font) a few lines, and the rest scrolls.
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // The window's background, as a label has.
    setBackgroundRole(QPalette::Window);
    viewport()->setBackgroundRole(QPalette::Window);
    document()->setDocumentMargin(0);
}

void TReadOnlyText::setText(const QString& text)
{
    // Setting the same text again would throw away the caret and the selection of someone reading
    // it.
    if (text == toPlainText())
        return;
    setPlainText(text);
    FitHeight();
}

QSize TReadOnlyText::sizeHint() const
{
    const QMargins m = contentsMargins();
    const int height = toPlainText().isEmpty()
                           ? fontMetrics().lineSpacing()
                           : int(std::ceil(document()->size().height()));
    return {QTextEdit::sizeHint().width(), height + m.top() + m.bottom()};
}

QSize TReadOnlyText::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    const QSize whole = sizeHint();
    // With a line spacing of 16 and no margins, ten lines give 48, while a single line keeps its
    // own height.
    return {whole.width(),
            std::min(whole.height(), LeastLines * fontMetrics().lineSpacing() + m.top() + m.bottom())};
}

void TReadOnlyText::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    FitHeight();
}

void TReadOnlyText::FitHeight()
{
    // The wrapping decides the height, so the width is set before sizeHint() is asked.
    document()->setTextWidth(viewport()->width());
    const int height = sizeHint().height();
    // New limits make the layout resize the widget, which leads back here; setting them only when
    // they differ ends that circle.
    if (height != maximumHeight() || minimumSizeHint().height() != minimumHeight()) {
        setMaximumHeight(height);
        setMinimumHeight(minimumSizeHint().height());
    }
}

} // namespace velmarin
