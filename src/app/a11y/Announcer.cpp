// SPDX-License-Identifier: GPL-3.0-or-later
// Messages a screen reader speaks while the keys stay where they are. Qt 6.4 has no
// announcement of its own (QAccessibleAnnouncementEvent comes with Qt 6.8): a label that is
// never painted shows as a notification on AT-SPI, which Orca speaks when it appears. With
// Qt 6.8, Announce() can send that event instead and PrepareAnnouncements() do nothing.
// Pinned by EndToEnd.OrcaSpeaksTheSession (what Orca speaks of a paste and of the fit); the
// texts announced by MeasuredTest.TheFitsSwitchShowsAndSaysItsState and
// ViewsAndCursorTest.HelpFromF1.

#include "app/a11y/Announcer.h"

#include "app/a11y/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>

namespace velmarin {

namespace {

//! A message a screen reader speaks when it appears, though the keys are elsewhere.
class Announcement : public QAccessibleWidget
{
public:
    explicit Announcement(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<QLabel*>(widget())->text()
                                      : QAccessibleWidget::text(t);
    }
    //! Offered as the application's own, not the window's: Orca 43 speaks an announcement in a
    //! dialog after the dialog's title and every label in it not tied to a field ("Messwerte
    //! Dialog" and the message line, which says the same again).
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(qApp);
    }
};

QAccessibleInterface* AnnouncerFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String("velmarin::TAnnouncer") || !object->isWidgetType())
        return nullptr;
    return new Announcement(static_cast<QWidget*>(object));
}

} // namespace

void InstallAnnouncements()
{
    static const bool installed = [] {
        QAccessible::installFactory(AnnouncerFactory);
        return true;
    }();
    (void)installed;
}

TAnnouncer::TAnnouncer(QWidget* owner) : QLabel(owner)
{
    InstallAnnouncements();
    setObjectName(QStringLiteral("Announcer"));
    // Heard, not seen: the window shows the same text where it belongs.
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    // Shown for a while, so that a screen reader busy with other events still finds it
    // showing; hidden with its window, so that it is not spoken again when the window opens.
    done_.setSingleShot(true);
    done_.setInterval(3000);
    connect(&done_, &QTimer::timeout, this, &QWidget::hide);
    if (owner)
        owner->window()->installEventFilter(this);
}

void TAnnouncer::Say(const QString& text)
{
    if (text.isEmpty())
        return;
    // A screen reader speaks a notification when it shows.
    hide();
    setText(text);
    show();
    done_.start();
}

bool TAnnouncer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == window()) {
        done_.stop();
        hide();
    }
    return QLabel::eventFilter(watched, event);
}

void TAnnouncer::paintEvent(QPaintEvent*) {}

void PrepareAnnouncements(QWidget* window)
{
    if (!window->findChild<TAnnouncer*>(QStringLiteral("Announcer"), Qt::FindDirectChildrenOnly))
        new TAnnouncer(window);
}

void Announce(QWidget* from, const QString& text)
{
    QWidget* window = from->window();
    PrepareAnnouncements(window);
    window->findChild<TAnnouncer*>(QStringLiteral("Announcer"), Qt::FindDirectChildrenOnly)
        ->Say(text);
}

} // namespace velmarin
