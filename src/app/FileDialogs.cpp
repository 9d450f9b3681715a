// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileDialogs.h"

#include "texts/WindowTexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPointer>

namespace velmarin {

namespace {

//! The folder of the last file chosen, in any of the dialogs: a lab's files lie together.
QString& LastFolder()
{
    static QString folder;
    return folder;
}

//! A dialog's folder views watch the folders they show only while it is open: a hidden dialog
//! that watched them sent a screen reader a stream of changes whenever a folder it had shown
//! changed.
void WatchFolders(QFileDialog* dialog, bool watch)
{
    for (QFileSystemModel* model : dialog->findChildren<QFileSystemModel*>())
        model->setOption(QFileSystemModel::DontWatchForChanges, !watch);
}

//! The folder a file goes to or comes from is heard with the file name field, where the keys
//! are: a screen reader reads the dialog's labels and that field, not the folder box.
void SayFolder(QFileDialog* dialog, const QString& folder)
{
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setAccessibleDescription(FileDialogFolderText(folder));
}

void SayFolderWithName(QFileDialog* dialog)
{
    QObject::connect(dialog, &QFileDialog::directoryEntered, dialog,
                     [dialog](const QString& folder) { SayFolder(dialog, folder); });
}

//! The name a dialog proposes unless the caller gives one.
constexpr const char* ProposedName = "velmarinProposedName";

} // namespace

QFileDialog* CreateSaveDialog(QWidget* owner, const char* objectName, const QString& title,
                              const std::vector<std::pair<const char*, const char*>>& types,
                              const QString& name)
{
    auto* dialog = new QFileDialog(owner);
    dialog->setObjectName(QLatin1String(objectName));
    if (!title.isEmpty())
        dialog->setWindowTitle(title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const auto& [filter, suffix] : types)
        filters << QString::fromUtf8(filter);
    dialog->setNameFilters(filters);
    dialog->setDefaultSuffix(QLatin1String(types.front().second));
    dialog->setProperty(ProposedName, name);
    dialog->selectFile(name);
    dialog->setSizeGripEnabled(true);
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog,
                     [dialog, types](const QString& chosen) {
                         for (const auto& [filter, suffix] : types)
                             if (chosen == QString::fromUtf8(filter))
                                 dialog->setDefaultSuffix(QLatin1String(suffix));
                     });
    WatchFolders(dialog, false);
    SayFolderWithName(dialog);
    return dialog;
}

QFileDialog* CreateOpenDialog(QWidget* owner, const char* objectName, const QString& title,
                              const QStringList& filters)
{
    auto* dialog = new QFileDialog(owner);
    dialog->setObjectName(QLatin1String(objectName));
    dialog->setWindowTitle(title);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(filters);
    WatchFolders(dialog, false);
    SayFolderWithName(dialog);
    return dialog;
}

std::optional<QString> ChooseFile(QFileDialog* dialog, const QString& name, bool sharedFolder)
{
    if (sharedFolder && !LastFolder().isEmpty())
        dialog->setDirectory(LastFolder());
    const QString proposed = name.isEmpty() ? dialog->property(ProposedName).toString() : name;
    if (dialog->acceptMode() == QFileDialog::AcceptSave && !proposed.isEmpty())
        dialog->selectFile(proposed);
    // The keys go back where they were once the dialog has closed: a name typed while the
    // file-name field's completion list was open and taken with Enter closes the dialog but
    // leaves the list on the screen, holding the keyboard in the hidden dialog.
    QPointer<QWidget> before = QApplication::focusWidget();
    SayFolder(dialog, dialog->directory().absolutePath());
    WatchFolders(dialog, true);
    const int result = dialog->exec();
    WatchFolders(dialog, false);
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
    // Proposed the next time: the same folder, and in this dialog the same name.
    LastFolder() = QFileInfo(path).absolutePath();
    dialog->setDirectory(LastFolder());
    dialog->setProperty(ProposedName, QFileInfo(path).fileName());
    return path;
}

} // namespace velmarin
