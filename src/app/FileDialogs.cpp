// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

namespace velmarin {

QFileDialog* CreateSaveDialog(QWidget* owner, const char* objectName,
                              const std::vector<std::pair<const char*, const char*>>& types,
                              const QString& name)
{
    auto* dialog = new QFileDialog(owner);
    dialog->setObjectName(QLatin1String(objectName));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const auto& [filter, suffix] : types)
        filters << QString::fromUtf8(filter);
    dialog->setNameFilters(filters);
    dialog->setDefaultSuffix(QLatin1String(types.front().second));
    dialog->selectFile(name);
    dialog->setSizeGripEnabled(true);
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog,
                     [dialog, types](const QString& chosen) {
                         for (const auto& [filter, suffix] : types)
                             if (chosen == QString::fromUtf8(filter))
                                 dialog->setDefaultSuffix(QLatin1String(suffix));
                     });
    return dialog;
}

std::optional<QString> ChooseFile(QFileDialog* dialog)
{
    // The keys go back where they were once the dialog has closed: a name typed while the
    // file-name field's completion list was open and taken with Enter closes the dialog but
    // leaves the list on the screen, holding the keyboard in the hidden dialog.
    QPointer<QWidget> before = QApplication::focusWidget();
    const int result = dialog->exec();
    for (QCompleter* completer : dialog->findChildren<QCompleter*>())
        if (completer->popup())
            completer->popup()->hide();
    if (before) {
        before->activateWindow();
        before->setFocus(Qt::OtherFocusReason);
    }
    if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog->selectedFiles().constFirst();
    // Proposed the next time: the same folder and name.
    dialog->setDirectory(QFileInfo(path).absolutePath());
    dialog->selectFile(QFileInfo(path).fileName());
    return path;
}

} // namespace velmarin
