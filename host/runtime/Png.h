#pragma once

#include "host/api/graphics/QCImage.h"
#include "host/runtime/Picture.h"

#include <string>

/// Takes the samples as they stand, whatever the file says of gamma. Throws `Unusable` for a file that is
/// unreadable, or has a side above 16384 or more than 2^25 pixels.
std::shared_ptr<QCImage> readPng(const std::string& path);

/// Logs the reason and answers false if the file can't be written.
bool writePng(const Picture& picture, const std::string& path);
