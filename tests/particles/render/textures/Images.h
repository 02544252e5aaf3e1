#pragma once

#include "particles/render/textures/ZEP_Image.h"
#include "particles/render/textures/ZEP_ImageHandler.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using Bytes = std::vector<ZEP_Image::Byte>;

/// An image filled with `pattern`, again and again.
inline ZEP_Image imageOf(unsigned width, unsigned height, unsigned bytesPerPixel, const Bytes& pattern) {
    ZEP_Image image(width, height, bytesPerPixel);
    for (std::size_t index = 0; index < image.bytes().size(); ++index)
        image.bytes()[index] = pattern[index % pattern.size()];
    return image;
}

inline Bytes bytesOf(const ZEP_Image& image) {
    return {image.bytes().begin(), image.bytes().end()};
}

inline Bytes pixelOf(const ZEP_Image& image, unsigned x, unsigned y) {
    const auto pixel = image.pixelConst(x, y);
    return {pixel.begin(), pixel.end()};
}

/// An image handler, on the list while it lives, whose files are in memory. It ignores the size that is asked for.
class MemoryImages : public ZEP_ImageHandler {
public:
    MemoryImages() { ZEP_Image::addHandler(*this); }
    ~MemoryImages() override { ZEP_Image::removeHandler(*this); }

    bool load(ZEP_Image& image, const char* fileName, int, int, int) override {
        image = files.contains(fileName) ? files[fileName] : ZEP_Image();
        return files.contains(fileName);
    }

    bool save(const ZEP_Image& image, const char* fileName) override {
        files[fileName] = image;
        return true;
    }

    std::map<std::string, ZEP_Image> files;
};
