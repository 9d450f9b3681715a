// SPDX-License-Identifier: GPL-3.0-or-later
// main() for tests without a window: an application as the programs have one, which takes the
// C library's locale from the environment as a toolkit does at start-up, so that the tests run
// in the user's locale (the suite sets LANG=de_DE.UTF-8), and the program's messages in German
// as the window says them (tests of the English ones switch for their scope); then every test.

#include "texts/Translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!velmarin::SetMessageLanguage(velmarin::TLanguage::German))
        return 1;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
