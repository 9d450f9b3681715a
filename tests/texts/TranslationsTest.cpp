// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExpectThrow.h"
#include "LocaleScope.h"
#include "MessageLanguageScope.h"
#include "QtPrinters.h"

#include "diagram/Diagram.h"
#include "files/SystemReason.h"
#include "report/MeasuredFile.h"
#include "report/SessionFile.h"
#include "simulation/FloatingPoint.h"
#include "texts/Translations.h"
#include "texts/UserTexts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

using namespace velmarin;
using velmarin::testing::LocaleScope;
using velmarin::testing::MessageLanguageScope;

// The language of the messages as gettext chooses it: LC_ALL before LC_MESSAGES before LANG,
// LANGUAGE's list before the locale, except under the C locale.
TEST(Translations, TheMessagesLanguageIsTheLocalesAsGettextReadsIt)
{
    const struct
    {
        const char* name;
        // The four variables are passed as arguments, so the test does not touch the environment
        // of the process; an empty string stands for one that is not set.
        const char *lcAll, *lcMessages, *lang, *language;
        // The first of the three locale variables that is not empty decides, and C or POSIX there
        // gives English even with LANGUAGE at "de". Otherwise LANGUAGE is read from the left:
        // "fr:de_DE:en" passes over French and gives German. A list with no known language,
        // "fr:it", gives English and does not fall back to the German locale.
        TLanguage expected;
    } cases[] = {
        {"nothing set", "", "", "", "", TLanguage::English},
        {"a German desktop", "", "", "de_DE.UTF-8", "", TLanguage::German},
        {"Austria", "", "", "de_AT.UTF-8", "", TLanguage::German},
        {"a bare language", "", "", "de", "", TLanguage::German},
        {"with a modifier", "", "", "de_DE@euro", "", TLanguage::German},
        {"an English desktop", "", "", "en_US.UTF-8", "", TLanguage::English},
        {"French, untranslated", "", "", "fr_FR.UTF-8", "", TLanguage::English},
        {"LC_ALL=C in a script", "C", "", "de_DE.UTF-8", "de", TLanguage::English},
        {"C.UTF-8", "C.UTF-8", "", "de_DE.UTF-8", "", TLanguage::English},
        {"POSIX", "", "", "POSIX", "de", TLanguage::English},
        {"LC_ALL before LANG", "en_US.UTF-8", "", "de_DE.UTF-8", "", TLanguage::English},
        {"LC_MESSAGES before LANG", "", "de_DE.UTF-8", "en_US.UTF-8", "", TLanguage::German},
        {"LC_ALL before LC_MESSAGES", "de_DE.UTF-8", "en_US.UTF-8", "", "", TLanguage::German},
        {"LANGUAGE before the locale", "", "", "en_US.UTF-8", "de", TLanguage::German},
        {"LANGUAGE's first known", "", "", "fr_FR.UTF-8", "fr:de_DE:en", TLanguage::German},
        {"English first in LANGUAGE", "", "", "de_DE.UTF-8", "en_GB:de", TLanguage::English},
        {"LANGUAGE without a known one", "", "", "de_DE.UTF-8", "fr:it", TLanguage::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageOf(c.lcAll, c.lcMessages, c.lang, c.language), c.expected) << c.name;
}

// The messages the window and the batch tool share, in both languages: the German exactly as
// the window shows it, the English the batch tool says under any other locale.
TEST(Translations, SharedMessagesInBothLanguages)
{
    // Held for the whole test. It settles the form of the numbers, which the English scope below
    // leaves alone: the failed point reads x = 0,37 in both languages.
    LocaleScope german("de_DE");
    // Runs the reader on a text it must reject and returns the error's words, so that a thrown
    // message fits the table like a returned one. The expected texts begin with the name of the
    // error's type.
    auto sessionError = [](const char* json) {
        return QString::fromStdString(velmarin::testing::Thrown<SessionFileError>(
            "SessionFileError", [json] { ReadSession(json); }));
    };
    auto measuredError = [](const char* text) {
        return QString::fromStdString(velmarin::testing::Thrown<MeasuredFileError>(
            "MeasuredFileError", [text] { ReadMeasuredFile(text); }));
    };
    const struct
    {
        const char* name;
        // A function and not a finished text, because the language is chosen when the message is
        // made: the loop calls the same row once under each language. The rows that capture by
        // reference use the two helpers above, which outlive the table.
        std::function<QString()> said;
        const char *german, *english;
    } cases[] = {
        {"an empty field", FillAllFieldsMessage, "Bitte alle Felder ausfüllen!",
         "Please fill in all fields!"},
        {"a failed point, its number in the locale's form", [] { return FailedPointMessage(0.37); },
         "T ( x = 0,37 ) konnte nicht berechnet werden.", "T ( x = 0,37 ) could not be computed."},
        {"no font", DiagramFontMissingMessage,
         "Es ist keine Schrift installiert: Die Beschriftungen des Diagramms fehlen.",
         "No font is installed: the diagram's labels are missing."},
        {"the arithmetic's overflow",
         [] { return ErrorMessage(FloatingPointError(FloatingPointError::Kind::Overflow)).Text(); },
         "Gleitkommaüberlauf", "Floating point overflow"},
        {"another error as it stands", [] { return ErrorMessage(std::bad_alloc()).Text(); },
         "std::bad_alloc", "std::bad_alloc"},
        {"the system's reason", [] { return SystemReason(ENOSPC); },
         "Auf dem Gerät ist kein Speicherplatz mehr verfügbar", "No space left on device"},
        {"an unknown system error", [] { return SystemReason(9999); }, "Systemfehler 9999",
         "System error 9999"},
        {"a session's key, quoted in the language's marks",
         [&] { return sessionError(R"({"format": "velmarin-sitzung", "version": "1"})"); },
         "SessionFileError: „version“ ist keine Formatnummer",
         "SessionFileError: “version” is not a format number"},
        {"a session of a newer version",
         [&] { return sessionError(R"({"format": "velmarin-sitzung", "version": 7})"); },
         "SessionFileError: die Sitzung hat das Format 7 einer neueren Version von Velmarin; diese "
         "liest Format 2",
         "SessionFileError: the session has the format 7 of a newer version of Velmarin; this one "
         "reads format 2"},
        {"a measured cell", [&] { return measuredError("0,5;abc;80\n"); },
         "MeasuredFileError: Zeile 1: y(2) Dampf: „abc“ ist keine Zahl",
         "MeasuredFileError: Line 1: y(2) vapour: “abc” is not a number"},
        {"a measured point without T", [&] { return measuredError("0,5;0,4;\n"); },
         "MeasuredFileError: Zeile 1: T [°C] fehlt",
         "MeasuredFileError: Line 1: T [°C] is missing"},
    };
    for (const auto& c : cases) {
        {
            // The inner block ends this scope before the German text is asked for; without it both
            // calls would be made in English.
            MessageLanguageScope language(TLanguage::English);
            EXPECT_EQ(c.said().toStdString(), c.english) << c.name;
        }
        EXPECT_EQ(c.said().toStdString(), c.german) << c.name << " (the window's German)";
    }
}

// A message kept for later is said in the language asked for when it is shown: a document
// always in German, whatever the messages' language; its arguments in the same language.
TEST(Translations, AKeptMessageIsSaidWhenItIsShown)
{
    // The argument is itself the placeholder "%2". It has to come out literally, so a text put in
    // for %1 must not be searched again for placeholders when the message is put together.
    // QT_TRANSLATE_NOOP only marks the text for the translators and leaves it in English; the
    // translation is looked up later.
    const TMessage steps(QT_TRANSLATE_NOOP("Velmarin", "%1 steps"),
                         {TMessage::Verbatim(QStringLiteral("%2"))});
    // A message as the argument of another: "%1 steps" is translated along with the sentence
    // around it, so the German reads "nach %2 Schritten" and does not mix the languages.
    const TMessage nested(QT_TRANSLATE_NOOP("Velmarin", "The fit comes to a result from no start "
                                                        "(after %1 at the most)."),
                          {steps});
    const char* german = "Die Anpassung kommt von keinem Startwert zu einem Ergebnis (höchstens "
                         "nach %2 Schritten).";
    {
        MessageLanguageScope language(TLanguage::English);
        EXPECT_EQ(nested.Text().toStdString(),
                  "The fit comes to a result from no start (after %2 steps at the most).");
        // Asked for while the messages are in English: German() does not depend on the language in
        // force, for the argument as little as for the sentence.
        EXPECT_EQ(nested.German().toStdString(), german);
    }
    // The same object, already said in English, now answers in German, so the first text must not
    // be kept inside it.
    EXPECT_EQ(nested.Text().toStdString(), german);
    EXPECT_TRUE(TMessage().IsEmpty());
    EXPECT_FALSE(TMessage::Verbatim(QStringLiteral("x")).IsEmpty());
}

// An error of the arithmetic is known by its kind, not by its text: each kind's message in
// English is the one the error itself carries; in German, its translation; kept and caught
// later, the same.
TEST(Translations, TheArithmeticsErrorsByTheirKind)
{
    using Kind = FloatingPointError::Kind;
    // The German is written out here, while the English is taken from the error class below, so a
    // wording changed there without its translation shows up in the German checks.
    const std::pair<Kind, const char*> kinds[] = {
        {Kind::InvalidOperation, "Ungültige Gleitkommaoperation"},
        {Kind::DivisionByZero, "Gleitkommadivision durch Null"},
        {Kind::Overflow, "Gleitkommaüberlauf"}};
    for (const auto& [kind, german] : kinds) {
        const FloatingPointError error(kind);
        EXPECT_EQ(ErrorMessage(error).Text(), QString::fromUtf8(german));
        // The same error wrapped in an exception_ptr has to be recognised by its kind as well, and
        // not merely by its what() text.
        EXPECT_EQ(ErrorMessage(std::make_exception_ptr(error)).Text(), QString::fromUtf8(german));
        // Lasts to the end of the pass, so the German checks must come before it; the next kind
        // starts in German again.
        MessageLanguageScope english(TLanguage::English);
        EXPECT_EQ(ErrorMessage(error).Text(), QString::fromUtf8(FloatingPointError::message(kind)));
    }
    // Another error that happens to say the same stays as it stands.
    EXPECT_EQ(ErrorMessage(std::runtime_error("Floating point overflow")).Text(),
              QStringLiteral("Floating point overflow"));
}
