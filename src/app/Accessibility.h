// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QString>
#include <QTimer>

QT_BEGIN_NAMESPACE
class QAction;
class QTextEdit;
QT_END_NAMESPACE

namespace velmarin {

//! Installs what the program adds to Qt's accessibility: line edits whose whole value a screen
//! reader speaks, and announcements. Once is enough; later calls do nothing.
void InstallAccessibility();

//! A shown text as a listener should hear it: lines and "·" become pauses, symbols that a
//! screen reader would name ("Mittelpunkt", "senkrechter Strich") become words.
QString SpokenText(QString shown);

//! Offers read-only text to a screen reader as a document to read by caret and say-all,
//! rather than as a label. Right after it is made: before anything (its name, say) has made
//! Qt offer it otherwise.
void OfferAsDocument(QTextEdit* text);

//! Speaks a message through the screen reader while the keys stay where they are (a
//! notification on AT-SPI). It paints nothing: the window shows the message where it belongs.
class TAnnouncer : public QLabel
{
    Q_OBJECT
public:
    explicit TAnnouncer(QWidget* owner);
    void Say(const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer done_;
};

//! Lets a menu bar entry be announced by a name other than its caption ("  ? " is read as
//! "question mark"). Screen readers reach it through Qt's accessibility interfaces, on Linux
//! through AT-SPI and on Windows through UI Automation.
void SetSpokenName(QAction* menuBarEntry, const QString& name);

//! What a screen reader says about a diagram that is not there yet or no more.
inline const char* const DiagramName = "Siedediagramm";

//! The text alternative of a drawn diagram, in German, for a listener who cannot see it.
struct TDiagramFacts
{
    QString T1, T2, X2az, Taz; //!< as the fields show them
    QString YMin, YMax;        //!< the temperature axis's ends
    QString Gaps;         //!< where the run has no points (RunGapsSentence), or empty
    QString Error;        //!< the message of an error that ended the run, or empty
    QString Measured;     //!< what the measured points show, one sentence, or empty
};
QString DiagramDescription(const TDiagramFacts& facts);

} // namespace velmarin
