// SPDX-License-Identifier: GPL-3.0-or-later
// A number field's focus heard before its text. Qt 6.4 announces a widget's focus to assistive
// technology only after its focus-in handler, whose changes of text, caret and selection reach
// a screen reader first: Orca 43 then moves its focus to the field quietly and never speaks its
// name and limits. The process's accessibility updates pass through one handler here, which
// holds those events back until the focus is announced, and all of a field's while a
// TQuietFields lives; it also drops the emptied selection a line edit reports once the keys
// have left it. Pinned by EndToEnd.OrcaSpeaksTheSession (Orca speaks each field's name and
// limits as Tab reaches it, and nothing of a selection left behind).

#include "app/a11y/Accessibility.h"

#include <QAccessible>
#include <QLineEdit>
#include <QObject>
#include <QTimer>

namespace velmarin {

namespace {

#if QT_CONFIG(accessibility)
QAccessible::UpdateHandler platformUpdates = nullptr;
QObject* enteringField = nullptr; //!< a field whose focus is not announced yet

//! Qt announces a widget's focus to assistive technology only after its focus-in handler,
//! whose changes of text, caret and selection would reach a screen reader first: Orca then
//! moves its focus to the field quietly and never speaks its name and limits. Until the focus
//! of the entered field is announced, its text events are held back; the announcement then
//! presents text, caret and selection as they are.
int quietFields = 0; //!< scopes of TQuietFields alive

//! A line edit clears its selection when the keys leave it, after the keys have gone: Orca 43
//! still takes it as its own and says "Text ist nicht mehr ausgewählt" before it speaks where
//! the keys went, on every Tab out of a field and on F10. A selection emptied in a field
//! without the keys is nothing a listener needs to hear.
bool SelectionLeftBehind(const QAccessibleEvent* event)
{
    if (event->type() != QAccessible::TextSelectionChanged)
        return false;
    auto* field = qobject_cast<QLineEdit*>(event->object());
    const auto* change = static_cast<const QAccessibleTextSelectionEvent*>(event);
    return field && !field->hasFocus() && change->selectionStart() == change->selectionEnd();
}

void FocusBeforeText(QAccessibleEvent* event)
{
    if (quietFields > 0 && event->object() && event->object()->inherits("velmarin::TNumberEdit"))
        return;
    if (SelectionLeftBehind(event))
        return;
    if (enteringField && event->object() == enteringField) {
        switch (event->type()) {
        case QAccessible::Focus:
            enteringField = nullptr;
            break;
        case QAccessible::TextCaretMoved:
        case QAccessible::TextSelectionChanged:
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated:
        case QAccessible::ValueChanged:
            return;
        default:
            break;
        }
    }
    QAccessible::installUpdateHandler(platformUpdates);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(FocusBeforeText);
}
#endif

#if QT_CONFIG(accessibility)
void InstallFieldUpdates()
{
    static const bool installed = [] {
        platformUpdates = QAccessible::installUpdateHandler(FocusBeforeText);
        return true;
    }();
    (void)installed;
}
#endif

} // namespace

void InstallQuietLeaving()
{
#if QT_CONFIG(accessibility)
    InstallFieldUpdates();
#endif
}

void AnnounceFocusFirst(QObject* field)
{
#if QT_CONFIG(accessibility)
    if (!QAccessible::isActive())
        return;
    InstallFieldUpdates();
    enteringField = field;
    // Should Qt not announce this focus, nothing stays held back beyond this event.
    QTimer::singleShot(0, field, [field] {
        if (enteringField == field)
            enteringField = nullptr;
    });
#else
    (void)field;
#endif
}

TQuietFields::TQuietFields()
{
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive())
        InstallFieldUpdates();
    ++quietFields;
#endif
}

TQuietFields::~TQuietFields()
{
#if QT_CONFIG(accessibility)
    --quietFields;
#endif
}

} // namespace velmarin
