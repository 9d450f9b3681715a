// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTextEdit>

#include <algorithm>
#include <optional>

namespace velmarin {

namespace {

// The property both marks an action for SpokenNameFactory and holds the text that is spoken.
const char* const SpokenNameProperty = "velmarinSpokenName";

//! A menu bar entry as a screen reader sees it, with its spoken name; everything else as Qt's
//! own menu item offers it.
class SpokenMenuBarEntry : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    SpokenMenuBarEntry(QMenuBar* bar, QAction* action) : bar_(bar), action_(action) {}

    // Bar and action can be destroyed while a screen reader still holds this entry; the guarded
    // pointers then read as null and the entry reports itself invalid.
    bool isValid() const override { return bar_ && action_; }
    QObject* object() const override { return action_; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(bar_);
    }
    // The entry's only possible child is its drop-down menu; a plain action has none.
    int childCount() const override { return action_ && action_->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && childCount() ? QAccessible::queryAccessibleInterface(action_->menu())
                                          : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && action_ && child->object() == action_->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        // Read from the property at each call, so a name changed later is spoken without a new
        // interface.
        return t == QAccessible::Name && action_ ? action_->property(SpokenNameProperty).toString()
                                                 : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // actionGeometry counts from the bar's corner, while accessibility rectangles are in
        // screen coordinates.
        return bar_->actionGeometry(action_).translated(bar_->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.invisible = !bar_->isVisible() || !action_->isVisible();
        s.focused = bar_->activeAction() == action_;
        s.disabled = !action_->isEnabled();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the action interface is a second base class at its own address, and
        // the void pointer carries no type that could correct it later.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString& name) override
    {
        // Disabled entries and other action names are ignored. Activating the entry on the bar is
        // what opens its menu.
        if (name == showMenuAction() && isValid() && action_->isEnabled())
            bar_->setActiveAction(action_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QMenuBar> bar_;
    QPointer<QAction> action_;
};

// Returning null passes the object on to the next factory. Qt asks once for each class name up the
// inheritance chain, so an action of a derived class also arrives here under the name QAction.
QAccessibleInterface* SpokenNameFactory(const QString& className, QObject* object)
{
    auto* action = qobject_cast<QAction*>(object);
    if (className != QLatin1String("QAction") || !action ||
        !action->property(SpokenNameProperty).isValid())
        return nullptr;
    // The first menu bar that holds the action becomes the entry's parent. An action that sits
    // only in menus or on other widgets stays with Qt's own handling.
    for (QObject* owner : action->associatedObjects())
        if (auto* bar = qobject_cast<QMenuBar*>(owner))
            return new SpokenMenuBarEntry(bar, action);
    return nullptr;
}

//! A line edit as Qt offers it, but with its text in one attribute run. Qt reports an empty
//! run at each offset; Orca joins those into a range that ends one character early and speaks
//! "0,1" for "0,11" when the field takes the focus.
class WholeTextRun : public QAccessibleInterface,
                     public QAccessibleTextInterface,
                     public QAccessibleEditableTextInterface
{
public:
    // Takes over Qt's interface for the same object. Without a role given, the one Qt reports
    // stays.
    WholeTextRun(QAccessibleInterface* qt, std::optional<QAccessible::Role> role)
        : qt_(qt), role_(role)
    {
    }
    ~WholeTextRun() override
    {
        // Qt's interface is registered in the accessibility cache, so it is released there by its
        // id; a plain delete would leave a dangling entry behind.
        if (QAccessible::Id id = QAccessible::uniqueId(qt_))
            QAccessible::deleteAccessibleInterface(id);
    }

    bool isValid() const override { return qt_->isValid(); }
    QObject* object() const override { return qt_->object(); }
    QWindow* window() const override { return qt_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return qt_->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return qt_->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return qt_->childAt(x, y); }
    QAccessibleInterface* parent() const override { return qt_->parent(); }
    QAccessibleInterface* child(int index) const override { return qt_->child(index); }
    int childCount() const override { return qt_->childCount(); }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        return qt_->indexOfChild(c);
    }
    QString text(QAccessible::Text t) const override { return qt_->text(t); }
    void setText(QAccessible::Text t, const QString& text) override { qt_->setText(t, text); }
    QRect rect() const override { return qt_->rect(); }
    QAccessible::Role role() const override { return role_ ? *role_ : qt_->role(); }
    QAccessible::State state() const override { return qt_->state(); }
    QColor foregroundColor() const override { return qt_->foregroundColor(); }
    QColor backgroundColor() const override { return qt_->backgroundColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Text queries must come back to this object, or readers would get Qt's interface and its
        // empty runs. Each face is offered only if Qt has it too, since the forwarding methods
        // below use Qt's pointer without a check.
        if (type == QAccessible::TextInterface && qt_->textInterface())
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface && qt_->editableTextInterface())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        // Everything else, such as actions, goes straight to Qt's interface.
        return qt_->interface_cast(type);
    }

    // Text: Qt's, the attribute run aside.
    void selection(int i, int* start, int* end) const override { Text()->selection(i, start, end); }
    int selectionCount() const override { return Text()->selectionCount(); }
    void addSelection(int start, int end) override { Text()->addSelection(start, end); }
    void removeSelection(int i) override { Text()->removeSelection(i); }
    void setSelection(int i, int start, int end) override { Text()->setSelection(i, start, end); }
    int cursorPosition() const override { return Text()->cursorPosition(); }
    void setCursorPosition(int position) override { Text()->setCursorPosition(position); }
    QString text(int start, int end) const override { return Text()->text(start, end); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override
    {
        return Text()->textBeforeOffset(offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override
    {
        return Text()->textAfterOffset(offset, type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override
    {
        return Text()->textAtOffset(offset, type, start, end);
    }
    int characterCount() const override { return Text()->characterCount(); }
    QRect characterRect(int offset) const override { return Text()->characterRect(offset); }
    int offsetAtPoint(const QPoint& point) const override { return Text()->offsetAtPoint(point); }
    void scrollToSubstring(int start, int end) override { Text()->scrollToSubstring(start, end); }
    QString attributes(int offset, int* start, int* end) const override
    {
        // Qt fills in start and end, and only an empty run is widened. For "0,11" asked at offset
        // 2, Qt's 2 to 2 becomes 0 to 4. The maximum keeps the end from falling before an offset
        // beyond the text.
        const QString attributes = Text()->attributes(offset, start, end);
        if (*start == *end) { // no run of its own: the text is one run
            *start = 0;
            *end = std::max(characterCount(), offset);
        }
        return attributes;
    }

    void deleteText(int start, int end) override { Editable()->deleteText(start, end); }
    void insertText(int offset, const QString& text) override
    {
        Editable()->insertText(offset, text);
    }
    void replaceText(int start, int end, const QString& text) override
    {
        Editable()->replaceText(start, end, text);
    }

private:
    QAccessibleInterface* qt_;
    std::optional<QAccessible::Role> role_;
    // Not null here, because TextFactory wraps only interfaces that have a text interface.
    QAccessibleTextInterface* Text() const { return qt_->textInterface(); }
    QAccessibleEditableTextInterface* Editable() const { return qt_->editableTextInterface(); }
};

const char* const DocumentProperty = "velmarinDocument";

// Wraps two kinds of object: line edits, and text edits marked by OfferAsDocument. Anything else
// gets null and stays with Qt.
QAccessibleInterface* TextFactory(const QString& className, QObject* object)
{
    // Qt's own interface comes from the factories after this one: the query runs once more
    // with this one stepping aside.
    static bool asking = false;
    // Reached through the nested query below. Without this the factory would call itself without
    // end.
    if (asking)
        return nullptr;
    // Stays empty for a line edit, which so keeps Qt's role.
    std::optional<QAccessible::Role> role;
    if (qobject_cast<QTextEdit*>(object) && object->property(DocumentProperty).toBool())
        role = QAccessible::Document; // Qt offers a text browser as a label
    else if (className != QLatin1String("QLineEdit") || !qobject_cast<QLineEdit*>(object))
        return nullptr;
    // Set just around the nested query; left on, it would turn this factory off for every later
    // object.
    asking = true;
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(object);
    asking = false;
    // With nothing to wrap, null lets the outer query carry on to Qt's factories.
    return qt && qt->textInterface() ? new WholeTextRun(qt, role) : nullptr;
}

//! A message a screen reader speaks when it appears, though the keys are elsewhere.
class Announcement : public QAccessibleWidget
{
public:
    explicit Announcement(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override
    {
        // The cast to QLabel holds because AnnouncerFactory makes this interface only for a
        // TAnnouncer. The label's text is the spoken name.
        return t == QAccessible::Name ? static_cast<QLabel*>(widget())->text()
                                      : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* AnnouncerFactory(const QString& className, QObject* object)
{
    // The name is compared as text, namespace included: renaming the class or its namespace would
    // compile, but the messages would no longer be offered as notifications.
    if (className != QLatin1String("velmarin::TAnnouncer") || !object->isWidgetType())
        return nullptr;
    return new Announcement(static_cast<QWidget*>(object));
}

} // namespace

void InstallAccessibility()
{
    // The static initialiser runs once, however many announcers and documents call this, so no
    // factory is installed twice.
    static const bool installed = [] {
        QAccessible::installFactory(TextFactory);
        QAccessible::installFactory(AnnouncerFactory);
        return true;
    }();
    (void)installed;
}

TAnnouncer::TAnnouncer(QWidget* owner) : QLabel(owner)
{
    // Before anything can ask for this label's interface: Qt keeps the first one it makes for an
    // object.
    InstallAccessibility();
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
    // The hide event of interest is the window's, not the label's, so the filter sits on the
    // top-level window. Without an owner there is no window to watch.
    if (owner)
        owner->window()->installEventFilter(this);
}

void TAnnouncer::Say(const QString& text)
{
    // An empty text changes nothing: a message still showing keeps its remaining time.
    if (text.isEmpty())
        return;
    // A screen reader speaks a notification when it shows.
    hide();
    // Set while hidden, so the new text is in place when the show event goes out. Hiding first
    // also makes a second message within the three seconds a fresh appearance; otherwise show
    // would do nothing.
    setText(text);
    show();
    // Restarts a running timer: a message two seconds after another gets its full three seconds.
    done_.start();
}

bool TAnnouncer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == window()) {
        // The timer has nothing left to hide once the window is gone.
        done_.stop();
        hide();
    }
    // The event is only observed, and the window still receives it.
    return QLabel::eventFilter(watched, event);
}

// Draws nothing, so the label's text leaves no mark in its one pixel while it is showing.
void TAnnouncer::paintEvent(QPaintEvent*) {}

QString SpokenText(QString shown)
{
    // Applied from top to bottom, so a longer pattern must stand before one it contains. With "\n"
    // first, "Werte:\n5" would become "Werte:. 5" instead of "Werte: 5"; with "ΔT" first, the bars
    // of "|ΔT|" would be left over.
    static const std::pair<const char*, const char*> words[] = {
        {":\n", ": "},
        {"\n", ". "},
        {" · ", ", "},
        {"|ΔT|", "Betrag von ΔT"},
        {"ΔT", "Delta T"},
        {"Δy", "Delta y"},
        {"σT", "Sigma T"},
        {"σy", "Sigma y"},
        {"χ²", "Chi-Quadrat"},
        {"±", "plus minus"},
        {"γ", "gamma "},
        {"…", ""},
    };
    for (const auto& [symbol, word] : words)
        shown.replace(QString::fromUtf8(symbol), QString::fromUtf8(word));
    // A line that already ends in a full stop gets a second one from its line break: "Ende.\nNeu"
    // turns into "Ende.. Neu" and here into "Ende. Neu". Runs of spaces left by the replacements
    // shrink to one.
    return shown.simplified().replace(QStringLiteral(".."), QStringLiteral("."));
}

void OfferAsDocument(QTextEdit* text)
{
    InstallAccessibility();
    // TextFactory reads the mark when the interface is made, so call this before a screen reader
    // first meets the widget.
    text->setProperty(DocumentProperty, true);
}

void SetSpokenName(QAction* menuBarEntry, const QString& name)
{
    static const bool installed = [] {
        QAccessible::installFactory(SpokenNameFactory);
        return true;
    }();
    (void)installed;
    // The factory looks for this property when the entry is first queried, so set the name before
    // then; later changes of the name are picked up.
    menuBarEntry->setProperty(SpokenNameProperty, name);
}

QString DiagramDescription(const TDiagramFacts& f)
{
    // All six values go in by one arg call, which fills the places in a single pass: a percent
    // sign within a value is not taken for another place.
    QString text = QStringLiteral("Siedediagramm mit Siedelinie und Taulinie, Temperatur über dem "
                                  "Molenbruch der Komponente 2 von 0 bis 1. Komponente 1 siedet "
                                  "bei %1 °C, Komponente 2 bei %2 °C. Das Azeotrop mit dem "
                                  "Molenbruch %3 der Komponente 2 siedet bei %4 °C. Die "
                                  "Temperaturachse reicht von %5 °C bis %6 °C.")
                       .arg(f.T1, f.T2, f.X2az, f.Taz, f.YMin, f.YMax);
    // After an error the description ends here, since gaps and measured points are told only for a
    // run that finished.
    if (!f.Error.isEmpty())
        return text + QStringLiteral(" Die Berechnung endete mit dem Fehler: %1").arg(f.Error);
    // Empty gaps stand for a complete run and are said so in words; otherwise the caller's
    // sentence is added as it is, after a space.
    text += f.Gaps.isEmpty() ? QStringLiteral(" Alle Punkte wurden berechnet.") : u' ' + f.Gaps;
    if (!f.Measured.isEmpty())
        text += u' ' + f.Measured;
    return text;
}

} // namespace velmarin
