// The program folder, the configuration folder and atomic file replacement on POSIX.
#include "platform/ProgramFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

namespace fs = std::filesystem;

// Creates the parents first, then this folder with mode 0700. An empty path or an existing
// directory ends the recursion, and EEXIST from mkdir is treated as success.
bool MakeFolders(const fs::path& folder) {
    std::error_code ignored;
    if (folder.empty() || fs::is_directory(folder, ignored))
        return true;
    if (!MakeFolders(folder.parent_path()))
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// write may store fewer bytes than asked. The loop resumes after a partial write and retries on
// EINTR. A zero-byte write counts as failure, so the loop cannot spin forever.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes a rename inside `folder` durable; a failure here loses nothing already written.
void SyncFolder(const fs::path& folder) {
    // An empty folder means the target is a bare file name, which lives in the current directory,
    // so "." is synced.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string GetExecutablePath() {
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink does not add a NUL and cuts a long result silently. A result that fills the whole
    // 4096-byte buffer may be cut, so it is refused.
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size())
        return {};
    path.resize(static_cast<std::size_t>(length));
    return path;
}

std::string ProgramFolderOf(std::string_view executablePath) {
    const std::size_t slash = executablePath.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    return std::string(executablePath.substr(0, slash + 1));
}

std::string GetProgramFolder() {
    // Computed once per process; each later call returns a copy of the cached string.
    static const std::string folder = ProgramFolderOf(GetExecutablePath());
    return folder;
}

std::string UserConfigFolder() {
    // Strips trailing slashes but keeps a lone "/", so "/home/u//" becomes "/home/u" and "/" stays
    // "/".
    auto withoutTrailingSlashes = [](std::string path) {
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        return path;
    };
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute XDG_CONFIG_HOME is used; a relative or empty value falls through to HOME.
    if (configHome != nullptr && configHome[0] == '/')
        return withoutTrailingSlashes(configHome);
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] == '\0')
        return {};
    std::string folder = withoutTrailingSlashes(home);
    // A home of "/" gives "/.config" rather than "//.config".
    return (folder == "/" ? "" : folder) + "/.config";
}

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, mode_t mode) {
    fs::path target(path);
    std::error_code error;
    // canonical follows the whole chain of links. If it fails, `target` stays the link path
    // itself, and the rename then replaces the link.
    if (fs::is_symlink(target, error)) {  // replace the file a link points to, not the link
        const fs::path resolved = fs::canonical(target, error);
        if (!error)
            target = resolved;
    }
    const fs::path folder = target.parent_path();
    if (target.filename().empty() || !MakeFolders(folder))
        return false;

    // The temporary file lives in the target's folder so that the rename stays on one filesystem.
    // The leading dot hides its name, and mkstemp fills in XXXXXX to make the name unique.
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // The mode is set, the data written and fsync'd before close. close runs even after an earlier
    // failure, and the rename happens only when every step succeeded.
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename has already taken effect, so the folder sync's outcome does not change the
    // result.
    SyncFolder(folder);
    return true;
}

}  // namespace platform
