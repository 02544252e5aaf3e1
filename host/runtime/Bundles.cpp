/*
 * Loads shared objects and lets each register its patch classes with the one manager. `load`
 * checks the file, opens it, finds its entry point and calls it; whatever goes wrong on the way is
 * thrown with the path in front.
 */
#include "host/runtime/Bundles.h"

#include "host/runtime/Unusable.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

/// The loader maps a file without looking at its length, and dies of one that was cut short. A linker writes the
/// section headers last.
bool isCompleteLibrary(const fs::path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    ElfW(Ehdr) header{};
    // The offset is compared first so that the subtraction can't wrap. In a file of 1000 bytes,
    // two headers of 64 bytes at offset 900 need 128 bytes where 100 are left, so it is refused.
    return !error && std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(&header), sizeof header) &&
           header.e_shoff <= size && std::uintmax_t{header.e_shnum} * header.e_shentsize <= size - header.e_shoff;
}

} // namespace

void Bundles::load(const std::string& path) {
    if (!isCompleteLibrary(path))
        throw Unusable(path + ": not a bundle: no complete shared object can be read there");
    // The path is made absolute because `dlopen` searches the library folders for a name without a
    // slash. All functions are resolved now, so a missing one fails here and not in mid-run.
    void* handle = dlopen(fs::absolute(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw Unusable(path + ": not a bundle: " + dlerror());
    const auto main = reinterpret_cast<decltype(&patchhostBundleMain)>(dlsym(handle, "patchhostBundleMain"));
    if (!main)
        throw Unusable(path + ": not a bundle: it has no patchhostBundleMain");
    // Opening a library again gives the same handle, so its classes aren't registered twice.
    if (!m_handles.insert(handle).second)
        return;
    main(m_manager);
    m_manager.classes().postBundleDidLoad();
}

void Bundles::loadFolder(const std::string& path) {
    // Sorted, since a folder is listed in no particular order.
    std::set<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(path, error)) {
        if (entry.path().extension() == ".so")
            files.insert(entry.path());
    }
    for (const fs::path& file : files)
        load(file);
}

std::string Bundles::nameOfBundleWith(const NodeClass& nodeClass) {
    Dl_info library{};
    return dladdr(reinterpret_cast<void*>(nodeClass.construct), &library) ? fs::path(library.dli_fname).stem() : "";
}
