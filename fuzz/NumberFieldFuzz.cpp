// Any sequence of typed characters, pastes, focus changes, value writes and limit switches on
// a number field: its text never exceeds 12 characters, a committed value lies within the
// limits in force, and it shows as the field formats it.

#include "FuzzInput.h"
#include "app/NumberEdit.h"
#include "report/InputFields.h"
#include "report/NumberTexts.h"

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
    std::fprintf(stderr, "number field fuzz: %s (text \"%s\")\n", what,
                 field.text().toUtf8().constData());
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
    if (field.text() != shown.left(12))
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

    for (int step = 0; step < 200 && !in.Empty(); ++step) {
        switch (in.Byte() % 8) {
        case 0:
        case 1:
        case 2: { // type a character
            const QString c = Characters(in, 1);
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, c);
            QApplication::sendEvent(&field, &press);
            break;
        }
        case 3: { // paste
            QGuiApplication::clipboard()->setText(Characters(in, in.Byte() % 20));
            QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
            QApplication::sendEvent(&field, &paste);
            CheckCommitted(field);
            break;
        }
        case 4: { // the focus leaves: to another field, a dialog or a menu
            const Qt::FocusReason reasons[] = {Qt::TabFocusReason, Qt::MouseFocusReason,
                                               Qt::ActiveWindowFocusReason,
                                               Qt::PopupFocusReason, Qt::OtherFocusReason};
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
        if (field.text().size() > 12)
            Fail("more than 12 characters", field);
    }
    return 0;
}
