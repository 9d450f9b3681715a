// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Work that takes longer than a blink, done beside the window: each piece on a thread of its
// own, a newer piece cancels the one before, and only the newest one's end comes back to the
// window's thread — what an older one made is dropped.

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace velmarin {

class TBackgroundJob : public QObject
{
    Q_OBJECT
public:
    //! The work, on its own thread; `cancel` turns true when it is no longer wanted, and it may
    //! then end early by throwing (AnalysisCancelled) or return.
    using Work = std::function<void(const std::atomic<bool>& cancel)>;
    //! What follows on the window's thread once the newest work has ended: the German reason
    //! where it threw, empty where it did its work.
    using Done = std::function<void(const QString& error)>;

    explicit TBackgroundJob(QObject* parent = nullptr);
    //! Cancels what runs and waits for it a moment (LeftOverWait): work that cannot stop within
    //! that (a document's layout, which nothing interrupts) is left to end on its own, its
    //! results dropped, and AnyWorkRunning() tells the program not to wait for it.
    ~TBackgroundJob() override;
    static constexpr unsigned long LeftOverWait = 300; // [ms]
    //! Work of any job, cancelled or not, still runs on a thread of its own.
    static bool AnyWorkRunning();

    //! Starts `work`, cancelling the work under way, whose `done` then never runs.
    void Start(Work work, Done done, QThread::Priority priority = QThread::InheritPriority);
    //! Cancels the work under way; its `done` never runs.
    void Cancel();
    bool Running() const;

private:
    struct TJob;
    std::shared_ptr<TJob> current_;
    std::vector<std::pair<QThread*, std::shared_ptr<TJob>>> threads_; //!< still running

    void Ended(QThread* thread, const std::shared_ptr<TJob>& job);
};

} // namespace velmarin
