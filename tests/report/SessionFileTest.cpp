// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalibrationExample.h"
#include "LocaleScope.h"

#include "report/SessionFile.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace velmarin;
using namespace velmarin::testing;

namespace {

//! Perry's first two ethanol-water points and a third at its own pressure, not used.
const TMeasuredPoints ThreePoints{{0.981, 0.83, 95.5, std::nullopt, true},
                                  {std::nullopt, 0.611, 89, std::nullopt, true},
                                  {0.1, 0.11111111111111111, 78.2, 987.5, false}};

// A session with all eight inputs set, in the order T1, T2, Hv1, Hv2, X1az, X2az, Taz, p0. Tests
// clear single fields by that index, so reordering the list changes which field they empty.
// Points, fit, view and head keep their defaults.
TSessionFile Complete()
{
    TSessionFile s;
    s.inputs = {78.3, 100, 38.6, 40.7, 0.894, 0.106, 78.15, 1013.25};
    return s;
}

//! A file that is to be refused, and the reason the reader must give.
struct TRefusedFile
{
    const char* what;
    QByteArray bytes;
    const char* reason;
};

void ExpectRefused(const std::vector<TRefusedFile>& files)
{
    for (const TRefusedFile& c : files) {
        SCOPED_TRACE(c.what);
        try {
            ReadSession(c.bytes);
            ADD_FAILURE() << "taken";
        } catch (const SessionFileError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.reason));
        }
    }
}

//! `good` with `from`, which it must hold, replaced by `to`.
QByteArray Changed(const QByteArray& good, const char* from, const char* to)
{
    EXPECT_TRUE(good.contains(from)) << from;
    return QByteArray(good).replace(from, to);
}

} // namespace

// Written and read back, each session is itself: an empty mask, a complete one, one field
// empty, points with pressures and left out, the fit on with its settings, each view (lg γ
// alone makes a file of format 2 without a calibration), the ideal mixture and the consistency
// tests asked for.
TEST(SessionFile, WrittenAndReadBackEqual)
{
    std::vector<std::pair<const char*, TSessionFile>> sessions;
    sessions.emplace_back("empty mask", TSessionFile{});
    sessions.emplace_back("complete mask", Complete());
    TSessionFile partly = Complete();
    partly.inputs[6].reset();
    sessions.emplace_back("Taz empty", partly);
    TSessionFile points = Complete();
    points.points = ThreePoints;
    sessions.emplace_back("points with pressures", points);
    TSessionFile fit = points;
    fit.fit = true;
    fit.settings = {0.05, 0.002, true};
    sessions.emplace_back("fit on", fit);
    for (const TView view : {TView::Equilibrium, TView::Activity, TView::LgActivity}) {
        TSessionFile viewed = fit;
        viewed.view = view;
        sessions.emplace_back(ViewKey(view), viewed);
    }
    TSessionFile headed = fit;
    headed.head = {QStringLiteral("Versuch 7: „Siedediagramm“ \\ <b>"),
                   QStringLiteral("Anna Müller, Ömer Öz (Gruppe 3)"),
                   QStringLiteral("17.12.2026"),
                   QStringLiteral("Ethanol"),
                   QStringLiteral("Wasser"),
                   QString()};
    sessions.emplace_back("protocol head", headed);
    TSessionFile apparatus = headed;
    apparatus.head.apparatus = QStringLiteral("Siedeapparatur nach Othmer, Platz 4");
    sessions.emplace_back("the apparatus, in format 2", apparatus);
    TSessionFile emptied = Complete();
    emptied.head = {QString(), QString(), QString(), QString(), QString(), QString()};
    sessions.emplace_back("protocol head emptied", emptied);
    TSessionFile calibrated = fit;
    calibrated.calibration =
        TCalibrationSettings{{{TStandardAmount::Volumes, 10, 0, 1.3614},
                              {TStandardAmount::MoleFraction, 0.5, 0, 1.3637},
                              {TStandardAmount::Masses, 2.3679, 6.9874, 1.3464}},
                             {46.069, 18.015, 0.7893, 0}, // water's density not known
                             3,
                             0.0003};
    sessions.emplace_back("a calibration", calibrated);
    TSessionFile judged = points;
    judged.ideal = true;
    judged.consistency = true;
    sessions.emplace_back("ideal mixture and consistency", judged);
    for (const auto& [name, session] : sessions) {
        SCOPED_TRACE(name);
        const QByteArray bytes = SessionBytes(session);
        EXPECT_EQ(ReadSession(bytes), session);
        EXPECT_EQ(SessionBytes(ReadSession(bytes)), bytes);
    }
}

// The file's text, whatever the desktop's decimal separator: JSON numbers with a point, null for
// an empty field, the shortest text of each double.
TEST(SessionFile, TheTextOfASession)
{
    // German writes a decimal comma, so a number formatted through the locale would appear as 78,3
    // and break the comparison.
    const LocaleScope german("de_DE");
    TSessionFile s = Complete();
    // Index 7 is p0, which therefore appears as null below.
    s.inputs[7].reset();
    // The only point with its own pressure and with its use switched off. Its y is given with 17
    // ones but written with 16, the shortest text that reads back as the same double.
    s.points = {ThreePoints[2]};
    s.fit = true;
    s.view = TView::Activity;
    s.head.names = QStringLiteral("Gruppe 3");
    s.head.component2 = QStringLiteral("Wasser");
    // The whole text is compared, including indentation and the final line feed. Keys stand in
    // QJsonObject's sorted order, capitals before small letters, which is why p0 follows X2az.
    EXPECT_EQ(QString::fromUtf8(SessionBytes(s)), QStringLiteral(R"({
    "anpassung": {
        "an": true,
        "fehlerAusUnsicherheiten": false,
        "sigmaT": 0.1,
        "sigmaY": 0.001
    },
    "ansicht": "gamma",
    "eingaben": {
        "Hv1": 38.6,
        "Hv2": 40.7,
        "T1": 78.3,
        "T2": 100,
        "Taz": 78.15,
        "X1az": 0.894,
        "X2az": 0.106,
        "p0": null
    },
    "format": "velmarin-sitzung",
    "messwerte": [
        {
            "T": 78.2,
            "p": 987.5,
            "verwenden": false,
            "x": 0.1,
            "y": 0.1111111111111111
        }
    ],
    "protokoll": {
        "datum": "",
        "komponente1": "",
        "komponente2": "Wasser",
        "namen": "Gruppe 3",
        "titel": "Siedediagramm eines azeotropen Gemisches"
    },
    "version": 1
}
)"));
}

// Values written with zeros after their last digit (0,830, 89,0) keep them through a session:
// the file says how many decimals beside the JSON number, which drops them, and only where
// they are more than the shortest text's; a hand-written count must be a whole number 0 … 17.
TEST(SessionFile, WrittenDecimalsGoThroughTheFile)
{
    const LocaleScope german("de_DE");
    TSessionFile s = Complete();
    TMeasuredPoint typed{0.83, std::nullopt, 89, 1013.25, true};
    typed.decimals = {{3, -1, 1, -1, -1, -1}};
    s.points = {typed, {0.5, 0.4, 80, std::nullopt, true}};
    const QByteArray bytes = SessionBytes(s);
    EXPECT_TRUE(bytes.contains(R"("stellen": {
                "T": 1,
                "x": 3
            },)"))
        << bytes.constData();
    EXPECT_EQ(bytes.count("\"stellen\""), 1) << "the second point was written in its shortest form";
    EXPECT_EQ(ReadSession(bytes), s);
    EXPECT_EQ(ReadSession(bytes).points[0].decimals, (TMeasuredDecimals{{3, -1, 1, -1, -1, -1}}));
    const struct
    {
        const char* stellen;
        const char* reason;
    } refused[] = {{"{\"x\": 2.5}", "„messwerte[0].stellen.x“ ist keine ganze Zahl"},
                   {"{\"x\": 18}", "„messwerte[0].stellen.x“ = 18 liegt nicht zwischen 0 und 17"},
                   {"{\"q\": 1}", "unbekannter Eintrag „messwerte[0].stellen.q“"},
                   {"3", "„messwerte[0].stellen“ ist kein Objekt"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.stellen);
        QByteArray changed = bytes;
        const qsizetype at = changed.indexOf("\"stellen\": {");
        const qsizetype end = changed.indexOf('}', at) + 1;
        changed.replace(at, end - at, QByteArray("\"stellen\": ") + c.stellen);
        try {
            ReadSession(changed);
            ADD_FAILURE() << "taken";
        } catch (const SessionFileError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.reason));
        }
    }
}

// A broken, truncated, foreign or newer file is refused with what is wrong in it.
TEST(SessionFile, WhatCannotBeTakenIsRefusedWithItsReason)
{
    const LocaleScope german("de_DE");
    const QByteArray good = SessionBytes([] {
        TSessionFile s = Complete();
        s.points = ThreePoints;
        return s;
    }());
    auto changed = [&](const char* from, const char* to) { return Changed(good, from, to); };
    ExpectRefused({
        {"empty", "", "die Datei ist kein gültiges JSON (Fehler bei Zeichen 0 von 0)"},
        {"truncated", good.left(200),
         "die Datei ist kein gültiges JSON (Fehler bei Zeichen 200 von 200)"},
        {"a measured-points file", "x(2);y(2);T\n0,1;0,2;78\n",
         "die Datei ist kein gültiges JSON (Fehler bei Zeichen 1 von 23)"},
        {"another program's JSON", "{\"format\": \"etwas\"}",
         "die Datei ist keine Velmarin-Sitzung"},
        {"newer", changed("\"version\": 1", "\"version\": 3"),
         "die Sitzung hat das Format 3 einer neueren Version von Velmarin; diese liest Format 2"},
        {"a calibration in format 1", changed("\"ansicht\"", "\"kalibrierung\": {}, \"ansicht\""),
         "unbekannter Eintrag „kalibrierung“"},
        {"an apparatus in format 1", changed("\"titel\"", "\"apparatur\": \"Platz 4\", \"titel\""),
         "unbekannter Eintrag „protokoll.apparatur“"},
        {"unknown key", changed("\"ansicht\"", "\"farbe\": 1, \"ansicht\""),
         "unbekannter Eintrag „farbe“"},
        {"missing inputs", changed("\"eingaben\"", "\"eingaben_alt\""),
         "unbekannter Eintrag „eingaben_alt“"},
        {"an input out of its field's limits", changed("\"X1az\": 0.894", "\"X1az\": 1.894"),
         "„eingaben.X1az“ = 1,894 liegt nicht zwischen -0,9999 und 0,9999"},
        {"a boiling point below absolute zero", changed("\"T2\": 100", "\"T2\": -300"),
         "„eingaben.T2“ = -300 liegt nicht zwischen -273,15 und 9999"},
        {"an input as text", changed("\"T1\": 78.3", "\"T1\": \"78,3\""),
         "„eingaben.T1“ ist keine Zahl"},
        {"a point without T", changed("\"T\": 89,", ""), "„messwerte[1]“: T [°C] fehlt"},
        {"a mole fraction above 1", changed("\"x\": 0.981", "\"x\": 9.81"),
         "„messwerte[0].x“ = 9,81 liegt nicht zwischen 0 und 1"},
        {"verwenden missing", changed("\"verwenden\": false", "\"verwendet\": false"),
         "unbekannter Eintrag „messwerte[2].verwendet“"},
        {"a view unknown", changed("\"ansicht\": \"txy\"", "\"ansicht\": \"3d\""),
         "„ansicht“ ist keine der Ansichten txy, xy, gamma"},
        {"sigma zero", changed("\"sigmaT\": 0.1", "\"sigmaT\": 0"),
         "„anpassung.sigmaT“ = 0 liegt nicht zwischen 0,0001 und 100"},
        {"protocol head not an object",
         [&] {
             QJsonObject root = QJsonDocument::fromJson(good).object();
             root.insert("protokoll", QStringLiteral("Gruppe 3"));
             return QJsonDocument(root).toJson();
         }(),
         "„protokoll“ ist kein Objekt"},
        {"a head's field as a number", changed("\"datum\": \"\"", "\"datum\": 17"),
         "„protokoll.datum“ ist kein Text"},
        {"a head's field missing", changed("\"namen\": \"\",", ""), "„protokoll.namen“ fehlt"},
        {"a head's field unknown", changed("\"namen\"", "\"gruppe\": \"3\", \"namen\""),
         "unbekannter Eintrag „protokoll.gruppe“"},
        {"a line break in the title",
         changed("\"titel\": \"Siedediagramm", "\"titel\": \"Versuch 7\\nSiedediagramm"),
         "„protokoll.titel“ enthält Steuerzeichen"},
        {"a name too long",
         changed("\"namen\": \"\"", "\"namen\": \"" + QByteArray(201, 'a') + "\""),
         "„protokoll.namen“ ist länger als 200 Zeichen"},
    });
}

namespace {

//! A session as a person might write it by hand, not as the writer does: the keys in another
//! order, one point given by `point`, the fit's σ as given, `extra` points after it.
QByteArray HandWritten(const QByteArray& point, const QByteArray& sigmaT = "0.1",
                       const QByteArray& sigmaY = "0.001", int extra = 0)
{
    QByteArray points = point;
    for (int i = 0; i < extra; ++i)
        points += ",\n  {\"x\": 0.5, \"y\": null, \"T\": 80, \"p\": null, \"verwenden\": true}";
    return "{\"version\": 1, \"format\": \"velmarin-sitzung\",\n"
           " \"eingaben\": {\"T1\": 78.3, \"T2\": 100, \"Hv1\": 38.6, \"Hv2\": 40.7,\n"
           "   \"X1az\": 0.894, \"X2az\": 0.106, \"Taz\": 78.15, \"p0\": 1013.25},\n"
           " \"messwerte\": [" +
           points +
           "],\n"
           " \"anpassung\": {\"sigmaY\": " +
           sigmaY + ", \"sigmaT\": " + sigmaT +
           ", \"an\": true, \"fehlerAusUnsicherheiten\": false},\n"
           " \"ansicht\": \"xy\",\n"
           " \"protokoll\": {\"titel\": \"Titel A\", \"namen\": \"Namen B\", \"datum\": \"Datum "
           "C\",\n"
           "   \"komponente1\": \"Stoff D\", \"komponente2\": \"Stoff E\"}}\n";
}

} // namespace

// Files written by hand, at each limit of the reader and one step beyond it: the mole fractions
// 0 and 1, σ at its bounds, 10 000 points; each field of the protocol's head read into its own
// place.
TEST(SessionFile, HandWrittenFilesAtAndBeyondTheLimits)
{
    const LocaleScope german("de_DE");
    const QByteArray point =
        "{\"x\": 0.3, \"y\": 0.25, \"T\": 79.5, \"p\": 1000, \"verwenden\": true}";
    const TSessionFile read = ReadSession(HandWritten(point));
    EXPECT_EQ(read.inputs[0], 78.3);
    EXPECT_EQ(read.inputs[7], 1013.25);
    ASSERT_EQ(read.points.size(), 1u);
    EXPECT_EQ(read.points[0].x, 0.3);
    EXPECT_EQ(read.points[0].y, 0.25);
    EXPECT_EQ(read.points[0].T, 79.5);
    EXPECT_EQ(read.points[0].p, 1000.0);
    EXPECT_TRUE(read.fit);
    EXPECT_EQ(read.settings.sigmaT, 0.1);
    EXPECT_EQ(read.settings.sigmaY, 0.001);
    EXPECT_EQ(read.view, TView::Equilibrium);
    EXPECT_EQ(read.head.title, QStringLiteral("Titel A"));
    EXPECT_EQ(read.head.names, QStringLiteral("Namen B"));
    EXPECT_EQ(read.head.date, QStringLiteral("Datum C"));
    EXPECT_EQ(read.head.component1, QStringLiteral("Stoff D"));
    EXPECT_EQ(read.head.component2, QStringLiteral("Stoff E"));

    const struct
    {
        const char* what;
        QByteArray bytes;
        const char* reason; //!< empty: taken
    } cases[] = {
        {"x = 0",
         HandWritten("{\"x\": 0, \"y\": null, \"T\": 78.3, \"p\": null, \"verwenden\": true}"), ""},
        {"x = 1", HandWritten("{\"x\": 1, \"y\": 1, \"T\": 100, \"p\": null, \"verwenden\": true}"),
         ""},
        {"x above 1",
         HandWritten(
             "{\"x\": 1.0000001, \"y\": null, \"T\": 100, \"p\": null, \"verwenden\": true}"),
         "„messwerte[0].x“ = 1,0000001 liegt nicht zwischen 0 und 1"},
        {"y below 0",
         HandWritten("{\"x\": null, \"y\": -1e-9, \"T\": 78.3, \"p\": null, \"verwenden\": true}"),
         "„messwerte[0].y“ = -1E-9 liegt nicht zwischen 0 und 1"},
        {"σT at its bounds", HandWritten(point, "0.0001"), ""},
        {"σT at its upper bound", HandWritten(point, "100"), ""},
        {"σT below", HandWritten(point, "0.00009999"),
         "„anpassung.sigmaT“ = 9,999E-5 liegt nicht zwischen 0,0001 und 100"},
        {"σT above", HandWritten(point, "100.001"),
         "„anpassung.sigmaT“ = 100,001 liegt nicht zwischen 0,0001 und 100"},
        {"σy at its upper bound", HandWritten(point, "0.1", "1"), ""},
        {"σy above", HandWritten(point, "0.1", "1.000001"),
         "„anpassung.sigmaY“ = 1,000001 liegt nicht zwischen 0,0001 und 1"},
        {"10 000 points", HandWritten(point, "0.1", "0.001", 9999), ""},
        {"10 001 points", HandWritten(point, "0.1", "0.001", 10000),
         "„messwerte“ hält 10001 Messpunkte; höchstens 10000 sind möglich"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const TSessionFile s = ReadSession(c.bytes);
            EXPECT_STREQ(c.reason, "") << "taken";
        } catch (const SessionFileError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.reason));
        }
    }
}

// A file that is not there says so with the system's reason.
// A session written before the protocol's head was kept has the head of a new session.
TEST(SessionFile, AFileWithoutAProtocolHeadHasTheDefaultHead)
{
    TSessionFile s = Complete();
    // Differs from the default, so the empty name expected below proves that the head was really
    // gone.
    s.head.names = QStringLiteral("Gruppe 3");
    QJsonObject root = QJsonDocument::fromJson(SessionBytes(s)).object();
    // Removing an absent key does nothing, so without this check a renamed key would go unnoticed
    // here.
    ASSERT_TRUE(root.contains("protokoll"));
    root.remove("protokoll");
    // Leaving out the whole head is accepted, whereas a head that lacks a single field is refused,
    // as the case "a head's field missing" shows.
    const TSessionFile read = ReadSession(QJsonDocument(root).toJson());
    EXPECT_EQ(read.head.title, QStringLiteral("Siedediagramm eines azeotropen Gemisches"));
    EXPECT_EQ(read.head.names, QString());
    // Filling in the default head must not disturb the rest of the session.
    EXPECT_EQ(read.inputs, s.inputs);
}

TEST(SessionFile, AMissingFileIsRefused)
{
    QTemporaryDir dir;
    try {
        // The directory is new and empty, so the file cannot exist.
        LoadSessionFile(dir.filePath("fehlt.velmarin"));
        ADD_FAILURE() << "taken";
    } catch (const SessionFileError& e) {
        // Only the file name is required in the message; the wording around it is left open.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("fehlt.velmarin")))
            << e.what();
    }
}

// A calibration goes into format 2, and only there: a session without one stays format 1, which
// every build reads. Each standard gives its composition one way; what the calibration's
// dialog could not hold is refused.
TEST(SessionFile, TheCalibrationInFormatTwo)
{
    const LocaleScope german("de_DE");
    TSessionFile s = Complete();
    EXPECT_TRUE(SessionBytes(s).contains("\"version\": 1\n"));
    s.calibration = TCalibrationSettings{{{TStandardAmount::Volumes, 10, 0, 1.3614},
                                          {TStandardAmount::MoleFraction, 0.5, 0, 1.3637}},
                                         {46.069, 18.015, 0.7893, 0.9982},
                                         2,
                                         0.0002};
    const QByteArray good = SessionBytes(s);
    EXPECT_TRUE(good.contains("\"version\": 2\n"));
    EXPECT_TRUE(good.contains("\"V1\": 10,")) << good.toStdString();
    auto changed = [&](const char* from, const char* to) { return Changed(good, from, to); };
    ExpectRefused({
        {"degree 4", changed("\"grad\": 2", "\"grad\": 4"),
         "„kalibrierung.grad“ = 4 liegt nicht zwischen 1 und 3"},
        {"a degree not whole", changed("\"grad\": 2", "\"grad\": 2.5"),
         "„kalibrierung.grad“ ist keine ganze Zahl"},
        {"σn of 0", changed("\"sigmaN\": 2e-04", "\"sigmaN\": 0"),
         "„kalibrierung.sigmaN“ = 0 liegt nicht zwischen 1E-6 und 0,1"},
        {"two ways at once", changed("\"x\": 0.5", "\"x\": 0.5, \"V1\": 3"),
         "unbekannter Eintrag „kalibrierung.standards[1].V1“"},
        {"no way", changed("\"x\": 0.5", "\"w\": 0.5"),
         "„kalibrierung.standards[1]“ gibt seine Zusammensetzung weder als x noch als V1, V2 "
         "noch als m1, m2 an"},
        {"a refractive index below 1", changed("\"n_D\": 1.3614", "\"n_D\": 0.3614"),
         "„kalibrierung.standards[0].n_D“ = 0,3614 liegt nicht zwischen 1 und 3"},
        {"V2 missing", changed("\"V2\": 0", "\"V3\": 0"),
         "unbekannter Eintrag „kalibrierung.standards[0].V3“"},
        {"standards not a list", changed("\"standards\": [", "\"standards\": 1, \"alt\": ["),
         "unbekannter Eintrag „kalibrierung.alt“"},
    });
}

// Points given by their readings keep the readings and the branch chosen; their compositions
// are read anew by the file's calibration (the worked example's: x(2) = 0,5688 on the upper
// branch, calibration_reference.txt), whatever x the file says. A reading the calibration
// cannot read refuses the file, as the table refuses the point; a calibration file holds what
// a session holds of it and is read from a session as well.
TEST(SessionFile, PointsGivenByTheirReadings)
{
    const LocaleScope german("de_DE");
    TSessionFile s = Complete();
    s.calibration = velmarin::testing::ExampleCalibration();
    TMeasuredPoint read{std::nullopt, std::nullopt, 79, std::nullopt, true};
    read.nLiquid = 1.3640;
    read.liquidBranch = TBranch::Upper;
    read.decimals[ColumnNLiquid] = 4;
    s.points = {read};
    TakeReadings(s.points, s.calibration);
    ASSERT_TRUE(s.points[0].x);
    EXPECT_NEAR(*s.points[0].x, 0.5688068376055171, 1e-12);
    const QByteArray good = SessionBytes(s);
    EXPECT_TRUE(good.contains("\"nD_fluessig\": 1.364,")) << good.toStdString();
    EXPECT_TRUE(good.contains("\"zweig_fluessig\": \"oben\"")) << good.toStdString();
    EXPECT_TRUE(good.contains("\"nD_fluessig\": 4")) << "its decimals as written";
    EXPECT_EQ(ReadSession(good), s);
    EXPECT_EQ(ReadSession(Changed(good, "\"x\": 0.5688", "\"x\": 0.1688")), s)
        << "the calibration's composition, not the file's";
    EXPECT_NEAR(*ReadSession(Changed(good, "\"oben\"", "\"unten\"")).points[0].x,
                0.18314312730642081, 1e-12);
    TSessionFile unchosen = s, uncalibrated = s;
    unchosen.points[0].liquidBranch = TBranch::Unchosen;
    uncalibrated.calibration.reset();
    ExpectRefused({
        {"no branch chosen", SessionBytes(unchosen),
         "„messwerte[0]“: n_D flüssig: n_D 1,3640 passt zu x(2) = 0,183 ± 0,015 und x(2) = "
         "0,569 ± 0,009. Die Sitzung wählt keine davon."},
        {"a branch of no name", Changed(good, "\"oben\"", "\"mitte\""),
         "„messwerte[0].zweig_fluessig“ ist weder „unten“ noch „oben“"},
        {"outside the curve", Changed(good, "\"nD_fluessig\": 1.364,", "\"nD_fluessig\": 1.37,"),
         "„messwerte[0]“: n_D flüssig: n_D 1,3700 liegt außerhalb des kalibrierten Bereichs "
         "1,3330 … 1,3658."},
        {"readings in format 1", SessionBytes(uncalibrated),
         "unbekannter Eintrag „messwerte[0].nD_fluessig“"},
    });

    // The calibration on its own.
    const QByteArray file = CalibrationFileBytes(*s.calibration);
    EXPECT_TRUE(file.startsWith("{\n    \"format\": \"velmarin-kalibrierung\",\n"))
        << file.toStdString();
    EXPECT_EQ(ReadCalibrationFile(file), *s.calibration);
    EXPECT_EQ(ReadCalibrationFile(good), *s.calibration) << "read from a session";
    for (const auto& [bytes, reason] :
         {std::pair{QByteArray(Changed(file, "\"version\": 1", "\"version\": 2")),
                    "die Kalibrierung hat ein Format, das diese Version von Velmarin nicht liest"},
          std::pair{SessionBytes(Complete()), "die Sitzung enthält keine Kalibrierung"},
          std::pair{QByteArray("{\"format\": \"anderes\"}"),
                    "die Datei ist keine Kalibrierung von Velmarin"}}) {
        try {
            ReadCalibrationFile(bytes);
            ADD_FAILURE() << "taken: " << reason;
        } catch (const SessionFileError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(reason));
        }
    }
}

// The day's air pressure and room temperature go into format 2 as "tag", each may be left
// out (null); a file with neither a calibration nor a day in format 2 is refused as before.
TEST(SessionFile, TheDaysConditions)
{
    const LocaleScope german("de_DE");
    TSessionFile s = Complete();
    s.day = {985, 21.5};
    const QByteArray good = SessionBytes(s);
    EXPECT_TRUE(good.contains("\"version\": 2\n"));
    EXPECT_TRUE(good.contains(R"("tag": {
        "luftdruck": 985,
        "raumtemperatur": 21.5
    })"))
        << good.toStdString();
    EXPECT_FALSE(good.contains("kalibrierung"));
    EXPECT_EQ(ReadSession(good), s);
    s.day.roomTemperature.reset();
    EXPECT_EQ(ReadSession(SessionBytes(s)), s);
    ExpectRefused({
        {"a pressure below the field's", Changed(good, "\"luftdruck\": 985", "\"luftdruck\": -5"),
         "„tag.luftdruck“ = -5 liegt nicht zwischen 0,0001 und 999999999999"},
        {"a room on fire", Changed(good, "\"raumtemperatur\": 21.5", "\"raumtemperatur\": 99"),
         "„tag.raumtemperatur“ = 99 liegt nicht zwischen -30 und 60"},
        {"another key", Changed(good, "\"raumtemperatur\"", "\"feuchte\""),
         "unbekannter Eintrag „tag.feuchte“"},
    });
}
