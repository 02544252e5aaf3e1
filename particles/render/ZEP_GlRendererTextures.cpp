// The one-time set-up: the atlas and the materials.

#include "particles/engine/support/Diagnostics.h"
#include "particles/render/ZEP_GlRenderer.h"
#include "particles/render/textures/ZEP_Atlas.h"

namespace {

using enum ZEP_Image::Channel;

// Prepares the textures and lookup tables that drawing relies on, and clears the screen. The entry
// point is initializeGL, which needs a current OpenGL context; it builds the atlas on the first
// run, then the default particle image and the grid. Building the atlas also reads the
// configuration, which supplies the atlas cells, force textures and shader names. Images are made
// or loaded in memory first, then uploaded and registered in the material bank by their texture
// id.
constexpr float atlasFalloffSize = 0.45f;
constexpr int shaderSlots = 100;

// Ties a key in the configuration to the path used when it has no value, and to the material that
// receives the image.
struct ForceTexture {
    const char* key;
    const char* defaultPath;
    int material;
};

constexpr ForceTexture forceTextures[]{
    {"vortextex", "images/vortex.png", ZEP_GlMaterialBank::vortex},
    {"blowtex", "images/blow.png", ZEP_GlMaterialBank::blow},
};

/// A soft, light-grey disc with a grain.
ZEP_Image particleImage() {
    ZEP_Image image(16, 16, ZEP_Image::rgba);
    image.cosineFalloff(alpha, /*power=*/0.5f, /*size=*/0.5f);
    image.setChannel(red, 200);
    image.addChannelNoise(red, 60);
    // Copied only after the noise is added, so the three channels match and the grain stays grey.
    image.copyChannel(green, red);
    image.copyChannel(blue, red);
    return image;
}

/// A fine grid within a coarse one.
ZEP_Image gridImage() {
    constexpr ZEP_Image::Byte line[]{255};
    constexpr ZEP_Image::Byte ground[]{32};
    ZEP_Image coarse(32, 32, 1);
    // Copied while still blank, so that each image gets its own stripes. In 32 pixels the coarse
    // period fits once and the fine one four times.
    ZEP_Image fine = coarse;
    coarse.stripes(/*lineWidth=*/6, /*period=*/32, line, ground);
    fine.stripes(/*lineWidth=*/2, /*period=*/8, line, ground);
    coarse.add(fine);
    return coarse;
}

/// Uploads the image into a new texture and, if that works, makes it the material's.
void setMaterial(ZEP_GlMaterialBank& materials, int id, const ZEP_Image& image) {
    // If the upload fails, the bank's entry is left as it was.
    if (ZEP_GlTexture2D texture; texture.genTexture(image, /*mipmaps=*/true))
        materials.set(id, {texture.m_glId});
}

void loadForceTextures(const ConfigReader::Section& paths, ZEP_GlMaterialBank& materials) {
    for (const auto& [key, defaultPath, material] : forceTextures) {
        const std::string path = ConfigReader::valueOr(ConfigReader::value(paths, key), defaultPath);
        // An image that can't be loaded is passed over without ending the loop, so the other force
        // textures still get their turn.
        if (ZEP_Image image; ZEP_Image::load(image, path.c_str(), ZEP_Image::any, ZEP_Image::any, ZEP_Image::any))
            setMaterial(materials, material, image);
    }
}

void numberShaders(const ConfigReader::Section& names, std::map<std::string, int>& ids) {
    for (int slot = 0; slot < shaderSlots; ++slot) {
        const std::string& name = ConfigReader::value(names, "shader-" + std::to_string(slot));
        // Empty slots use up no number: with names only in slots 0 and 5 and an empty map, they
        // become 1 and 2.
        if (!name.empty())
            ids.insert_or_assign(name, static_cast<int>(ids.size()) + 1);
    }
}

} // namespace

void ZEP_GlRenderer::initializeGL() {
    // The atlas is built only while it has no texture id, so a repeated call doesn't build it
    // again. The grid below is made on each call.
    if (m_atlasTexture && m_defaultTexture && m_atlasTexture->m_glId == noGlTexture) {
        buildTextures(m_atlasTexture, atlasFalloffSize, m_configFile.c_str());
        m_defaultTexture->genTexture(particleImage(), /*mipmaps=*/true);
        m_materials.set(ZEP_GlMaterialBank::particle, {m_defaultTexture->m_glId});
    }
    setMaterial(m_materials, ZEP_GlMaterialBank::grid, gridImage());

    if (const char* error = takeGlError())
        zepError("ZEP_GlRenderer::initializeGL # GL ERROR %s", error);
    glClearColor(m_bgColor.m_r, m_bgColor.m_g, m_bgColor.m_b, m_bgColor.m_a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ZEP_GlRenderer::buildTextures(ZEP_GlTexture2D* atlas, float falloffSize, const char* configFile) {
    ConfigReader config;
    // Without a file the configuration stays empty, and force textures fall back to their default
    // paths.
    if (configFile)
        config.readConfig(configFile);

    const ZEP_Atlas cells(config, falloffSize, m_blendType == premultiplied);
    for (const auto& [name, index] : cells.cellsByName())
        m_textureIds[name] = index;
    m_atlasColumns = cells.division();
    // The cell's side as a share of the whole atlas: 4 columns give 0.25.
    m_cellSize = 1.f / m_atlasColumns;
    setSubTexture(cells.defaultCell());
    zepTrace("ZEP_GlRenderer::buildTextures # %d rows", m_atlasColumns);

    atlas->genTexture(cells.image(), /*mipmaps=*/true);
    zepTrace("ZEP_GlRenderer::buildTextures # Created a texture (id = %d)", atlas->m_glId);
    // Must follow the upload, which provides the id. The default is a static member, so it changes
    // for all material banks at once.
    ZEP_GlMaterialBank::defaultMaterial = {atlas->m_glId};

    // Writes the finished atlas to disk only if a path is configured.
    if (const std::string& path = ConfigReader::value(config.section("Store"), "texturefile"); !path.empty())
        ZEP_Image::save(cells.image(), path.c_str());
    loadForceTextures(config.section("Forces"), m_materials);
    numberShaders(config.section("Shaders"), m_shaderIds);
}
