// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a measured-points file and as a pasted block: the file reader takes them whole
// or refuses them with a message of bounded length; every point it takes lies within the
// columns' limits; the points it takes, saved and read again, come back exactly; a paste
// names at most a few lines and counts the rest.

#include "measured/MeasuredPoints.h"
#include "report/MeasuredFile.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace velmarin;

namespace {

[[noreturn]] void Fail(const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "%s %s\n", what, detail.left(200).toUtf8().constData());
    std::abort();
}

void CheckPoint(const TMeasuredPoint& p)
{
    const auto& columns = MeasuredColumns();
    const TMeasuredCells cells = CellsOf(p);
    for (int c = 0; c < MeasuredColumnCount; ++c)
        if (const auto& v = cells[std::size_t(c)])
            if (!(std::isfinite(*v) && *v >= columns[std::size_t(c)].minValue &&
                  *v <= columns[std::size_t(c)].maxValue))
                Fail("a value beyond its column's limits");
    if (!p.x && !p.y)
        Fail("a point without x and y");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const TMeasuredPoints points = ReadMeasuredFile(bytes);
        if (points.empty() || int(points.size()) > MaxMeasuredPoints)
            Fail("a file taken with no points or too many");
        for (const TMeasuredPoint& p : points)
            CheckPoint(p);
        if (ReadMeasuredFile(MeasuredPointsCsv(points)) != points)
            Fail("saved points read back differently");
    } catch (const MeasuredFileError& e) {
        // A cell is quoted with at most 40 characters: the message stays short.
        if (e.Message().size() > 400 || e.Message().isEmpty())
            Fail("a refusal's message of this length:", e.Message());
    }
    const TPastedPoints pasted = ReadPastedPoints(QString::fromUtf8(bytes));
    if (pasted.problems.size() > MaxNamedProblems)
        Fail("more bad lines named than the few");
    for (const QString& problem : pasted.problems)
        if (problem.size() > 400)
            Fail("a bad line's name of this length:", problem);
    for (const TMeasuredPoint& p : pasted.points)
        CheckPoint(p);
    return 0;
}
