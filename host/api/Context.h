#pragma once

#include "host/api/graphics/QCImage.h"

#include <functional>
#include <optional>
#include <string>

class ClassRegistry;

/// What the user is asked when a patch wants to save a file.
struct SavePanel {
    std::vector<std::string> allowedFileTypes; ///< Extensions, without the dot.
    std::string directory;                     ///< "" is the working directory.
};

/// What the host offers a running patch.
class Context {
public:
    /// The path that the user chose, or none for a cancelled panel.
    using FileChooser = std::function<std::optional<std::string>(const SavePanel&)>;

    struct Setup {
        CGLContext* openGL = nullptr;
        Rect bounds;
        std::string compositionURL;
        FileChooser chooseFile;
    };

    Context(const ClassRegistry& classes, Setup setup) : m_classes(classes), m_setup(std::move(setup)) {}

    /// Null where there is nothing to draw into.
    CGLContext* CGLContextObj() const { return m_setup.openGL; }
    /// What the view shows of the plane z = 0, in host units.
    const Rect& bounds() const { return m_setup.bounds; }
    /// The absolute path of the composition's file; "" for one that has none.
    const std::string& compositionURL() const { return m_setup.compositionURL; }
    ColorSpace colorSpace() const { return ColorSpace::genericRGBLinear; }
    QCImageManager& imageManager() { return m_imageManager; }
    const ClassRegistry& classes() const { return m_classes; }

    /// Writes one line to the host's log, as printf would.
    [[gnu::format(printf, 2, 3)]] void logMessage(const char* format, ...) const;

    /// Asks for a file, holding up the frame, and unless the user cancels calls `write`, which answers whether it
    /// wrote that file.
    void runSavePanel(const SavePanel& panel, const std::function<bool(const std::string& path)>& write);
    /// Whether a file that the user chose could not be written.
    bool hasFailedToSave() const { return m_hasFailedToSave; }

private:
    const ClassRegistry& m_classes;
    Setup m_setup;
    QCImageManager m_imageManager;
    bool m_hasFailedToSave = false;
};
