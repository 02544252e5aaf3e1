#pragma once

#include <cstdio>
#include <string>

/// The text that identifies an object for as long as it lives: its address.
inline std::string identifierOf(const void* object) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", object);
    return text;
}
