// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The C library's locale in tests. The suite runs under LANG=de_DE.UTF-8, as on a German
// desktop; these helpers switch to another real locale for one scope.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace velmarin::testing {

//! Sets the C library's whole locale for the life of the object and restores the previous
//! one afterwards. A locale that this machine lacks fails the test with a message that says
//! how to make it; `ok()` is then false.
class CLocaleScope
{
public:
    explicit CLocaleScope(const char* name)
    {
        const char* current = std::setlocale(LC_ALL, nullptr);
        previous_ = current ? current : "C";
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
        if (!ok_)
            ADD_FAILURE() << "the C-library locale " << name
                          << " is missing on this machine; bash scripts/setup.sh makes it "
                             "(or, as root: localedef -i LANGUAGE_TERRITORY -f UTF-8 "
                          << name << ")";
    }
    ~CLocaleScope() { std::setlocale(LC_ALL, previous_.c_str()); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

    bool ok() const { return ok_; }

private:
    std::string previous_;
    bool ok_ = false;
};

//! The C-library locales a test switches between: the bare one and two real desktop ones.
inline const char* const DesktopCLocales[] = {"C", "de_DE.UTF-8", "en_US.UTF-8"};

} // namespace velmarin::testing
