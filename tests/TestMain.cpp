// SPDX-License-Identifier: GPL-3.0-or-later
// main() for tests without a window: takes the C library's locale from the environment, as
// a program's toolkit does at start-up, so that the tests run in the user's locale (the suite
// sets LANG=de_DE.UTF-8), then runs every test.

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
