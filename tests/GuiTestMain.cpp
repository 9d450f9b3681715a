// SPDX-License-Identifier: GPL-3.0-or-later
// main() for tests that need fonts or widgets: a QApplication on the offscreen platform
// unless another platform is asked for, the program's messages in German as the window says
// them, then every test.

#include "diagram/Diagram.h"
#include "texts/Translations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    velmarin::UseSystemFontsOffScreen(); // as the batch tool does
    QApplication app(argc, argv);
    if (!velmarin::SetMessageLanguage(velmarin::TLanguage::German))
        return 1;
    // Settings the program keeps (the last sessions) go to a test folder, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
