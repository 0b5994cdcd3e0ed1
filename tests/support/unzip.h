#pragma once
// Reading a member of a zip archive (such as an .xlsx file) back, through the unzip program.

#include <cstdio>
#include <filesystem>
#include <string>

namespace velmora::test_support {

inline std::string unzipMember(const std::filesystem::path& archive, const std::string& member) {
    const std::string command = "unzip -p '" + archive.string() + "' '" + member + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
    return out;
}

}  // namespace velmora::test_support
