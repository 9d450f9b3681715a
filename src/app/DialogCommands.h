// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the dialogs of tables (Messwerte, Kalibrierung) do alike: their buttons, the keys that
// paste and take changes back, and the question before changes are thrown away.

#include <QDialog>
#include <QString>

#include <functional>
#include <utility>

QT_BEGIN_NAMESPACE
class QLayout;
class QPushButton;
class QWidget;
QT_END_NAMESPACE

namespace velmarin {

//! A button named `name` in `layout` that Return never presses unasked.
QPushButton* DialogButton(const char* name, const QString& caption, QLayout* layout,
                          QWidget* owner);

//! Ctrl+V anywhere in `dialog` hands the clipboard's text to `paste` (a field being edited
//! keeps the key for its own text).
void AddPasteKey(QWidget* dialog, std::function<void(const QString&)> paste);

//! Ctrl+Z and Ctrl+Shift+Z take back and bring back a change (`undo`, `redo` return what they
//! did, empty where there was nothing), and `say` tells which.
void AddUndoKeys(QWidget* dialog, std::function<QString()> undo, std::function<QString()> redo,
                 std::function<void(const QString&)> say);
//! The same for a table model's Undo() and Redo().
template <class Model>
void AddUndoKeys(QWidget* dialog, Model* model, std::function<void(const QString&)> say)
{
    AddUndoKeys(
        dialog, [model] { return model->Undo(); }, [model] { return model->Redo(); },
        std::move(say));
}

//! Every control below `root` with a tool tip gets it in words as its accessible description
//! (a screen reader reads the tip as the description, and "χ²/(n−2)" or "σT" raw switch the
//! speech engine to another language's voice); one with a description of its own keeps it.
void DescribeTipsInWords(QWidget* root);

//! Asks `question` before changes are thrown away, "Verwerfen" or `keepCaption` (the default
//! and Escape); true where they may go.
bool MayDiscard(QWidget* dialog, const QString& question, const QString& keepCaption);

//! A dialog that edits a copy and asks before its changes are thrown away.
class TEditingDialog : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    //! After the buttons at the start of the row: "OK" (the default) and "Abbrechen" at its end.
    void AddCloseButtons(QLayout* row, const char* okName, const char* cancelName);
    //! "Abbrechen" or Escape: with `changed`, asks first (MayDiscard). The question's window has
    //! just gone when the answer lets the changes go; closed in the same moment, the dialog can
    //! leave the window manager (openbox) with no window to hand the keys to: it closes once
    //! the keys are back, or after a second at the latest. Kept, the changes are where
    //! `keepCaption` says ("Zurück zur Tabelle"): the keys go to `kept` once the dialog has them
    //! back.
    void RejectAsking(bool changed, const QString& question, const QString& keepCaption,
                      QWidget* kept);
    void changeEvent(QEvent* event) override;

private:
    bool closeWhenActive_ = false; //!< changes discarded: close once the keys are back
};

} // namespace velmarin
