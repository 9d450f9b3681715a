// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/BackgroundJob.h"

#include "measured/Comparison.h"

#include <algorithm>
#include <exception>
#include <new>

namespace velmarin {

struct TBackgroundJob::TJob
{
    Work work;
    Done done;
    std::atomic<bool> cancel{false};
    // Written by the job's thread before it finishes, read on the window's thread after.
    QString error;
};

namespace {
//! The threads of every job whose work has not ended yet.
std::atomic<int> workRunning{0};
} // namespace

TBackgroundJob::TBackgroundJob(QObject* parent) : QObject(parent) {}

TBackgroundJob::~TBackgroundJob()
{
    for (auto& [thread, job] : threads_) {
        job->cancel = true;
        thread->disconnect(this);
    }
    for (auto& [thread, job] : threads_) {
        if (thread->wait(LeftOverWait)) {
            delete thread;
            continue;
        }
        // It ends by itself with nothing to hand on (its job owns what it works on); the thread
        // object goes once it has.
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        if (thread->isFinished())
            thread->deleteLater();
    }
}

bool TBackgroundJob::AnyWorkRunning()
{
    return workRunning.load() > 0;
}

void TBackgroundJob::Start(Work work, Done done, QThread::Priority priority)
{
    Cancel();
    auto job = std::make_shared<TJob>();
    job->work = std::move(work);
    job->done = std::move(done);
    current_ = job;
    ++workRunning;
    QThread* thread = QThread::create([job] {
        try {
            job->work(job->cancel);
        } catch (const AnalysisCancelled&) {
        } catch (const std::bad_alloc&) {
            job->error = QStringLiteral("Dafür ist nicht genug Speicher frei.");
        } catch (const std::exception& e) {
            job->error = QString::fromUtf8(e.what());
        }
        --workRunning;
    });
    threads_.emplace_back(thread, job);
    // Queued to the window's thread: what the job wrote is complete when it runs.
    connect(thread, &QThread::finished, this, [this, thread, job] { Ended(thread, job); });
    thread->start(priority);
}

void TBackgroundJob::Cancel()
{
    if (current_)
        current_->cancel = true;
    current_.reset();
}

bool TBackgroundJob::Running() const
{
    return current_ != nullptr;
}

void TBackgroundJob::Ended(QThread* thread, const std::shared_ptr<TJob>& job)
{
    threads_.erase(std::remove_if(threads_.begin(), threads_.end(),
                                  [thread](const auto& t) { return t.first == thread; }),
                   threads_.end());
    // Finished (this runs queued after its signal): gone at once, not left to an event loop
    // that may not come again.
    thread->wait();
    delete thread;
    if (job != current_)
        return; // cancelled, or overtaken by newer work
    current_.reset();
    job->done(job->error);
}

} // namespace velmarin
