// What every patch must survive. SWEEP_FIRST and SWEEP_COUNT choose the seeds of the random compositions; a failure
// names its seed, and `SWEEP_VERBOSE=1 SWEEP_FIRST=seed SWEEP_COUNT=1` plays it again move by move.

#include "host/api/values/OrderedDictionary.h"
#include "tests/support/Stage.h"
#include "tests/system/Improviser.h"
#include "tests/system/PortValues.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

// Only an unset variable gives the fallback; text that does not start with a number makes
// std::stoul throw.
unsigned setting(const char* name, unsigned otherwise) {
    const char* text = std::getenv(name);
    return text ? static_cast<unsigned>(std::stoul(text)) : otherwise;
}

/// Printed ahead, since a sanitizer leaves no chance to say so afterwards.
void announce(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
}

/// Beside the six bundles, the one that the particles' 3D patches need.
const std::vector<std::string> sweptTestBundles{"Vorlek3D"};

// Answers names rather than pointers to the classes, because this venue and its bundles are gone
// on return; each test looks its class up again in a venue of its own.
std::vector<std::string> registeredClasses() {
    std::vector<std::string> names;
    const Venue venue(sweptTestBundles);
    for (const NodeClass& nodeClass : venue.bundles.manager().nodes())
        names.push_back(nodeClass.className);
    return names;
}

std::vector<std::string> inputKeys(const Node& node) {
    std::vector<std::string> keys;
    for (const QCPort* input : node.inputs())
        keys.push_back(input->key());
    return keys;
}

class EveryPatch : public testing::TestWithParam<std::string> {
protected:
    // Must stay declared ahead of nodeClass, which is initialised from this venue's bundles.
    Venue venue{sweptTestBundles};
    const NodeClass& nodeClass = *venue.bundles.manager().nodeWithName(GetParam());
};

TEST_P(EveryPatch, RunsAloneOnItsDefaults) {
    Improviser improviser(venue, 0);
    const std::string id = improviser.add(nodeClass);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_TRUE(improviser.frame());
    improviser.composition().restart(id);
    EXPECT_TRUE(improviser.frame());
}

// Each value meets a fresh improviser, so the composition that one value has upset is not carried
// over to the next. The seed goes up for every value, even one skipped below, so the first run
// uses SWEEP_FIRST + 1.
TEST_P(EveryPatch, SurvivesAwkwardValuesOnEachInput) {
    unsigned seed = setting("SWEEP_FIRST", 0);
    for (const QCPort* input : venue.sample(nodeClass).inputs()) {
        for (const Value& value : awkwardValuesFor(*input)) {
            announce(input->key() + " = " + toJson(value).substr(0, 100));
            Improviser improviser(venue, ++seed);
            const std::string id = improviser.addAtWork(nodeClass);
            // The inputs were listed from the untouched sample; the patch at work need not have
            // the same ones.
            if (!improviser.composition().patch(id).portForKey(input->key()))
                continue;
            const std::string port = id + "." + input->key();
            const Value before = improviser.composition().port(port).value();
            // Half the runs play a frame on the earlier inputs first, so the value arrives as a
            // change in a running patch; the others go without that frame.
            if (improviser.dice().oneIn(2))
                improviser.frame();
            // Without this, a patch wired to the input could replace the awkward value in the next
            // frame.
            improviser.composition().unwire(port);
            improviser.set(port, value);
            improviser.frame();
            improviser.frame();
            // The patch must also survive the way back from the awkward value to the earlier one.
            improviser.set(port, before);
            improviser.frame();
        }
    }
}

TEST_P(EveryPatch, RestoresItsStateAndRefusesGarbage) {
    Improviser improviser(venue, 1);
    Node& saved = improviser.composition().patch(improviser.addAtWork(nodeClass));
    const std::unique_ptr<Node> restored = nodeClass.instantiate();
    // The copy comes straight from the class and has never run, so its inputs must follow from the
    // state alone.
    ASSERT_TRUE(restored->setState(saved.state()));
    EXPECT_THAT(inputKeys(*restored), testing::UnorderedElementsAreArray(inputKeys(saved)));

    improviser.frame();
    const std::vector<std::string> keys = inputKeys(saved);
    const OrderedDictionary state(saved.state());
    for (const std::string_view key : state.keyEnumerator()) {
        const bool isPortCount = key.ends_with("Count") || key.ends_with("Inputs") || key.ends_with("Ports");
        for (const Value& garbage : {Value(NAN), Value(INFINITY), Value(10'001), Value("many"), fromJson("[2]")}) {
            // Each attempt starts from a new copy of the good state, so exactly one entry is wrong
            // at a time.
            OrderedDictionary broken = state.copy();
            broken.setObject(garbage, key);
            // setState stands left of && so that it runs for every key; the other way round it
            // would be skipped unless the key is a port count. Other keys may take the garbage or
            // refuse it, but the inputs must stay the same either way.
            EXPECT_FALSE(saved.setState(broken.structure()) && isPortCount) << key << " = " << toJson(garbage);
            EXPECT_THAT(inputKeys(saved), testing::UnorderedElementsAreArray(keys));
            improviser.frame();
        }
    }
}

// GoogleTest allows only letters, digits and underscores in these names, so the class names must
// keep to them.
INSTANTIATE_TEST_SUITE_P(Sweep, EveryPatch, testing::ValuesIn(registeredClasses()),
                         [](const auto& each) { return "Of" + each.param; });

TEST(Sweep, RandomCompositionsSurviveAnyPerformer) {
    Venue venue(sweptTestBundles);
    const auto& classes = venue.bundles.manager().nodes();
    const unsigned first = setting("SWEEP_FIRST", 0);
    // Stops after the first seed that fails, so the last one announced is the one to replay.
    for (unsigned seed = first; seed < first + setting("SWEEP_COUNT", 300) && !HasFailure(); ++seed) {
        announce("seed " + std::to_string(seed));
        Improviser improviser(venue, seed);
        Dice& dice = improviser.dice();
        for (std::size_t left = 1 + dice.below(3); left > 0; --left)
            improviser.addAtWork(classes[dice.below(classes.size())]);
        for (int frame = 0; frame < 12; ++frame) {
            for (std::size_t left = dice.below(6); left > 0; --left)
                improviser.meddle();
            improviser.frameAtAnyTime();
        }
    }
}

} // namespace
