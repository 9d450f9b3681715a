// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A change of a table's rows for Qt's undo stack, kept as the rows on its other side: made
// before the change it names, so that its first redo (the push) leaves the change to the
// table; undone and redone, it swaps the rows it keeps with those shown.

#include <QString>
#include <QUndoCommand>
#include <QUndoStack>

#include <functional>
#include <utility>

namespace velmarin {

template <class Rows> class TSnapshotChange : public QUndoCommand
{
public:
    //! `swap` shows the rows it is handed and hands back those shown until now.
    TSnapshotChange(const QString& what, Rows before, std::function<void(Rows&)> swap)
        : QUndoCommand(what), rows_(std::move(before)), swap_(std::move(swap))
    {
    }
    void undo() override { swap_(rows_); }
    void redo() override
    {
        if (std::exchange(pushed_, true))
            swap_(rows_);
    }

private:
    Rows rows_;
    std::function<void(Rows&)> swap_;
    bool pushed_ = false;
};

//! Takes back the last change on `changes`: what it was, or empty where there was none.
inline QString UndoOn(QUndoStack& changes)
{
    if (!changes.canUndo())
        return {};
    const QString what = changes.undoText();
    changes.undo();
    return what;
}

//! Brings back the last change taken back: what it was, or empty where there was none.
inline QString RedoOn(QUndoStack& changes)
{
    if (!changes.canRedo())
        return {};
    const QString what = changes.redoText();
    changes.redo();
    return what;
}

} // namespace velmarin
