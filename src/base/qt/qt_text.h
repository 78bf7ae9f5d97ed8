#pragma once

#include <QString>
#include <string>

namespace pomvane {

// QString is UTF-16 like the core's text, so both ways are plain copies of the code units.
inline QString ToQString(const std::u16string& text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

inline std::u16string FromQString(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

}  // namespace pomvane
