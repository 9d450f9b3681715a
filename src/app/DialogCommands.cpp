// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DialogCommands.h"

#include "texts/SpokenTexts.h"
#include "texts/WindowTexts.h"

#include <QAction>
#include <QBoxLayout>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace velmarin {

QPushButton* DialogButton(const char* name, const QString& caption, QLayout* layout, QWidget* owner)
{
    auto* b = new QPushButton(caption, owner);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default otherwise, and Enter would press whichever has
    // the focus instead of the dialog's default button.
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

void AddPasteKey(QWidget* dialog, std::function<void(const QString&)> paste)
{
    auto* action = new QAction(dialog);
    action->setShortcut(QKeySequence::Paste);
    action->setShortcutContext(Qt::WindowShortcut);
    // The clipboard is read when the key is pressed, not when the action is made; without text on
    // it, paste gets an empty string.
    QObject::connect(action, &QAction::triggered, dialog,
                     [paste = std::move(paste)] { paste(QGuiApplication::clipboard()->text()); });
    dialog->addAction(action);
}

void AddUndoKeys(QWidget* dialog, std::function<QString()> undo, std::function<QString()> redo,
                 std::function<void(const QString&)> say)
{
    // The outer lambda is used only within this call and may capture by reference. The connected
    // one outlives it, so it owns its command and a copy of say.
    const auto step = [&](QKeySequence::StandardKey keys, std::function<QString()> command,
                          bool back) {
        auto* action = new QAction(dialog);
        action->setShortcuts(keys);
        QObject::connect(action, &QAction::triggered, dialog,
                         [command = std::move(command), say, back] {
                             const QString what = command();
                             // The commands report an empty name where there was no step to take.
                             if (what.isEmpty())
                                 say(back ? NothingToUndoText() : NothingToRedoText());
                             else
                                 say(back ? UndoneText(what) : RedoneText(what));
                         });
        dialog->addAction(action);
    };
    step(QKeySequence::Undo, std::move(undo), true);
    step(QKeySequence::Redo, std::move(redo), false);
}

void DescribeTipsInWords(QWidget* root)
{
    // Only children that exist now and already have their tooltip are reached, so this belongs
    // after the dialog is built. A description set by hand is kept.
    for (QWidget* w : root->findChildren<QWidget*>())
        if (!w->toolTip().isEmpty() && w->accessibleDescription().isEmpty())
            w->setAccessibleDescription(SpokenText(w->toolTip()));
}

bool MayDiscard(QWidget* dialog, const QString& question, const QString& keepCaption)
{
    QMessageBox box(QMessageBox::Question, dialog->windowTitle(), question, QMessageBox::NoButton,
                    dialog);
    QPushButton* discard =
        box.addButton(QStringLiteral("&Verwerfen"), QMessageBox::DestructiveRole);
    QPushButton* keep = box.addButton(keepCaption, QMessageBox::RejectRole);
    // Enter and Escape both lead to keeping, so changes are lost only by choosing the discard
    // button itself.
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == discard;
}

void TEditingDialog::AddCloseButtons(QLayout* row, const char* okName, const char* cancelName)
{
    if (auto* box = qobject_cast<QBoxLayout*>(row))
        box->addStretch();
    QPushButton* ok = DialogButton(okName, QStringLiteral("&OK"), row, this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(DialogButton(cancelName, QStringLiteral("&Abbrechen"), row, this),
            &QPushButton::clicked, this, &QDialog::reject);
}

// QDialog::reject is called by its qualified name throughout, so that a derived reject() that
// comes here is not entered again and the question is not asked twice.
void TEditingDialog::RejectAsking(bool changed, const QString& question, const QString& keepCaption,
                                  QWidget* kept)
{
    if (changed) {
        if (!MayDiscard(this, question, keepCaption)) {
            kept->setFocus(Qt::OtherFocusReason);
            return;
        }
        // After the question closes, the dialog may not be the active window again yet. Closing
        // then waits for changeEvent to see the activation, or for one second at most if none
        // comes.
        if (!isActiveWindow()) {
            closeWhenActive_ = true;
            QTimer::singleShot(1000, this, [this] {
                // Whichever of the timer and changeEvent comes first clears the flag, so the other
                // finds it false and does not reject a second time.
                if (std::exchange(closeWhenActive_, false))
                    QDialog::reject();
            });
            return;
        }
    }
    QDialog::reject();
}

void TEditingDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The exchange stands last in the condition, so other events leave the flag set. The zero
    // timer lets the activation event finish before the dialog closes.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        std::exchange(closeWhenActive_, false))
        QTimer::singleShot(0, this, [this] { QDialog::reject(); });
}

} // namespace velmarin
