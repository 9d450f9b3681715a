// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Windows-1252, the encoding of the saved report and of the CSV German Excel writes, encoded and
// decoded by the program itself: Qt's converters offer it only through ICU, and Qt for Windows
// is built without ICU. Latin-1 with 27 typographic characters at 0x80 … 0x9F; the five bytes
// Windows leaves unassigned there (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 controls of
// the same number, as ICU and Windows' own conversion have them.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace velmarin {

//! The bytes of `text`; empty where one of its characters has none in Windows-1252.
std::optional<QByteArray> Windows1252Bytes(QStringView text);

//! The text of Windows-1252 bytes: every byte stands for one character.
QString Windows1252Text(const QByteArray& bytes);

} // namespace velmarin
