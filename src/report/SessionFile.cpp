// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/SessionFile.h"

#include "files/InputFile.h"
#include "inputs/InputFields.h"
#include "texts/NumberTexts.h"
#include "texts/Translations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace velmarin {

namespace {

//! The inputs' keys, in the fields' tab order.
constexpr std::array<const char*, 8> InputKeys = {"T1", "T2", "Hv1", "Hv2", "X1az", "X2az", "Taz",
                                                  "p0"};
// ReadSession compares this name with a file's "format" entry exactly, and ReadCalibrationFile
// uses it to tell a session from a bare calibration. Changing it would make the program refuse the
// sessions already saved.
constexpr const char* FormatName = "velmarin-sitzung";
constexpr const char* CalibrationFormatName = "velmarin-kalibrierung";

// An empty optional becomes JSON null rather than a left-out key. The distinction matters when
// reading: for most entries Required refuses a missing key, while null passes as an empty field.
QJsonValue Number(const std::optional<double>& v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

// The one way out of the reading helpers. It throws and does not return, so the code after a
// failed check may rely on the condition having held, for example when it dereferences the
// optional of NumberIn.
[[noreturn]] void Refuse(const QString& reason)
{
    throw SessionFileError(reason.toStdString());
}

// Puts an entry's path between the quotation marks the messages use. Callers pass the full path,
// such as messwerte[3].T, so that the user can find the place in the file.
QString Quoted(const QString& key)
{
    return Texts::tr("“%1”").arg(key);
}

//! An object's keys must all be known.
void OnlyKnownKeys(const QJsonObject& object, const QStringList& known, const QString& where)
{
    // `where` is the path of the object including its trailing dot, or empty for the root, and is
    // used for the message only. The comparison is with the bare key, so "t1" is refused where
    // "T1" is known.
    for (const QString& key : object.keys())
        if (!known.contains(key))
            Refuse(Texts::tr("unknown entry %1").arg(Quoted(where + key)));
}

// Tests for the key itself, not for a value: an entry that is present but null is returned as it
// is, and the caller's type check decides whether null will do.
QJsonValue Required(const QJsonObject& object, const QString& key, const QString& where)
{
    if (!object.contains(key))
        Refuse(Texts::tr("%1 is missing").arg(Quoted(where + key)));
    return object.value(key);
}

//! A number (or, where `empty` allows, null) within [low, high].
std::optional<double> NumberIn(const QJsonValue& value, const QString& name, double low,
                               double high, bool empty)
{
    // With `empty` false, null falls through to the type check and is refused there. A return in
    // that mode therefore holds a value, which is why callers passing false dereference the result
    // directly.
    if (value.isNull() && empty)
        return std::nullopt;
    if (!value.isDouble())
        Refuse(Texts::tr("%1 is not a number").arg(Quoted(name)));
    const double v = value.toDouble();
    // Written as a negated "inside" test, so a value that compares false with everything is
    // refused too. Both limits belong to the range.
    if (!(v >= low && v <= high))
        Refuse(Texts::tr("%1 = %2 is not between %3 and %4")
                   .arg(Quoted(name), GeneralNumberText(v), GeneralNumberText(low),
                        GeneralNumberText(high)));
    return v;
}

// Strict on purpose of the file's types: 0, 1 or the text "true" are refused, not converted.
bool Flag(const QJsonValue& value, const QString& name)
{
    if (!value.isBool())
        Refuse(Texts::tr("%1 is neither true nor false").arg(Quoted(name)));
    return value.toBool();
}

// The check comes first because toObject() gives an empty object for another type, which would
// then be reported as missing entries instead of as the wrong type.
QJsonObject ObjectAt(const QJsonValue& value, const QString& name)
{
    if (!value.isObject())
        Refuse(Texts::tr("%1 is not an object").arg(Quoted(name)));
    return value.toObject();
}

//! A point's keys for its values, in the columns' order; the readings' only from format 2.
const char* const ValueKeys[MeasuredColumnCount] = {"x", "y", "T", "p", "nD_fluessig", "nD_dampf"};
//! The keys of the branches a liquid's and a condensate's reading are taken on, and the words
//! of the two branches.
const char* const BranchKeys[2] = {"zweig_fluessig", "zweig_dampf"};
// Index 0 stands for TBranch::Lower and index 1 for TBranch::Upper, both in PointAt and in
// SessionBytes. The order must stay the same in all three places.
const char* const BranchWords[2] = {"unten", "oben"};

// Turns one entry of "messwerte" into a point: keys first, then the cells against their columns'
// limits, then the cells together, then the decimals, the flag and the branches. `number` is the
// zero-based position and serves the messages. `calibrated` says that the file has format 2, not
// that it holds a calibration; that is settled in ReadSession once all parts are read.
TMeasuredPoint PointAt(const QJsonValue& value, int number, bool calibrated)
{
    const QString where = QStringLiteral("messwerte[%1].").arg(number);
    const QJsonObject o = ObjectAt(value, QStringLiteral("messwerte[%1]").arg(number));
    const int columns = calibrated ? MeasuredColumnCount : PlainColumnCount;
    // These two keys must stay in front: the check of "stellen" below takes known.mid(2, columns)
    // to get just the value keys.
    QStringList known{"verwenden", "stellen"};
    for (int c = 0; c < columns; ++c)
        known << QLatin1String(ValueKeys[c]);
    // In a format 1 file these keys stay unknown, so a point that carries one is refused.
    if (calibrated)
        known << QLatin1String(BranchKeys[0]) << QLatin1String(BranchKeys[1]);
    OnlyKnownKeys(o, known, where);
    TMeasuredCells cells;
    for (int c = 0; c < columns; ++c) {
        const TMeasuredColumnSpec& spec = MeasuredColumns()[std::size_t(c)];
        const QString key = QLatin1String(ValueKeys[c]);
        // A key left out counts as null, that is, as an empty cell. Unlike the eight inputs, a
        // point may omit its value columns; whether the cells that remain make a point is for
        // PointProblem to say.
        cells[std::size_t(c)] = NumberIn(o.contains(key) ? o.value(key) : QJsonValue(),
                                         where + key, spec.minValue, spec.maxValue, true);
    }
    // Each cell has passed its own limits by now; this asks about the cells as a set. It runs
    // before PointOf, so that no point is built from cells that were found wanting.
    if (const QString problem = PointProblem(cells); !problem.isEmpty())
        Refuse(Texts::tr("“messwerte[%1]”: %2").arg(number).arg(problem));
    // Columns that "stellen" does not name keep this value, and so do all columns where the entry
    // is absent.
    TMeasuredDecimals decimals = ShortestDecimals;
    if (o.contains(QStringLiteral("stellen"))) {
        const QString in = where + QStringLiteral("stellen");
        const QJsonObject written = ObjectAt(o.value(QStringLiteral("stellen")), in);
        // Skips "verwenden" and "stellen" and leaves the value keys this format knows, so
        // "stellen" may name value columns and nothing else.
        OnlyKnownKeys(written, known.mid(2, columns), in + u'.');
        for (int c = 0; c < columns; ++c) {
            const QString key = QLatin1String(ValueKeys[c]);
            if (!written.contains(key))
                continue;
            // The limits 0 to 17 are checked before the cast below, so the number fits a signed
            // char. 2 is taken, 2.5 passes the range and is then refused as not whole, 18 is
            // refused by the range.
            const double d = *NumberIn(written.value(key), in + u'.' + key, 0, 17, false);
            if (d != std::floor(d))
                Refuse(Texts::tr("%1 is not a whole number").arg(Quoted(in + u'.' + key)));
            decimals[std::size_t(c)] = static_cast<signed char>(d);
        }
    }
    TMeasuredPoint point = PointOf(cells, decimals);
    point.used = Flag(Required(o, QStringLiteral("verwenden"), where), where + "verwenden");
    // The condition on `calibrated` makes the loop run zero times for format 1. Side 0 is the
    // liquid, side 1 the vapour, matching the order of BranchKeys.
    for (int side = 0; side < 2 && calibrated; ++side) {
        const QString key = QLatin1String(BranchKeys[side]);
        if (!o.contains(key))
            continue;
        // An entry that is not a text gives an empty string here, matches neither word and is
        // refused below, so no separate type check is needed.
        const QString word = o.value(key).toString();
        TBranch& branch = side == 0 ? point.liquidBranch : point.vapourBranch;
        if (word == QLatin1String(BranchWords[0]))
            branch = TBranch::Lower;
        else if (word == QLatin1String(BranchWords[1]))
            branch = TBranch::Upper;
        else
            Refuse(Texts::tr("%1 is neither “%2” nor “%3”")
                       .arg(Quoted(where + key), QLatin1String(BranchWords[0]),
                            QLatin1String(BranchWords[1])));
    }
    return point;
}

//! The head's keys and fields, in the dialog's order.
struct THeadKey
{
    // The key in the file paired with a pointer to the member it fills. Reading and writing go
    // through the same tables, so a key cannot be spelled differently in the two directions.
    const char* key;
    QString TProtocolHead::*field;
};
// SessionBytes writes all of these, even when empty, and HeadAt requires all of them. An entry
// added here would make HeadAt refuse the heads already saved without it.
const THeadKey HeadKeys[] = {{"titel", &TProtocolHead::title},
                             {"namen", &TProtocolHead::names},
                             {"datum", &TProtocolHead::date},
                             {"komponente1", &TProtocolHead::component1},
                             {"komponente2", &TProtocolHead::component2}};

//! Format 2's head may name the apparatus too; a head without it has none.
constexpr THeadKey ApparatusKey{"apparatur", &TProtocolHead::apparatus};

// Reads the head into a fresh TProtocolHead and returns it only when every text has passed.
// `formatTwo` decides whether the apparatus is a known key at all.
TProtocolHead HeadAt(const QJsonValue& value, bool formatTwo)
{
    const QString where = QStringLiteral("protokoll.");
    const QJsonObject o = ObjectAt(value, QStringLiteral("protokoll"));
    // Every key of format 1 is required; format 2's apparatus only where the head names one.
    std::vector<THeadKey> keys(std::begin(HeadKeys), std::end(HeadKeys));
    // The allowed keys and the required keys are kept apart: `known` takes the apparatus for any
    // format 2 file, `keys` takes it only if the head has it, because the loop below calls
    // Required for everything in `keys`.
    QStringList known;
    for (const THeadKey& k : keys)
        known << QLatin1String(k.key);
    if (formatTwo)
        known << QLatin1String(ApparatusKey.key);
    OnlyKnownKeys(o, known, where);
    if (formatTwo && o.contains(QLatin1String(ApparatusKey.key)))
        keys.push_back(ApparatusKey);
    TProtocolHead head;
    for (const THeadKey& k : keys) {
        const QString name = where + QLatin1String(k.key);
        const QJsonValue v = Required(o, QLatin1String(k.key), where);
        if (!v.isString())
            Refuse(Texts::tr("%1 is not a text").arg(Quoted(name)));
        // The length is counted in UTF-16 units, as QString counts, so a character outside the
        // basic plane counts as two.
        const QString text = v.toString();
        if (text.size() > MaxProtocolHeadText)
            Refuse(Texts::tr("%1 is longer than %2 characters")
                       .arg(Quoted(name))
                       .arg(MaxProtocolHeadText));
        // A line of the page: no line breaks or other control characters.
        if (std::any_of(text.begin(), text.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; }))
            Refuse(Texts::tr("%1 holds control characters").arg(Quoted(name)));
        head.*k.field = text;
    }
    return head;
}

// Ties a way of giving a standard's composition to the keys that express it. The file has no
// separate entry for the kind: the keys present in a standard say it, so the first keys of the
// rows must differ from one another.
struct TAmountKeys
{
    TStandardAmount given;
    const char* first;
    const char* second; //!< null for a mole fraction
};
constexpr TAmountKeys AmountKeys[] = {{TStandardAmount::MoleFraction, "x", nullptr},
                                      {TStandardAmount::Volumes, "V1", "V2"},
                                      {TStandardAmount::Masses, "m1", "m2"}};
//! The properties' keys and fields.
struct TPropertyKey
{
    const char* key;
    double TComponentProperties::*field;
    // The upper limit applied in CalibrationAt; the lower one, 0.0001, is the same for all four.
    // CalibrationObject does not look at it.
    double highest;
};
constexpr TPropertyKey PropertyKeys[] = {{"M1", &TComponentProperties::M1, 10000},
                                         {"M2", &TComponentProperties::M2, 10000},
                                         {"rho1", &TComponentProperties::rho1, 100},
                                         {"rho2", &TComponentProperties::rho2, 100}};

// Builds the "kalibrierung" object that sessions and calibration files share. CalibrationAt is its
// counterpart and accepts exactly these keys, so an entry added to one has to be added to the
// other.
QJsonObject CalibrationObject(const TCalibrationSettings& c)
{
    QJsonArray standards;
    for (const TStandard& s : c.standards)
        for (const TAmountKeys& k : AmountKeys)
            if (k.given == s.given) {
                // The row's own key names the amount. A standard given by volumes 10 and 0 becomes
                // "V1": 10, "V2": 0 beside its "n_D"; one given by mole fraction has "x" and no
                // second amount.
                QJsonObject o{{QLatin1String(k.first), s.first}, {"n_D", s.nD}};
                if (k.second)
                    o.insert(QLatin1String(k.second), s.second);
                standards.append(o);
            }
    QJsonObject o{{"grad", c.degree}, {"sigmaN", c.sigmaN}, {"standards", standards}};
    // A property not known (0) is null.
    for (const TPropertyKey& k : PropertyKeys) {
        // CalibrationAt undoes this: it turns null back into 0. Writing the 0 itself would not
        // read back, since it lies below the lower limit of 0.0001.
        const double v = c.properties.*k.field;
        o.insert(QLatin1String(k.key), v > 0 ? QJsonValue(v) : QJsonValue(QJsonValue::Null));
    }
    return o;
}

// Reads what CalibrationObject writes. All seven entries must be present, though the four
// properties may be null; "standards" may be an empty list.
TCalibrationSettings CalibrationAt(const QJsonValue& value)
{
    const QString in = QStringLiteral("kalibrierung.");
    const QJsonObject o = ObjectAt(value, QStringLiteral("kalibrierung"));
    OnlyKnownKeys(o, {"grad", "sigmaN", "M1", "M2", "rho1", "rho2", "standards"}, in);
    TCalibrationSettings c;
    // The result is an optional, but null is not allowed here, so it can be dereferenced. The
    // range is checked before the conversion to int, and the whole-number test keeps a degree such
    // as 2.5 from being cut to 2 silently.
    const double degree = *NumberIn(Required(o, QStringLiteral("grad"), in), in + "grad",
                                    MinCalibrationDegree, MaxCalibrationDegree, false);
    if (degree != std::floor(degree))
        Refuse(Texts::tr("%1 is not a whole number").arg(Quoted(in + "grad")));
    c.degree = int(degree);
    c.sigmaN =
        *NumberIn(Required(o, QStringLiteral("sigmaN"), in), in + "sigmaN", 1e-6, 0.1, false);
    for (const TPropertyKey& k : PropertyKeys) {
        const QString key = QLatin1String(k.key);
        // Null is allowed and becomes 0, the mark for a property not known. A 0 written out as a
        // number is refused, so there is a single way to say "not known" in a file.
        c.properties.*k.field =
            NumberIn(Required(o, key, in), in + key, 0.0001, k.highest, true).value_or(0);
    }
    const QJsonValue standards = Required(o, QStringLiteral("standards"), in);
    if (!standards.isArray())
        Refuse(Texts::tr("%1 is not a list").arg(Quoted(in + "standards")));
    const QJsonArray list = standards.toArray();
    // Checked before any standard is read, so an overlong list is refused by its length and not by
    // whichever entry happens to be wrong first.
    if (list.size() > MaxCalibrationStandards)
        Refuse(Texts::tr("%1 holds %2 standards; at most %3 can be taken")
                   .arg(Quoted(in + "standards"))
                   .arg(list.size())
                   .arg(MaxCalibrationStandards));
    for (int i = 0; i < list.size(); ++i) {
        const QString where = in + QStringLiteral("standards[%1]").arg(i);
        const QJsonObject s = ObjectAt(list.at(i), where);
        // The keys say how its composition is given: exactly one way.
        const TAmountKeys* given = nullptr;
        // Only the first matching row is kept, in the order x, V1, m1. A standard with both "x"
        // and "V1" is taken as a mole fraction here, and OnlyKnownKeys then refuses "V1" as
        // unknown. One with "V2" alone matches no row and gets the message below.
        for (const TAmountKeys& k : AmountKeys)
            if (s.contains(QLatin1String(k.first)) && !given)
                given = &k;
        if (!given)
            Refuse(Texts::tr("%1 gives its composition neither as x nor as V1, V2 nor as m1, m2")
                       .arg(Quoted(where)));
        QStringList keys{QLatin1String(given->first), QStringLiteral("n_D")};
        if (given->second)
            keys << QLatin1String(given->second);
        OnlyKnownKeys(s, keys, where + u'.');
        TStandard standard;
        standard.given = given->given;
        // A row without a second key is a mole fraction and ends at 1; volumes and masses may go
        // up to a million. The lower limit is 0 for both, so a pure component can be a standard.
        const double highest = given->second ? 1e6 : 1;
        standard.first = *NumberIn(Required(s, QLatin1String(given->first), where + u'.'),
                                   where + u'.' + QLatin1String(given->first), 0, highest, false);
        if (given->second)
            standard.second =
                *NumberIn(Required(s, QLatin1String(given->second), where + u'.'),
                          where + u'.' + QLatin1String(given->second), 0, highest, false);
        standard.nD = *NumberIn(Required(s, QStringLiteral("n_D"), where + u'.'),
                                where + QStringLiteral(".n_D"), 1, 3, false);
        c.standards.push_back(standard);
    }
    return c;
}

} // namespace

// Fills the `inputs` of a TSessionFile from the program's own values. Anything not finite is left
// empty like a 0, since JSON has no number for it. Going through InputFields keeps the order that
// InputKeys relies on.
std::array<std::optional<double>, 8> SessionInputs(const TInputData& in)
{
    std::array<std::optional<double>, 8> values{};
    for (std::size_t k = 0; k < InputFields.size(); ++k)
        if (const double v = in.*InputFields[k].value; v != 0 && std::isfinite(v))
            values[k] = v;
    return values;
}

// Collects the parts into one JSON object and picks the lowest format that can hold them. It
// checks no limits; they are applied when ReadSession takes the file in. QJsonObject sorts its
// keys, so the order of the inserts does not show in the file.
QByteArray SessionBytes(const TSessionFile& s)
{
    QJsonObject inputs;
    // Empty fields are written as null and not left out, because ReadSession requires all eight
    // keys.
    for (std::size_t k = 0; k < InputKeys.size(); ++k)
        inputs.insert(QLatin1String(InputKeys[k]), Number(s.inputs[k]));
    QJsonArray points;
    for (const TMeasuredPoint& p : s.points) {
        QJsonObject point{{"x", Number(p.x)},
                          {"y", Number(p.y)},
                          {"T", p.T},
                          {"p", Number(p.p)},
                          {"verwenden", p.used}};
        // The readings a composition comes from, and the branch each is taken on.
        if (p.nLiquid)
            point.insert(QLatin1String(ValueKeys[ColumnNLiquid]), *p.nLiquid);
        // Reading and branch keys are inserted only where there is something to say: in a format 1
        // file their mere presence, even as null, would be refused as an unknown entry.
        if (p.nVapour)
            point.insert(QLatin1String(ValueKeys[ColumnNVapour]), *p.nVapour);
        for (int side = 0; side < 2; ++side)
            if (const TBranch b = side == 0 ? p.liquidBranch : p.vapourBranch;
                b != TBranch::Unchosen)
                point.insert(QLatin1String(BranchKeys[side]),
                             QLatin1String(BranchWords[b == TBranch::Lower ? 0 : 1]));
        // The decimals a value was written with, where JSON's number would drop its zeros.
        QJsonObject decimals;
        // A cell has to be filled as well as have a count of decimals. A temperature typed as
        // 95.50 is stored as "T": 95.5 with "stellen": {"T": 2}, from which PointAt restores both.
        for (int c = 0; c < MeasuredColumnCount; ++c)
            if (p.decimals[std::size_t(c)] >= 0 && CellsOf(p)[std::size_t(c)])
                decimals.insert(QLatin1String(ValueKeys[c]), int(p.decimals[std::size_t(c)]));
        if (!decimals.isEmpty())
            point.insert(QStringLiteral("stellen"), decimals);
        points.append(point);
    }
    const QJsonObject fit{{"an", s.fit},
                          {"sigmaT", s.settings.sigmaT},
                          {"sigmaY", s.settings.sigmaY},
                          {"fehlerAusUnsicherheiten", s.settings.errorsFromUncertainties}};
    QJsonObject head;
    for (const THeadKey& k : HeadKeys)
        head.insert(QLatin1String(k.key), s.head.*k.field);
    // Left out when empty, because the key alone would need format 2 and so raise the version for
    // nothing.
    const bool apparatus = !s.head.apparatus.isEmpty();
    if (apparatus)
        head.insert(QLatin1String(ApparatusKey.key), s.head.apparatus);
    // Format 1 where the work has nothing only format 2 holds: every build reads it. (Readings
    // come with the calibration that reads them.)
    const bool day = s.day != TDayConditions{};
    // The condition must cover everything that only format 2 knows. If an entry is added further
    // down but not here, a file using it could be marked 1, and ReadSession would refuse it as
    // holding an unknown entry. A session with the default day, no calibration, no apparatus,
    // neither switch and one of the older views is written as 1.
    QJsonObject root{{"format", QLatin1String(FormatName)},
                     {"version", s.calibration || day || s.ideal || s.consistency || apparatus ||
                                         s.view == TView::DayPressure || s.view == TView::LgActivity
                                     ? 2
                                     : 1},
                     {"eingaben", inputs},
                     {"messwerte", points},
                     {"anpassung", fit},
                     {"ansicht", QLatin1String(ViewKey(s.view))},
                     {"protokoll", head}};
    // The optional entries follow one pattern: absent means none or false, which is what a new
    // TSessionFile starts with. Reading a file without them gives the same session back.
    if (s.calibration)
        root.insert(QStringLiteral("kalibrierung"), CalibrationObject(*s.calibration));
    if (s.ideal)
        root.insert(QStringLiteral("ideal"), true);
    if (s.consistency)
        root.insert(QStringLiteral("konsistenz"), true);
    if (day)
        root.insert(QStringLiteral("tag"),
                    QJsonObject{{"luftdruck", Number(s.day.pressure)},
                                {"raumtemperatur", Number(s.day.roomTemperature)}});
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

namespace {

//! The JSON object a file holds; refused where it is no JSON object.
QJsonObject JsonRoot(const QByteArray& bytes)
{
    // A valid document whose top level is a list gives an empty object here. It has no "format"
    // entry, so the callers refuse it by their first check.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        Refuse(Texts::tr("the file is no valid JSON (error at character %1 of %2)")
                   .arg(error.offset)
                   .arg(bytes.size()));
    return document.object();
}

} // namespace

// Wraps the object a session would hold in a root of its own. The version is that of calibration
// files and is counted apart from SessionFormatVersion.
QByteArray CalibrationFileBytes(const TCalibrationSettings& calibration)
{
    const QJsonObject root{{"format", QLatin1String(CalibrationFormatName)},
                           {"version", 1},
                           {"kalibrierung", CalibrationObject(calibration)}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Looks at "format" first and takes one of two ways: a session goes through ReadSession, a
// calibration file straight to CalibrationAt. Anything else is refused before its version is
// looked at.
TCalibrationSettings ReadCalibrationFile(const QByteArray& bytes)
{
    const QJsonObject root = JsonRoot(bytes);
    // A session's calibration serves as well.
    if (root.value(QLatin1String("format")).toString() == QLatin1String(FormatName)) {
        // The session is read in full, so a mistake anywhere in it, say in a measured point, is
        // refused even though only the calibration is wanted.
        const TSessionFile session = ReadSession(bytes);
        if (!session.calibration)
            Refuse(Texts::tr("the session holds no calibration"));
        return *session.calibration;
    }
    if (root.value(QLatin1String("format")).toString() != QLatin1String(CalibrationFormatName))
        Refuse(Texts::tr("the file is no Velmarin calibration"));
    const QJsonValue version = Required(root, QStringLiteral("version"), QString());
    // Checked before the keys, so that a file of another format is reported as such and not by the
    // first entry unknown here.
    if (!version.isDouble() || version.toDouble() != 1)
        Refuse(Texts::tr("the calibration has a format this version of Velmarin does not read"));
    OnlyKnownKeys(root, {"format", "version", "kalibrierung"}, QString());
    return CalibrationAt(Required(root, QStringLiteral("kalibrierung"), QString()));
}

// Reads the bytes up to MaxSessionFileSize and turns a ReadFileError into a SessionFileError, so
// callers have one type to catch. Errors in the content are SessionFileErrors already and pass
// through the handler untouched.
TCalibrationSettings LoadCalibrationFile(const QString& path)
{
    try {
        return ReadCalibrationFile(ReadInputFile(path, MaxSessionFileSize, Streams::Refused));
    } catch (const ReadFileError& e) {
        throw SessionFileError(e.what());
    }
}

// Reads from the outside in: format, version, keys of the root, then each part by its helper, and
// last the readings, which need points and calibration together. The first thing wrong throws, and
// as the session is a local object until the end, the caller gets either a complete one or none.
TSessionFile ReadSession(const QByteArray& bytes)
{
    const QJsonObject root = JsonRoot(bytes);
    if (root.value(QLatin1String("format")).toString() != QLatin1String(FormatName))
        Refuse(Texts::tr("the file is no Velmarin session"));
    const QJsonValue version = Required(root, QStringLiteral("version"), QString());
    // Refuses 1.5 and 0 as well as a version written as text. Once past this and the next check,
    // the version can only be 1 or 2.
    if (!version.isDouble() || version.toDouble() != std::floor(version.toDouble()) ||
        version.toDouble() < 1)
        Refuse(Texts::tr("“version” is not a format number"));
    // This has to come before OnlyKnownKeys: a newer file probably has entries unknown here, and
    // the user should hear of the version and not of one of those.
    if (version.toDouble() > SessionFormatVersion)
        Refuse(Texts::tr("the session has the format %1 of a newer version of Velmarin; this "
                         "one reads format %2")
                   .arg(version.toDouble())
                   .arg(SessionFormatVersion));
    // From here on this means "format 2". It widens the keys and views allowed but requires none
    // of them.
    const bool calibrated = version.toDouble() >= 2;
    QStringList keys{"format",    "version", "eingaben", "messwerte",
                     "anpassung", "ansicht", "protokoll"};
    if (calibrated)
        keys << QStringLiteral("kalibrierung") << QStringLiteral("tag") << QStringLiteral("ideal")
             << QStringLiteral("konsistenz");
    OnlyKnownKeys(root, keys, QString());

    TSessionFile s;
    const QJsonObject inputs =
        ObjectAt(Required(root, QStringLiteral("eingaben"), QString()), QStringLiteral("eingaben"));
    QStringList inputKeys;
    for (const char* key : InputKeys)
        inputKeys << QLatin1String(key);
    OnlyKnownKeys(inputs, inputKeys, QStringLiteral("eingaben."));
    for (std::size_t k = 0; k < InputKeys.size(); ++k) {
        const QString name = QStringLiteral("eingaben.") + QLatin1String(InputKeys[k]);
        // What the field can hold: below its lower limit where that limit is not on from the
        // start (a mole fraction typed negative, before the field corrects it).
        const TInputFieldSpec& field = InputFields[k];
        // Where the limit does not hold from the start, the range is made symmetrical: a field
        // with the highest value 1 then takes -0.3 from a file, but not -1.5.
        const double lowest = field.minValueAtStart ? field.minValue : -field.maxValue;
        // The key has to be there, while its value may be null for an empty field.
        s.inputs[k] = NumberIn(Required(inputs, QLatin1String(InputKeys[k]), QStringLiteral("eingaben.")),
                               name, lowest, field.maxValue, true);
    }

    const QJsonValue points = Required(root, QStringLiteral("messwerte"), QString());
    if (!points.isArray())
        Refuse(Texts::tr("“messwerte” is not a list"));
    const QJsonArray list = points.toArray();
    // The limit of the table, of a measured-points file and of a paste.
    if (list.size() > MaxMeasuredPoints)
        Refuse(Texts::tr("“messwerte” holds %1 measured points; at most %2 can be taken")
                   .arg(list.size())
                   .arg(MaxMeasuredPoints));
    // The index passed on starts at 0, so "messwerte[0]" in a message is the first point of the
    // file.
    for (int i = 0; i < list.size(); ++i)
        s.points.push_back(PointAt(list.at(i), i, calibrated));

    const QJsonObject fit = ObjectAt(Required(root, QStringLiteral("anpassung"), QString()),
                                     QStringLiteral("anpassung"));
    const QString in = QStringLiteral("anpassung.");
    OnlyKnownKeys(fit, {"an", "sigmaT", "sigmaY", "fehlerAusUnsicherheiten"}, in);
    // All four entries of "anpassung" are required even when the fit is off, so the uncertainties
    // survive being switched off.
    s.fit = Flag(Required(fit, QStringLiteral("an"), in), in + "an");
    s.settings.sigmaT =
        *NumberIn(Required(fit, QStringLiteral("sigmaT"), in), in + "sigmaT", 0.0001, 100, false);
    s.settings.sigmaY =
        *NumberIn(Required(fit, QStringLiteral("sigmaY"), in), in + "sigmaY", 0.0001, 1, false);
    s.settings.errorsFromUncertainties =
        Flag(Required(fit, QStringLiteral("fehlerAusUnsicherheiten"), in),
             in + "fehlerAusUnsicherheiten");

    const QString view = Required(root, QStringLiteral("ansicht"), QString()).toString();
    bool known = false;
    // A name has to match a view and be allowed in this format: DayPressure and LgActivity in a
    // file marked version 1 are refused like an unknown name.
    for (const TView v : Views)
        if (view == QLatin1String(ViewKey(v)) &&
            (calibrated || (v != TView::DayPressure && v != TView::LgActivity))) {
            s.view = v;
            known = true;
        }
    if (!known)
        Refuse(calibrated ? Texts::tr("“ansicht” is none of the views txy, xy, gamma, lggamma, "
                                      "txy-tag")
                          : Texts::tr("“ansicht” is none of the views txy, xy, gamma"));
    // Asked for with contains() and not Required, since the head may be missing; s.head then keeps
    // its default.
    if (root.contains(QLatin1String("protokoll")))
        s.head = HeadAt(root.value(QLatin1String("protokoll")), calibrated);
    // Format 2 may hold a calibration, the day's conditions, the ideal mixture, the
    // consistency tests and the views format 1 does not know, any of them or none.
    if (root.contains(QLatin1String("ideal")))
        s.ideal = Flag(root.value(QLatin1String("ideal")), QStringLiteral("ideal"));
    // No test of the version is needed for this or the other optional entries: in a format 1 file
    // the key check at the root has refused them already.
    if (root.contains(QLatin1String("konsistenz")))
        s.consistency = Flag(root.value(QLatin1String("konsistenz")), QStringLiteral("konsistenz"));
    if (root.contains(QLatin1String("kalibrierung")))
        s.calibration = CalibrationAt(root.value(QLatin1String("kalibrierung")));
    // The entry as a whole may be missing, but once there it needs both keys; a value not known is
    // null.
    if (root.contains(QLatin1String("tag"))) {
        const QString in = QStringLiteral("tag.");
        const QJsonObject day = ObjectAt(root.value(QLatin1String("tag")), QStringLiteral("tag"));
        OnlyKnownKeys(day, {"luftdruck", "raumtemperatur"}, in);
        // The day's pressure shares the limits of the points' pressure column, so a change to that
        // column applies here too.
        const TMeasuredColumnSpec& p = MeasuredColumns()[ColumnP];
        s.day.pressure = NumberIn(Required(day, QStringLiteral("luftdruck"), in), in + "luftdruck",
                                  p.minValue, p.maxValue, true);
        s.day.roomTemperature =
            NumberIn(Required(day, QStringLiteral("raumtemperatur"), in), in + "raumtemperatur",
                     LowestRoomTemperature, HighestRoomTemperature, true);
    }
    // The compositions of the readings are the calibration's, whatever the file says of them.
    const auto problems = TakeReadings(s.points, s.calibration);
    // The problems are matched to the points by position. This can run only after both the points
    // and the calibration have been read, whichever order the file has them in; the first point
    // with a problem is the one reported.
    for (std::size_t i = 0; i < problems.size(); ++i)
        if (problems[i])
            Refuse(Texts::tr("“messwerte[%1]”: %2")
                       .arg(i)
                       .arg(ReadingProblemText(*problems[i], TReadingPlace::Session)));
    return s;
}

// The counterpart of LoadCalibrationFile for sessions, with the same size limit and the same
// translation of read errors.
TSessionFile LoadSessionFile(const QString& path)
{
    try {
        return ReadSession(ReadInputFile(path, MaxSessionFileSize, Streams::Refused));
    } catch (const ReadFileError& e) {
        throw SessionFileError(e.what());
    }
}

} // namespace velmarin
