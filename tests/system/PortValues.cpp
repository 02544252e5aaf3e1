/*
 * Supplies the sweep with input values of two sorts, picked by the type of the port. The awkward
 * ones come from fixed lists without dice, so a port meets the same values in each run; numeric
 * ports add their own menu entries and bounds. The ordinary ones are rolled on the caller's dice,
 * so they depend on the rolls made before. Ports of type object or any get just an empty value
 * from both.
 */
#include "tests/system/PortValues.h"

#include "host/api/values/VertexStructure.h"
#include "tests/support/Stage.h"

#include <cfloat>
#include <cmath>
#include <map>

namespace {

const std::string fuzzSeeds = SOURCE_DIRECTORY "/tests/fuzz/seeds/";

/// Inputs whose large values are no fault but only expensive, and how far the sweep takes them.
const std::map<std::string, double> affordable = {
    {"inputVelocityIterations", 100},
    {"inputPositionIterations", 100},
};

// The list straddles the limits of narrower types: 3e9 is past a signed 32-bit integer, 1e-320
// becomes 0 as a float, and DBL_MAX overflows a float while -FLT_MAX just fits.
std::vector<Value> awkwardNumbers(const QCPort& port) {
    const PortAttributes& attributes = port.attributes();
    std::vector<double> numbers{0,   1,    -1,       1e-30,   1e-320,   1e6,       -1e6,
                                3e9, 1e30, -FLT_MAX, DBL_MAX, INFINITY, -INFINITY, NAN};
    if (port.type() == PortType::index)
        numbers = {0, 1, 2, 3, 1e6, INFINITY};
    // Both lists already hold 0 to 3, or 0 and 1 at least, so a menu of six entries adds 4 and 5.
    for (std::size_t item = 4; item < attributes.menu.size(); ++item)
        numbers.push_back(static_cast<double>(item));
    for (const std::optional<double>& bound : {attributes.min, attributes.max}) {
        if (bound)
            numbers.push_back(*bound);
    }
    // Cuts only the top: 1e6 and infinity become 100. NaN stays, because std::min answers its
    // first argument when the comparison is false, so the order of the arguments matters.
    if (const auto limit = affordable.find(port.key()); limit != affordable.end()) {
        for (double& number : numbers)
            number = std::min(number, limit->second);
    }
    return {numbers.begin(), numbers.end()};
}

QCStructure pointsWith(double odd) {
    return xyzStructure(std::vector<mox::Vec3<double>>{
        {0, 0, 0}, {odd, 0.5, 0}, {0.5, odd, odd}, {-0.5, 0.5, 0}, {-odd, 0, 0}, {0, -0.5, 0}});
}

QCStructure numbersWith(double odd) {
    return QCStructure::list({0, 0, 0, odd, 0, 0.5, 0.5, odd, -odd, 1});
}

std::vector<Value> awkwardStructures() {
    std::vector<Value> structures{Value()};
    // The last two points of the final entry differ as doubles but are equal as floats; the key
    // 2147483648 is one past the largest signed 32-bit integer.
    for (const char* json : {
             R"([])",
             R"([[]])",
             R"([{"X": 0.1, "Y": 0.2, "Z": 0.3}])",
             R"([[0.1], [0.2, 0.3], [0.1, 0.5, 0.2, 9], {"Y": 1}, 7, null, true])",
             R"([[[0, 0], [1, 0]], [[1, 1], [0, 1]], {"X": [1], "Y": {"Y": 2}}, [[[[]]]]])",
             R"(["a", "1e999", "", "-0.5x", ["b", "c", "d"], {"X": "nan", "Y": "0.5", "Z": "%s%n"}])",
             R"({"X": 1, "Y": 2, "Z": 3})",
             R"({"5": [0, 0], "-1": [1, 0], "07": [1, 1], "2147483648": [0, 1], "": 3})",
             R"({"object": 5})",
             R"({"object": {"object": []}})",
             R"([[0.2, 0.2], [0.2, 0.2], [0.2, 0.2], [0.2, 0.2]])",
             R"([[0, 0], [0.1, 0.1], [0.2, 0.2], [0.3, 0.3], [0.4, 0.4], [0, 0]])",
             R"([[0, 0], [1, 1], [1, 0], [0, 1], [0.5, 0.5], [0.5, 0.50000001]])",
         })
        structures.push_back(fromJson(json));
    // JSON has no infinity or NaN, so these are built in code. 1e300 is finite as a double but
    // overflows a float.
    for (const double odd : {1e-9, 1e4, 1e18, 1e30, 1e300, double{INFINITY}, double{NAN}})
        structures.insert(structures.end(), {pointsWith(odd), numbersWith(odd)});
    return structures;
}

// The sample fills all four channels of the even pixels and a fixed colour the odd ones: 3 by 1
// gives sample, colour, sample, and 1 by 1 the sample alone.
Value imageOf(std::size_t width, std::size_t height, float sample) {
    std::vector<PixelRGBAf> pixels(width * height, {sample, sample, sample, sample});
    for (std::size_t index = 1; index < pixels.size(); index += 2)
        pixels[index] = {0.75, 0.25, 0.5, 1};
    return std::make_shared<QCImage>(width, height, std::move(pixels));
}

// Makes 3 to 12 points; one roll in five gives them as a flat list of 9 to 36 numbers instead.
Value ordinaryStructure(Dice& dice) {
    const std::size_t count = 3 + dice.below(10);
    if (dice.oneIn(5))
        return QCStructure::generate(3 * count, [&](std::size_t) { return dice.between(-1, 1); });
    return xyzStructure(count, [&](std::size_t) {
        return mox::Vec3<double>{dice.between(-1, 1), dice.between(-1, 1), dice.between(0, 0.2)};
    });
}

} // namespace

std::vector<Value> awkwardValuesFor(const QCPort& port) {
    switch (port.type()) {
    case PortType::number:
    case PortType::index:
        return awkwardNumbers(port);
    case PortType::boolean:
        return {false, true};
    case PortType::string:
        // The explicit length 3 keeps the zero byte; from the bare literal the string would end
        // after its first letter.
        return {"",      "missing", "/", "..", "/dev/zero", "%s%n", std::string(5000, 'a'), std::string("a\0b", 3),
                __FILE__};
    case PortType::color:
        return {Color{0, 0, 0, 0}, Color{-1, 1e30, 1e300, -1}, Color{NAN, INFINITY, -INFINITY, NAN}};
    case PortType::structure:
        return awkwardStructures();
    case PortType::image:
        return {Value(),
                imageOf(1, 1, 0.5),
                imageOf(3, 1, 1),
                imageOf(1, 5, 0),
                imageOf(7, 3, NAN),
                imageOf(5, 2, -INFINITY),
                imageOf(5, 2, 1e30f),
                std::make_shared<RefusingImage>()};
    case PortType::object:
    case PortType::any:
        break;
    }
    return {Value()};
}

Value ordinaryValueFor(const QCPort& port, Dice& dice) {
    const double usual = port.value().doubleValue();
    switch (port.type()) {
    case PortType::number:
        // Scaling keeps the sign and rough size, so 10 gives 2.5 to 20. A 0 would stay 0, hence
        // its own range.
        return usual == 0 ? dice.between(-0.5, 1) : usual * dice.between(0.25, 2);
    case PortType::index:
        // The maximum itself can be rolled: 3 gives 0 to 3, while none, or one above 40, gives 0
        // to 40.
        return dice.below(static_cast<std::size_t>(std::min(port.attributes().max.value_or(40), 40.0)) + 1);
    case PortType::boolean:
        return !dice.oneIn(3);
    case PortType::string:
        return fuzzSeeds + (dice.oneIn(2) ? "csv/vertices.csv" : "property_list/points.plist");
    case PortType::color:
        return Color{dice.between(0, 1), dice.between(0, 1), dice.between(0, 1), dice.between(0, 1)};
    case PortType::structure:
        return ordinaryStructure(dice);
    case PortType::image:
        return imageOf(1 + dice.below(9), 1 + dice.below(9), static_cast<float>(dice.between(0, 1)));
    case PortType::object:
    case PortType::any:
        break;
    }
    return {};
}
