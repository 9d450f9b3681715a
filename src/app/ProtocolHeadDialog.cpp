// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProtocolHeadDialog.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmarin {

// Runs a modal form of six one-line fields that starts from a given protocol head and reads the
// edited texts back into a new one. AskProtocolHead() copies the caller's head, fills in a blank
// date, shows the copy and returns Head() only when the dialog is accepted. Cancelling gives
// nullopt, and the caller's head is untouched either way.
TProtocolHeadDialog::TProtocolHeadDialog(const TProtocolHead& head, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ProtocolHeadDialog"));
    setWindowTitle(QStringLiteral("Protokoll"));
    auto* layout = new QVBoxLayout(this);
    auto* intro =
        new QLabel(QStringLiteral("Kopf des Protokolls; leere Felder bleiben weg."), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    // Adds one labelled row and hands back its edit, which the dialog owns. `caption` is read as
    // UTF-8 but `name` as Latin-1, so object names have to stay ASCII.
    auto field = [&](const char* name, const char* caption, const QString& text) {
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(QLatin1String(name));
        // Set after the text: a longer text is cut to the limit here, and accepting the dialog
        // returns it shortened.
        edit->setMaxLength(MaxProtocolHeadText);
        // Wide enough for a title and a group's names without scrolling.
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 48);
        form->addRow(QString::fromUtf8(caption), edit); // the label is the field's buddy
        return edit;
    };
    title_ = field("EditProtocolTitle", "&Titel:", head.title);
    names_ = field("EditProtocolNames", "&Namen, Gruppe:", head.names);
    date_ = field("EditProtocolDate", "&Datum:", head.date);
    apparatus_ = field("EditProtocolApparatus", "&Apparatur:", head.apparatus);
    component1_ = field("EditProtocolComponent1", "Komponente &1:", head.component1);
    component2_ = field("EditProtocolComponent2", "Komponente &2:", head.component2);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* next = buttons->addButton(QStringLiteral("&Weiter"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    next->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    title_->setFocus();
}

TProtocolHead TProtocolHeadDialog::Head() const
{
    TProtocolHead head;
    head.title = title_->text();
    head.names = names_->text();
    head.date = date_->text();
    head.apparatus = apparatus_->text();
    head.component1 = component1_->text();
    head.component2 = component2_->text();
    return head;
}

std::optional<TProtocolHead> AskProtocolHead(QWidget* parent, const TProtocolHead& head)
{
    TProtocolHead shown = head;
    // A date of spaces alone counts as empty too. 5 March 2024 becomes "05.03.2024", day first in
    // every locale. A date the user clears is returned empty, and the next call fills it in again.
    if (shown.date.trimmed().isEmpty())
        shown.date = QLocale().toString(QDate::currentDate(), QStringLiteral("dd.MM.yyyy"));
    TProtocolHeadDialog dialog(shown, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Head();
}

} // namespace velmarin
