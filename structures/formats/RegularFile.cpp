#include "structures/formats/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <utility>

namespace fs = std::filesystem;

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

/// The system would take a path to end at its first zero byte, and so open another file than the one named.
bool holdsZeroByte(const std::string& path) {
    return path.find('\0') != std::string::npos;
}

std::error_code writeToDisk(const FileHandle& file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(file.descriptor(), bytes.data(), bytes.size());
        if (written >= 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
        else if (errno != EINTR)
            return lastError();
    }
    return fsync(file.descriptor()) == 0 ? std::error_code() : lastError();
}

/// Writes beside the target, because only a rename within one file system is atomic.
std::error_code replaceFile(const fs::path& target, std::string_view contents, fs::perms permissions) {
    constexpr mode_t readableAndWritable = 0666;
    const fs::path temporary = target.parent_path() / (".saving-" + std::to_string(std::random_device()()));
    const FileHandle file(open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, readableAndWritable));
    if (!file)
        return lastError();
    if (permissions != fs::perms::unknown) // Some file systems keep none, which is no reason to fail.
        fchmod(file.descriptor(), static_cast<mode_t>(permissions & fs::perms::all));

    std::error_code error = writeToDisk(file, contents);
    if (!error)
        fs::rename(temporary, target, error);
    if (error)
        unlink(temporary.c_str());
    return error;
}

/// Where a write through `path` lands: the file that its symbolic links lead to, whether that exists yet or not.
fs::path throughLinks(fs::path path, std::error_code& error) {
    constexpr int maxLinks = 40; // As many as the system follows before it gives up on a loop.
    for (int links = 0; fs::is_symlink(fs::symlink_status(path, error)); ++links) {
        if (links == maxLinks) {
            error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
            return {};
        }
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            return {};
        path = path.parent_path() / target; // An absolute target replaces the whole path.
    }
    error.clear(); // A path that doesn't exist yet is no link.
    return path;
}

} // namespace

FileHandle::FileHandle(FileHandle&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    std::swap(m_descriptor, other.m_descriptor);
    return *this;
}

FileHandle::~FileHandle() {
    if (*this)
        close(m_descriptor);
}

std::string_view FileHandle::readAt(std::size_t offset, std::span<char> buffer) const {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const ssize_t count =
            pread(m_descriptor, buffer.data() + filled, buffer.size() - filled, static_cast<off_t>(offset + filled));
        if (count > 0)
            filled += static_cast<std::size_t>(count);
        else if (count == 0)
            break;
        else if (errno != EINTR)
            return {};
    }
    return {buffer.data(), filled};
}

FileHandle openRegularFile(const std::string& path) {
    if (holdsZeroByte(path))
        return {};
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    FileHandle file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!file || fstat(file.descriptor(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    return file;
}

std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes) {
    const FileHandle file = openRegularFile(path);
    struct stat status {};
    if (!file || fstat(file.descriptor(), &status) != 0 || std::cmp_greater(status.st_size, maxBytes))
        return {};
    std::string contents(static_cast<std::size_t>(status.st_size), '\0');
    if (file.readAt(0, contents).size() != contents.size())
        return {};
    return contents;
}

std::error_code writeFileAtomically(const std::string& path, std::string_view contents) {
    if (holdsZeroByte(path))
        return std::make_error_code(std::errc::invalid_argument);
    std::error_code error;
    const fs::path target = throughLinks(path, error); // A symbolic link stays one.
    if (error)
        return error;
    const fs::file_status existing = fs::status(target, error);
    if (!fs::exists(existing))
        return replaceFile(target, contents, fs::perms::unknown);
    if (!fs::is_regular_file(existing))
        return std::make_error_code(fs::is_directory(existing) ? std::errc::is_a_directory : std::errc::not_supported);
    return replaceFile(target, contents, existing.permissions());
}
