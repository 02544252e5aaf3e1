/*
 * Reads PNG files from the source tree and from a temporary folder, and checks that samples arrive
 * unaltered and that unusable input throws Unusable.
 */
#include "host/runtime/Png.h"

#include "host/api/graphics/ImageLocks.h"
#include "host/runtime/Unusable.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

using testing::FieldsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

const std::string images = SOURCE_DIRECTORY "/tests/host/runtime/images/";

TEST(Png, SamplesAreTakenAsTheyStandWithRowZeroOnTop) {
    const ImageBufferLock grey(readPng(images + "grey16.png")); // It claims a gamma of 2.2.
    // The comparison is exact: a sample of 256 cut down to 8 bits would give 1 / 255, and applying
    // the gamma would change it too.
    const float dark = 256.0f / 65535;
    EXPECT_THAT(grey.row(0)[0], FieldsAre(dark, dark, dark, 1));
    EXPECT_THAT(grey.row(1)[0], FieldsAre(1, 1, 1, 1));

    const ImageBufferLock palette(readPng(images + "palette.png"));
    EXPECT_THAT(palette.row(0)[0], FieldsAre(1, 0.2f, 0, 0.4f));
    EXPECT_THAT(palette.row(1)[0], FieldsAre(0, 0, 1, 1));
}

TEST(Png, FilesThatAreNoUsableImageAreRefused) {
    const TemporaryFolder folder;
    EXPECT_THAT([] { readPng(images + "oversized.png"); }, ThrowsMessage<Unusable>(HasSubstr("too large")));
    EXPECT_THROW(readPng(folder.path()), Unusable);
    // A C function would stop at the zero byte and open the valid palette.png.
    EXPECT_THROW(readPng(images + "palette.png" + '\0' + ".other"), Unusable);
    EXPECT_THROW(readPng(folder.write("text.png", "This is no picture.")), Unusable);
    const std::string whole = contentOfFile(images + "palette.png");
    // The closing IEND chunk takes 12 bytes, so this cut also reaches into what stands before it.
    EXPECT_THROW(readPng(folder.write("cut.png", whole.substr(0, whole.size() - 24))), Unusable);
}

} // namespace
