/*
 * Moves points between structures and files: one plug-in saves them as a property list, one loads
 * such a list, and one turns a row of CSV numbers into points. Both readers resolve their path
 * when it changes and keep it in `pathURL`. The property list is loaded at that moment, whereas
 * the CSV file is opened on every execution.
 */
#include "structures/files/FilePlugIns.h"

#include "host/api/Log.h"
#include "structures/formats/CSVParser.h"
#include "structures/formats/PropertyList.h"

#include <filesystem>

namespace {

bool isAbsolute(const std::string& path) {
    return path.starts_with('/');
}

/// A relative path starts at the composition's folder, and leads nowhere in a composition that was never saved.
std::string resolved(const std::string& path, const Context& context) {
    if (isAbsolute(path))
        return path;
    if (context.compositionURL().empty())
        return {};
    // With a composition at /a/b and the path c.csv this gives /a/c.csv.
    return std::filesystem::path(context.compositionURL()).parent_path() / path;
}

/// None for a file without a whole row.
std::vector<double> numbersOfFirstRow(CSVParser& parser) {
    std::vector<double> numbers;
    bool isWhole = false;
    const bool hadMemory = parser.visitFields([&](std::string_view field, bool endsRow) {
        numbers.push_back(leadingNumber(field));
        // Holds whether the latest field closed the row. It stays false if there was no field, or
        // if the text ended within the row, and then the numbers are dropped.
        isWhole = endsRow;
        return !endsRow;
    });
    if (!hadMemory)
        return {leadingNumber(CSVParser::outOfMemory)};
    if (!isWhole)
        numbers.clear();
    return numbers;
}

} // namespace

bool _Halvo_Structure_WritePlugIn::execute(Context& context, double, const Arguments&) {
    if (!inputStructure() || !inputWrite.wasTurnedOn())
        return true;
    const std::vector<mox::Vec3<double>> points = pointsByKey<double>(inputStructure());
    context.runSavePanel({.allowedFileTypes = {"plist"}}, [&](const std::string& path) {
        const std::error_code error = writePropertyList(path, points);
        if (error)
            logMessage("_Halvo_Structure_Write: cannot write %s: %s", path.c_str(), error.message().c_str());
        else
            logMessage("_Halvo_Structure_Write: file saved");
        return !error;
    });
    return true;
}

bool _Halvo_Structure_ReadPlugIn::execute(Context& context, double, const Arguments&) {
    if (inputPath.wasUpdated()) {
        pathURL = resolved(inputPath(), context);
        outputStructure.set(readPropertyList(pathURL));
    }
    return true;
}

bool _Halvo_Structure_CSV_to_VertexPlugIn::execute(Context& context, double, const Arguments&) {
    if (inputPath.wasUpdated()) {
        pathURL = resolved(inputPath(), context);
        if (isAbsolute(inputPath()))
            logMessage("URL (abs) : %s", pathURL.c_str());
    }
    CSVParser parser;
    if (!parser.openFileWithPath(pathURL))
        return true;
    logMessage("CSV file path: ok");

    const std::vector<double> numbers = numbersOfFirstRow(parser);
    // Whole division drops an incomplete last triple: 7 numbers make 2 vertices, and the seventh
    // is ignored.
    const std::size_t count = numbers.size() / 3;
    logMessage("Total number of floats: %zu", numbers.size());
    logMessage("Total number of vertices: %zu", count);
    outputStructure.set(xyzStructure(count, [&, scale = inputScale(), isZUp = input3dsMax()](std::size_t i) {
        const mox::Vec3<double> p{numbers[3 * i] * scale, numbers[3 * i + 1] * scale, numbers[3 * i + 2] * scale};
        // Turns Z up into Y up: (1, 2, 3) becomes (1, 3, -2). Negating y makes this a rotation; a
        // mere swap would mirror the shape.
        return isZUp ? mox::Vec3<double>{p.x, p.z, -p.y} : p;
    }));
    return true;
}
