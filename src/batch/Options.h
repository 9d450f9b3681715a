// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command line of velmarin-report: one table of its options, from which the arguments are
// read and the usage and help texts are written.

#include "diagram/Views.h"
#include "measured/MeasuredPoints.h"
#include "measured/VanLaarFit.h"
#include "report/SessionFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace velmarin::batch {

struct Options
{
    QString locale;
    QString output;
    QString png;
    QString csv;
    QString dat;
    QString svg;
    QString pdf;
    QString cases;
    QString measured;
    TMeasuredPoints measuredPoints; //!< read from `measured` once the arguments are known
    QString session;     //!< a session file: its inputs, points, fit and view
    QString saveSession; //!< where the run's session is written
    QString protocol;    //!< where the run's lab protocol is written (PDF)
    int pngScale = 1;
    //! --png-document: the PNG as the pictures for documents are, for the boiling diagram too.
    bool pngDocument = false;
    bool abortOnFailure = false;
    bool fit = false;
    TFitSettings fitSettings;
    TView view = TView::Boiling;
    TProtocolHead head;        //!< the protocol's head, from a session
    QString calibrationFile;   //!< a calibration (or a session with one) for readings of n_D
    //! The refractometer's calibration, from --calibration or a session: the points' readings
    //! are read by it, and it is kept in a session saved again.
    std::optional<TCalibrationSettings> calibration;
    TDayConditions day;        //!< from a session: the day's air pressure and room temperature
    bool ideal = false;        //!< the ideal mixture (Raoult's law) beside the model
    bool consistency = false;  //!< the points' consistency tests in report and protocol
    //! --sessions: session files and folders of them, whose overview is made instead of a run.
    QStringList sessions;
    QList<QByteArray> numbers; //!< the eight numbers of a single run, as given
};

//! The options that name a file to write, and where they keep it.
constexpr std::pair<const char*, QString Options::*> OutputOptions[] = {
    {"--output", &Options::output}, {"--png", &Options::png}, {"--csv", &Options::csv},
    {"--dat", &Options::dat},       {"--svg", &Options::svg}, {"--pdf", &Options::pdf},
    {"--save-session", &Options::saveSession}, {"--protocol", &Options::protocol}};

//! What the command line asks for.
struct TCommandLine
{
    enum Request
    {
        Run,     //!< run with `options`
        Help,    //!< print HelpText()
        Version, //!< print the version
        Refused  //!< `refusal` says why (exit status 2 with the usage)
    };
    Request request = Run;
    Options options;
    QString refusal;
};

//! The command line's arguments (without the program's name) as bytes, taken before Qt takes
//! its own options out of argv. On Windows they come from the wide command line as UTF-8: the
//! system's argv holds them in the ANSI code page, where a name such as "Łódź" would arrive
//! as another name ("Lodz") or with question marks. Elsewhere they are argv's bytes.
QList<QByteArray> CommandLineArguments(int argc, char** argv);

//! An argument as text: UTF-8 on Windows (CommandLineArguments), elsewhere in the locale's
//! encoding.
QString ArgumentText(const QByteArray& argument);

//! Reads the arguments (without the program's name) as bytes: file names reach the system
//! exactly as given. Checks each option's value and the options against one another.
TCommandLine ParseCommandLine(const QList<QByteArray>& arguments);

//! "Usage: velmarin-report [--locale NAME] …", wrapped at 80 columns, with a line end, in the
//! messages' language (UTF-8).
QByteArray UsageText();
//! The usage, what the tool does, the eight numbers, every option and the exit status, in the
//! messages' language (UTF-8).
QByteArray HelpText();

//! A number of the command line, read with a point whatever the locale. A value beyond the
//! double range still counts as a number: too small, it reads as 0 like a field would; too
//! large, it is infinite.
std::optional<double> ParseNumber(const QByteArray& arg);

//! The outputs of case n: every "{n}" in the names replaced by n.
Options ForCase(const Options& options, int n);

//! Takes what the session file holds into the options: its inputs as the eight numbers, its
//! points, and its fit and view where the command line did not ask for them.
void TakeSession(Options& options, const TSessionFile& session);

} // namespace velmarin::batch
