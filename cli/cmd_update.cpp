/*
 * Reads a version file, checks an update package, and looks for or fetches updates and lists from
 * a server. runUpdate goes from the least demanding command to the most: version needs only its
 * file, verify also the settings of the data folder, and the rest an HTTP client and the server
 * named in the settings. Results go out as JSON and failures as one line with exit code 2. A
 * refused package gives both, so the reason can be read from the JSON.
 */
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "engine/format/setting_keys.h"
#include "engine/format/settings.h"
#include "engine/io/data_folder.h"
#include "engine/model/numbers.h"
#include "engine/model/update.h"

namespace velmora::cli {

namespace {

constexpr const char* kUsage =
    "Aufruf: velmora-cli update version DATEI.vlm | update verify MANIFEST SIGNATUR DATEI [--key BASE64] "
    "[--version V] | update check | update download | update list ligen|meineseine";

using Json = nlohmann::ordered_json;

// One line: the window's message, then why.
int failure(std::ostream& err, std::string_view message, std::string_view reason = {}) {
    // Message texts carry "\r\r" as a paragraph break. "A\r\rB\r" becomes "A B": the inner pair
    // turns into a blank and the loop cuts the tail, so that the reason follows after a single
    // blank.
    std::string line = replaceText(message, "\r\r", " ", true);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!reason.empty()) line += " Grund: " + std::string(reason);
    printErrorLine(err, line);
    return 2;
}

void print(std::ostream& out, const Json& j) {
    // The replace handler puts a substitute character for invalid UTF-8, where the default handler
    // would throw.
    out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

Json orNull(const std::string& text) {
    return text.empty() ? Json(nullptr) : Json(text);
}

int version(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) return failure(err, kUsage);
    VersionInfo v;
    if (IoResult r = readVersionFile(args[1], v); !r) return failure(err, kCheckFailedMessage, r.error);
    Json j;
    j["records"] = v.records;
    j["version"] = v.version;
    j["installed"] = VELMORA_VERSION;
    // A plain inequality without any ordering: an older version in the file gives true as well.
    j["download"] = v.version != VELMORA_VERSION;
    print(out, j);
    return 0;
}

int verify(const Args& args, const Settings& settings, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    std::optional<std::string> key, expected;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // An option in last place has no value, fails this test and ends in the usage branch
        // below, because it starts with "--".
        if (args[i] == "--key" && i + 1 < args.size())
            key = args[++i];
        else if (args[i] == "--version" && i + 1 < args.size())
            expected = args[++i];
        else if (args[i].rfind("--", 0) != 0)
            files.push_back(args[i]);
        else
            return failure(err, kUsage);
    }
    if (files.size() != 3) return failure(err, kUsage);
    std::string manifest, signature;
    // Files 0 and 1 are loaded as text, and the first failure ends the command. The package, file
    // 2, is handed on by its path.
    for (auto [file, text] : {std::pair{0, &manifest}, std::pair{1, &signature}})
        if (IoResult r = readTextFile(files[static_cast<std::size_t>(file)], *text); !r)
            return failure(err, r.error);
    // A key from the command line takes precedence over the stored one. Without --version,
    // expected stays empty.
    const UpdateVerdict v =
        verifyUpdateFile(manifest, signature, files[2], key.value_or(settings.read(kUpdateKey)), expected);
    Json j;
    j["verified"] = v.verified;
    j["reason"] = orNull(refusalName(v.reason));
    j["version"] = v.manifest ? Json(v.manifest->version) : Json(nullptr);
    // The error_code overload does not throw, so a missing package gives a null size and the
    // verdict is still printed.
    std::error_code ec;
    const auto size = std::filesystem::file_size(files[2], ec);
    j["size"] = ec ? Json(nullptr) : Json(size);
    const std::optional<std::string> sha = fileSha256(files[2]);
    j["sha256"] = sha ? Json(*sha) : Json(nullptr);
    print(out, j);
    if (v.verified) return 0;
    printErrorLine(err, kUpdateRefusedMessage);
    return 2;
}

}  // namespace

int runUpdate(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return failure(err, kUsage);
    // Comes before the data folder is prepared, so reading a version file neither needs nor
    // creates one.
    if (args[0] == "version") return version(args, out, err);
    DataPaths paths;
    if (const IoResult r = prepareDataFolder(defaultDataFolder(), paths); !r) return failure(err, r.error);
    const Settings settings(paths.settingsFile());
    if (args[0] == "verify") return verify(args, settings, out, err);

    CurlHttpClient http;
    const MakerServer server = MakerServer::fromSettings(settings);
    if (args[0] == "list") {
        if (args.size() != 2 || (args[1] != "ligen" && args[1] != "meineseine")) return failure(err, kUsage);
        const ListDownload d =
            downloadList(http, server, paths, args[1] == "ligen" ? DataList::Leagues : DataList::TeamNames);
        // The order matters: the first condition that fails picks the message, from the address
        // through the connection to the download itself.
        if (!d.secure) return failure(err, kInsecureAddressMessage);
        if (!d.connected) return failure(err, kListNeedsConnectionMessage, d.error);
        if (!d.ok) return failure(err, kListDownloadFailedMessage, d.error);
        Json j;
        j["file"] = d.file.string();
        j["backup"] = d.backup.empty() ? Json(nullptr) : Json(d.backup.string());
        print(out, j);
        return 0;
    }
    // Turns down unknown words and surplus arguments before the server is asked.
    if ((args[0] != "check" && args[0] != "download") || args.size() != 1) return failure(err, kUsage);

    const UpdateCheck c = checkForUpdate(http, server, paths, VELMORA_VERSION);
    if (!c.secure) return failure(err, kInsecureAddressMessage);
    if (!c.connected) return failure(err, kCheckNeedsConnectionMessage, c.error);
    if (!c.ok) return failure(err, kCheckFailedMessage, c.error);
    Json j;
    j["installed"] = c.installed;
    j["available"] = c.available;
    j["download"] = c.downloadEnabled;
    if (args[0] == "check") {
        print(out, j);
        return 0;
    }
    // Nothing to fetch is a success. The three nulls give the output the same keys as after a
    // download.
    if (!c.downloadEnabled) {
        j["verified"] = nullptr;
        j["file"] = nullptr;
        j["reason"] = nullptr;
        print(out, j);
        return 0;
    }
    const UpdateDownload d = downloadUpdate(http, server, paths, settings.read(kUpdateKey), c.available);
    if (!d.connected) return failure(err, kPackageNeedsConnectionMessage, d.error);
    // A failed download leaves nothing to judge, so verified is null here; false is kept for the
    // other refusals.
    j["verified"] = d.reason == UpdateRefusal::Download ? Json(nullptr) : Json(d.verified);
    j["file"] = d.file.empty() ? Json(nullptr) : Json(d.file.string());
    j["reason"] = orNull(refusalName(d.reason));
    print(out, j);
    if (d.verified) return 0;
    if (d.reason == UpdateRefusal::Download)
        return failure(err, packageDownloadFailedMessage(server.baseAddress()), d.error);
    printErrorLine(err, kUpdateRefusedMessage);
    return 2;
}

}  // namespace velmora::cli
