/*
 * Uploads images to OpenGL and reads them back to check bytes, sizes, filters and reports. The
 * helpers that query parameters look at whichever texture is bound, so they rely on
 * `contentOfTexture` or the upload before them to have bound the right one. The fixture holds one
 * texture, which a test may fill again and again.
 */
#include "particles/render/textures/ZEP_GlTexture2D.h"

#include "tests/particles/render/RendererTest.h"
#include "tests/particles/render/textures/Textures.h"

namespace {

class ZEP_GlTexture2DTest : public RendererTest {
protected:
    ZEP_GlTexture2D texture;
};

TEST_F(ZEP_GlTexture2DTest, UploadsTightlyPackedRowsInEveryFormat) {
    const GLenum formats[]{GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB, GL_RGBA};
    // With these settings OpenGL would look for rows of 5 pixels padded to 8 bytes, while the
    // images have 2 pixels to a row and no padding. The upload must set its own values and put
    // these back, which the end of the test checks.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 5);
    // Uploads without mipmaps go first, while the texture has no level 1 and its width reads as 0.
    for (const bool mipmaps : {false, true}) {
        for (unsigned channels = 1; channels <= 4; ++channels) {
            const ZEP_Image image = imageOf(2, 2, channels, {10, 20, 30, 40, 50, 60, 70});
            EXPECT_EQ(reportsOf([&] { EXPECT_TRUE(texture.genTexture(image, mipmaps)); }), "");
            EXPECT_EQ(bytesOf(contentOfTexture(texture.m_glId, formats[channels - 1], channels)), bytesOf(image));
        }
        EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH, 1), mipmaps ? 1 : 0);
        EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    }
    EXPECT_EQ(glNumber(GL_UNPACK_ALIGNMENT), 8);
    EXPECT_EQ(glNumber(GL_UNPACK_ROW_LENGTH), 5);
}

TEST_F(ZEP_GlTexture2DTest, AnOblongImageGetsMipmapsUnderTheSameName) {
    texture.genTexture(ZEP_Image(1, 1, 4), false);
    const GLuint name = texture.m_glId;
    EXPECT_EQ(texture.m_width, 1);

    EXPECT_EQ(reportsOf([&] { EXPECT_TRUE(texture.genTexture(imageOf(48, 32, 3, {9}), false)); }),
              errorReport("ZEP_GlTexture2D::genTexture # 48 != 32 (will use mipmaps)"));
    EXPECT_EQ(texture.m_glId, name);
    // The recorded size is a square of 64, while the same 48 × 32 pixels give a level of 64 × 32
    // in the next test.
    EXPECT_EQ(std::pair(texture.m_width, texture.m_height), std::pair(64, 64));
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
}

TEST_F(ZEP_GlTexture2DTest, AnEvenColourSurvivesScalingToPowersOfTwo) {
    const Bytes color{10, 100, 200};
    // Each side goes to the nearest power of two: 47 falls to 32 and 5 to 4, while 48, midway
    // between 32 and 64, rises to 64. Rows of 5 or 7 pixels at 3 bytes do not end on a multiple of
    // four, so a wrong stride would mix the channels.
    const unsigned cases[][4]{{48, 32, 64, 32}, {32, 47, 32, 32}, {5, 1, 4, 1}, {2, 3, 2, 4}, {7, 7, 8, 8}};
    for (const auto& [width, height, scaledWidth, scaledHeight] : cases) {
        texture.genTexture(imageOf(width, height, 3, color), true);
        EXPECT_EQ(bytesOf(contentOfTexture(texture.m_glId, GL_RGB, 3)),
                  bytesOf(imageOf(scaledWidth, scaledHeight, 3, color)))
            << width << " x " << height;
    }
}

TEST_F(ZEP_GlTexture2DTest, RefusesOnlyABadFormat) {
    EXPECT_EQ(reportsOf([&] { EXPECT_FALSE(texture.genTexture(ZEP_Image(), true)); }),
              errorReport("ZEP_GlTexture2D::genTexture # Bad image format 0 0 bpp"));
    // A negative width raises an error that OpenGL keeps until it is asked for, so the upload
    // finds it pending. Neither error makes the upload return false.
    glLineWidth(-1);
    EXPECT_EQ(reportsOf([&] { EXPECT_TRUE(texture.genTexture(ZEP_Image(0, 0, 4), true)); }),
              errorReport("ZEP_GlTexture2D::genTexture # Error building mipmaps invalid value") +
                  errorReport("ZEP_GlTexture2D::genTexture # GL ERROR ALREADY \"invalid value\""));
}

TEST_F(ZEP_GlTexture2DTest, AnEmptyTextureIsASquarePowerOfTwo) {
    // The longer side counts and is rounded up: 33 gives 64, though 32 is nearer.
    texture.makeEmpty(20, 33, GL_DEPTH_COMPONENT);
    EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH), 64);
    EXPECT_EQ(levelParameter(GL_TEXTURE_HEIGHT), 64);
    EXPECT_GT(levelParameter(GL_TEXTURE_DEPTH_SIZE), 0);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
}

} // namespace
