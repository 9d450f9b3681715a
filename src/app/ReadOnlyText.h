// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextEdit>

namespace velmarin {

//! Text the program reports, looking like a label but reachable with Tab and readable line by
//! line with the arrows, also by a screen reader. As tall as its text where there is room,
//! else three lines tall and scrolling.
class TReadOnlyText : public QTextEdit
{
    Q_OBJECT
public:
    TReadOnlyText(const char* name, const QString& spokenName, QWidget* owner);

    void setText(const QString& text);
    QString text() const { return toPlainText(); }

    QSize sizeHint() const override;
    //! Three lines, or fewer where the text has fewer.
    QSize minimumSizeHint() const override;
    static constexpr int LeastLines = 3;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitHeight();
};

} // namespace velmarin
