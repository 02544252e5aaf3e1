#pragma once

#include <string>
#include <vector>

// Binary property lists made object by object, with references, offsets and long counts of four bytes.

inline std::string repeated(const std::string& text, std::size_t times) {
    std::string result;
    while (times-- > 0)
        result += text;
    return result;
}

inline std::string word(std::size_t number) {
    return {static_cast<char>(number >> 24), static_cast<char>(number >> 16), static_cast<char>(number >> 8),
            static_cast<char>(number)};
}

/// An array or a dictionary whose count follows its first byte.
inline std::string binaryContainer(char kind, std::size_t count, const std::string& references) {
    return std::string{kind, '\x12'} + word(count) + references;
}

inline std::string binaryArray(std::size_t times, std::size_t object) {
    return binaryContainer('\xAF', times, repeated(word(object), times));
}

/// A list whose root is the last of `objects`, which are numbered from 0.
inline std::string binaryObjects(const std::vector<std::string>& objects) {
    using namespace std::string_literals;
    std::string data = "bplist00";
    std::string offsets;
    for (const std::string& object : objects) {
        offsets += word(data.size());
        data += object;
    }
    return data + offsets + "\0\0\0\0\0\0\4\4"s + word(0) + word(objects.size()) + word(0) + word(objects.size() - 1) +
           word(0) + word(data.size());
}

/// A list whose root holds the first of `objects` under `key`.
inline std::string binaryList(std::vector<std::string> objects, const std::string& key = {'\x51', 'a'}) {
    objects.insert(objects.end(), {key, "\xD1" + word(objects.size()) + word(0)});
    return binaryObjects(objects);
}

/// An ASCII text.
inline std::string binaryText(const std::string& text) {
    if (text.size() < 0xF)
        return static_cast<char>(0x50 | text.size()) + text;
    return "\x5F\x12" + word(text.size()) + text;
}

/// A list whose root holds `count` dictionaries under "0", "1" …, each of which refers to the same objects: `keys`,
/// and under each key the value in the same place of `values`.
inline std::string binarySharedDictionaries(std::size_t count, const std::vector<std::string>& keys,
                                            const std::vector<std::string>& values) {
    std::vector<std::string> objects = keys;
    objects.insert(objects.end(), values.begin(), values.end());
    std::string references;
    for (std::size_t key = 0; key < keys.size(); ++key)
        references += word(key);
    for (std::size_t value = 0; value < values.size(); ++value)
        references += word(keys.size() + value);
    std::string rootKeys;
    std::string rootValues;
    for (std::size_t index = 0; index < count; ++index) {
        rootValues += word(objects.size());
        objects.push_back(binaryContainer('\xDF', keys.size(), references));
    }
    for (std::size_t index = 0; index < count; ++index) {
        rootKeys += word(objects.size());
        objects.push_back(binaryText(std::to_string(index)));
    }
    objects.push_back(binaryContainer('\xDF', count, rootKeys + rootValues));
    return binaryObjects(objects);
}

/// Arrays of which the first holds the second `times[0]` times, and so on, and the last holds `leaf`.
inline std::string binaryChain(const std::vector<std::size_t>& times, const std::string& leaf = "\x09") {
    std::vector<std::string> objects;
    for (const std::size_t each : times)
        objects.push_back(binaryArray(each, objects.size() + 1));
    objects.push_back(leaf);
    return binaryList(objects);
}

inline std::string binaryChain(std::size_t arrays, std::size_t times, const std::string& leaf = "\x09") {
    return binaryChain(std::vector(arrays, times), leaf);
}

/// `single` arrays of one item, then `tripled` arrays that each hold the next three times: the shape in which a
/// small list stands for millions of nodes on any number of levels.
inline std::string binaryTriples(std::size_t single, std::size_t tripled) {
    std::vector<std::size_t> times(single, 1);
    times.resize(single + tripled, 3);
    return binaryChain(times);
}
