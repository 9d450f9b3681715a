// SPDX-License-Identifier: GPL-3.0-or-later
// Work beside the window when the window goes: work that stops when cancelled is waited for;
// work that cannot stop (a document's layout) is left to end on its own, its end never handed
// on, and the program can tell that something still runs.

#include "work/BackgroundJob.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

using namespace velmarin;

TEST(BackgroundJob, GoingWaitsForWorkThatStopsAndLeavesWorkThatCannot)
{
    bool handedOn = false;
    {
        auto stops = std::make_unique<TBackgroundJob>();
        stops->Start(
            [](const std::atomic<bool>& cancel) {
                while (!cancel)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            },
            [&](const QString&) { handedOn = true; });
        ASSERT_TRUE(TBackgroundJob::AnyWorkRunning());
        stops.reset();
        EXPECT_FALSE(TBackgroundJob::AnyWorkRunning()) << "it stopped, and was waited for";
    }

    auto blind = std::make_unique<TBackgroundJob>();
    blind->Start(
        [](const std::atomic<bool>&) { std::this_thread::sleep_for(std::chrono::seconds(2)); },
        [&](const QString&) { handedOn = true; });
    QElapsedTimer going;
    going.start();
    blind.reset();
    EXPECT_LT(going.elapsed(), qint64(TBackgroundJob::LeftOverWait) + 300);
    EXPECT_TRUE(TBackgroundJob::AnyWorkRunning()) << "the program must not wait for it";
    EXPECT_TRUE(QTest::qWaitFor([] { return !TBackgroundJob::AnyWorkRunning(); }, 10000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(handedOn) << "given up, neither end is handed on";
}
