#include "tests/fuzz/CompositionRewriter.h"

#include "tests/fuzz/FuzzedCompositions.h"
#include "tests/system/PortValues.h"

namespace {

/// One of them, to read or to change in place.
template <class Items>
auto& pick(Items& items, Dice& dice) {
    return *std::next(items.begin(), static_cast<std::ptrdiff_t>(dice.below(items.size())));
}

/// A value as a composition file gives it. A file names an image by the path of a PNG file, so any image becomes one
/// of those beside the fuzzed compositions.
Json inputOf(const Value& value, Dice& dice) {
    static const std::vector<std::string> images = fuzzedImageNames();
    if (value.kind() == Value::Kind::image)
        return pick(images, dice);
    return jsonOfValue(value);
}

class Rewriter {
public:
    Rewriter(Json& file, const Venue& venue, Dice& dice) : m_file(file), m_venue(venue), m_dice(dice) {
        for (const Json& patch : file["patches"]) {
            if (!patch.is_object() || !patch.value("id", Json()).is_string() ||
                !patch.value("class", Json()).is_string())
                continue;
            if (const NodeClass* nodeClass = classes().nodeWithName(patch["class"].get_ref<const std::string&>()))
                m_patches.push_back({patch["id"], &venue.sample(*nodeClass)});
        }
    }

    bool rewrite() {
        switch (m_dice.below(7)) {
        case 0:
        case 1:
            return setInput();
        case 2:
            return append("wires", wire());
        case 3:
            return addCue();
        case 4:
            return append("patches", Json{{"id", "p" + std::to_string(m_dice.below(100))},
                                          {"class", pick(classes().nodes(), m_dice).className}});
        case 5:
            return takeAway();
        default:
            return recount();
        }
    }

private:
    struct Patch {
        std::string id;
        const Node* sample;
    };

    struct Port {
        std::string name; ///< "id.key"
        PortType type;
        const QCPort* sample = nullptr; ///< Null for the time and for a port that the patch lacks.
    };

    const GFNodeManager& classes() const { return m_venue.bundles.manager(); }

    /// An output or an input of a patch of the file, or the time.
    Port port(bool output) {
        const Port time{"time", PortType::number};
        if (m_patches.empty())
            return time;
        const Patch& patch = pick(m_patches, m_dice);
        const std::vector<QCPort*>& ports = output ? patch.sample->outputs() : patch.sample->inputs();
        if (ports.empty())
            return output ? time : Port{patch.id + ".none", PortType::any};
        const QCPort* chosen = pick(ports, m_dice);
        return {patch.id + "." + chosen->key(), chosen->type(), chosen};
    }

    /// A value of the sweep's table, now an ordinary and now an awkward one, mostly of the input's type. One time in
    /// eight, and always for an input that the patch lacks, it is one for an input of any class, which the reader
    /// mostly refuses, or null.
    Json valueFor(const QCPort* input) {
        if (!input || m_dice.oneIn(8)) {
            const std::vector<QCPort*>& inputs = m_venue.sample(pick(classes().nodes(), m_dice)).inputs();
            if (inputs.empty())
                return nullptr;
            input = pick(inputs, m_dice);
        }
        const Value value = m_dice.oneIn(2) ? ordinaryValueFor(*input, m_dice) : m_dice.pick(awkwardValuesFor(*input));
        return inputOf(value, m_dice);
    }

    /// Mostly one whose types match, since the reader refuses the others.
    Json wire() {
        const Port output = port(true);
        Port input = port(false);
        for (int tries = 0; tries < 8 && input.type != output.type; ++tries)
            input = port(false);
        return Json::array({output.name, input.name});
    }

    bool setInput() {
        if (m_patches.empty())
            return false;
        const Port input = port(false);
        const std::size_t dot = input.name.find('.');
        for (Json& patch : m_file["patches"]) {
            if (patch.is_object() && patch.value("id", Json()) == input.name.substr(0, dot)) {
                Json& inputs = patch["inputs"];
                if (!inputs.is_object())
                    inputs = Json::object();
                inputs[input.name.substr(dot + 1)] = valueFor(input.sample);
                return true;
            }
        }
        return false;
    }

    bool addCue() {
        Json cue{{"frame", m_dice.below(fuzzedFrameCount)}};
        switch (m_dice.below(4)) {
        case 0: {
            const Port input = port(false);
            cue["set"] = Json{{input.name, valueFor(input.sample)}};
            break;
        }
        case 1:
            cue["unwire"] = port(false).name;
            break;
        case 2:
            cue["wire"] = wire();
            break;
        default:
            if (m_patches.empty())
                return false;
            cue["restart"] = pick(m_patches, m_dice).id;
        }
        return append("cues", std::move(cue));
    }

    bool append(const std::string& list, Json item) {
        Json& items = m_file[list];
        if (!items.is_array())
            items = Json::array();
        items.push_back(std::move(item));
        return true;
    }

    /// A member of the file's lists, or of what they hold, two levels down at most.
    bool takeAway() {
        Json* container = &pick(m_file, m_dice);
        for (int depth = 0; depth < 3 && container->is_structured() && !container->empty(); ++depth) {
            auto item = container->begin();
            std::advance(item, m_dice.below(container->size()));
            if (!item->is_structured() || item->empty() || m_dice.oneIn(2)) {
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
        Json& patch = pick(patches, m_dice);
        if (!patch.is_object() || !patch.value("state", Json()).is_object() || patch["state"].empty())
            return false;
        Json& value = pick(patch["state"], m_dice);
        if (!value.is_number())
            return false;
        value = m_dice.below(8);
        return true;
    }

    Json& m_file;
    const Venue& m_venue;
    Dice& m_dice;
    std::vector<Patch> m_patches;
};

} // namespace

bool rewriteComposition(Json& file, const Venue& venue, Dice& dice) {
    if (!file.is_object() || !file.value("patches", Json()).is_array())
        return false;
    return Rewriter(file, venue, dice).rewrite();
}
