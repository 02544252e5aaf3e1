/*
 * Checks the image class on small images whose bytes can be worked out by hand: resizing, channel
 * arithmetic, noise, falloffs, copying, and loading and saving through handlers. Many tests are
 * tables of operations, each run on a fresh image so that rows do not affect one another. Results
 * are cut to whole bytes and held within 0 to 255. Handlers sit on a list shared by the whole
 * program, so those made in a test must leave it when the test ends.
 */
#include "particles/render/textures/ZEP_Image.h"

#include "particles/engine/maths/ZEP_GradientNoise.h"
#include "particles/engine/support/Diagnostics.h"
#include "tests/particles/render/Checks.h"
#include "tests/particles/render/textures/Images.h"

#include <climits>
#include <functional>

namespace {

using namespace testing;
using Operation = std::function<void(ZEP_Image&)>;

TEST(ZEP_Image, ResizeKeepsTheBytesOnlyWhileTheirCountStays) {
    ZEP_Image image = imageOf(16, 16, 4, {7});
    // 16 × 16 × 4 and 32 × 32 × 1 are both 1024 bytes, so the content stays and is merely divided
    // into other pixels.
    image.resize(32, 32, 1);
    EXPECT_EQ(bytesOf(image), Bytes(1024, 7));
    // Rows follow one another without gaps: 2 × 32 + 3 = 67.
    EXPECT_EQ(&image.pixel(3, 2)[0] - image.bytes().data(), 67);

    image.resize(2, 2, 3);
    EXPECT_EQ(bytesOf(image), Bytes(12, 0));

    // An odd pixel size is reported but still carried out.
    EXPECT_EQ(reportsOf([&] { image.resize(1, 1, 5); }), errorReport("ZEP_Image::resize # 5 bytes per pixel"));
    EXPECT_EQ(image.bytes().size(), 5U);

    // One side of zero makes the other zero too.
    image.resize(9, 0, 4);
    EXPECT_TRUE(image.bytes().empty());
    EXPECT_EQ(image.width(), 0U);
}

// Products of channels are divided by 255 and cut: 60 × 90 / 255 gives 21. Brightness leaves alpha
// alone, which is the last channel of two as well as of four, as the row with `resize(4, 1, 2)`
// shows. Luminance is the plain mean, (100 + 130 + 200) / 3 = 143, and its source may be the image
// itself or a wider one. Adding needs equal sides, not just an equal number of bytes, so 1 × 2 is
// refused by 2 × 1.
TEST(ZEP_Image, WorksOnChannelsAndSaturates) {
    const std::pair<Operation, Bytes> cases[]{
        {[](auto& image) { image.fill(9); }, {9, 9, 9, 9, 9, 9, 9, 9}},
        {[](auto& image) { image.setChannel(1, 5); }, {30, 5, 90, 255, 100, 5, 200, 0}},
        {[](auto& image) { image.copyChannel(0, 3); }, {255, 60, 90, 255, 0, 130, 200, 0}},
        {[](auto& image) { image.multiplyChannels(3, 1, 2); }, {30, 60, 90, 21, 100, 130, 200, 101}},
        {[](auto& image) { image.scale(2); }, {60, 120, 180, 255, 200, 255, 255, 0}},
        {[](auto& image) { image.scale(0.25f); }, {7, 15, 22, 63, 25, 32, 50, 0}},
        {[](auto& image) { image.scale(-1); }, Bytes(8, 0)},
        {[](auto& image) { image.scale(notANumber); }, Bytes(8, 0)},
        {[](auto& image) { image.addBrightness(-70); }, {0, 0, 20, 255, 30, 60, 130, 0}},
        {[](auto& image) { image.addBrightness(INT_MAX); }, {255, 255, 255, 255, 255, 255, 255, 0}},
        {[](auto& image) { image.resize(4, 1, 2), image.addBrightness(1); }, {31, 60, 91, 255, 101, 130, 201, 0}},
        {[](auto& image) { image.alphaFromLuminance(image); }, {30, 60, 90, 60, 100, 130, 200, 143}},
        {[](auto& image) {
             image.alphaFromLuminance(imageOf(3, 1, 1, {1, 2}));
         },
         {30, 60, 90, 1, 100, 130, 200, 2}},
        {[](auto& image) { EXPECT_TRUE(image.add(imageOf(2, 1, 4, {100}))); },
         {130, 160, 190, 255, 200, 230, 255, 100}},
        {[](auto& image) { EXPECT_FALSE(image.add(imageOf(1, 2, 4, {100}))); }, {30, 60, 90, 255, 100, 130, 200, 0}},
    };
    for (int row = 0; const auto& [operation, expected] : cases) {
        ZEP_Image image = imageOf(2, 1, 4, {30, 60, 90, 255, 100, 130, 200, 0});
        operation(image);
        EXPECT_EQ(bytesOf(image), expected) << "row " << row++;
    }
}

TEST(ZEP_Image, ChannelNoiseIsASignedByte) {
    const auto rangeOfNoise = [](ZEP_Image::Byte amplitude) {
        // Starting at 128 leaves room for every signed byte without saturation, and 16384 pixels
        // make it all but certain that both ends of the range turn up.
        ZEP_Image image = imageOf(128, 128, 1, {128});
        image.addChannelNoise(0, amplitude);
        const auto [least, most] = std::minmax_element(image.bytes().begin(), image.bytes().end());
        return std::pair(*least - 128, *most - 128);
    };
    EXPECT_EQ(rangeOfNoise(60), std::pair(0, 59));
    // Offsets run from 0 to 199, and those from 128 on turn negative as signed bytes: 128 becomes
    // -128.
    EXPECT_EQ(rangeOfNoise(200), std::pair(-128, 127));
}

TEST(ZEP_Image, FractalNoiseSpansTheImage) {
    ZEP_Image image(5, 3, 2);
    image.fillNoise(1, 0.5, 3, 3, 0.25, 0.4);
    const auto expected = [](float u, float v) {
        return int((0.4 * zepFractalNoise(u, v, 0.25f, 0.5f, 3) + 0.5) * 256);
    };
    EXPECT_THAT(pixelOf(image, 0, 0), ElementsAre(0, expected(-1.5f, -1.5f)));
    // Places run from -0.5 to 0.5 across the image, ends included, and are then scaled by 3: x = 3
    // of 0 to 4 gives (0.75 - 0.5) × 3 = 0.75. A single pixel would need 0 / 0 here.
    EXPECT_THAT(pixelOf(image, 3, 2), ElementsAre(0, expected(0.75f, 1.5f)));

    image.fillNoise(1, 0.5, /*octaves=*/0, 3, 0.25, 0.4); // The mean of no octaves is not a number.
    EXPECT_THAT(bytesOf(image), Each(0));
    ZEP_Image single = imageOf(1, 1, 1, {9}); // Nor is the place of a lone pixel.
    single.fillNoise(0, 0.5, 3, 3, 0.25, 0.4);
    EXPECT_EQ(bytesOf(single), Bytes{0});
}

TEST(ZEP_Image, CosineFalloffSetsADome) {
    ZEP_Image image = imageOf(16, 8, 1, {9});
    // Distances are measured as shares of each side, so the dome is an ellipse on an oblong image:
    // 4 of 16 across and 2 of 8 down are both a quarter, half the radius of 0.5. Beyond the radius
    // the result is 0. Old values are overwritten, unlike with `radialFalloff`, which multiplies
    // them.
    image.cosineFalloff(0, 0.5f, 0.5f);
    EXPECT_EQ(image.pixel(8, 4)[0], 255);
    EXPECT_EQ(image.pixel(4, 4)[0], 215); // 256 sqrt(cos 45°)
    EXPECT_EQ(image.pixel(8, 6)[0], 215);
    EXPECT_EQ(image.pixel(0, 4)[0], 0);
    EXPECT_EQ(image.pixel(0, 0)[0], 0);
}

TEST(ZEP_Image, RadialFalloffCompounds) {
    ZEP_Image image = imageOf(16, 16, 1, {200});
    image.radialFalloff(0, 2, 0.5f);
    EXPECT_EQ(image.pixel(8, 8)[0], 200);
    EXPECT_EQ(image.pixel(4, 8)[0], 50);
    // The offset (3, 4) has length 5, and 5/16 is 5/8 of the radius 0.5, which leaves 3/8.
    EXPECT_EQ(image.pixel(11, 12)[0], 28); // 200 (3/8)^2
    EXPECT_EQ(image.pixel(0, 0)[0], 0);
    image.radialFalloff(0, 1, 0.5f);
    EXPECT_EQ(image.pixel(4, 8)[0], 25);
    image.radialFalloff(0, notANumber, 0.5f);
    EXPECT_EQ(image.pixel(4, 8)[0], 0);
}

TEST(ZEP_Image, CopiesAPart) {
    const ZEP_Image source = imageOf(3, 3, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    ZEP_Image image;
    // The source rectangle is given as first and last row, then first and last column, all
    // inclusive. The target is given the other way round, as x and then y. An empty image takes
    // the size of the part, here 3 × 2.
    image.copyPart(source, 1, 2, 0, 2, 0, 0);
    EXPECT_EQ(bytesOf(image), (Bytes{4, 5, 6, 7, 8, 9}));
    image.copyPart(source, 0, 0, 1, 2, 1, 1);
    EXPECT_EQ(bytesOf(image), (Bytes{4, 5, 6, 7, 2, 3}));
    // Source and target overlap within one image. Copying in place from left to right would read
    // the 4 just written and smear it along the row, giving 4, 4, 4.
    image.copyPart(image, 0, 1, 0, 1, 1, 0);
    EXPECT_EQ(bytesOf(image), (Bytes{4, 4, 5, 7, 7, 2}));

    image.copyPart(source, 2, 0, 0, 2, 0, 0);
    image.copyPart(source, 0, 2, 2, 0, 0, 0);
    EXPECT_EQ(bytesOf(image), (Bytes{4, 4, 5, 7, 7, 2})) << "a reversed rectangle copies nothing";
}

TEST(ZEP_Image, StripesMakeAGrid) {
    ZEP_Image image(4, 4, 1);
    // Lines one pixel wide repeat every three pixels in both directions, so rows and columns 0 and
    // 3 take the first colour and the rest takes the second.
    image.stripes(1, 3, Bytes{9}, Bytes{1});
    EXPECT_EQ(bytesOf(image), (Bytes{9, 9, 9, 9, 9, 1, 1, 9, 9, 1, 1, 9, 9, 9, 9, 9}));

    image.resize(2, 2, 4);
    image.stripes(1, 2);
    EXPECT_EQ(pixelOf(image, 0, 1), (Bytes{255, 255, 255, 255}));
    EXPECT_EQ(pixelOf(image, 1, 1), (Bytes{0, 0, 0, 255}));
}

TEST(ZEP_Image, ImpossibleRequestsAreFatalAndChangeNothing) {
    const ZEP_Image source(2, 2, 3);
    // The sizes for `resize` are chosen to overflow: 65536 × 65536 is 2^32, and 2^31 × 2^31 × 4 is
    // 2^64, which wraps to 0 in 64 bits. Likewise a target x of UINT_MAX wraps to 0 when column 1
    // is added. Some copies fail only in part of their range, so the limits have to be checked
    // before the first byte is written.
    const std::pair<Operation, const char*> cases[]{
        {[](auto& image) { image.pixel(2, 0); }, "ZEP_Image::pixel"},
        {[](auto& image) { image.pixelConst(0, 2); }, "ZEP_Image::pixelConst"},
        {[](auto& image) { image.resize(65536, 65536, 1); }, "FATAL ZEP_Image::resize"},
        {[](auto& image) { image.resize(1U << 31, 1U << 31, 4); }, "FATAL ZEP_Image::resize"},
        {[](auto& image) { image.setChannel(3, 0); }, "ZEP_Image::setChannel # no channel 3 in 3 bytes per pixel"},
        {[](auto& image) { image.copyChannel(0, 3); }, ".*no channel 3.*"},
        {[](auto& image) { image.multiplyChannels(0, 1, 3); }, ".*no channel 3.*"},
        {[](auto& image) { image.addChannelNoise(3, 1); }, ".*no channel 3.*"},
        {[](auto& image) { image.alphaFromLuminance(image); }, ".*no channel 3.*"},
        {[](auto& image) { image.fillNoise(3, 1, 1, 1, 1, 1); }, ".*no channel 3.*"},
        {[](auto& image) { image.radialFalloff(3, 1, 1); }, ".*no channel 3.*"},
        {[](auto& image) { image.cosineFalloff(3, 1, 1); }, ".*no channel 3.*"},
        {[](auto& image) { ZEP_Image(3, 2, 4).alphaFromLuminance(image); }, "ZEP_Image::pixelConst"},
        {[](auto& image) { image.addChannelNoise(0, 0); }, ".*amplitude 0"},
        {[](auto& image) { image.stripes(1, 0); }, ".*period 0"},
        {[](auto& image) {
             image.stripes(1, 2, Bytes{1, 2});
         },
         ".*no colour for 3 bytes per pixel"},
        {[&](auto& image) { image.copyPart(source, 0, 1, 1, 2, 0, 0); }, "ZEP_Image::copyPart # 0 1 1 2"},
        {[&](auto& image) { image.copyPart(source, 0, 1, 0, 1, 0, 1); }, "ZEP_Image::pixel"},
        {[&](auto& image) { image.copyPart(source, 0, 1, 0, 1, UINT_MAX, 0); }, "ZEP_Image::pixel"},
    };
    for (const auto& row : cases) {
        ZEP_Image image = imageOf(2, 2, 3, {7});
        // Collects the reports that come with the fatal errors; only the message of the exception
        // is compared.
        reportsOf(
            [&] { EXPECT_THAT([&] { row.first(image); }, ThrowsMessage<ZEP_FatalError>(MatchesRegex(row.second))); });
        EXPECT_EQ(bytesOf(image), Bytes(12, 7)) << row.second;
    }
}

TEST(ZEP_Image, HandlersAreAskedInTurn) {
    constexpr int any = ZEP_Image::any;
    ZEP_Image image = imageOf(1, 1, 1, {7});
    EXPECT_FALSE(ZEP_Image::load(image, "a", any, any, any));
    EXPECT_FALSE(ZEP_Image::save(image, "a"));

    MemoryImages first;
    MemoryImages second;
    // The first handler to succeed ends the search, so the second never sees the file.
    EXPECT_TRUE(ZEP_Image::save(image, "a"));
    EXPECT_TRUE(first.files.contains("a"));
    EXPECT_FALSE(second.files.contains("a"));
    EXPECT_FALSE(ZEP_Image::save(image, "/dev/null")) << "no regular file";

    // Storing "." proves that a folder is refused before a handler can offer content for it.
    second.files["b"] = second.files["."] = imageOf(2, 1, 3, {5});
    EXPECT_FALSE(ZEP_Image::load(image, "missing", any, any, any));
    EXPECT_FALSE(ZEP_Image::load(image, ".", any, any, any)) << "no regular file";
    EXPECT_FALSE(ZEP_Image::load(image, "b", 1, 1, 3));
    EXPECT_FALSE(ZEP_Image::load(image, "b", 2, 2, 3));
    EXPECT_FALSE(ZEP_Image::load(image, "b", 2, 1, 4));
    // A `MemoryImages` handler empties the image it is given when it lacks the file, and here the
    // first one lacks "b". The caller's image can survive that only if handlers work on another
    // one.
    EXPECT_EQ(bytesOf(image), Bytes{7}) << "failed loads leave the image alone";
    EXPECT_TRUE(ZEP_Image::load(image, "b", 2, any, 3));
    EXPECT_EQ(bytesOf(image), Bytes(6, 5));
}

TEST(ZEP_Image, AHandlerMayLoadInItsTurn) {
    struct Aliases : MemoryImages {
        bool load(ZEP_Image& image, const char* name, int width, int height, int bytesPerPixel) override {
            // Calls the static `load` from within a running `load`, so the list of handlers is
            // walked a second time before the first walk has ended. The inner walk comes back to
            // this handler, which now finds "real" among its files.
            return name == std::string("alias") ? ZEP_Image::load(image, "real", width, height, bytesPerPixel)
                                                : MemoryImages::load(image, name, width, height, bytesPerPixel);
        }
    } handler;
    handler.files["real"] = imageOf(1, 1, 1, {7});
    ZEP_Image image;
    EXPECT_TRUE(ZEP_Image::load(image, "alias", 1, 1, 1));
    EXPECT_EQ(bytesOf(image), Bytes{7});
}

} // namespace
