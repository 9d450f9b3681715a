// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/Translations.h"

#include <QTranslator>

#include <atomic>

namespace velmarin {

namespace {

// Picks the messages' language from locale settings and says source texts in it.
// SetMessageLanguage installs or removes one shared translator, which TMessage::Text reaches
// through QCoreApplication::translate; GermanText asks the same translator directly, so it gives
// German even while none is installed. A TMessage is a tree: Said renders the arguments first, in
// the same language, and Filled then puts them into the parent's text.
constexpr const char* Context = "Velmarin";

//! The German translation, compiled into the program (velmarin_de.ts); loaded once, and only
//! read after that (Qt locks the application's list of translators).
QTranslator& GermanTranslator()
{
    static QTranslator* const translator = [] {
        auto* t = new QTranslator;
        // Never destroyed: a translator that is installed must outlive every message.
        if (!t->load(QStringLiteral(":/velmarin/i18n/velmarin_de.qm")))
            qCritical("velmarin: the German translation is missing from the program");
        return t;
    }();
    return *translator;
}

std::atomic<TLanguage> messageLanguage{TLanguage::English};

//! The language of a locale's name ("de_DE.UTF-8", "de", "en_GB@euro"): its letters before
//! '_', '.' or '@'.
QString LanguageCode(const QString& name)
{
    qsizetype end = 0;
    while (end < name.size() && name[end] != u'_' && name[end] != u'.' && name[end] != u'@')
        ++end;
    return name.left(end).toLower();
}

//! `text` with its %1 … %9 replaced by `arguments`, in one pass, so that an argument holding
//! a "%2" stays as it is.
QString Filled(const QString& text, const QStringList& arguments)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
            const int k = text[i + 1].unicode() - u'1';
            // A placeholder without an argument stays in the text: with one argument, "%2" gives k
            // = 1 and is copied literally. Only one digit is read, so "%10" is argument 1 followed
            // by "0".
            if (k < arguments.size()) {
                out += arguments[k];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

TLanguage LanguageOf(const QString& lcAll, const QString& lcMessages, const QString& lang,
                     const QString& language)
{
    // An empty value counts as unset and passes the choice on to the next variable.
    const QString locale = !lcAll.isEmpty() ? lcAll : !lcMessages.isEmpty() ? lcMessages : lang;
    const QString code = LanguageCode(locale);
    // The code is already cut and in lower case, so "C.UTF-8" arrives here as "c" and ends in
    // English before LANGUAGE is looked at.
    if (code.isEmpty() || code == QLatin1String("c") || code == QLatin1String("posix"))
        return TLanguage::English;
    const QStringList wanted =
        language.isEmpty() ? QStringList{locale} : language.split(u':', Qt::SkipEmptyParts);
    // Entries in other languages are passed over: "fr:de:en" skips "fr" and gives German at "de".
    for (const QString& entry : wanted) {
        const QString c = LanguageCode(entry);
        if (c == QLatin1String("de"))
            return TLanguage::German;
        if (c == QLatin1String("en"))
            return TLanguage::English;
    }
    return TLanguage::English;
}

TLanguage LanguageOfEnvironment()
{
    return LanguageOf(qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_MESSAGES"),
                      qEnvironmentVariable("LANG"), qEnvironmentVariable("LANGUAGE"));
}

bool SetMessageLanguage(TLanguage language)
{
    QTranslator* translator = &GermanTranslator();
    // Taken out first in either case, so that asking for German twice does not install the
    // translator twice, and a failure below leaves English in effect.
    QCoreApplication::removeTranslator(translator);
    if (language == TLanguage::German &&
        (translator->isEmpty() || !QCoreApplication::installTranslator(translator))) {
        messageLanguage = TLanguage::English;
        return false;
    }
    messageLanguage = language;
    return true;
}

TLanguage MessageLanguage()
{
    return messageLanguage;
}

QString GermanText(const char* source)
{
    // The lookup gives an empty string for an unknown text, which selects the source below.
    const QString german = GermanTranslator().translate(Context, source);
    return german.isEmpty() ? QString::fromUtf8(source) : german;
}

QString TextIn(TLanguage language, const char* source)
{
    return language == TLanguage::German ? GermanText(source) : QString::fromUtf8(source);
}

// Only the pointer is kept, so `source` must outlive the message and its copies, as a string
// literal does.
TMessage::TMessage(const char* source, std::vector<TMessage> arguments)
    : source_(source), arguments_(std::move(arguments))
{
}

TMessage TMessage::Verbatim(const QString& text)
{
    TMessage m;
    m.verbatim_ = text;
    return m;
}

QString TMessage::Text() const
{
    return Said(false);
}

QString TMessage::German() const
{
    return Said(true);
}

QString TMessage::Said(bool german) const
{
    // A null source_ marks a verbatim message; a default-constructed one therefore says an empty
    // text.
    if (!source_)
        return verbatim_;
    QStringList arguments;
    for (const TMessage& a : arguments_)
        arguments << a.Said(german);
    return Filled(german ? GermanText(source_) : QCoreApplication::translate(Context, source_),
                  arguments);
}

} // namespace velmarin
