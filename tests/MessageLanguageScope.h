// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The language of the program's messages in tests: German, as the window says them, unless a
// test asks for English for a scope.

#include "texts/Translations.h"

namespace velmarin::testing {

//! Says the program's messages in `language` for the life of the object, then in the language
//! before.
class MessageLanguageScope
{
public:
    explicit MessageLanguageScope(TLanguage language) { SetMessageLanguage(language); }
    ~MessageLanguageScope() { SetMessageLanguage(previous_); }
    MessageLanguageScope(const MessageLanguageScope&) = delete;
    MessageLanguageScope& operator=(const MessageLanguageScope&) = delete;

private:
    TLanguage previous_ = MessageLanguage();
};

} // namespace velmarin::testing
