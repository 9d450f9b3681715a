// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's messages in two languages. Their source texts are English; the German
// translation (velmarin_de.ts, compiled by Qt's lrelease into the program) is installed where
// German is wanted. The window always speaks German. The command-line programs speak the
// language of the messages' locale, German or else English, and one language throughout a
// run. Documents (the report, the protocol) are German whatever the messages' language.

#include <QCoreApplication>
#include <QString>

#include <vector>

namespace velmarin {

enum class TLanguage
{
    English,
    German
};

//! The language the environment asks messages in, read as the C library's gettext reads it:
//! LC_ALL, else LC_MESSAGES, else LANG names the messages' locale; none, "C" or "POSIX" is
//! English whatever LANGUAGE says; otherwise the first entry of LANGUAGE's list (or, where
//! LANGUAGE is empty, the locale itself) that is German or English decides. Any other
//! language, having no translation, is said in English.
TLanguage LanguageOf(const QString& lcAll, const QString& lcMessages, const QString& lang,
                     const QString& language);
//! The same for the process's own environment.
TLanguage LanguageOfEnvironment();

//! Says the program's messages in `language` from now on: installs the German translation
//! into the application (which must exist) or takes it out. False where the German could not
//! be loaded; the messages then stay English.
bool SetMessageLanguage(TLanguage language);
//! The language SetMessageLanguage() last set; English until it is called.
TLanguage MessageLanguage();

//! The program's German for the English source text `source` (context "Velmarin"), whatever
//! the messages' language: for documents. The source itself where it has no translation.
QString GermanText(const char* source);
//! The source text in `language`, without the application's translators: for what is said
//! before (or without) an application.
QString TextIn(TLanguage language, const char* source);

//! The program's translatable texts: Texts::tr("…") says an English source text in the
//! messages' language. QT_TRANSLATE_NOOP("Velmarin", "…") marks one to be said later.
class Texts
{
    Q_DECLARE_TR_FUNCTIONS(Velmarin)
};

//! A message kept as its source text and the values of its %1, %2 …, said when it is shown:
//! in the messages' language on a terminal or a screen, in German in a document.
class TMessage
{
public:
    TMessage() = default;
    //! `source` as marked with QT_TRANSLATE_NOOP("Velmarin", …), its %1 … %9 filled in turn with
    //! `arguments`, each said in the same language.
    explicit TMessage(const char* source, std::vector<TMessage> arguments = {});
    //! A text said as it stands in every language: a number, a name, a system's message.
    static TMessage Verbatim(const QString& text);

    bool IsEmpty() const { return !source_ && verbatim_.isEmpty(); }
    //! In the messages' language.
    QString Text() const;
    //! In German.
    QString German() const;

private:
    QString Said(bool german) const;

    const char* source_ = nullptr;
    QString verbatim_;
    std::vector<TMessage> arguments_;
};

} // namespace velmarin
