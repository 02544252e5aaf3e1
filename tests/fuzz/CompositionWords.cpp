// composition_words FILE: writes a libFuzzer dictionary of the words that compositions are made of. The classes, port
// keys and keys of saved state are read from the bundles as built, and the image names from the folder that the
// fuzzed compositions stand in, so the dictionary cannot fall behind them.

#include "host/api/Log.h"
#include "tests/fuzz/FuzzedCompositions.h"
#include "tests/system/Venue.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>

namespace {

/// The fields of a composition file, its cues, the source of time and the words that stand for values.
const std::set<std::string> formatWords{"patches", "id",   "class", "state",  "inputs",  "wires", "cues",
                                        "frame",   "set",  "wire",  "unwire", "restart", "time",  "nan",
                                        "inf",     "-inf", "null",  "true",   "false"};

/// The keys of a saved state, at any depth.
void addKeys(const QCStructure& structure, std::set<std::string>& words) {
    if (structure.isList())
        return;
    for (std::size_t index = 0; index < structure.count(); ++index) {
        words.insert(structure.keyAtIndex(index));
        addKeys(structure.memberAtIndex(index).structure(), words);
    }
}

/// Quoted, with every byte that is not plain printable ASCII, a quote or a backslash written in hexadecimal.
std::string entry(std::string_view word) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string line = "\"";
    for (const char letter : word) {
        const auto byte = static_cast<unsigned char>(letter);
        if (byte < 0x20 || byte >= 0x7F || letter == '"' || letter == '\\')
            line += {'\\', 'x', digits[byte >> 4], digits[byte & 0xF]};
        else
            line += letter;
    }
    return line + "\"";
}

} // namespace

int main(int argumentCount, char** arguments) {
    if (argumentCount != 2) {
        std::cerr << "usage: composition_words FILE\n";
        return 2;
    }
    const LogSink quiet{[](const std::string&) {}};
    const Venue venue(fuzzedTestBundles);

    std::set<std::string> words = formatWords;
    for (const NodeClass& nodeClass : venue.bundles.manager().nodes()) {
        words.insert(nodeClass.className);
        const Node& patch = venue.sample(nodeClass);
        for (const auto* ports : {&patch.inputs(), &patch.outputs()}) {
            for (const QCPort* port : *ports)
                words.insert(port->key());
        }
        addKeys(patch.state(), words);
    }
    std::ranges::copy(fuzzedImageNames(), std::inserter(words, words.end()));

    std::ofstream file(arguments[1]);
    for (const std::string& word : words)
        file << entry(word) << "\n";
    if (!file.flush()) {
        std::cerr << "composition_words: cannot write " << arguments[1] << "\n";
        return 1;
    }
    return 0;
}
