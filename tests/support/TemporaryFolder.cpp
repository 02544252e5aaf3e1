#include "tests/support/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

TemporaryFolder::TemporaryFolder() : m_path(std::filesystem::temp_directory_path() / "patchhost-XXXXXX") {
    if (!mkdtemp(m_path.data()))
        throw std::runtime_error("no temporary folder can be made");
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TemporaryFolder::write(const std::string& name, std::string_view content) const {
    std::ofstream(pathOf(name), std::ios::binary) << content;
    return pathOf(name);
}

std::string TemporaryFolder::read(const std::string& name) const {
    return contentOfFile(pathOf(name));
}

std::string contentOfFile(const std::string& path) {
    std::ostringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}
