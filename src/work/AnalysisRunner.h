// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The comparison of the measured points and the fit, computed beside the window: each request
// runs on a thread of its own, a newer request cancels the one before, and only the result of
// the newest arrives — the result of older points or another run is dropped.

#include "measured/Analysis.h"
#include "work/BackgroundJob.h"

#include <QObject>
#include <QString>

#include <optional>

namespace velmarin {

class TAnalysisRunner : public QObject
{
    Q_OBJECT
public:
    //! What runs is cancelled and waited for when the runner goes: a cancelled computation
    //! ends within a bubble point.
    explicit TAnalysisRunner(QObject* parent = nullptr);

    //! Starts the analysis of `request`, cancelling the one under way.
    void Start(const TAnalysisRequest& request);
    //! Cancels the analysis under way; its result never arrives.
    void Cancel();
    bool Running() const;

    //! The newest finished analysis and the request it answers.
    const std::optional<TAnalysis>& Result() const { return result_; }
    const std::optional<TAnalysisRequest>& ResultRequest() const { return resultRequest_; }

signals:
    //! The analysis of the newest request is there (Result()).
    void Finished();
    //! The analysis of the newest request failed: the reason, in German.
    void Failed(const QString& reason);

private:
    TBackgroundJob* job_;
    std::optional<TAnalysis> result_;
    std::optional<TAnalysisRequest> resultRequest_;
};

} // namespace velmarin
