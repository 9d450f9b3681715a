// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs velmarin-report as a user would, from another process.

#include "ReferenceMixtures.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmarin::testing {

struct ToolResult
{
    int status = -1; //!< exit status; -1 when the tool crashed
    QByteArray out;
    QString err;
};

//! Runs the tool with `args`; `configure` may set the process up further (environment,
//! standard output, user) before it starts.
inline ToolResult RunTool(const QStringList& args,
                          const std::function<void(QProcess&)>& configure = {})
{
    QProcess p;
    if (configure)
        configure(p);
    p.start(QStringLiteral(VELMARIN_REPORT_EXE), args);
    EXPECT_TRUE(p.waitForFinished(30000)) << "velmarin-report did not finish";
    ToolResult r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

//! Sets the whole C-library locale of the tool's environment, its messages' language included
//! (no LANGUAGE list left to override it).
inline std::function<void(QProcess&)> InLocale(const char* locale)
{
    return [locale](QProcess& p) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LANG", locale);
        env.insert("LC_ALL", locale);
        env.remove("LANGUAGE");
        p.setProcessEnvironment(env);
    };
}

//! The minimum azeotrope, as the tool takes it.
inline const QStringList MinimumArgs = {"78.3", "100",  "38.6", "40.7",
                                        "0.89", "0.11", "78.2", "1000"};

} // namespace velmarin::testing
