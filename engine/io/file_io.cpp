#include "engine/io/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

namespace velmora {

namespace fs = std::filesystem;

std::string displayName(const fs::path& path) {
    return path.string();
}

namespace {
std::string systemReason() {
    return std::strerror(errno);
}
}  // namespace

IoResult readFile(const fs::path& path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return IoResult::failure("Die Datei \"" + displayName(path) + "\" kann nicht geöffnet werden (" +
                                 systemReason() + ").");
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return IoResult::failure("\"" + displayName(path) + "\" ist keine Datei.");
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return IoResult::failure("E/A-Fehler beim Lesen der Datei \"" + displayName(path) + "\".");
    out = std::move(data);
    return {};
}

IoResult readTextFile(const fs::path& path, std::string& out) {
    Bytes bytes;
    IoResult r = readFile(path, bytes);
    if (r) out.assign(bytes.begin(), bytes.end());
    return r;
}

IoResult saveFile(const fs::path& path, const void* data, std::size_t size) {
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::random_device rd;
    const fs::path temp = dir / ("." + path.filename().string() + ".tmp" + std::to_string(rd() % 1000000));
    const auto fail = [&](const std::string& why) {
        std::error_code ec;
        fs::remove(temp, ec);
        return IoResult::failure("E/A-Fehler beim Schreiben der Datei \"" + displayName(path) + "\" (" + why +
                                 ").");
    };
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return fail(systemReason());
    const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
    const std::string reason = written ? "" : systemReason();
    const bool flushed = std::fflush(f) == 0;
    if (std::fclose(f) != 0 || !written || !flushed) return fail(written ? systemReason() : reason);
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) return fail(ec.message());
    return {};
}

}  // namespace velmora
