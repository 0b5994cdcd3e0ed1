#pragma once
// The settings file: sections of keys in the classic profile form. Section and key names are
// compared without regard to case; every access opens the file anew; a missing file or key gives
// the caller's default; reading never creates the file.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/file_io.h"

namespace velmora {

struct WindowPosition {
    int left = 0;
    int top = 70;
};

class Settings {
  public:
    explicit Settings(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& file() const { return file_; }
    bool exists() const;

    std::string readString(std::string_view section, std::string_view key, std::string_view def) const;
    int readInt(std::string_view section, std::string_view key, int def) const;
    // "1" is true, "0" false; any other integer than 0 is true as well.
    bool readBool(std::string_view section, std::string_view key, bool def) const;
    bool hasKey(std::string_view section, std::string_view key) const;

    IoResult writeString(std::string_view section, std::string_view key, std::string_view value) const;
    IoResult writeInt(std::string_view section, std::string_view key, int value) const;
    IoResult writeBool(std::string_view section, std::string_view key, bool value) const;

    // Section "Position", keys name + "-left" and name + "-top".
    WindowPosition readPosition(std::string_view windowName, WindowPosition def = {}) const;
    IoResult writePosition(std::string_view windowName, WindowPosition pos) const;

    // "Support"/"Debug", written back as false when it reads false so the key is always present.
    bool readDebugMode() const;

  private:
    std::filesystem::path file_;
};

}  // namespace velmora
