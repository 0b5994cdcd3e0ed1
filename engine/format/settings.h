#pragma once
// The settings file: sections of keys in the classic profile form. Section and key names are
// compared without regard to case, values are read without surrounding blanks; every access
// opens the file anew; a missing file or key gives the setting's default; reading never creates
// the file. Every key is declared in setting_keys.h.

#include <concepts>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/format/setting_keys.h"
#include "engine/io/file_io.h"

namespace velmora {

class Settings {
  public:
    explicit Settings(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& file() const { return file_; }
    bool exists() const;

    // Integers in decimal; a Boolean is true for every integer other than 0; a value that is no
    // integer gives the default.
    int read(const Setting<int>& setting) const;
    bool read(const Setting<bool>& setting) const;
    std::string read(const Setting<std::string>& setting) const;
    WindowPosition read(const PositionSetting& position) const;
    template <typename T>
    bool has(const Setting<T>& setting) const {
        return value(setting.section, setting.key).has_value();
    }

    // Writes "1"/"0" for Booleans. Fails, leaving the file as it was, when the existing file
    // cannot be read or when the section, key or value holds a line break.
    template <typename T, typename V>
    requires std::same_as<std::remove_cvref_t<V>, T> ||
        (std::same_as<T, std::string>&& std::convertible_to<const V&, std::string_view>)IoResult
        write(const Setting<T>& setting, const V& v) const {
        if constexpr (std::same_as<T, bool>)
            return writeText(setting.section, setting.key, v ? "1" : "0");
        else if constexpr (std::same_as<T, int>)
            return writeText(setting.section, setting.key, std::to_string(v));
        else
            return writeText(setting.section, setting.key, std::string_view(v));
    }
    IoResult write(const PositionSetting& position, WindowPosition pos) const;

    // The debug switch into `debug`, written back as false when it reads false so the key is always
    // present; the result is that write's.
    IoResult readDebugMode(bool& debug) const;

  private:
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    IoResult writeText(std::string_view section, std::string_view key, std::string_view text) const;

    std::filesystem::path file_;
};

}  // namespace velmora
