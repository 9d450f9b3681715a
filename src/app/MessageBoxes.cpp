// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MessageBoxes.h"

#include "app/WindowHints.h"
#include "texts/UserTexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>

namespace velmarin {

namespace {
//! Runs a box without a parent (the main window may be disabled while it shows, and a box
//! parented to it would be disabled too), centred on the screen.
int RunCentred(QMessageBox& box)
{
    box.setWindowModality(Qt::ApplicationModal);
    box.adjustSize();
    CentreOnScreen(&box);
    return box.exec();
}

//! The warning after a failed point. Neither button is the default or the cancel button, so
//! Return and Escape do nothing; the close box stops, which QMessageBox would refuse for a box
//! without a cancel button.
class WarningBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void closeEvent(QCloseEvent* e) override { QDialog::closeEvent(e); }
};

//! The one button "OK", spelt out: a translation of Qt's own texts must not rename it.
void AddOkButton(QMessageBox& box)
{
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
}
} // namespace

void ShowInformation(const QString& text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), text);
    AddOkButton(box);
    RunCentred(box);
}

bool AskGoOnAfterFailedPoint(const QString& text)
{
    WarningBox box(QMessageBox::Warning, QStringLiteral("Warning"), text);
    // Action roles keep the buttons in this order on every platform, and keep the button box
    // from making an accepting button the default when the box is shown.
    QPushButton* abort = box.addButton(QStringLiteral("&Abort"), QMessageBox::ActionRole);
    QPushButton* ignore = box.addButton(QStringLiteral("&Ignore"), QMessageBox::ActionRole);
    // Return must press neither button: no default, and no button becomes default by focus.
    for (QPushButton* b : {abort, ignore}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    RunCentred(box);
    return box.clickedButton() == ignore;
}

void ShowGeneralError(const QString& message)
{
    // Over the window the error happened in, where the eyes are.
    QWidget* over = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Velmarin"), ErrorBoxText(message));
    AddOkButton(box);
    box.setWindowModality(Qt::ApplicationModal);
    box.adjustSize();
    CentreOver(&box, over);
    box.exec();
}

} // namespace velmarin
