#include "tests/support/Examples.h"

#include <gtest/gtest.h>

namespace {

class Example : public testing::TestWithParam<std::string> {};

TEST_P(Example, RunsWithoutFailingAndDrawsSomething) {
    Stage stage(productBundles, {.width = 160, .height = 90, .location = examplePath(GetParam())});
    stage.loadFile();
    EXPECT_TRUE(stage.frames(180));
    const Picture picture = stage.picture();
    const auto background = std::ranges::count(picture.pixels, picture.at(0, 0));
    EXPECT_LT(background, std::ssize(picture.pixels) * 99 / 100) << "the picture is blank";
}

INSTANTIATE_TEST_SUITE_P(Every, Example, testing::ValuesIn(exampleNames()), [](const auto& each) {
    std::string name = each.param;
    std::ranges::replace(name, '-', '_');
    return name;
});

} // namespace
