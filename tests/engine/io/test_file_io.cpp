/*
 * Checks reading and saving on a real file system, with pipes, sockets, devices, folders and links
 * beside regular files. The helpers create such entries in a TempDir, and the tests then compare
 * the result, the German message and what is left on the disk. Reads that could wait forever go
 * through readWithin2s. The rule behind the cases is that only a regular file, or a link leading
 * to one, is read or replaced, and that a refusal leaves both the caller's buffer and the disk as
 * they were.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>

#include "engine/format/matchday_file.h"
#include "engine/format/tip_file.h"
#include "engine/io/file_io.h"
#include "engine/io/system_messages.h"
#include "tests/engine/model/fixture.h"

using namespace velmora;
using velmora::test::TempDir;
namespace fs = std::filesystem;

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A file of `size` bytes that takes no room on the disk.
void makeSparseFile(const fs::path& path, off_t size) {
    // ftruncate only sets the length; the bytes never written read as zero. The ASSERT checks need
    // a helper that returns void, and a failure leaves just the helper, not the calling test.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

void makeFifo(const fs::path& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
}

// A Unix socket bound to `path`, closed again when done (the socket file stays).
void makeSocketFile(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    // Strictly less, so that the zeroed array keeps a terminating zero after the name. sun_path is
    // short, so a deep temporary folder could be too long for it.
    ASSERT_LT(name.size(), sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    // It is bind that creates the socket file; listening is not needed for that.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// Reads `path`, giving up after two seconds: a reader that waits on a pipe fails the test instead
// of hanging it (a writer is opened to set it free).
IoResult readWithin2s(const fs::path& path, Bytes& out) {
    // The async policy forces a thread of its own. A deferred call would run only at get(), and
    // wait_for would then report neither ready nor timeout.
    auto future = std::async(std::launch::async, [&] { return readFile(path, out); });
    if (future.wait_for(std::chrono::seconds(2)) == std::future_status::timeout) {
        const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        const IoResult late = future.get();
        if (writer >= 0) ::close(writer);
        ADD_FAILURE() << "reading " << path << " blocked";
        return late;
    }
    return future.get();
}

std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    // A directory iterator gives entries in no fixed order, so the names are sorted before anyone
    // compares them.
    std::sort(names.begin(), names.end());
    return names;
}

mode_t modeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    // Drops the file type from st_mode and keeps the permission, set-id and sticky bits. stat
    // follows links, so the mode is that of the target.
    return st.st_mode & 07777;
}

}  // namespace

// Opening a pipe without a writer waits, and /dev/zero never ends, so the kind of file has to be
// settled before any read. A size check alone would not do, as a device has no useful size.
TEST(ReadFile, RefusesEverythingButARegularFileWithoutReadingOrWaiting) {
    TempDir dir;
    makeFifo(dir / "pipe.sptag");
    makeSocketFile(dir / "s.sptag");
    fs::create_directory(dir / "ordner.sptag");
    fs::create_symlink(dir / "pipe.sptag", dir / "zur-pipe.sptag");
    struct Case {
        fs::path path;
        const char* says;
    };
    for (const Case& c :
         {Case{dir / "pipe.sptag", "keine gewöhnliche Datei"},
          Case{dir / "zur-pipe.sptag", "keine gewöhnliche Datei"},
          Case{dir / "s.sptag", "keine gewöhnliche Datei"}, Case{"/dev/zero", "keine gewöhnliche Datei"},
          Case{dir / "ordner.sptag", "ist ein Ordner"},
          Case{dir / "fehlt.sptag", "Datei oder Ordner nicht vorhanden"}}) {
        // Filled beforehand to show that a refused read does not clear or change the caller's
        // bytes.
        Bytes bytes{1, 2, 3};
        const IoResult r = readWithin2s(c.path, bytes);
        EXPECT_FALSE(r) << c.path;
        EXPECT_TRUE(contains(r.error, c.says)) << r.error;
        EXPECT_TRUE(contains(r.error, c.path.string())) << r.error;
        EXPECT_EQ(bytes, (Bytes{1, 2, 3})) << c.path;
    }
}

TEST(ReadFile, FollowsALinkToAFileAndChecksTheLimitBeforeReading) {
    TempDir dir;
    test::writeBytes(dir / "zehn", Bytes(10, 7));
    fs::create_symlink(dir / "zehn", dir / "link");
    Bytes bytes;
    // The limit is inclusive: 10 bytes pass a limit of 10 and fail the limit of 9 below.
    ASSERT_TRUE(readFile(dir / "link", bytes, FileLimit{10, "etwas"}));
    EXPECT_EQ(bytes, Bytes(10, 7));

    // The text in FileLimit is set into the message after "für", so it has to be a phrase with its
    // article in the accusative.
    IoResult r = readFile(dir / "zehn", bytes, FileLimit{9, "einen Test"});
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, "Die Datei \"" + (dir / "zehn").string() +
                           "\" ist mit 10 Bytes zu groß für einen Test (höchstens 9 Bytes).");

    // A gigabyte that takes no disk space: refused by its size, not read.
    makeSparseFile(dir / "gross.tt13", off_t{1} << 30);
    r = readFile(dir / "gross.tt13", bytes, FileLimit{kLargeFileMaxBytes, "einen Spielschein"});
    EXPECT_FALSE(r);
    // 1 << 30 is 1073741824; the message groups the digits with dots in the German way.
    EXPECT_TRUE(contains(r.error, "1.073.741.824 Bytes zu groß für einen Spielschein")) << r.error;
}

TEST(ReadFile, EveryReaderHasItsLimit) {
    TempDir dir;
    // One byte above the fixed-record limit: a matchday file that long is no matchday file.
    makeSparseFile(dir / "lang.sptag", kRecordFileMaxBytes + 1);
    TSpieltag day;
    IoResult r = readMatchdayFile(dir / "lang.sptag", day);
    EXPECT_FALSE(r);
    EXPECT_TRUE(contains(r.error, "zu groß für einen Spieltag")) << r.error;
    // A matchday record with a tail is still read, as always.
    makeSparseFile(dir / "mit-rest.sptag", 4000);
    EXPECT_TRUE(readMatchdayFile(dir / "mit-rest.sptag", day));

    // Tip files have a higher limit of their own, so each reader must be tested against the one it
    // uses.
    makeSparseFile(dir / "gross.tt13", kLargeFileMaxBytes + 40);
    std::vector<TScheinOffen> records;
    r = readTipFile(dir / "gross.tt13", records);
    EXPECT_FALSE(r);
    EXPECT_TRUE(contains(r.error, "zu groß für einen Spielschein")) << r.error;
}

TEST(SystemMessages, CommonReasonsInGermanTheRestAfterAGermanSentence) {
    struct Case {
        int error;
        const char* text;
    };
    for (const Case c :
         {Case{ENOENT, "Datei oder Ordner nicht vorhanden"}, Case{EACCES, "keine Berechtigung"},
          Case{EPERM, "keine Berechtigung"}, Case{ENOSPC, "kein Platz mehr auf dem Datenträger"},
          Case{EROFS, "das Dateisystem ist schreibgeschützt"}, Case{EISDIR, "ist ein Ordner"}})
        EXPECT_EQ(systemReasonText(c.error), c.text);
    // A code without a German text of its own keeps the system's wording, placed after a German
    // introduction.
    EXPECT_EQ(systemReasonText(EPROTO), "Meldung des Betriebssystems: Protocol error");
    // An std::error_code must give the same text as the plain errno value, since std::filesystem
    // reports errors in that form.
    EXPECT_EQ(systemReasonText(std::make_error_code(std::errc::no_space_on_device)),
              "kein Platz mehr auf dem Datenträger");
}

TEST(SaveFile, KeepsPermissionsAndFollowsLinks) {
    TempDir dir;
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}}) {
        // to_string writes the mode in decimal, so 0600 becomes "geheim384.ini"; the number only
        // keeps the three names apart.
        const fs::path file = dir / ("geheim" + std::to_string(mode) + ".ini");
        test::writeBytes(file, Bytes{'a'});
        // Set by chmod because the mode given at creation is cut by the umask. With a umask of
        // 022, a newly created file could not get 0664 without such a step, which is why saving
        // must restore the mode.
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        ASSERT_TRUE(saveFile(file, std::string_view("neu")));
        EXPECT_EQ(test::readText(file), "neu");
        EXPECT_EQ(modeOf(file), mode);
    }

    fs::create_directory(dir / "echt");
    test::writeBytes(dir / "echt" / "t.sptag", Bytes{'a'});
    ASSERT_EQ(::chmod((dir / "echt" / "t.sptag").c_str(), 0600), 0);
    // The target is relative and therefore counts from the link's own folder, not from the working
    // directory.
    fs::create_symlink(fs::path("echt") / "t.sptag", dir / "link.sptag");
    ASSERT_TRUE(saveFile(dir / "link.sptag", std::string_view("durch den Link")));
    // Renaming onto the link's path would replace the link itself; the save has to resolve it
    // first and rename beside the target.
    EXPECT_TRUE(fs::is_symlink(dir / "link.sptag"));
    EXPECT_EQ(test::readText(dir / "echt" / "t.sptag"), "durch den Link");
    EXPECT_EQ(modeOf(dir / "echt" / "t.sptag"), 0600u);
    // No temporary file is left behind, here or beside the link.
    EXPECT_EQ(filesIn(dir / "echt"), std::vector<fs::path>{"t.sptag"});

    // Renaming gives the path a new file: a second hard link keeps the old content.
    fs::create_hard_link(dir / "echt" / "t.sptag", dir / "hart.sptag");
    ASSERT_TRUE(saveFile(dir / "echt" / "t.sptag", std::string_view("neu")));
    EXPECT_EQ(test::readText(dir / "hart.sptag"), "durch den Link");
}

TEST(SaveFile, RefusesWhatIsNoWritableRegularFileAndLeavesItAsItWas) {
    TempDir dir;
    test::writeBytes(dir / "nur-lesen.sptag", Bytes{'a', 'l', 't'});
    ASSERT_EQ(::chmod((dir / "nur-lesen.sptag").c_str(), 0444), 0);
    makeFifo(dir / "pipe.sptag");
    fs::create_directory(dir / "ordner.sptag");
    fs::create_symlink(dir / "pipe.sptag", dir / "zur-pipe.sptag");
    fs::create_symlink(dir / "nirgends", dir / "ins-leere.sptag");
    struct Case {
        fs::path path;
        const char* says;
    };
    // Root may write a read-only file: the mode bits decide, for every user.
    for (const Case& c :
         {Case{dir / "nur-lesen.sptag", "die Datei ist schreibgeschützt"},
          Case{dir / "pipe.sptag", "keine gewöhnliche Datei"},
          Case{dir / "zur-pipe.sptag", "keine gewöhnliche Datei"},
          Case{dir / "ordner.sptag", "ist ein Ordner"},
          Case{dir / "ins-leere.sptag", "die symbolische Verknüpfung zeigt auf keine vorhandene Datei"},
          Case{dir / "fehlt" / "x.sptag", "Datei oder Ordner nicht vorhanden"},
          Case{"/dev/null", "keine gewöhnliche Datei"}}) {
        const IoResult r = saveFile(c.path, std::string_view("neu"));
        EXPECT_FALSE(r) << c.path;
        // The message names the path the caller gave, even where a link leads elsewhere: the case
        // of zur-pipe.sptag must not mention pipe.sptag.
        EXPECT_EQ(r.error,
                  "Die Datei \"" + c.path.string() + "\" kann nicht gespeichert werden (" + c.says + ").");
    }
    EXPECT_EQ(test::readText(dir / "nur-lesen.sptag"), "alt");
    EXPECT_EQ(modeOf(dir / "nur-lesen.sptag"), 0444u);
    struct stat st {};
    // lstat looks at the entry without opening it, so the check cannot wait on the pipe.
    ASSERT_EQ(::lstat((dir / "pipe.sptag").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(fs::is_directory(dir / "ordner.sptag"));
    EXPECT_TRUE(fs::is_symlink(dir / "ins-leere.sptag"));
    // Saving through a dangling link must not create the file it points to.
    EXPECT_FALSE(fs::exists(dir / "nirgends"));
    // The full listing also rules out leftover temporary files and a newly made folder "fehlt".
    EXPECT_EQ(filesIn(dir.path()), (std::vector<fs::path>{"ins-leere.sptag", "nur-lesen.sptag",
                                                          "ordner.sptag", "pipe.sptag", "zur-pipe.sptag"}));
}

TEST(ExistingFile, OnlyARegularFileOrALinkToOne) {
    TempDir dir;
    ASSERT_TRUE(saveFile(dir / "da.sptag", std::string_view("x")));
    fs::create_directory(dir / "ordner.sptag");
    fs::create_symlink(dir / "da.sptag", dir / "zur-datei.sptag");
    makeFifo(dir / "pipe.sptag");
    struct Case {
        fs::path path;
        bool exists;
    };
    // Links are followed before the kind is judged, and an empty path simply gives false.
    for (const Case& c : {Case{dir / "da.sptag", true}, Case{dir / "zur-datei.sptag", true},
                          Case{dir / "ordner.sptag", false}, Case{dir / "pipe.sptag", false},
                          Case{dir / "fehlt.sptag", false}, Case{fs::path(), false}})
        EXPECT_EQ(isExistingFile(c.path), c.exists) << c.path;
}
