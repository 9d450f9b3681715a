// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diagram/Diagram.h"
#include "diagram/Overlays.h"
#include "diagram/Reading.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

#include <vector>

namespace velmarin {

class TBackgroundJob;

//! The diagram canvas: shows its bitmap unscaled at its top-left corner and owns the graph.
//! Painting only copies the bitmap; drawing goes to the bitmap. The bitmap with the measured
//! points and fitted lines over it is kept as a layer, painted anew only when one of them
//! changes: the reading cursor moves over it without drawing thousands of markers again.
class TBlackboard : public QWidget
{
    Q_OBJECT
public:
    explicit TBlackboard(QWidget* owner = nullptr);

    TDiagram& Diagram() { return diagram_; }
    TBitmap32& Bitmap() { return diagram_.Bitmap(); }
    TGraph& Graph() { return diagram_.Graph(); }

    //! The measured points and fitted lines, drawn over the run's picture; the bitmap itself
    //! stays the run's.
    void SetExtras(TDiagramExtras extras);
    const TDiagramExtras& Extras() const { return extras_; }
    //! The picture with the extras is painted (not still being painted beside the window).
    bool PictureReady() const;

    //! Another view of the run, shown instead of the run's picture; a null image shows the
    //! run's picture again.
    void SetViewPicture(QImage picture);
    bool ShowsView() const { return !view_.isNull(); }

    //! The reading cursor: reads the model at a composition and a temperature. Without a
    //! reader (no run shown, another view) there is no cursor.
    using TReader = std::function<TReading(double x, std::optional<double> T)>;
    //! The cursor reads `reader`; where `other` is given too (the fitted coefficients beside
    //! the azeotrope's), it reads `other` first and the key A switches between them.
    void SetReader(TReader reader, TReader other = {});
    bool CursorShown() const { return cursor_; }
    const TReading& CurrentReading() const { return reading_; }
    //! Moves the cursor (and shows it): x from 0 to 1, T the temperature line or none.
    void MoveCursor(double x, std::optional<double> T);
    //! Hides the cursor: the picture is the run's again.
    void HideCursor();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void PaintCursor(QPainter& painter);
    void PaintFocusMark(QPainter& painter);

private:
    TDiagram diagram_;
    TDiagramExtras extras_;
    TOverlaidPicture layer_; //!< the bitmap with the extras over it
    //! The layer painted beside the window where it has thousands of markers.
    TBackgroundJob* layerJob_ = nullptr;
    QImage view_;
    TReader reader_;
    TReader other_; //!< the pair of coefficients A switches to
    bool cursor_ = false;
    double cursorX_ = 0.5;
    std::optional<double> cursorT_;
    TReading reading_;
    QString name_; //!< the picture's name while the cursor's read-out stands in for it
    bool tabbedTo_ = false; //!< the focus came with Tab: a dotted frame shows it
};

} // namespace velmarin
