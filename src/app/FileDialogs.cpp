// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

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
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog->selectedFiles().constFirst();
    // Proposed the next time: the same folder and name.
    dialog->setDirectory(QFileInfo(path).absolutePath());
    dialog->selectFile(QFileInfo(path).fileName());
    return path;
}

} // namespace velmarin
