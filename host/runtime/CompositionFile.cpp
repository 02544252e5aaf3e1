/*
 * Fills a composition from JSON and turns its cues into actions sorted by frame. Patches are added
 * first, because input values, wires and cues name their ports. A cue's values and images are read
 * while loading, but its action looks up ports and patches by name only when it is played. If
 * there are cues, the same JSON also fills a second composition, without a canvas, on which they
 * are all played once, so that one that does not fit is refused while loading.
 */
#include "host/runtime/CompositionFile.h"

#include "host/runtime/Json.h"
#include "host/runtime/Png.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

void expectObject(const Json& json, const std::string& what) {
    if (!json.is_object())
        throw Unusable(what + " must be an object");
}

void expectFields(const Json& object, std::initializer_list<std::string_view> known) {
    for (const auto& field : object.items()) {
        if (std::ranges::count(known, field.key()) == 0)
            throw Unusable("unknown field " + inQuotes(field.key()));
    }
}

std::string textOf(const Json& json, const std::string& what) {
    if (!json.is_string())
        throw Unusable(what + " must be a string");
    return json;
}

/// Null for a field that is missing.
const Json& field(const Json& object, const std::string& name) {
    // Static, so that the reference outlives the call. A field that is written as null can't be
    // told from a missing one by this result.
    static const Json missing;
    return object.contains(name) ? object.at(name) : missing;
}

/// One that is missing has no items.
const Json& arrayField(const Json& object, const std::string& name) {
    // A null that is written out is refused here, as it is no array. Only a field that is absent
    // passes, and the null returned for it is iterated as empty.
    if (object.contains(name) && !object.at(name).is_array())
        throw Unusable(inQuotes(name) + " must be an array");
    return field(object, name);
}

Composition::Wire wireOf(const Json& json) {
    if (!json.is_array() || json.size() != 2 || !json[0].is_string() || !json[1].is_string())
        throw Unusable("a wire is [output, input], not " + excerptOf(textOfJson(json)));
    return {json[0], json[1]};
}

class Reader {
public:
    Reader(const Json& file, Composition& composition) : m_file(file), m_composition(composition) {}

    void addPatches() {
        if (!m_file.contains("patches"))
            throw Unusable("\"patches\" is missing");
        for (std::size_t index = 0; const Json& patch : arrayField(m_file, "patches")) {
            // Errors name a patch by its index, counted from 0, until its id has been read, and by
            // the id from then on.
            const std::string position = "patches[" + std::to_string(index++) + "]";
            expectObject(patch, position);
            const std::string id = textOf(field(patch, "id"), position + ": \"id\"");
            const std::string place = "patch " + inQuotes(id);
            within(place, [&] { expectFields(patch, {"id", "class", "state", "inputs"}); });
            Node& node = m_composition.add(id, textOf(field(patch, "class"), place + ": \"class\""));
            if (patch.contains("state"))
                within(place, [&] { restore(node, patch.at("state")); });
        }
    }

    // Relies on addPatches having run: it has checked that "patches" is there and that each patch
    // is an object with a text as its id. All states have been restored by then too.
    void setInputs() {
        for (const Json& patch : m_file.at("patches")) {
            const std::string id = patch.at("id");
            if (patch.contains("inputs"))
                expectObject(patch.at("inputs"), "patch " + inQuotes(id) + ": \"inputs\"");
            for (const auto& input : field(patch, "inputs").items())
                settingOf(id + "." + input.key(), input.value())(m_composition);
        }
    }

    /// In one call, so that cycles are looked for once. A wire that is not written as one is refused after those
    /// before it have been checked.
    void addWires() {
        std::vector<Composition::Wire> wires;
        for (const Json& json : arrayField(m_file, "wires")) {
            try {
                wires.push_back(wireOf(json));
            } catch (const Unusable&) {
                // The wires before the bad one are handed over first, so that a fault among them
                // is reported instead. If there is none, the refusal caught here goes on.
                m_composition.wire(wires);
                throw;
            }
        }
        m_composition.wire(wires);
    }

    Cues cues() {
        Cues cues;
        for (std::size_t index = 0; const Json& cue : arrayField(m_file, "cues")) {
            const std::string position = "cues[" + std::to_string(index++) + "]";
            expectObject(cue, position);
            // The parser marks only whole numbers without a sign as unsigned: 12 passes, while −1,
            // 12.0 and a missing frame are refused.
            if (!field(cue, "frame").is_number_unsigned())
                throw Unusable(position + ": \"frame\" must be a whole number from 0");
            const auto frame = cue.at("frame").get<std::uint64_t>();
            within("cue at frame " + std::to_string(frame), [&] { addCue(cues, frame, cue); });
        }
        return cues;
    }

private:
    static void restore(Node& node, const Json& state) {
        expectObject(state, "\"state\"");
        if (!node.setState(valueOfJson(state).structure()))
            throw Unusable("it refuses the state " + excerptOf(textOfJson(state)));
    }

    // The port is looked up now for its type, which decides how the JSON is read. The action keeps
    // the port's name and not the port, because it may be played on another composition than the
    // one it was read with.
    Cues::Action settingOf(const std::string& input, const Json& json) {
        const PortType type = m_composition.port(input).type();
        const Value value = within(input, [&] {
            // A string is a file's path only for an image port; for a port of another type it goes
            // through the usual conversion.
            return type == PortType::image && json.is_string() ? imageAt(json) : inputOfJson(json, type);
        });
        return [input, value](Composition& composition) { composition.set(input, value); };
    }

    /// Each file is read once: cues may bring the same image on every frame.
    Value imageAt(const std::string& path) {
        Value& image = m_images[path];
        if (image.isEmpty())
            image = readPng(std::filesystem::path(m_composition.context().compositionURL()).parent_path() / path);
        return image;
    }

    void addCue(Cues& cues, std::uint64_t frame, const Json& cue) {
        expectFields(cue, {"frame", "set", "wire", "unwire", "restart"});
        // Actions are added as the fields are written, and that order matters. With "unwire"
        // before "wire", a cue can give an input a new source; the other way round, the wire is
        // refused because the input still has its old one. "frame" matches no branch and adds
        // nothing.
        for (const auto& item : cue.items()) {
            const Json& json = item.value();
            if (item.key() == "set") {
                expectObject(json, "\"set\"");
                for (const auto& input : json.items())
                    cues.add(frame, settingOf(input.key(), input.value()));
            } else if (item.key() == "wire") {
                cues.add(frame, [wire = wireOf(json)](Composition& target) { target.wire(wire.output, wire.input); });
            } else if (item.key() == "unwire") {
                cues.add(frame, [input = textOf(json, "\"unwire\"")](Composition& target) { target.unwire(input); });
            } else if (item.key() == "restart") {
                cues.add(frame, [id = textOf(json, "\"restart\"")](Composition& target) { target.restart(id); });
            }
        }
    }

    const Json& m_file;
    Composition& m_composition;
    std::map<std::string, Value> m_images;
};

} // namespace

void Cues::apply(std::uint64_t frame, Composition& composition) const {
    // Patches have to be running before the cues are applied, because a restart passes over a
    // patch that has not started.
    composition.start();
    const auto [first, last] = m_actions.equal_range(frame);
    std::for_each(first, last, [&](const auto& cue) { cue.second(composition); });
}

// Nothing is started here, so a restart only checks that its patch exists. The other actions make
// their changes in full, since later cues may depend on them.
void Cues::rehearse(Composition& composition) const {
    for (const auto& cue : m_actions)
        within("cue at frame " + std::to_string(cue.first), [&] { cue.second(composition); });
}

Cues readComposition(std::string_view text, Composition& composition) {
    const Json file = parseJson(text);
    expectObject(file, "a composition");
    expectFields(file, {"patches", "wires", "cues"});

    Reader reader(file, composition);
    reader.addPatches();
    reader.setInputs();
    reader.addWires();
    Cues cues = reader.cues();

    // Whether a cue fits depends on the cues before it, so they are all played once on a stand-in.
    if (file.contains("cues")) {
        Composition standIn(composition.manager(), {});
        Reader standInReader(file, standIn);
        standInReader.addPatches();
        standInReader.addWires();
        cues.rehearse(standIn);
    }
    return cues;
}

Cues readCompositionFile(Composition& composition) {
    const std::string& path = composition.context().compositionURL();
    std::error_code error;
    std::ifstream file;
    // The check comes before opening because on some platforms a directory can be opened as a
    // stream. With the error code it answers false instead of throwing, so a missing file ends in
    // the refusal below.
    if (std::filesystem::is_regular_file(path, error))
        file.open(path, std::ios::binary);
    if (!file.is_open())
        throw Unusable("no readable file");
    std::ostringstream text;
    text << file.rdbuf();
    return readComposition(text.view(), composition);
}
