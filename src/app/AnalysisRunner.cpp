// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AnalysisRunner.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <exception>
#include <new>

namespace velmarin {

struct TAnalysisRunner::TJob
{
    TAnalysisRequest request;
    std::atomic<bool> cancel{false};
    // Written by the job's thread before it finishes, read on the window's thread after.
    std::optional<TAnalysis> result;
    QString error;
};

TAnalysisRunner::TAnalysisRunner(QObject* parent) : QObject(parent) {}

TAnalysisRunner::~TAnalysisRunner()
{
    for (auto& [thread, job] : threads_) {
        job->cancel = true;
        thread->disconnect(this);
    }
    for (auto& [thread, job] : threads_) {
        thread->wait();
        delete thread;
    }
}

void TAnalysisRunner::Start(const TAnalysisRequest& request)
{
    Cancel();
    auto job = std::make_shared<TJob>();
    job->request = request;
    current_ = job;
    QThread* thread = QThread::create([job] {
        try {
            job->result = Analyse(job->request, &job->cancel);
        } catch (const AnalysisCancelled&) {
        } catch (const std::bad_alloc&) {
            job->error = QStringLiteral("Für den Vergleich ist nicht genug Speicher frei.");
        } catch (const std::exception& e) {
            job->error = QString::fromUtf8(e.what());
        }
    });
    threads_.emplace_back(thread, job);
    // Queued to the window's thread: the job's results are complete when it runs.
    connect(thread, &QThread::finished, this, [this, thread, job] { Ended(thread, job); });
    thread->start(QThread::LowPriority);
}

void TAnalysisRunner::Cancel()
{
    if (current_)
        current_->cancel = true;
    current_.reset();
}

bool TAnalysisRunner::Running() const
{
    return current_ != nullptr;
}

void TAnalysisRunner::Ended(QThread* thread, const std::shared_ptr<TJob>& job)
{
    threads_.erase(std::remove_if(threads_.begin(), threads_.end(),
                                  [thread](const auto& t) { return t.first == thread; }),
                   threads_.end());
    // Finished (this runs queued after its signal): gone at once, not left to an event loop
    // that may not come again.
    thread->wait();
    delete thread;
    if (job != current_)
        return; // cancelled, or overtaken by a newer request
    current_.reset();
    if (job->result) {
        result_ = std::move(job->result);
        resultRequest_ = job->request;
        emit Finished();
    } else {
        emit Failed(job->error);
    }
}

} // namespace velmarin
