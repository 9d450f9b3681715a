// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextEdit>

namespace velmarin {

//! Text the program reports, looking like a label but reachable with Tab and readable line by
//! line with the arrows, also by a screen reader. Exactly as tall as its text.
class TReadOnlyText : public QTextEdit
{
    Q_OBJECT
public:
    TReadOnlyText(const char* name, const QString& spokenName, QWidget* owner);

    void setText(const QString& text);
    QString text() const { return toPlainText(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitHeight();
};

} // namespace velmarin
