#pragma once
// Points VELMORA_DATA at a folder of the test for as long as the object lives, so the commands
// under test never see the user's data folder and settings; the old value comes back afterwards.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace velmora::test_support {

class ScopedDataFolder {
  public:
    explicit ScopedDataFolder(const std::filesystem::path& folder) {
        if (const char* old = std::getenv("VELMORA_DATA")) old_ = old;
        ::setenv("VELMORA_DATA", folder.c_str(), 1);
    }
    ~ScopedDataFolder() {
        if (old_)
            ::setenv("VELMORA_DATA", old_->c_str(), 1);
        else
            ::unsetenv("VELMORA_DATA");
    }
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

  private:
    std::optional<std::string> old_;
};

}  // namespace velmora::test_support
