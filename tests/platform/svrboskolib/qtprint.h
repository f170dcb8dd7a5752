// Readable failure messages for Qt's texts and addresses.
#pragma once

#include <QString>
#include <QUrl>
#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const QString& s) {
  return os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QString& s, std::ostream* os) { *os << s; }
inline void PrintTo(const QUrl& u, std::ostream* os) { *os << u.toString(); }
