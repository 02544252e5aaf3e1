/*
 * Makes one random edit to a parsed composition. rewriteComposition checks the file's shape, then
 * a Rewriter lists the patches whose class is known and draws one kind of edit. Ports are drawn
 * from real instances of those classes, and someValue supplies values that suit a port's type. All
 * draws come from the caller's generator, so its state decides the edit.
 */
#include "tests/fuzz/CompositionMutator.h"

#include "host/api/Node.h"

namespace {

// Works on vectors and on JSON arrays and objects alike, and returns a reference into them. The
// items must not be empty, since the remainder by 0 is undefined.
template <class Items>
auto& pick(Items& items, std::minstd_rand& random) {
    auto item = items.begin();
    std::advance(item, random() % items.size());
    return *item;
}

/// Values at and beyond the edges of each type of port, and a few ordinary ones. One time in eight, a value of any
/// type, which the reader mostly refuses, or null, which every port takes. A number without a maximum is never huge:
/// the work of some patches grows with such a port, as it may.
Json someValue(PortType type, bool bounded, std::minstd_rand& random) {
    static const std::vector<Json> numbers{0, 1, -1, 0.5, 2, 3, 10, 100, -0.0, "nan"};
    static const std::vector<Json> edges{0,   1,    -1,         0.5,   2,    3,     10,    100,
                                         1e9, -1e9, 2147483647, 1e300, -0.0, "nan", "inf", "-inf"};
    static const std::vector<Json> booleans{true, false};
    static const std::vector<Json> strings{"", "a", "palette.png"};
    static const std::vector<Json> colors{Json::array({1, 0, 0, 1}), Json::array({0, 0, 0, 0}),
                                          Json::array({2, -1, 0.5, 1})};
    static const std::vector<Json> structures{
        Json::array(), Json::array({0.5, -0.5, 0}), Json{{"0", 1}, {"1", 2}},
        Json::array({Json{{"X", 0.1}, {"Y", 0.2}, {"Z", 0}}, Json{{"X", -0.3}, {"Y", 0.4}, {"Z", 1}}}),
        Json::array({Json::array({0, 1}), Json::array({1, 1}), Json::array({1, 0})})};
    static const std::vector<Json> images{"palette.png", "grey16.png"};
    static const std::vector<Json> nothing{nullptr};
    static const std::vector<const std::vector<Json>*> all{&numbers, &booleans,   &strings,
                                                           &colors,  &structures, &nothing};
    // This choice stands one time in eight, otherwise the switch replaces it. It is drawn either
    // way.
    const std::vector<Json>* values = pick(all, random);
    if (random() % 8 != 0) {
        switch (type) {
        case PortType::number:
        case PortType::index:
            // An index or number port gets 1e300 or "inf" here only if it has a maximum.
            values = bounded ? &edges : &numbers;
            break;
        case PortType::boolean:
            values = &booleans;
            break;
        case PortType::string:
            values = &strings;
            break;
        case PortType::color:
            values = &colors;
            break;
        case PortType::structure:
            values = &structures;
            break;
        case PortType::image:
            values = &images;
            break;
        // No literal is listed for these types, so they get null.
        case PortType::object:
        case PortType::any:
            values = &nothing;
        }
    }
    return pick(*values, random);
}

// Lives for one edit. It keeps references to the file, the manager and the generator, which must
// outlive it.
class Rewriter {
public:
    Rewriter(Json& file, const GFNodeManager& manager, std::minstd_rand& random)
        : m_file(file), m_manager(manager), m_random(random) {
        // The caller has made sure that the list is an array. Entries without a string id and
        // class, or with a class that the manager lacks, are left out here but stay in the file,
        // where takeAway and recount can still reach them.
        for (const Json& patch : file["patches"]) {
            if (!patch.is_object() || !patch.value("id", Json()).is_string() ||
                !patch.value("class", Json()).is_string())
                continue;
            for (const NodeClass& nodeClass : manager.nodes()) {
                if (nodeClass.className == patch["class"])
                    m_patches.push_back({patch["id"], &nodeClass});
            }
        }
    }

    bool rewrite() {
        // An input's value is set two times in seven, and each other edit is made one time in
        // seven.
        switch (m_random() % 7) {
        case 0:
        case 1:
            return setInput();
        case 2:
            return append("wires", wire());
        case 3:
            return addCue();
        case 4:
            // The id is one of p0 to p99 and is not compared with those in use.
            return append("patches", Json{{"id", "p" + std::to_string(m_random() % 100)},
                                          {"class", pick(m_manager.nodes(), m_random).className}});
        case 5:
            return takeAway();
        default:
            return recount();
        }
    }

private:
    struct Patch {
        std::string id;
        const NodeClass* nodeClass;
    };

    struct Port {
        std::string name; ///< "id.key"
        PortType type;
        bool bounded = false; ///< Whether it has a maximum.
    };

    /// An output or an input of a patch of the file, or the time.
    Port port(bool output) {
        // The time stands in when there is no patch or the chosen one has no outputs, so a wire
        // has a source to name.
        const Port time{"time", PortType::number};
        if (m_patches.empty())
            return time;
        const Patch& patch = pick(m_patches, m_random);
        // A class must be instantiated to learn its ports. The node is gone on return, so the Port
        // takes its own copies of the key and type.
        const std::unique_ptr<Node> node = patch.nodeClass->instantiate();
        const std::vector<QCPort*>& ports = output ? node->outputs() : node->inputs();
        // A patch without inputs gives a name such as "p1.none", which still has the form of a
        // port.
        if (ports.empty())
            return output ? time : Port{patch.id + ".none", PortType::any};
        const QCPort& chosen = *pick(ports, m_random);
        return {patch.id + "." + chosen.key(), chosen.type(), chosen.attributes().max.has_value()};
    }

    /// Mostly one whose types match, since the reader refuses the others.
    Json wire() {
        const Port output = port(true);
        Port input = port(false);
        // After 8 more draws a mismatch is kept, so this ends even if no input has the output's
        // type.
        for (int tries = 0; tries < 8 && input.type != output.type; ++tries)
            input = port(false);
        return Json::array({output.name, input.name});
    }

    bool setInput() {
        if (m_patches.empty())
            return false;
        const Port input = port(false);
        // "p1.inputX" splits into the id "p1" and the key "inputX".
        const std::size_t dot = input.name.find('.');
        for (Json& patch : m_file["patches"]) {
            if (patch.is_object() && patch.value("id", Json()) == input.name.substr(0, dot)) {
                // The brackets add a null member if the patch has no inputs yet. It then becomes
                // an object, as does anything else that is not one.
                Json& inputs = patch["inputs"];
                if (!inputs.is_object())
                    inputs = Json::object();
                inputs[input.name.substr(dot + 1)] = someValue(input.type, input.bounded, m_random);
                return true;
            }
        }
        return false;
    }

    bool addCue() {
        // Frames run from 0 to 4.
        Json cue{{"frame", m_random() % 5}};
        switch (m_random() % 4) {
        case 0: {
            const Port input = port(false);
            cue["set"] = Json{{input.name, someValue(input.type, input.bounded, m_random)}};
            break;
        }
        case 1:
            cue["unwire"] = port(false).name;
            break;
        case 2:
            cue["wire"] = wire();
            break;
        default:
            // The cue is still local, so giving up here leaves the file unchanged.
            if (m_patches.empty())
                return false;
            cue["restart"] = pick(m_patches, m_random).id;
        }
        return append("cues", std::move(cue));
    }

    bool append(const std::string& list, Json item) {
        Json& items = m_file[list];
        // A missing list arrives here as null. Starting it as an array, whatever it was, lets the
        // item be appended.
        if (!items.is_array())
            items = Json::array();
        items.push_back(std::move(item));
        return true;
    }

    /// A member of the file's lists, or of what they hold, two levels down at most.
    bool takeAway() {
        // The walk starts inside one of the file's members, so that member itself is never erased.
        // The file holds at least its patches, so there is one to pick.
        Json* container = &pick(m_file, m_random);
        for (int depth = 0; depth < 3 && container->is_structured() && !container->empty(); ++depth) {
            auto item = container->begin();
            std::advance(item, m_random() % container->size());
            // A plain or empty item is erased at once, a filled one half of the time, and
            // otherwise the walk goes into it. From "patches" it can reach a patch, then its
            // "inputs", then one value there. If that value is filled too and is spared, nothing
            // is erased.
            if (!item->is_structured() || item->empty() || m_random() % 2 == 0) {
                container->erase(item);
                return true;
            }
            container = &*item;
        }
        return false;
    }

    /// A number in a patch's saved state, such as a count of ports, from 0 to 7.
    bool recount() {
        Json& patches = m_file["patches"];
        if (patches.empty())
            return false;
        Json& patch = pick(patches, m_random);
        // value() reads without adding a member, so a patch that has no state does not gain a null
        // one. The tests run in this order because value() throws on anything but an object.
        if (!patch.is_object() || !patch.value("state", Json()).is_object() || patch["state"].empty())
            return false;
        Json& value = pick(patch["state"], m_random);
        // Only one member is tried: if it is a string or a list, nothing is rewritten.
        if (!value.is_number())
            return false;
        value = m_random() % 8;
        return true;
    }

    Json& m_file;
    const GFNodeManager& m_manager;
    std::minstd_rand& m_random;
    // The ids are copies, so edits to the file leave them valid. The class pointers lead into the
    // manager's list, which must not change meanwhile.
    std::vector<Patch> m_patches;
};

} // namespace

bool rewriteComposition(Json& file, const GFNodeManager& manager, std::minstd_rand& random) {
    // The Rewriter relies on both tests: it indexes the file by key and walks the patches as an
    // array.
    if (!file.is_object() || !file.value("patches", Json()).is_array())
        return false;
    return Rewriter(file, manager, random).rewrite();
}
