// Mac Roman text conversion (the byte encoding of names in files and on the unit).
#pragma once

#include <QByteArray>
#include <QString>

namespace Platform {

// Characters without a Mac Roman form become '?'; *lossless (if given) tells whether any did.
QByteArray To_Mac_Roman(const QString& text, bool* lossless = nullptr);
QString From_Mac_Roman(const QByteArray& bytes);
// True when every character of text has a Mac Roman form (names are stored that way).
bool Fits_Mac_Roman(const QString& text);

}  // namespace Platform
