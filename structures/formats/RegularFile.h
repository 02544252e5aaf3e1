#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

/// An open file descriptor, closed with its owner.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int descriptor) : m_descriptor(descriptor) {}
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    ~FileHandle();

    explicit operator bool() const { return m_descriptor >= 0; }
    int descriptor() const { return m_descriptor; }

    /// The bytes from `offset` on, read into `buffer`: as many as fit and the file holds, none when reading fails.
    std::string_view readAt(std::size_t offset, std::span<char> buffer) const;

private:
    int m_descriptor = -1;
};

/// Opens for reading. Folders, pipes and devices, which could block or never end, count as files that can't be opened.
FileHandle openRegularFile(const std::string& path);

/// The whole of a regular file of at most `maxBytes`.
std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes);

/// Creates or replaces a regular file in one step, through any symbolic links, also to a file that doesn't exist yet.
/// After a failure the folder is as it was.
[[nodiscard]] std::error_code writeFileAtomically(const std::string& path, std::string_view contents);
