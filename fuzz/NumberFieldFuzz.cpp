// SPDX-License-Identifier: GPL-3.0-or-later
// Any sequence of typed characters, pastes, focus changes, value writes and limit switches on
// a number field: typing and pasting never make its text longer than 12 characters, a
// committed value lies within the limits in force, and it shows whole, as the field formats it.

#include "FuzzInput.h"
#include "app/NumberEdit.h"
#include "inputs/InputFields.h"
#include "texts/NumberTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace velmarin;

namespace {

[[noreturn]] void Fail(const char* what, const TNumberEdit& field)
{
    std::fprintf(stderr, "number field fuzz: %s (text \"%s\", value %s, locale %s)\n", what,
                 field.text().toUtf8().constData(),
                 QString::number(field.Value(), 'g', 17).toUtf8().constData(),
                 QLocale().name().toUtf8().constData());
    std::abort();
}

void CheckCommitted(const TNumberEdit& field)
{
    const double v = field.Value();
    if (!std::isfinite(v))
        Fail("value not finite", field);
    if (v > field.MaxValue())
        Fail("value above the upper limit", field);
    if (field.HasMinValue() && v < field.MinValue())
        Fail("value below the lower limit", field);
    const QString shown = v == 0 ? QString() : GeneralNumberText(v);
    if (field.text() != shown)
        Fail("text not in the field's format", field);
}

// Characters worth typing: digits, both separators, signs, letters, space, controls, a
// character outside Latin-1.
const char16_t Alphabet[] = u"0123456789,.+-eE aZ\b\x7f\t\u00e4\u20ac";

QString Characters(fuzz::FuzzInput& in, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(Alphabet[in.Byte() % (sizeof(Alphabet) / sizeof(char16_t) - 1)]);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept until the process ends: destroying the application in an exit handler crashes.
    static QApplication* app = new QApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    QLocale::setDefault(QLocale(in.Byte() & 1 ? "de_DE" : "en_US"));
    const TInputFieldSpec& spec = InputFields[in.Byte() % InputFields.size()];
    TNumberEdit field;
    field.SetLimits(spec.minValue, spec.maxValue);
    field.SetHasMinValue(spec.minValueAtStart);

    // VELMARIN_FUZZ_TRACE=1 prints the field's text after every step, for reading a finding.
    static const bool trace = qEnvironmentVariableIsSet("VELMARIN_FUZZ_TRACE");
    for (int step = 0; step < 200 && !in.Empty(); ++step) {
        const int op = in.Byte() % 8;
        const QString before = field.text();
        if (trace)
            std::fprintf(stderr, "step %d: \"%s\" min %s, op %d\n", step,
                         field.text().toUtf8().constData(), field.HasMinValue() ? "on" : "off", op);
        switch (op) {
        case 0:
        case 1:
        case 2: { // type a character
            const QString c = Characters(in, 1);
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, c);
            QApplication::sendEvent(&field, &press);
            break;
        }
        case 3: { // paste
            const QString pasted = Characters(in, in.Byte() % 20);
            if (trace)
                std::fprintf(stderr, "  paste \"%s\"\n", pasted.toUtf8().toHex().constData());
            QGuiApplication::clipboard()->setText(pasted);
            QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
            QApplication::sendEvent(&field, &paste);
            // A paste that changed the text committed it at once; an empty clipboard, or one
            // that cannot fit, leaves the text (committed or not) as it was.
            if (field.text() != before)
                CheckCommitted(field);
            break;
        }
        case 4: { // the focus leaves: to another field, a dialog or a menu
            const Qt::FocusReason reasons[] = {Qt::TabFocusReason, Qt::MouseFocusReason,
                                               Qt::ActiveWindowFocusReason, Qt::PopupFocusReason,
                                               Qt::OtherFocusReason};
            const Qt::FocusReason reason = reasons[in.Byte() % 5];
            QFocusEvent out(QEvent::FocusOut, reason);
            QApplication::sendEvent(&field, &out);
            if (reason != Qt::PopupFocusReason)
                CheckCommitted(field);
            QFocusEvent back(QEvent::FocusIn, reason);
            QApplication::sendEvent(&field, &back);
            break;
        }
        case 5: { // the lower limit switched; setting the state it has does nothing, so
                  // only a switch from off to on must clamp (an uncommitted text included)
            const bool wasOn = field.HasMinValue();
            field.SetHasMinValue(in.Byte() & 1);
            if (!wasOn && field.HasMinValue() && field.Value() < field.MinValue())
                Fail("switching the limit on did not clamp", field);
            break;
        }
        case 6: { // a value written
            double v = in.Double();
            if (!std::isfinite(v))
                v = in.Fraction();
            field.SetValue(v);
            break;
        }
        case 7: { // caret moves and selections
            field.setSelection(in.Byte() % 14, int(in.Byte() % 14) - 2);
            break;
        }
        }
        // The formatted display may be longer ("0,12345678901"); typing never makes it grow
        // past 12 (a paste commits at once, and CheckCommitted has seen its display).
        if (field.text().size() > 12 && field.text().size() > before.size() && (op <= 2 || op == 7))
            Fail("typing or pasting went past 12 characters", field);
    }
    return 0;
}
