#pragma once

#include "host/api/QCPlugIn.h"
#include "tests/support/Stage.h"

#include <gmock/gmock.h>

/// At the World patch's default of 8 points to a metre, in a view of 4 : 3.
inline constexpr double metresPerUnit = 16.0 / 3;

/// The items of the Shape, Type and Mode menus.
inline constexpr int circle = 0, box = 1;
inline constexpr int stationary = 0, dynamic = 1, kinematic = 2;
inline constexpr int trigger = 0, continuous = 1;

/// A World patch, "world", with eight object inputs, and short ways to furnish it.
class Scene : public testing::Test, public Stage {
protected:
    Scene() : Stage({"qvBox2D"}) { addWorld("world"); }

    void addWorld(const std::string& id) {
        add(id, "QVBox2DWorldPlugIn");
        setObjectsInputs(8, id);
    }
    bool setObjectsInputs(const Value& count, const std::string& world = "world") {
        return patch<QCPlugIn>(world).createViewController()->edit("objectsInputs", count);
    }

    /// Wires an output to an object input, in place of what was there.
    void plug(const std::string& output, int input, const std::string& world = "world") {
        unplug(input, world);
        wire(output, world + ".object_" + std::to_string(input));
    }
    void unplug(int input, const std::string& world = "world") { unwire(world + ".object_" + std::to_string(input)); }

    /// A body patch, and a Body Info patch on it whose id ends in "Info".
    void addBody(const std::string& id, const Inputs& inputs,
                 const std::string& className = "QVBox2DBodySimplePlugIn") {
        add(id, className, inputs);
        add(id + "Info", "QVBox2DBodyInfoPlugIn");
        wire(id + ".outputBody", id + "Info.inputObject");
    }
    /// "floor": a static box whose top is at y = -0.5.
    void addFloor(int input) {
        addBody("floor", {{"inputShape", box}, {"inputY", -0.6}, {"inputWidthOrRadius", 4}, {"inputHeight", 0.2}});
        plug("floor.outputBody", input);
    }
    /// "emitter", which is on, and its "model", a dynamic circle.
    void addEmitter(int input, int mode, double lifeTime) {
        addBody("model", {{"inputType", dynamic}, {"inputWidthOrRadius", 0.05}});
        add("emitter", "QVBox2DModelEmitterPlugIn",
            {{"inputEmit", true}, {"inputEmitContinuous", mode}, {"inputLifeTime", lifeTime}});
        wire("model.outputBody", "emitter.inputBody");
        plug("emitter.outputObject", input);
    }
    /// Runs one frame with a boolean input on.
    void press(const std::string& input) {
        set(input, true);
        frame();
        set(input, false);
    }

    int bodyCount(const std::string& world = "world") { return int(number(world + ".outputBodyCount")); }
    QCStructure data(const std::string& world = "world") { return structure(world + ".outputBodiesData"); }
    /// A field of the record at a position in Bodies Data.
    const Value& field(std::size_t position, std::string_view key) {
        return data().memberAtIndex(position).structure().memberForKey(key);
    }
    /// A field of a body's record. Its Body Info patch knows the identifier from the second frame on.
    const Value& field(const std::string& body, std::string_view key) {
        return data().memberForKey(value(body + "Info.outputID").text()).structure().memberForKey(key);
    }
    double x(const std::string& body) { return field(body, "X").doubleValue(); }
    double y(const std::string& body) { return field(body, "Y").doubleValue(); }
    double rotation(const std::string& body) { return field(body, "rotationZ").doubleValue(); }
};

/// All the numbers in a value, at any depth, in order.
inline std::vector<double> numbersIn(const Value& value) {
    if (value.isNumeric())
        return {value.doubleValue()};
    std::vector<double> numbers;
    for (const Value& member : value.structure()) {
        const std::vector<double> inner = numbersIn(member);
        numbers.insert(numbers.end(), inner.begin(), inner.end());
    }
    return numbers;
}

inline auto AreNear(const std::vector<double>& expected, double tolerance = 1e-6) {
    return testing::Pointwise(testing::DoubleNear(tolerance), expected);
}

inline std::vector<std::string> keysOf(const QCStructure& structure) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < structure.count(); ++i)
        keys.push_back(structure.keyAtIndex(i));
    return keys;
}
