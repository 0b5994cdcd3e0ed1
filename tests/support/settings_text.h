#pragma once
// A declared setting read or written as its plain text, to see exactly what the file holds.

#include <string>

#include "engine/format/setting_keys.h"

namespace velmora::test_support {

template <typename T>
Setting<std::string> asText(const Setting<T>& setting, std::string fallback = "") {
    return {setting.section, setting.key, std::move(fallback)};
}

}  // namespace velmora::test_support
