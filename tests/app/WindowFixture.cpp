// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include "FileHelpers.h"
#include "report/SessionFile.h"

#include <type_traits>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace velmarin::testing {

// Drives the real main window from tests: the fixture builds the form, finds its widgets by object
// name and sends them keys and clicks through QTest. A modal window blocks its opener in an event
// loop of its own, so the answering helpers poll with 10 ms timers and must be set up before the
// step that opens the window. The functions returned by Click, ChooseFileNamed and
// CloseFromTitleBar are the answers those timers run. Typing relies on an active window and a
// focused widget, which SetUp, Reactivate and FillIn wait for.
const QStringList MinimumGerman = Typed(MinimumAzeotrope, u',');
const QStringList FailingGerman = Typed(FailingMixture, u',');

// Text and buttons are filled for a QMessageBox only; any other modal window yields its title and
// `shown`.
SeenBox Inspect(QWidget* modal)
{
    SeenBox seen;
    seen.shown = true;
    seen.title = modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen.text = box->text();
        for (QAbstractButton* b : box->buttons()) {
            seen.buttons << b->text();
            // a default button, or one that becomes default when it has the focus
            auto* p = qobject_cast<QPushButton*>(b);
            // Several buttons can be autoDefault at once, in which case the last one stands until
            // the box's own default button overrides it below.
            if (p && (p->isDefault() || p->autoDefault()))
                seen.defaultButton = p->text();
        }
        // The box's default, where it names one.
        if (QPushButton* d = box->defaultButton())
            seen.defaultButton = d->text();
    }
    return seen;
}

// `seen` is held by reference and written later from the timer, so it must live until the modal
// window has been answered.
void AnswerNextModal(SeenBox& seen, std::function<void(QWidget*)> answer)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &seen, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Stopped before the answer runs, since the answer may process events and a second tick
        // would answer again. The timer is still emitting its signal here, hence deleteLater
        // instead of delete.
        timer->stop();
        timer->deleteLater();
        // Read before the answer, which may close the window.
        seen = Inspect(modal);
        answer(modal);
    });
    timer->start();
}

ModalAnswerer::ModalAnswerer(std::function<void(QWidget*)> answer) : timer_(new QTimer)
{
    timer_->setInterval(10);
    // The timer keeps running, so an answer has to close its window: one still visible at the next
    // tick is answered and counted again.
    QObject::connect(timer_, &QTimer::timeout, [this, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            ++answered;
            answer(modal);
        }
    });
    timer_->start();
}

ModalAnswerer::~ModalAnswerer()
{
    // The timer has no parent and its handler uses this object, so it must end here.
    delete timer_;
}

QString WaitForPrintedPdf(const QString& folder, const QStringList& nameFilter, int timeout)
{
    QString printed;
    const bool arrived = QTest::qWaitFor(
        [&] {
            const QStringList files = QDir(folder).entryList(nameFilter, QDir::Files);
            if (!files.isEmpty())
                printed = QDir(folder).filePath(files.first());
            return !files.isEmpty();
        },
        timeout);
    if (arrived)
        QTest::qWait(1000); // cups-pdf closes its file after naming it
    return printed;
}

std::function<void(QWidget*)> ChooseFileNamed(const QString& path)
{
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // A failed ASSERT leaves only this lambda, not the test that opened the dialog.
        ASSERT_NE(dialog, nullptr) << "not a file dialog: " << modal->windowTitle().toStdString();
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(path);
        // accept() is protected in QFileDialog, so it is invoked by name as a slot.
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

std::function<void(QWidget*)> Click(const QString& buttonText)
{
    return [buttonText](QWidget* modal) {
        for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
            if (b->text() == buttonText) {
                QTest::mouseClick(b, Qt::LeftButton);
                // Return at once: the click may have closed the window and destroyed the buttons
                // in the list.
                return;
            }
        ADD_FAILURE() << "no button " << buttonText.toStdString();
        // Closed even on failure, or the test would stay inside the modal event loop.
        modal->close();
    };
}

std::function<void(QWidget*)> CloseFromTitleBar()
{
    return [](QWidget* modal) { modal->close(); };
}

WindowFixture::WindowFixture(const QString& localeName) : locale(localeName) {}

void WindowFixture::SetUp()
{
    form = std::make_unique<TMainForm>();
    // The member's own pointer type selects what findChild looks for, so both name and type must
    // match. A miss is reported by name and the remaining lookups still run; the fatal failure
    // then keeps the test body from running.
    auto find = [this](auto*& widget, const char* name) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(widget)>>;
        widget = form->findChild<T*>(QLatin1String(name));
        ASSERT_NE(widget, nullptr) << name;
    };
    find(EditT1, "EditT1");
    find(EditT2, "EditT2");
    find(EditHv1, "EditHv1");
    find(EditHv2, "EditHv2");
    find(EditX1az, "EditX1az");
    find(EditX2az, "EditX2az");
    find(EditTaz, "EditTaz");
    find(EditP0, "EditP0");
    // Copies the pointers, so it has to follow the eight lookups above.
    Fields = {EditT1, EditT2, EditHv1, EditHv2, EditX1az, EditX2az, EditTaz, EditP0};
    find(PanelK1, "PanelK1");
    find(PanelK2, "PanelK2");
    find(PanelRs, "PanelRs");
    find(PanelSp, "PanelSp");
    find(PanelHv, "PanelHv");
    find(PanelAz, "PanelAz");
    find(PanelXaz, "PanelXaz");
    find(PanelTaz, "PanelTaz");
    find(PanelP0, "PanelP0");
    find(MenuProgramm, "MenuProgramm");
    find(MenuBerechnung, "MenuBerechnung");
    find(N1, "N1");
    find(MenuExit, "MenuExit");
    find(MenuNew, "MenuNew");
    find(MenuStart, "MenuStart");
    find(MenuClipboard, "MenuClipboard");
    find(MenuSave, "MenuSave");
    find(MenuInfo, "MenuInfo");
    find(SaveDialog, "SaveDialog");
    find(Blackboard, "Blackboard");
    about = std::make_unique<TAboutBox>();
    form->SetAboutBox(about.get());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

void WindowFixture::TearDown()
{
    about.reset();
    form.reset();
}

void WindowFixture::OpenSessionWithBoilingPoints(const QString& folder, int count)
{
    TSessionFile session;
    session.inputs = {78.3, 100, 38.6, 40.7, 0.894, 0.106, 78.15, 1000};
    for (int i = 0; i < count; ++i) {
        TMeasuredPoint point;
        // With count = 4, x is 0.02, 0.26, 0.50 and 0.74, and T at 0.50 is 79.5; the upper end
        // 0.98 is approached but not reached.
        point.x = 0.02 + 0.96 * i / count;
        point.T = 78 + 3 * *point.x;
        session.points.push_back(point);
    }
    const QString path = QDir(folder).filePath(QStringLiteral("punkte.velmarin"));
    ASSERT_TRUE(WriteAll(path, SessionBytes(session)));
    ASSERT_TRUE(form->OpenSession(path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->AnalysisPending(); }, 60000));
}

void WindowFixture::Reactivate()
{
    // A box or dialog that was just answered closes through the event loop; on a loaded
    // machine its closing can reach the window after the window was activated again.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 5000));
    QTest::qWait(100); // late activation events of the closed window arrive first
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // An active window may not have a focus widget yet, and Tab() sends its key straight to that
    // widget.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 5000));
}

// Null when nothing has the focus or when the focused widget is no TNumberEdit.
TNumberEdit* WindowFixture::Focused() const
{
    return qobject_cast<TNumberEdit*>(QApplication::focusWidget());
}

void WindowFixture::Type(TNumberEdit* field, const QString& text)
{
    if (QApplication::focusWidget() != field)
        QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClicks(field, text);
}

void WindowFixture::Press(const QKeySequence& keys)
{
    // A window that a closed dialog deactivated late would take no shortcut.
    if (!QApplication::activeModalWidget() && !form->isActiveWindow())
        Reactivate();
    // With a modal box up this is the box's focused widget, so the keys go there.
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QTest::keySequence(target, keys);
}

void WindowFixture::Tab()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

void WindowFixture::Enter(TNumberEdit* field, const QString& text)
{
    if (QApplication::focusWidget() != field)
        QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    // Delete empties the field even when `text` is empty and keyClicks sends nothing.
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    Tab();
}

void WindowFixture::FillIn(const QStringList& values)
{
    // On a loaded machine a dialog closed just before may deactivate the window late: bring
    // it back until the field really has the focus.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            if (!form->isActiveWindow())
                form->activateWindow();
            // Repeated on every poll, because the focus only arrives once the window is active.
            EditT1->setFocus();
            return Focused() == EditT1;
        },
        5000));
    for (const QString& v : values) {
        TNumberEdit* field = Focused();
        ASSERT_NE(field, nullptr);
        field->selectAll();
        // Typing replaces the selection, but an empty text sends no key: for "78,3" then "",
        // EditT1 gets 78,3 and the next field is cleared by Delete.
        if (v.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, v);
        // The next value goes to whatever field Tab reaches, so the window's real tab order is
        // exercised, not the order in Fields.
        Tab();
    }
}

} // namespace velmarin::testing
