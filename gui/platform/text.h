#pragma once
// Text between the engine and Qt: the engine's strings are UTF-8.

#include <QString>
#include <string>
#include <string_view>

namespace velmora::gui {

inline QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string toStdString(const QString& text) {
    return text.toStdString();
}

}  // namespace velmora::gui
