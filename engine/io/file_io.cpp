#include "engine/io/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/io/system_messages.h"
#include "engine/model/numbers.h"

namespace velmora {

namespace fs = std::filesystem;

std::string displayName(const fs::path& path) {
    return path.string();
}

bool isExistingFile(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

namespace {

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, so that the caller sees the error of the last write.
    bool close() {
        if (fd_ < 0) return true;
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

std::string bytesText(std::uintmax_t n) {
    return formatNumber(static_cast<double>(n), 0);
}

IoResult notReadable(const fs::path& path, const struct stat& st) {
    if (S_ISDIR(st.st_mode))
        return IoResult::failure("\"" + displayName(path) + "\" ist ein Ordner, keine Datei.");
    return IoResult::failure("Die Datei \"" + displayName(path) + "\" kann nicht gelesen werden (" +
                             kNotARegularFileReason + ", sondern ein Gerät, eine Pipe oder ein Socket).");
}

IoResult tooLarge(const fs::path& path, std::uintmax_t size, const FileLimit& limit) {
    return IoResult::failure("Die Datei \"" + displayName(path) + "\" ist mit " + bytesText(size) +
                             " Bytes zu groß für " + limit.what + " (höchstens " + bytesText(limit.maxBytes) +
                             " Bytes).");
}

IoResult cannotOpen(const fs::path& path, int error) {
    return IoResult::failure("Die Datei \"" + displayName(path) + "\" kann nicht geöffnet werden (" +
                             systemReasonText(error) + ").");
}

}  // namespace

IoResult readFile(const fs::path& path, Bytes& out, const FileLimit& limit) {
    // Looked at before opening: opening a device or a pipe can block or have effects of its own.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return cannotOpen(path, errno);
    if (!S_ISREG(st.st_mode)) return notReadable(path, st);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return cannotOpen(path, errno);
    Descriptor file(fd);
    // The path may have been replaced in between: the opened file is what counts.
    if (::fstat(fd, &st) != 0) return cannotOpen(path, errno);
    if (!S_ISREG(st.st_mode)) return notReadable(path, st);
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (size > limit.maxBytes) return tooLarge(path, size, limit);

    // Read to the end rather than to the size: files of /proc report 0, and a file may grow.
    Bytes data;
    data.reserve(static_cast<std::size_t>(size));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return IoResult::failure("E/A-Fehler beim Lesen der Datei \"" + displayName(path) + "\" (" +
                                     systemReasonText(errno) + ").");
        }
        if (n == 0) break;
        data.insert(data.end(), buffer, buffer + n);
        if (data.size() > limit.maxBytes) return tooLarge(path, data.size(), limit);
    }
    out = std::move(data);
    return {};
}

IoResult readTextFile(const fs::path& path, std::string& out, const FileLimit& limit) {
    Bytes bytes;
    IoResult r = readFile(path, bytes, limit);
    if (r) out.assign(bytes.begin(), bytes.end());
    return r;
}

namespace {

IoResult cannotSave(const fs::path& path, const std::string& reason) {
    return IoResult::failure("Die Datei \"" + displayName(path) + "\" kann nicht gespeichert werden (" +
                             reason + ").");
}

bool writeAll(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string randomSuffix() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
    return text;
}

}  // namespace

IoResult saveFile(const fs::path& path, const void* data, std::size_t size) {
    // The file that is replaced: a symbolic link is followed (and stays a link).
    fs::path target = path;
    struct stat st {};
    bool exists = false;
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            std::error_code ec;
            target = fs::canonical(path, ec);
            if (ec) return cannotSave(path, "die symbolische Verknüpfung zeigt auf keine vorhandene Datei");
            if (::stat(target.c_str(), &st) != 0) return cannotSave(path, systemReasonText(errno));
        }
        exists = true;
        if (S_ISDIR(st.st_mode)) return cannotSave(path, kFolderReason);
        if (!S_ISREG(st.st_mode)) return cannotSave(path, kNotARegularFileReason);
        // Root may write anything: the mode bits, not the permission check, make a file read-only.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return cannotSave(path, kReadOnlyFileReason);
        if (::access(target.c_str(), W_OK) != 0) return cannotSave(path, systemReasonText(errno));
    } else if (errno != ENOENT) {
        return cannotSave(path, systemReasonText(errno));
    }

    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = dir / ("." + target.filename().string() + "." + randomSuffix() + ".tmp");
        // A new file gets the permissions the user's umask gives; a replaced one its old ones below.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) return cannotSave(path, systemReasonText(errno));
    }
    if (fd < 0) return cannotSave(path, systemReasonText(EEXIST));
    Descriptor file(fd);
    const auto fail = [&](int error) {
        file.close();
        ::unlink(temp.c_str());
        return cannotSave(path, systemReasonText(error));
    };
    if (exists) {
        // Another owner can only be kept by root, the group where the user belongs to it; else the
        // new file is the user's.
        if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
            [[maybe_unused]] const int groupKept = ::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
        }
        if (::fchmod(fd, st.st_mode & 07777) != 0) return fail(errno);
    }
    if (!writeAll(fd, data, size)) return fail(errno);
    if (::fsync(fd) != 0) return fail(errno);
    if (!file.close()) {
        const int error = errno;
        ::unlink(temp.c_str());
        return cannotSave(path, systemReasonText(error));
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return cannotSave(path, systemReasonText(error));
    }
    // The rename itself reaches the disk with the folder. Some file systems cannot flush a
    // folder; the file is in place all the same, so that is no failure.
    if (const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        [[maybe_unused]] const int flushed = ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

std::string recordTooShortMessage(const std::filesystem::path& path, std::size_t size, std::size_t recordSize,
                                  std::string_view what) {
    return "E/A-Fehler beim Lesen der Datei \"" + displayName(path) + "\": die Datei ist mit " +
           std::to_string(size) + " Bytes zu kurz für " + std::string(what) + " (" +
           std::to_string(recordSize) + " Bytes).";
}

IoResult readRecordFile(const std::filesystem::path& path, std::size_t recordSize, const char* what,
                        Bytes& out) {
    Bytes bytes;
    if (IoResult r = readFile(path, bytes, recordFileLimit(what)); !r) return r;
    if (bytes.size() < recordSize)
        return IoResult::failure(recordTooShortMessage(path, bytes.size(), recordSize, what));
    out = std::move(bytes);
    return {};
}

TempFile::TempFile(const std::filesystem::path& folder, std::string_view prefix) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string pattern = (folder / (std::string(prefix) + "XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return;
    ::close(fd);
    path_ = pattern;
}

TempFile::~TempFile() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove(path_, ec);
}

}  // namespace velmora
