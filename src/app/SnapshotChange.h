// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A change of a table's rows for Qt's undo stack, kept as the rows on its other side: made
// before the change it names, so that its first redo (the push) leaves the change to the
// table; undone and redone, it swaps the rows it keeps with those shown.

#include <QString>
#include <QUndoCommand>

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

} // namespace velmarin
