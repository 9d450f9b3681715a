// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace velmarin {

//! A transparent caption panel: its caption vertically centred, wrapped at word boundaries
//! where it is multi-line, with the font's own line spacing (a label would set the lines of
//! Wine's Tahoma so close that descenders touch the next line).
class TCaptionPanel : public QLabel
{
    Q_OBJECT
public:
    TCaptionPanel(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velmarin
