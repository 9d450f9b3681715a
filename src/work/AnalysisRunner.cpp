// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/AnalysisRunner.h"

#include <memory>
#include <new>
#include <stdexcept>

namespace velmarin {

// Runs Analyse on a background job and keeps the last successful result with the request it
// belongs to. Start hands over the work, Cancel and Running pass to the job, and Finished or
// Failed reports the outcome.
TAnalysisRunner::TAnalysisRunner(QObject* parent) : QObject(parent), job_(new TBackgroundJob(this))
{
}

void TAnalysisRunner::Start(const TAnalysisRequest& request)
{
    // Shared by both lambdas, which outlive this call; still empty afterwards means that the
    // analysis gave no result.
    auto result = std::make_shared<std::optional<TAnalysis>>();
    job_->Start(
        [request, result](const std::atomic<bool>& cancel) {
            try {
                *result = Analyse(request, &cancel);
            } catch (const std::bad_alloc&) {
                throw std::runtime_error("Für den Vergleich ist nicht genug Speicher frei.");
            }
        },
        [this, request, result](const QString& error) {
            if (!*result) {
                emit Failed(error);
                return;
            }
            // Result and request are stored before the signal, so that slots find a matching pair.
            result_ = std::move(*result);
            resultRequest_ = request;
            emit Finished();
        },
        QThread::LowPriority);
}

void TAnalysisRunner::Cancel()
{
    job_->Cancel();
}

bool TAnalysisRunner::Running() const
{
    return job_->Running();
}

} // namespace velmarin
