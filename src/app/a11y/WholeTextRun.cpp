// SPDX-License-Identifier: GPL-3.0-or-later
// Line edits whose whole value a screen reader speaks, and read-only text offered as a document.
// Qt 6.4 reports an empty attribute run at each offset of a line edit; Orca 43 joins those into
// a range that ends one character early and speaks "0,1" for "0,11" when the field takes the
// focus. Qt 6.4 also offers a read-only QTextEdit as a label, which Orca reads in one breath
// rather than by caret and say-all. Pinned by AccessibilityTest.FieldsSayWhatTheyHold (one run
// over the whole value) and EndToEnd.OrcaSpeaksTheSession (Orca's own speech of the fields).

#include "app/a11y/Accessibility.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTextEdit>

#include <optional>

namespace velmarin {

namespace {

//! A line edit as Qt offers it, but with its text in one attribute run. Qt reports an empty
//! run at each offset; Orca joins those into a range that ends one character early and speaks
//! "0,1" for "0,11" when the field takes the focus.
class WholeTextRun : public QAccessibleInterface,
                     public QAccessibleTextInterface,
                     public QAccessibleEditableTextInterface
{
public:
    WholeTextRun(QAccessibleInterface* qt, std::optional<QAccessible::Role> role)
        : qt_(qt), role_(role)
    {
    }
    ~WholeTextRun() override
    {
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
    int indexOfChild(const QAccessibleInterface* c) const override { return qt_->indexOfChild(c); }
    QString text(QAccessible::Text t) const override { return qt_->text(t); }
    void setText(QAccessible::Text t, const QString& text) override { qt_->setText(t, text); }
    QRect rect() const override { return qt_->rect(); }
    QAccessible::Role role() const override { return role_ ? *role_ : qt_->role(); }
    QAccessible::State state() const override { return qt_->state(); }
    QColor foregroundColor() const override { return qt_->foregroundColor(); }
    QColor backgroundColor() const override { return qt_->backgroundColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface && qt_->textInterface())
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface && qt_->editableTextInterface())
            return static_cast<QAccessibleEditableTextInterface*>(this);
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
    QAccessibleTextInterface* Text() const { return qt_->textInterface(); }
    QAccessibleEditableTextInterface* Editable() const { return qt_->editableTextInterface(); }
};

const char* const DocumentProperty = "velmarinDocument";

QAccessibleInterface* TextFactory(const QString& className, QObject* object)
{
    // Qt's own interface comes from the factories after this one: the query runs once more
    // with this one stepping aside.
    static bool asking = false;
    if (asking)
        return nullptr;
    std::optional<QAccessible::Role> role;
    if (qobject_cast<QTextEdit*>(object) && object->property(DocumentProperty).toBool())
        role = QAccessible::Document; // Qt offers a text browser as a label
    else if (className != QLatin1String("QLineEdit") || !qobject_cast<QLineEdit*>(object))
        return nullptr;
    asking = true;
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(object);
    asking = false;
    return qt && qt->textInterface() ? new WholeTextRun(qt, role) : nullptr;
}

} // namespace

void InstallWholeTextRuns()
{
    static const bool installed = [] {
        QAccessible::installFactory(TextFactory);
        return true;
    }();
    (void)installed;
}

void OfferAsDocument(QTextEdit* text)
{
    InstallWholeTextRuns();
    text->setProperty(DocumentProperty, true);
}

} // namespace velmarin
