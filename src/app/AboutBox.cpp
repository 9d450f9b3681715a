// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AboutBox.h"

#include "app/Artwork.h"
#include "app/Fonts.h"
#include "app/WindowHints.h"
#include "app/WindowLook.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace velmarin {

namespace {
//! A panel with an inner raised bevel inside an outer lowered one.
class BevelPanel : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QPalette& pal = palette();
        const QRect r = rect(); // the outer bevel on the panel's outermost pixels
        // The bottom and right lines are drawn second, so the two corners that both colours share,
        // bottom left and top right, end up in the bottomRight colour.
        auto bevel = [&](const QRect& box, const QColor& topLeft, const QColor& bottomRight) {
            p.setPen(topLeft);
            p.drawLine(box.topLeft(), box.topRight());
            p.drawLine(box.topLeft(), box.bottomLeft());
            p.setPen(bottomRight);
            p.drawLine(box.bottomLeft(), box.bottomRight());
            p.drawLine(box.topRight(), box.bottomRight());
        };
        bevel(r, pal.color(QPalette::Dark), pal.color(QPalette::Light));
        // One pixel further in and with the colours swapped, which turns lowered into raised. For
        // the 195 x 105 panel the outer bevel runs from (0, 0) to (194, 104), the inner one from
        // (1, 1) to (193, 103).
        bevel(r.adjusted(1, 1, -1, -1), pal.color(QPalette::Light), pal.color(QPalette::Dark));
    }
};

// Makes a label as wide as its text in the font it has at this moment, but with a fixed height of
// 13 pixels. The parent owns it.
QLabel* Text(const QString& text, int x, int y, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Shown literally: a text with markup in it would otherwise be taken for rich text.
    label->setTextFormat(Qt::PlainText);
    label->adjustSize();
    label->setGeometry(x, y, label->width(), 13);
    return label;
}
} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Info"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(212, 153);
    setFont(AboutBoxFont());
    setPalette(ClassicPalette());
    setModal(true);

    auto* panel = new BevelPanel(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    // The picture and the three texts are children of the panel, so their positions count from its
    // corner: the icon at (8, 8) sits at (16, 16) in the box.
    panel->setGeometry(8, 8, 195, 105);

    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setGeometry(8, 8, 62, 62);
    icon->setPixmap(ProgramPicture());

    Text(QStringLiteral("Velmarin für Windows"), 88, 16, panel)->setObjectName("ProductName");
    Text(QStringLiteral("Version " VELMARIN_VERSION), 88, 40, panel)->setObjectName("Version");
    Text(QStringLiteral("Siedediagramme binärer Azeotrope"), 8, 80, panel)->setObjectName("Notice");

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(67, 120, 75, 25);
    // Enter presses this button even when it does not have the focus.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ok->setFocus();
    KeepTheLook(this);
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    // There is no cancel button: Escape does nothing; the title bar still closes the box.
    if (event->key() == Qt::Key_Escape) {
        // Accepted, so the key does not travel on to a parent widget. The return keeps it from
        // QDialog, whose own handler would reject the dialog on Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    CentreOnScreen(this);
    // Crisp on the screen it is shown on: the bitmap font only where it fits one to one.
    const QFont font = AboutBoxFont(devicePixelRatioF());
    // Set only when it differs, so that showing the box again on the same kind of screen does not
    // send a font change through all its children.
    if (font != this->font())
        setFont(font);
    QDialog::showEvent(event);
}

} // namespace velmarin
