#pragma once

#include <string>
#include <string_view>

/// A new, empty folder that goes with the object.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::string& path() const { return m_path; }
    std::string pathOf(const std::string& name) const { return m_path + "/" + name; }

    /// Answers the file's path.
    std::string write(const std::string& name, std::string_view content) const;
    /// "" for a file that isn't there.
    std::string read(const std::string& name) const;

private:
    std::string m_path;
};

std::string contentOfFile(const std::string& path);
