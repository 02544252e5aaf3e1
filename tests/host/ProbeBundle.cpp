// Patches that show what the host does to them.

#include "host/api/Log.h"
#include "host/api/QCPatch.h"
#include "host/api/QCPlugIn.h"
#include "host/api/ports/OpenGLPorts.h"
#include "host/api/ports/PortFamily.h"
#include "host/api/registry/GFNodeManager.h"

#include <cstdio>
#include <fstream>

/// Hands on each input that changed, and tells which did.
class EchoPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "Echo", .description = "Hands its inputs on."};

    // An input is passed on only if an output bears the same word after its prefix: inputNumber
    // goes to outputNumber, while inputIndex has no such output and is merely named in
    // outputChanged. An output whose input did not change is not set, so nothing travels along its
    // wires in that frame.
    bool execute(Context& context, double, const Arguments&) override {
        std::string changed;
        for (const QCPort* input : inputs()) {
            if (!didValueForInputKeyChange(input->key()))
                continue;
            // Takes for granted that the key begins with "input"; five characters are cut off
            // whatever they are, and a shorter key would make substr throw.
            const std::string word = input->key().substr(std::string_view("input").size());
            // The words stand in the order of inputs(), separated by single spaces, as in "Boolean
            // Color". The tests compare this text literally.
            changed += (changed.empty() ? "" : " ") + word;
            if (QCPort* output = portForKey("output" + word))
                output->setValue(valueForInputKey(input->key()));
        }
        outputChanged.set(changed);
        // Goes up by one per call, so a reader can tell a frame in which the patch ran from one in
        // which outputChanged merely kept its old text.
        outputExecutions.set(++m_executions);
        // The text is passed as an argument and not as the format, so a percent sign in it is
        // logged as it stands.
        if (!inputString().empty())
            context.logMessage("%s", inputString().c_str());
        return true;
    }

private:
    NumberInput inputNumber{this, "inputNumber"};
    // The default lies strictly between the limits, so a test can tell a value that fell back to
    // the default, 3, from one that was clamped to 2 or 5.
    NumberInput inputRanged{this, "inputRanged", {.name = "Ranged", .defaultValue = 3, .min = 2, .max = 5}};
    IndexInput inputIndex{this, "inputIndex"};
    IndexInput inputMenu{this, "inputMenu", {.defaultValue = 1, .menu = {"a", "b", "c"}}};
    BooleanInput inputBoolean{this, "inputBoolean"};
    StringInput inputString{this, "inputString"};
    ColorInput inputColor{this, "inputColor"};
    StructureInput inputStructure{this, "inputStructure"};
    ImageInput inputImage{this, "inputImage"};
    NumberOutput outputNumber{this, "outputNumber"};
    ColorOutput outputColor{this, "outputColor"};
    StructureOutput outputStructure{this, "outputStructure"};
    StringOutput outputChanged{this, "outputChanged"};
    IndexOutput outputExecutions{this, "outputExecutions"};
    int m_executions = 0;
};

/// Counts the members on as many inputs as its plug-in key says.
class CountPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "Count"};

    bool execute(Context&, double, const Arguments&) override {
        std::size_t count = 0;
        // An input without a structure adds nothing to the sum.
        for (const StructureInput* input : m_structures)
            count += input->structureValue().count();
        outputCount.set(count);
        return true;
    }

    std::vector<std::string> plugInKeys() const override { return {"ports"}; }
    // The number of ports is the whole saved state; it is read from the family itself, so the two
    // cannot disagree.
    Value serializedValueForKey(std::string_view) const override { return m_structures.size(); }
    // A value that savedPortCount refuses leaves the family at its present size and returns false.
    // The key is not looked at, since plugInKeys names just one.
    bool setSerializedValue(const Value& value, std::string_view) override {
        const std::optional<std::size_t> count = savedPortCount(value);
        m_structures.resize(count.value_or(m_structures.size()));
        return count.has_value();
    }
    std::unique_ptr<QCPlugInViewController> createViewController() override {
        return std::make_unique<QCPlugInViewController>(*this, "CountSettings");
    }

private:
    // Starts with one port, "In 0". The name is made from the index, so growing to three adds "In
    // 1" and "In 2", and wires and tests refer to these names.
    PortFamily<StructureInput> m_structures{
        this, [](std::size_t i) { return PortDeclaration{"In " + std::to_string(i)}; }, 1};
    IndexOutput outputCount{this, "outputCount"};
};

/// Does on every frame what its menu says.
class MischiefPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "Mischief", .executionMode = ExecutionMode::consumer};

    bool execute(Context& context, double, const Arguments&) override {
        // The order must match the menu of inputDeed, because the input yields the index of the
        // chosen entry: raise is 2, as "raise" is the third entry.
        enum { behave, fail, raise, print, save };
        if (inputDeed() == raise)
            throw std::runtime_error("on purpose");
        if (inputDeed() == print)
            std::puts("printed by a bundle");
        // Runs again on each frame for as long as the menu says so. The callback returns whether
        // the stream was still good after the write.
        if (inputDeed() == save)
            context.runSavePanel({}, [](const std::string& path) { return bool(std::ofstream(path) << "saved"); });
        // Printing and saving count as success; raise has already left by its exception.
        return inputDeed() != fail;
    }

    std::vector<std::string> plugInKeys() const override { return {"print"}; }
    // Prints as soon as a value is set, without waiting for a frame, so output also appears while
    // a state is being put in place.
    bool setSerializedValue(const Value& value, std::string_view) override {
        return std::puts(std::string(value.text()).c_str()) >= 0;
    }

private:
    IndexInput inputDeed{this, "inputDeed", {.menu = {"behave", "fail", "raise", "print", "save"}}};
};

class Token final : public QCObject {};

class TokenPort final : public QCObjectPort {
public:
    using QCObjectPort::QCObjectPort;
    // Only another TokenPort will do: the cast yields null for a different kind of port, even a
    // plain QCObjectPort, and the wire is refused.
    bool canConnectToPort(const QCPort& other) const override { return dynamic_cast<const TokenPort*>(&other); }
};

/// Logs each call that the host makes, and puts a new token on its output whenever it is set up.
class LifePatch final : public QCPatch {
public:
    static constexpr PatchInfo info{.name = "Life"};

    // The token is made anew on each call and before the answer is given, so the output holds one
    // even when inputDecline makes the setup fail.
    bool setup(Context&) override {
        logMessage("setup");
        outputToken.setObject(std::make_shared<Token>());
        return !inputDecline.booleanValue();
    }
    void enable(Context&) override { logMessage("enable"); }
    bool execute(Context&, double, const Arguments&) override {
        // Tells a run in which the token input was set from one that had another cause.
        logMessage(inputToken.wasUpdated() ? "execute, token changed" : "execute");
        return true;
    }
    void disable(Context&) override { logMessage("disable"); }
    void cleanup(Context&) override { logMessage("cleanup"); }

private:
    QCBooleanPort inputDecline{this, "inputDecline"};
    TokenPort inputToken{this, "inputToken"};
    TokenPort outputToken{this, "outputToken"};
};

/// Draws a square of side 1 about the z axis, counter-clockwise, with its image upright.
class SquarePatch final : public QCPatch {
public:
    static constexpr PatchInfo info{.name = "Square", .executionMode = PatchInfo::draws};

    bool execute(Context& context, double, const Arguments&) override {
        // Must live until the drawing is done, since the state that it takes from the four ports
        // applies for its lifetime.
        const ScopedOpenGLPorts state(context, inputImage, inputBlending, inputDepth, inputCulling);
        glColor4d(inputColor.redComponent(), inputColor.greenComponent(), inputColor.blueComponent(),
                  inputColor.alphaComponent());
        glBegin(GL_QUADS);
        // Subtracting 0.5 turns the corners into (-0.5, -0.5), (0.5, -0.5), (0.5, 0.5) and (-0.5,
        // 0.5). This order is what makes the square counter-clockwise, which decides the side that
        // culling removes.
        for (const auto& [s, t] : {std::pair(0, 0), {1, 0}, {1, 1}, {0, 1}}) {
            glTexCoord2i(s, t);
            glVertex3d(s - 0.5, t - 0.5, inputZ.doubleValue());
        }
        glEnd();
        return true;
    }

private:
    QCNumberPort inputZ{this, "inputZ"};
    QCColorPort inputColor{this, "inputColor"};
    QCOpenGLPort_Image inputImage{this, "inputImage"};
    QCOpenGLPort_Blending inputBlending{this, "inputBlending"};
    QCOpenGLPort_ZBuffer inputDepth{this, "inputDepth"};
    QCOpenGLPort_Culling inputCulling{this, "inputCulling"};
};

// The patches can be created by class name only once they are registered here; the token's class
// is entered separately, as it is an object and not a node.
void patchhostBundleMain(GFNodeManager& manager) {
    manager.registerNodes<EchoPlugIn, CountPlugIn, MischiefPlugIn, LifePatch, SquarePatch>();
    manager.classes().addClass<Token>("Token");
}
