#pragma once

class ZEP_Image;

/// Reads and writes the image files of some format, once given to `ZEP_Image::addHandler`.
class ZEP_ImageHandler {
public:
    virtual ~ZEP_ImageHandler() = default;

    /// False leaves the file to the next handler. A measure of `ZEP_Image::any` is the file's own.
    virtual bool load(ZEP_Image& image, const char* fileName, int width, int height, int bytesPerPixel) = 0;

    /// False leaves the file to the next handler.
    virtual bool save(const ZEP_Image& image, const char* fileName) = 0;
};
