/*
 * Pins down how values convert, refuse, draw and clone, and how an operator list applies operators
 * and routes keys to them. Random results are predicted from a generator state that the tests set
 * to 1 first, so the number and order of draws matter. Reports are compared as whole texts, each
 * error appearing twice.
 */
#include "particles/engine/maths/ZEP_Random.h"
#include "particles/engine/values/ZEP_ValueRandom.h"
#include "particles/engine/values/ZEP_ValueVectorImage.h"
#include "tests/particles/engine/EngineTesting.h"

#include <typeinfo>

namespace {

/// The first three draws from state 1, as shares of 2^32.
constexpr std::uint32_t firstState = 134695622;
// Unsigned arithmetic wraps modulo 2^32, which keeps each state in the range that the division
// below turns into a share from 0 up to but not including 1.
constexpr std::uint32_t secondState = firstState * 134695621u + 1;
constexpr double draws[] = {firstState / 0x1p32, secondState / 0x1p32, (secondState * 134695621u + 1) / 0x1p32};

Vector3f vectorOf(ZEP_Value& value) {
    // If getVector3 writes nothing, the NaN stays in x and matches no expected number.
    Vector3f vector{notANumber, 0, 0};
    value.getVector3(vector);
    return vector;
}

std::string twice(const std::string& message) {
    return "ZEP ERROR # " + message + "\nZEP ERROR # " + message + "\n";
}

TEST(Values, FloatsRoundAwayFromZeroAndSaturate) {
    constexpr int untouched = 42;
    const std::pair<float, int> cases[] = {{2.5f, 3},
                                           {-2.5f, -3},
                                           {-0.5f, -1},
                                           {0.49f, 0},
                                           {1e10f, INT_MAX},
                                           {-infinity, INT_MIN},
                                           {notANumber, untouched}};
    // The value 42 doubles as the mark for a refused number: NaN must return false and leave the
    // old value, so no accepted case may round to 42.
    for (const auto& [number, expected] : cases) {
        ZEP_ValueInt whole(untouched);
        EXPECT_EQ(whole.setFloat("any key", number), expected != untouched);
        EXPECT_EQ(whole.m_value, expected) << number;
    }
}

TEST(Values, TakeOnlyValuesOfTheirKind) {
    ZEP_ValueFloat number(1);
    ZEP_ValueVector3 vector({1, 2, 3});
    EXPECT_TRUE(number.setInt("", 7));
    EXPECT_FALSE(number.setValue("", &vector));
    EXPECT_FALSE(number.setValue("", nullptr));
    EXPECT_FALSE(vector.setValue("", &number));
    // The two refused calls have left the 7 in place.
    EXPECT_EQ(number.m_value, 7);
    EXPECT_THAT(vectorOf(*vector.clone()), IsNear(1, 2, 3));
}

TEST(Values, RandomFloatKeepsItsRangeWhenTheMinimumMoves) {
    ZEP_ValueRandomFloat value(0, 1);
    EXPECT_TRUE(value.setFloat("range", 2) && value.setFloat("min", 5));
    EXPECT_FALSE(value.setFloat("mean", 0));
    // Moving the minimum to 5 keeps the range of 2 and leaves m_max at 2, so the draw runs from 5
    // towards 7, not towards m_max.
    EXPECT_EQ(value.m_max, 2);
    zepRandom.m_state = 1;
    float drawn = 0;
    EXPECT_TRUE(value.getFloat(drawn));
    EXPECT_FLOAT_EQ(drawn, 5 + 2 * draws[0]);

    // Setting the maximum does change the range: -995 - 5 gives -1000. The second draw is about
    // 0.518, so the result is about -513.1, cut to -513.
    value.setFloat("max", -995);
    int whole = 0;
    EXPECT_TRUE(value.getInt(whole));
    EXPECT_EQ(whole, static_cast<int>(5 - 1000 * draws[1]));
}

TEST(Values, RandomVectorDrawsXThenYThenZAndAppliesItsMatrix) {
    ZEP_ValueRandomVector3 value;
    EXPECT_TRUE(value.setVector3("min", {0, 10, 20}) && value.setVector3("max", {1, 12, 23}));
    EXPECT_FALSE(value.setFloat("min", 0));
    // The rows pick y, z and x in that order, so (x, y, z) comes out as (y, z, x). As the three
    // ranges differ, a swapped draw or a transposed matrix would show.
    value.m_matrix = {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}};
    zepRandom.m_state = 1;
    EXPECT_THAT(vectorOf(value), IsNear(10 + 2 * draws[1], 20 + 3 * draws[2], draws[0]));
}

TEST(Values, ImageWalksItsPixelsAndKeepsThemAlive) {
    const auto pixels = [](std::vector<unsigned char> bytes) {
        const auto holder = std::make_shared<std::vector<unsigned char>>(std::move(bytes));
        // The returned pointer addresses the bytes but shares ownership of the whole vector, so
        // the vector lives as long as any copy of it.
        return std::shared_ptr<const unsigned char>(holder, holder->data());
    };
    ZEP_ValueVectorImage image;
    Vector3f unused;
    EXPECT_FALSE(image.getVector3(unused));

    // Rows start 10 bytes apart: two pixels of 4 bytes and 2 bytes of padding. A pixel whose first
    // byte is 0 yields (100, 100, 100); the others yield column / width - 0.5 and row / height -
    // 0.5, so column 1 of row 0 gives (0, -0.5, 0).
    image.setImage(2, 2, pixels({0, 9, 9, 9, 1, 0, 0, 0, 0, 0, /* row 1 */ 1, 0, 0, 0, 0, 9, 9, 9}), 10);
    EXPECT_THAT(vectorOf(image), IsNear(100, 100, 100));
    EXPECT_THAT(vectorOf(image), IsNear(0, -0.5, 0));
    const std::unique_ptr<ZEP_Value> clone = image.clone();

    image.setImage(1, 1, pixels({1, 0, 0, 0}), 4); // It has no third pixel to go on with.
    EXPECT_THAT(vectorOf(image), IsNear(-0.5, -0.5, 0));

    // The clone took over the position after two pixels, so it goes on with row 1 and then wraps
    // to the first pixel. It still reads the old pixels although the original has switched to
    // another image.
    EXPECT_THAT(vectorOf(*clone), IsNear(-0.5, 0, 0));
    EXPECT_THAT(vectorOf(*clone), IsNear(100, 100, 100));
    EXPECT_THAT(vectorOf(*clone), IsNear(100, 100, 100));
    EXPECT_THAT(vectorOf(*clone), IsNear(0, -0.5, 0));
}

TEST(OperatorList, AppliesInOrderAndRemovesByWholeId) {
    ZEP_OperatorList list;
    list.appendOperator(makeOperator("location", ZEP_ValueVector3({1, 0, 0})), "2");
    list.appendOperator(makeOperator("addlocation", ZEP_ValueVector3({0, 1, 0})), "12");
    list.appendOperator(std::make_shared<ZEP_ValueOperator>(), "2");
    list.appendOperator(makeOperator("size", ZEP_ValueFloat(3)), nullptr);
    EXPECT_EQ(fatalOf([&] { list.appendOperator(nullptr, "x"); }), "ZEP_OperatorList::appendOperator # NULL argument");
    ZEP_Particle2 particle;
    list.apply(&particle, 0);
    // The order shows here: adding before setting the location would give (1, 0, 0).
    EXPECT_THAT(particle.m_location, IsNear(1, 1, 0));
    EXPECT_EQ(particle.m_size, 3);

    // One call removes both operators named "2" and spares "12", so the next call finds nothing.
    EXPECT_TRUE(list.removeOperator("2"));
    EXPECT_FALSE(list.removeOperator("2"));
    EXPECT_FALSE(list.removeOperator(nullptr));
    // An operator appended with a null id is stored as "UNNAMED"; removing by null does not find
    // it.
    EXPECT_TRUE(list.removeOperator("UNNAMED"));
    EXPECT_EQ(list.size(), 1u);
}

TEST(OperatorList, RoutesKeysByIdAndReportsWhatItCannotDeliver) {
    const auto two = makeOperator("size", ZEP_ValueRandomFloat(0, 0));
    const auto twelve = makeOperator("size", ZEP_ValueRandomFloat(0, 0));
    const auto minimumOf = [](const auto& op) { return dynamic_cast<ZEP_ValueRandomFloat&>(*op->m_value.get()).m_min; };
    ZEP_OperatorList list;
    list.appendOperator(two, "2");
    list.appendOperator(twelve, "12");
    ZEP_ValueFloat five(5);
    const auto refusal = [&](const std::string& key, ZEP_Value* value) {
        return outputOf([&] { EXPECT_FALSE(list.setValue(key, value)) << key; });
    };

    EXPECT_TRUE(list.setValue("2/min", &five));
    EXPECT_EQ(minimumOf(two), 5);
    EXPECT_EQ(minimumOf(twelve), 0);

    // A key without a slash, with an empty id or with an overlong id is refused silently, as is a
    // null value; an unknown id is reported.
    for (const std::string& malformed : {std::string("min"), std::string("/min"), std::string(1000, '2') + "/min"})
        EXPECT_EQ(refusal(malformed, &five), "");
    EXPECT_EQ(refusal("2/min", nullptr), "");
    const std::string start = "ZEP_OperatorList::setValue # Could not match id \"";
    EXPECT_EQ(refusal("3/min", &five), twice(start + "3/min with " + typeid(five).name() + " (0 0)"));

    // Two operators now share the id "12". The one without a value causes the report and the false
    // result, yet the other still receives its 5.
    list.appendOperator(std::make_shared<ZEP_ValueOperator>(), "12");
    EXPECT_EQ(refusal("12/min", &five), twice(start + "min with " + typeid(ZEP_ValueOperator).name()));
    EXPECT_EQ(minimumOf(twelve), 5);

    ZEP_OperatorList copy;
    copy = list;
    ZEP_ValueFloat six(6);
    EXPECT_TRUE(copy.setValue("2/min", &six));
    // Assignment copies the operators deeply, so the 6 set through the copy does not reach the
    // original.
    EXPECT_EQ(minimumOf(two), 5);
}

} // namespace
