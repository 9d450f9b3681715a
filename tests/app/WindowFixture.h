// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/AboutBox.h"
#include "app/Blackboard.h"
#include "app/MainForm.h"
#include "app/NumberEdit.h"

#include "LocaleScope.h"
#include "QtPrinters.h"
#include "ReferenceMixtures.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

namespace velmarin::testing {

//! What a modal box showed before it was answered.
struct SeenBox
{
    QString title;
    QString text;
    QStringList buttons;
    QString defaultButton;
    bool shown = false;
};

//! What a modal window shows.
SeenBox Inspect(QWidget* modal);

//! Answers the next modal window that opens: `answer` gets it and closes it somehow.
//! Returns at once; the answer happens inside the box's own event loop.
void AnswerNextModal(SeenBox& seen, std::function<void(QWidget*)> answer);
//! Answers every modal window that opens while it lives.
class ModalAnswerer
{
public:
    explicit ModalAnswerer(std::function<void(QWidget*)> answer);
    ~ModalAnswerer();
    int answered = 0;

private:
    QTimer* timer_;
};

//! Clicks the button with this text.
std::function<void(QWidget*)> Click(const QString& buttonText);
//! The PDF a cups-pdf queue writes into `folder` for a print job, once it is there and closed:
//! the first file matching `nameFilter`, waited for up to `timeout` ms; empty when none comes.
QString WaitForPrintedPdf(const QString& folder, const QStringList& nameFilter, int timeout);
//! Answers Qt's own file dialog with this path, as typed into its name field, and accepts.
std::function<void(QWidget*)> ChooseFileNamed(const QString& path);
//! Closes the box through its title bar.
std::function<void(QWidget*)> CloseFromTitleBar();

//! The main window shown and active, under a German locale unless told otherwise.
class WindowFixture : public ::testing::Test
{
protected:
    explicit WindowFixture(const QString& locale = QStringLiteral("de_DE"));
    void SetUp() override;
    void TearDown() override;

    //! Types text into a field as keys (the field gets the focus by a click first unless it
    //! has it already).
    void Type(TNumberEdit* field, const QString& text);
    //! Selects the field's text, types the new one, leaves by Tab.
    void Enter(TNumberEdit* field, const QString& text);
    void Tab();
    //! Presses a key combination in whatever widget has the focus, the main window active
    //! unless a modal box is up.
    void Press(const QKeySequence& keys);
    //! Fills all eight fields in tab order, starting in EditT1; an empty text clears a field.
    void FillIn(const QStringList& values);
    //! Activates the main window again (after a modal box closed).
    void Reactivate();
    //! Opens a session of the minimum azeotrope (1000 mbar) with `count` boiling points along
    //! x(2) = 0,02 … 0,98, T = 78 °C + 3 K · x(2), written into `folder`, and waits for its
    //! run and their comparison.
    void OpenSessionWithBoilingPoints(const QString& folder, int count);
    TNumberEdit* Focused() const;

    LocaleScope locale;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TAboutBox> about;

    // What a user sees of the window, found by its object name.
    TNumberEdit *EditT1 = nullptr, *EditT2 = nullptr, *EditHv1 = nullptr, *EditHv2 = nullptr,
                *EditX1az = nullptr, *EditX2az = nullptr, *EditTaz = nullptr, *EditP0 = nullptr;
    //! The eight fields in tab order.
    std::array<TNumberEdit*, 8> Fields{};
    QLabel *PanelK1 = nullptr, *PanelK2 = nullptr, *PanelRs = nullptr, *PanelSp = nullptr,
           *PanelHv = nullptr, *PanelAz = nullptr, *PanelXaz = nullptr, *PanelTaz = nullptr,
           *PanelP0 = nullptr;
    QMenu *MenuProgramm = nullptr, *MenuBerechnung = nullptr, *N1 = nullptr;
    QAction *MenuExit = nullptr, *MenuNew = nullptr, *MenuStart = nullptr,
            *MenuClipboard = nullptr, *MenuSave = nullptr, *MenuInfo = nullptr;
    QFileDialog* SaveDialog = nullptr;
    TBlackboard* Blackboard = nullptr;
};

//! The minimum azeotrope and the mixture with failed points as typed under a German locale.
extern const QStringList MinimumGerman;
extern const QStringList FailingGerman;

} // namespace velmarin::testing
