// SPDX-License-Identifier: GPL-3.0-or-later
// The window keeps its look on every desktop theme: a dark palette, another widget style and a
// large font, set for the whole application before or after the window exists, change none of
// its pixels.

#include "LocaleScope.h"

#include "app/AboutBox.h"
#include "app/MainForm.h"
#include "app/NumberEdit.h"
#include "inputs/InputFields.h"
#include "app/NumberEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <functional>

using namespace velmarin;

namespace {

//! A dark desktop: light text on dark grey.
QPalette DarkPalette()
{
    QPalette dark(QColor(53, 53, 53));
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(60, 60, 60));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(200, 120, 0));
    return dark;
}

//! Whatever the test changes of the application, set back when it ends.
struct ApplicationLookScope
{
    QString style = QApplication::style()->name();
    QPalette palette = QApplication::palette();
    QFont font = QApplication::font();
    ~ApplicationLookScope()
    {
        QApplication::setStyle(style);
        QApplication::setPalette(palette);
        QApplication::setFont(font);
    }
};

void UseADarkDesktop()
{
    QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setPalette(DarkPalette());
    QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 16));
}

struct Look
{
    QImage client;
    QImage about;
};

//! The filled-in mask's client area and the about box, with nothing focused (no caret);
//! `afterCreation` runs once both windows exist.
Look FilledMask(const std::function<void()>& afterCreation = {})
{
    velmarin::testing::LocaleScope german("de_DE");
    TMainForm form;
    TAboutBox about;
    form.SetAboutBox(&about);
    const double values[] = {78.3, 100, 38.6, 40.7, 0.89, 0.11, 78.2, 1000};
    for (std::size_t i = 0; i < 8; ++i)
        form.findChild<TNumberEdit*>(QLatin1String(InputFields[i].name))->SetValue(values[i]);
    if (afterCreation)
        afterCreation();
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    QCoreApplication::processEvents();
    return {form.centralWidget()->grab().toImage(), about.grab().toImage()};
}

int DifferentPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int different = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column)
            different += x.pixel(column, row) != y.pixel(column, row);
    return different;
}

} // namespace

TEST(WindowLook, TheDesktopsThemeChangesNoPixel)
{
    const Look reference = FilledMask();
    ASSERT_EQ(reference.client.size(), QSize(594, 356));
    ApplicationLookScope restore;

    UseADarkDesktop();
    const Look before = FilledMask(); // the window made on the dark desktop
    EXPECT_EQ(DifferentPixels(before.client, reference.client), 0);
    EXPECT_EQ(DifferentPixels(before.about, reference.about), 0);

    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(restore.palette);
    QApplication::setFont(restore.font);
    const Look after = FilledMask(UseADarkDesktop); // the desktop turns dark under the window
    EXPECT_EQ(DifferentPixels(after.client, reference.client), 0);
    EXPECT_EQ(DifferentPixels(after.about, reference.about), 0);
}
