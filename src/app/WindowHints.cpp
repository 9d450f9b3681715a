// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowHints.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#ifdef VELMARIN_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace velmarin {

// Names the application for the desktop, and sizes, places and marks its windows to suit the
// screen and the window manager. ResizeWithinScreen() limits a size to what RoomOnScreen()
// reports; the two centring functions work from the frame the window has at that moment, so a
// resize belongs before them. SetFixedSizeWindowHints() acts on the native window and returns
// early until there is one.
void SetApplicationIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Velmarin"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopFileId));
}

void CentreOnScreen(QWidget* window)
{
    // Moves by the distance between the two centres. In an area of 1920 x 1040 at 0,0 a 400 x 300
    // frame at 100,100 goes to 760,370.
    if (const QScreen* s = window->screen())
        window->move(s->availableGeometry().center() - window->frameGeometry().center() +
                     window->pos());
}

QSize RoomOnScreen(const QWidget* window)
{
    const QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // Without any screen the room is Qt's largest widget size, so that nothing gets cut.
    if (!s)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QRect area = s->availableGeometry();
    return {area.width() - 40, area.height() - 60};
}

void ResizeWithinScreen(QWidget* window, const QSize& wanted)
{
    // The minimum is applied last and wins over the screen. With room for 1240 x 708, a wanted
    // 1200 x 900 becomes 1200 x 708, but 750 tall where the minimum hint asks for that.
    window->resize(wanted.boundedTo(RoomOnScreen(window)).expandedTo(window->minimumSizeHint()));
}

void CentreOver(QWidget* window, const QWidget* over)
{
    if (!over || !over->isVisible() || over->isMinimized() || !over->screen()) {
        CentreOnScreen(window);
        return;
    }
    const QRect area = over->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    QRect placed = frame;
    placed.moveCenter(over->frameGeometry().center());
    // Whole on the screen where it fits; its title bar first where it does not.
    placed.moveRight(std::min(placed.right(), area.right()));
    placed.moveBottom(std::min(placed.bottom(), area.bottom()));
    // Left and top come after right and bottom, so they win. A frame 900 tall in an area 768 tall
    // is first moved up to -132, then back to 0, and overhangs at the bottom.
    placed.moveLeft(std::max(placed.left(), area.left()));
    placed.moveTop(std::max(placed.top(), area.top()));
    window->move(placed.topLeft() - frame.topLeft() + window->pos());
}

void SetFixedSizeWindowHints(QWidget* window)
{
#if defined(VELMARIN_HAVE_XCB) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->windowHandle())
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    static const char name[] = "_MOTIF_WM_HINTS";
    // The 0 has the server create the atom where it does not exist yet, and the length leaves out
    // the closing null. The reply is allocated by xcb and has to be freed here.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return;
    // The Motif hints: which of their fields count, the functions and the decorations.
    enum : quint32
    {
        HintsFunctions = 1,
        HintsDecorations = 2,
        FunctionMove = 4,
        FunctionMinimize = 8,
        FunctionClose = 32,
        DecorationBorder = 2,
        DecorationTitle = 8,
        DecorationMenu = 16,
        DecorationMinimize = 32,
    };
    // Flags 3, functions 4 + 8 + 32 = 44, decorations 2 + 8 + 16 + 32 = 58. The last two fields
    // stay 0, as no flag makes them count.
    const quint32 hints[5] = {
        HintsFunctions | HintsDecorations, FunctionMove | FunctionMinimize | FunctionClose,
        DecorationBorder | DecorationTitle | DecorationMenu | DecorationMinimize, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                        atom->atom, atom->atom, 32, 5, hints);
    // xcb buffers its requests; this sends the change now.
    xcb_flush(connection);
    std::free(atom);
#elif defined(Q_OS_WIN)
    // No maximise button: the window keeps its size (Qt refuses resizing itself), as on X11.
    if (!window->windowHandle())
        return;
    const HWND handle = reinterpret_cast<HWND>(window->winId());
    const LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
    SetWindowLongPtrW(handle, GWL_STYLE, style & ~LONG_PTR(WS_MAXIMIZEBOX));
    // Windows caches the frame's style, and SWP_FRAMECHANGED makes the new one take effect. The
    // other flags have the zeros for position and size ignored.
    SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
#else
    (void)window;
#endif
}

} // namespace velmarin
