// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Protokoll": the head of the lab protocol, filled in before it is printed or saved — the
// title, who measured, the date and the components' names. Kept with the session.

#include "report/ProtocolHead.h"

#include <QDialog>

#include <optional>

QT_BEGIN_NAMESPACE
class QLineEdit;
QT_END_NAMESPACE

namespace velmarin {

class TProtocolHeadDialog : public QDialog
{
    Q_OBJECT
public:
    TProtocolHeadDialog(const TProtocolHead& head, QWidget* parent);
    TProtocolHead Head() const;

private:
    QLineEdit* title_;
    QLineEdit* names_;
    QLineEdit* date_;
    QLineEdit* apparatus_;
    QLineEdit* component1_;
    QLineEdit* component2_;
};

//! Asks for the head, `head` filled in (an empty date as today's); empty where the user cancels.
std::optional<TProtocolHead> AskProtocolHead(QWidget* parent, const TProtocolHead& head);

} // namespace velmarin
