// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's PDF writer sets every colour through named colour spaces of the page's resources
// ("/CSp cs", "/CSp CS": /CSp is /DeviceRGB). A program that places the page inside a document
// of its own (LibreOffice Writer's PDF export of an inserted PDF picture) may carry the page's
// drawing over without those names, and a reader then draws every line black. The page's own
// drawing names the device colour spaces themselves instead, which need no resource.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>

QT_BEGIN_NAMESPACE
class QPdfWriter;
QT_END_NAMESPACE

namespace velmarin {

//! The PDF with the colour spaces /CSp and /CSpg in the pages' content streams replaced by
//! /DeviceRGB and /DeviceGray, the streams compressed again and the cross-reference table
//! rebuilt; with an `author`, the document's information names it (Qt's writer cannot), where
//! it is shaped as Qt writes it. A file it cannot read as Qt writes it is returned unchanged.
QByteArray WithDeviceColourSpaces(const QByteArray& pdf, const QString& author = {});

//! A PDF of the program: `write` lays out and paints its pages on a writer titled `title`, of
//! the creator "Velmarin", at `resolution` dots per inch, by `author` where one is given; the
//! colours as above. Once `cancel` is set (by another thread) the writer refuses a new page,
//! so that a long document laid out by Qt ends at the page it is on; what comes back is then
//! incomplete, for the caller to drop.
QByteArray ProgramPdf(const QString& title, int resolution,
                      const std::function<void(QPdfWriter&)>& write, const QString& author = {},
                      const std::atomic<bool>* cancel = nullptr);

} // namespace velmarin
