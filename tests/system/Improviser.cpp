#include "tests/system/Improviser.h"

#include "host/api/QCPatch.h"
#include "host/api/QCPlugIn.h"
#include "host/api/graphics/OpenGL.h"
#include "tests/support/Stage.h"
#include "tests/system/PortValues.h"

#include <gmock/gmock.h>

namespace {

bool needsPatches(const std::string& kind) {
    return kind != "number" && kind != "other";
}

std::vector<GLenum> stackDepths() {
    std::vector<GLenum> depths;
    for (const GLenum stack : {GL_MODELVIEW_STACK_DEPTH, GL_PROJECTION_STACK_DEPTH, GL_TEXTURE_STACK_DEPTH,
                               GL_ATTRIB_STACK_DEPTH, GL_CLIENT_ATTRIB_STACK_DEPTH})
        depths.push_back(currentEnum(stack));
    return depths;
}

} // namespace

Improviser::Improviser(Venue& venue, unsigned seed)
    : m_venue(venue), m_dice(seed),
      m_log([](const std::string& line) { EXPECT_THAT(line, testing::Not(testing::HasSubstr("exception"))); }),
      m_composition(venue.bundles.manager(),
                    {.canvas = venue.canvas, .location = SOURCE_DIRECTORY "/examples/sweep.json"}) {
    std::srand(seed);
    srand48(seed);
}

Improviser::~Improviser() {
    while (!m_ids.empty())
        remove(m_dice.pick(m_ids));
}

std::string Improviser::add(const NodeClass& nodeClass) {
    const std::string id = "p" + std::to_string(m_addedCount++);
    tell("add " + id + " " + nodeClass.className);
    m_composition.add(id, nodeClass.className);
    m_ids.push_back(id);
    return id;
}

std::string Improviser::addAtWork(const NodeClass& nodeClass) {
    std::string id = add(nodeClass);
    feed(id, 3);
    use(id, 3);
    return id;
}

void Improviser::set(const std::string& input, const Value& value) {
    tell("set " + input + " " + toJson(value));
    m_composition.set(input, value);
}

void Improviser::meddle() {
    const auto& classes = m_venue.bundles.manager().nodes();
    if (m_ids.empty() || m_dice.oneIn(20)) {
        addAtWork(classes[m_dice.below(classes.size())]);
        return;
    }
    const std::string id = m_dice.pick(m_ids);
    const std::vector<NamedPort> inputs = portsOf(id, false);
    const std::size_t move = m_dice.below(16);
    if (move == 0) {
        remove(id);
    } else if (move == 1 || inputs.empty()) {
        changePortCount(id);
    } else if (move <= 3) {
        tell("restart " + id);
        m_composition.restart(id);
    } else if (move <= 7) {
        const NamedPort input = m_dice.pick(inputs);
        set(input.name, ordinaryValueFor(*input.port, m_dice));
    } else if (move <= 11) {
        const NamedPort input = m_dice.pick(inputs);
        set(input.name, m_dice.pick(awkwardValuesFor(*input.port)));
    } else {
        std::vector<NamedPort> wirable = inputs;
        if (!m_dice.oneIn(4))
            std::erase_if(wirable, [](const NamedPort& input) { return !needsPatches(kindOf(*input.port)); });
        const NamedPort input = m_dice.pick(wirable.empty() ? inputs : wirable);
        tell("unwire " + input.name);
        m_composition.unwire(input.name);
        const std::vector<NamedPort> outputs = allPorts(true, m_dice.oneIn(10) ? "" : kindOf(*input.port));
        if (!outputs.empty() && !m_dice.oneIn(4))
            tryWire(m_dice.pick(outputs).name, input.name);
    }
}

bool Improviser::frame(double seconds) {
    if (!keepAffordable())
        return true;
    m_time += seconds;
    tell("frame at " + std::to_string(m_time));
    const std::vector<GLenum> depths = stackDepths();
    const bool succeeded = m_composition.runFrame(m_time).empty();
    EXPECT_THAT(std::exchange(m_venue.openGLErrors, {}), testing::IsEmpty());
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    EXPECT_EQ(stackDepths(), depths);
    return succeeded;
}

void Improviser::frameAtAnyTime() {
    const double leaps[] = {0, -1.0 / 60, -3, -1e9, 0.5, 3, 1e4, 1e40};
    frame(m_dice.oneIn(12) ? m_dice.pick(leaps) : 1.0 / 20);
}

/// Leaves out what is merely expensive. Emitted colliders, forces and emitters each act on, or add to, all the other
/// objects, so they stay few; and a composition whose scene has grown large is played no further.
bool Improviser::keepAffordable() {
    constexpr double fewCopies = 12;
    constexpr double manyObjects = 20'000;
    for (const std::string& id : m_ids) {
        const Node& node = m_composition.patch(id);
        if (const QCPort* count = node.portForKey("outputObjectCount");
            count && count->value().doubleValue() > manyObjects)
            return false;
        const QCPort* emitted = node.portForKey("inputEmittedObject");
        if (emitted && emitted->source() &&
            emitted->source()->node()->nodeClass().className != "ParticleParticlePatch") {
            QCPort& maxCount = *node.portForKey("inputMaxCount");
            maxCount.disconnect();
            maxCount.setValue(std::min(maxCount.value().doubleValue(), fewCopies));
            for (QCPort* input : node.inputs()) {
                if (input->source() && input->source()->node()->attributes().name == "Random Emitter Max Child Count")
                    input->disconnect();
            }
        }
    }
    return true;
}

/// Wires makers, old or new, into the inputs that only a patch can serve.
void Improviser::feed(const std::string& id, int depth) {
    if (m_dice.oneIn(2))
        changePortCount(id);
    setOrdinaryInputs(id);
    for (const NamedPort& input : portsOf(id, false)) {
        const std::string kind = kindOf(*input.port);
        if (!needsPatches(kind) || input.port->source() || depth == 0 || m_dice.oneIn(kind == "points" ? 2 : 10))
            continue;
        std::vector<NamedPort> outputs = allPorts(true, kind);
        if (outputs.empty() || !m_dice.oneIn(4)) {
            const std::string maker = add(*m_dice.pick(m_venue.makers.at(kind)));
            feed(maker, kind == "points" ? 0 : depth - 1);
            outputs = portsOf(maker, true, kind);
        }
        tryWire(m_dice.pick(outputs).name, input.name);
    }
}

/// Wires an output into a new taker, and a body into a world as well.
void Improviser::use(const std::string& id, int depth) {
    std::vector<NamedPort> outputs = portsOf(id, true);
    std::erase_if(outputs, [](const NamedPort& output) { return !needsPatches(kindOf(*output.port)); });
    if (outputs.empty() || depth == 0)
        return;
    const NamedPort output = m_dice.pick(outputs);
    const std::string kind = kindOf(*output.port);
    std::vector<const NodeClass*> takers{m_dice.pick(m_venue.takers.at(kind))};
    if (const char* home = kind == "body"                 ? "QVBox2DWorldPlugIn"
                           : kind == "ParticleObjectPort" ? "ParticleScenePatch"
                                                          : nullptr)
        takers.insert(takers.begin(), m_venue.bundles.manager().nodeWithName(home));
    if (takers.size() > 1 && m_dice.oneIn(2))
        takers.pop_back();
    for (const NodeClass* nodeClass : takers) {
        const std::string taker = add(*nodeClass);
        tryWire(output.name, m_dice.pick(portsOf(taker, false, kind)).name);
        feed(taker, depth - 1);
        use(taker, kind == "points" ? 0 : depth - 1);
    }
}

void Improviser::setOrdinaryInputs(const std::string& id) {
    for (const NamedPort& input : portsOf(id, false)) {
        const bool hasDefault = input.port->value().boolValue() || input.port->type() == PortType::color;
        if (!input.port->source() && input.port->type() != PortType::object &&
            (hasDefault ? m_dice.oneIn(4) : !m_dice.oneIn(4)))
            set(input.name, ordinaryValueFor(*input.port, m_dice));
    }
}

void Improviser::tryWire(const std::string& output, const std::string& input) {
    try {
        m_composition.wire(output, input);
        tell("wire " + output + " " + input);
    } catch (const Unusable&) {
        // A cycle, or types that don't match: the host's to refuse.
    }
}

void Improviser::changePortCount(const std::string& id) {
    Node& node = m_composition.patch(id);
    if (auto* plugIn = dynamic_cast<QCPlugIn*>(&node)) {
        for (const std::string& key : plugIn->plugInKeys()) {
            const std::size_t count = 1 + m_dice.below(5);
            tell("edit " + id + " " + key + " " + std::to_string(count));
            plugIn->createViewController()->edit(key, count);
        }
    } else if (m_dice.oneIn(8)) {
        tell("restore the state of " + id);
        EXPECT_TRUE(node.setState(node.state()));
    } else if (const std::unique_ptr<QCInspector> inspector = dynamic_cast<QCPatch&>(node).createInspector()) {
        for (const std::string action :
             {"updateObjects", "updateObjects", "updateOperators", "updateChildOperators", "updateColors"}) {
            const int segment = m_dice.oneIn(3) ? 1 : 0;
            if (inspector->sendAction(action, {segment}))
                tell(action + " " + id + " " + std::to_string(segment));
        }
    }
}

void Improviser::remove(const std::string& id) {
    tell("remove " + id);
    m_composition.remove(id);
    std::erase(m_ids, id);
}

std::vector<Improviser::NamedPort> Improviser::portsOf(const std::string& id, bool outputs, const std::string& kind) {
    const Node& node = m_composition.patch(id);
    std::vector<NamedPort> ports;
    for (QCPort* port : outputs ? node.outputs() : node.inputs()) {
        if (kind.empty() || kindOf(*port) == kind)
            ports.push_back({id + "." + port->key(), port});
    }
    return ports;
}

std::vector<Improviser::NamedPort> Improviser::allPorts(bool outputs, const std::string& kind) {
    std::vector<NamedPort> ports;
    for (const std::string& id : m_ids)
        std::ranges::copy(portsOf(id, outputs, kind), std::back_inserter(ports));
    return ports;
}

void Improviser::tell(const std::string& move) const {
    static const bool isVerbose = std::getenv("SWEEP_VERBOSE");
    if (isVerbose)
        std::fprintf(stderr, "  %.300s\n", move.c_str());
}
