// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QTimer>

namespace velmarin {

//! Speaks a message through the screen reader while the keys stay where they are (a
//! notification on AT-SPI). It paints nothing: the window shows the message where it belongs.
//! Reached through Announce().
class TAnnouncer : public QLabel
{
    Q_OBJECT
public:
    explicit TAnnouncer(QWidget* owner);
    void Say(const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer done_;
};

} // namespace velmarin
