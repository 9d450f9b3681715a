// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

namespace velmarin {

//! A gradient background: n = min(100, extent) equal bands along its direction, band i in
//! start + (end - start) * i / n per channel, rounded.
class TGradient : public QWidget
{
    Q_OBJECT
public:
    TGradient(Qt::Orientation direction, QColor start, QColor end, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    //! Colour of band i of n.
    static QColor BandColor(QColor start, QColor end, int i, int n);

    Qt::Orientation direction_;
    QColor start_;
    QColor end_;
};

} // namespace velmarin
