#pragma once
// The update check: the version file of the maker's server, the signed manifest of an update
// package, the package's download with size and hash checked as it streams, and the downloads of
// the league and team-name lists.
//
// Nothing downloaded is trusted before it is checked: the manifest ("Velmora-Update 1", version,
// size, SHA-256) must carry an Ed25519 signature of the maker's key (the setting Update/Schluessel),
// its version must be the published one, and the package must have exactly that size and hash.
// Only then does it become "Update.deb" in the data folder, with its manifest and signature beside
// it, and only such a file is handed to the system's package installer.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/format/binary.h"
#include "engine/io/data_folder.h"
#include "engine/io/http_client.h"
#include "engine/io/server.h"

namespace velmora {

// ---- Version file ("verinfos.vlm") ----------------------------------------------------------

inline constexpr std::size_t kVersionRecordSize = 24;
inline constexpr const char* kVersionFileName = "verinfos.vlm";

struct VersionInfo {
    std::size_t records = 0;
    std::string version;  // of the last record, UTF-8
};
// A positive multiple of 24 bytes whose last record holds a version of 1 to 15 characters.
std::optional<VersionInfo> parseVersionFile(const Bytes& bytes);
IoResult readVersionFile(const std::filesystem::path& file, VersionInfo& out);

// ---- Manifest and signature -----------------------------------------------------------------

struct UpdateManifest {
    std::string version;
    std::uint64_t size = 0;
    std::string sha256;  // 64 lower-case hex digits
};
// Exactly the lines "Velmora-Update 1", "version=V", "size=N", "sha256=H", each ended by LF.
std::optional<UpdateManifest> parseManifest(std::string_view text);
std::string manifestText(const UpdateManifest& manifest);

inline constexpr std::size_t kPublicKeyBytes = 32;
inline constexpr std::size_t kSignatureBytes = 64;
// The largest package the program accepts.
inline constexpr std::uint64_t kMaxPackageBytes = 1024ull * 1024 * 1024;

// Standard base64 with padding; nothing when the text is no base64 of exactly 32 bytes.
std::optional<std::array<std::uint8_t, kPublicKeyBytes>> decodePublicKey(std::string_view base64);
std::string encodeBase64(const std::uint8_t* data, std::size_t size);

// The SHA-256 of a file, read in blocks; nothing when it cannot be read.
std::optional<std::string> fileSha256(const std::filesystem::path& file);

enum class UpdateRefusal { None, Signature, Manifest, Version, Size, Sha256, Download };
// "signature", "manifest", "version", "size", "sha256", "download"; empty for None.
std::string refusalName(UpdateRefusal refusal);

struct UpdateVerdict {
    bool verified = false;
    UpdateRefusal reason = UpdateRefusal::None;
    std::optional<UpdateManifest> manifest;  // once the signature held
    std::uint64_t size = 0;                  // of the file, when one was looked at
    std::string sha256;
};
// The signature over the manifest's bytes with the key (a key that is not 32 bytes of base64
// refuses everything), then the manifest's form, then its version when `expectedVersion` is given.
UpdateVerdict verifyManifest(const std::string& manifest, const std::string& signature,
                             const std::string& publicKeyBase64,
                             const std::optional<std::string>& expectedVersion);
// verifyManifest, then the file's size and SHA-256.
UpdateVerdict verifyUpdateFile(const std::string& manifest, const std::string& signature,
                               const std::filesystem::path& file, const std::string& publicKeyBase64,
                               const std::optional<std::string>& expectedVersion);

// ---- Downloads --------------------------------------------------------------------------------

// https, or http to this machine (127.0.0.1, localhost, [::1]) only.
bool secureAddress(const std::string& address);

inline constexpr const char* kInsecureAddressMessage =
    "Updates und Listen werden nur über eine gesicherte Verbindung (https://) geladen.";
inline constexpr const char* kCheckNeedsConnectionMessage =
    "Für die Prüfung muss eine Verbindung zum Internet bestehen.";
inline constexpr const char* kCheckFailedMessage = "Die Prüfung hat leider nicht geklappt.\r";
inline constexpr const char* kPackageNeedsConnectionMessage =
    "Für den Download der Installations-Datei muss eine Verbindung zum Internet bestehen.\r\rIch breche ab.";
inline constexpr const char* kUpdateRefusedMessage =
    "Das heruntergeladene Update ließ sich nicht als echt bestätigen und wurde verworfen. Es wurde nichts "
    "installiert und nichts gelöscht.";
inline constexpr const char* kListNeedsConnectionMessage =
    "Für den Download der Datei muss eine Verbindung zum Internet bestehen.\r\rIch breche ab.";
inline constexpr const char* kListDownloadFailedMessage =
    "Der Download ist gescheitert. Versuchen Sie es bitte später noch einmal.";
std::string packageDownloadFailedMessage(const std::string& makerAddress);
std::string listDownloadDoneMessage(const std::string& backupName);
std::string installQuestion(const std::string& dataFolder);
std::string installNotStartedMessage(const std::string& dataFolder);
std::string installDeclinedMessage(const std::string& dataFolder);

// The package and what vouches for it, in the data folder.
struct UpdateFiles {
    std::filesystem::path package, manifest, signature;
};
UpdateFiles updateFiles(const DataPaths& paths);  // Update.deb, Update.manifest, Update.manifest.sig

struct [[nodiscard]] UpdateCheck {
    bool secure = false;
    bool connected = false;
    bool ok = false;  // the version file arrived and is readable
    std::string installed;
    std::string available;
    bool downloadEnabled = false;  // the available version differs from the installed one
    std::string error;
};
// Removes an old version file, downloads "/downloads/verinfos.vlm" into the data folder and reads it.
UpdateCheck checkForUpdate(HttpClient& http, const MakerServer& server, const DataPaths& paths,
                           const std::string& installedVersion);

struct [[nodiscard]] UpdateDownload {
    bool secure = false;
    bool connected = false;
    bool fetched = false;  // manifest, signature and package arrived
    bool verified = false;
    UpdateRefusal reason = UpdateRefusal::None;  // Download when something could not be fetched
    std::filesystem::path file;                  // Update.deb once verified
    std::string error;
};
// Manifest and signature first; the package only after they hold, streamed into temp/ and hashed
// on the way, cut off past the announced size. A verified package replaces "Update.deb"; a refused
// one is removed and the old "Update.deb" stays.
UpdateDownload downloadUpdate(HttpClient& http, const MakerServer& server, const DataPaths& paths,
                              const std::string& publicKeyBase64, const std::string& publishedVersion);

// The check before the installation: "Update.deb" against its manifest and signature. A refused
// package is removed together with them.
UpdateVerdict checkDownloadedUpdate(const DataPaths& paths, const std::string& publicKeyBase64,
                                    const std::optional<std::string>& expectedVersion);

enum class DataList { Leagues, TeamNames };

struct [[nodiscard]] ListDownload {
    bool secure = false;
    bool connected = false;
    bool ok = false;
    std::filesystem::path file;    // the list
    std::filesystem::path backup;  // the old list, renamed; empty when there was none
    std::string error;
};
// The list from the maker's server. Only a list of whole 82-byte records replaces the old one, and
// only then is the old one renamed to its backup ("ligen.bak", "meineseine.bak"); on failure both
// files stay as they were.
ListDownload downloadList(HttpClient& http, const MakerServer& server, const DataPaths& paths, DataList list);

}  // namespace velmora
