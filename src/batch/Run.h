// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The runs of velmarin-report: one mixture or many, each checked as "Starten" checks it, run,
// and its outputs written; the tool's messages on standard error.

#include "Options.h"

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace velmarin {
class TSaveGroup;
}

namespace velmarin::batch {

enum ExitStatus
{
    Success = 0,
    RunError = 1,
    UsageError = 2
};

//! Writes all of `bytes` and flushes; false when the stream refuses (a full disk, a closed
//! descriptor).
bool Write(std::FILE* stream, const QByteArray& bytes);
//! A line on standard error.
void PrintError(const QString& text);
//! "velmarin-report: " and why, then the usage, on standard error: UsageError.
int UsageFailure(const QString& why);
//! Standard output failed: the reason on standard error, and no further report goes there.
//! RunError.
int StandardOutputFailure(int error = errno);

//! A line of a cases file to run: its number in the file and its eight numbers' texts.
struct TCaseLine
{
    int line = 0;
    QList<QByteArray> numbers;
};

//! The lines of a cases file that name a mixture: '#' and empty lines skipped.
std::vector<TCaseLine> CaseLines(const QByteArray& bytes);

//! One run: the eight numbers (as given on the command line or in a line of --cases) read as
//! the fields would hold them, checked as "Starten" checks them, run, and every output handed
//! to `files`. `where` names the line of a cases file in messages, or is empty. Returns the
//! exit status.
int RunCase(const Options& options, const QList<QByteArray>& numbers, const QString& where,
            bool outputClosed, TSaveGroup& files);

//! Many mixtures in one process: a case a line. A line that cannot be run is named and
//! skipped; standard output that fails (a reader that went away) ends the run. Returns the
//! largest of the cases' exit statuses.
int RunCases(const Options& options, const std::vector<TCaseLine>& cases, bool outputClosed,
             TSaveGroup& files);

//! The overview of a course's sessions (--sessions): a row a session, a session that cannot be
//! read named in its row and on standard error, as CSV (standard output or --csv) and as a PDF
//! page (--pdf). Returns the exit status.
int RunOverview(const Options& options, bool outputClosed, TSaveGroup& files);

//! Before anything is written: every output name of every case against every other and
//! against the input files, through links, existing or not. The first collision, or empty.
QString Collision(const Options& options, int cases);

} // namespace velmarin::batch
