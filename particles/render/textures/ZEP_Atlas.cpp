/*
 * Draws the particle shapes into one image, cell by cell: each is worked out in `m_cell` and then
 * copied to its place. The constructor reads the layout first because both image sizes depend on
 * it, then draws the built-in shapes, then goes through the configured cells by rising index.
 * `m_cell` is not reset between cells, so this order affects the result: a cell can build on what
 * an earlier one left behind.
 */
#include "particles/render/textures/ZEP_Atlas.h"

#include "particles/engine/support/Diagnostics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using enum ZEP_Image::Channel;

constexpr const char* operation = "ZEP_GlRenderer::buildTextures";

constexpr int minDivision = 4; // The built-in shapes take four rows.
constexpr int maxDivision = 64;
constexpr int maxCellSide = 1000;
constexpr int maxAtlasSide = 8192;
constexpr unsigned long maxOctaves = 32;

/// Each family of shapes takes two rows, over which its power rises from 0 towards these.
constexpr unsigned rowsPerFamily = 2;
constexpr float domePowerLimit = 3;
constexpr float conePowerLimit = 6;

constexpr double defaultBoost = 0.2;

float toFloat(const std::string& text, double fallback) {
    return static_cast<float>(ConfigReader::toDouble(text, fallback));
}

/// "boost", a share of full brightness, in byte steps. A cell without one gets the default.
int brightnessSteps(const std::string& boost) {
    const double share = ConfigReader::toDouble(boost, defaultBoost);
    // "nan" parses as a number and would pass through the clamp, and converting it to int is
    // undefined. The default 0.2 gives 51 steps, and -0.5 gives -127, as the fraction is cut off.
    return std::isnan(share) ? 0 : static_cast<int>(std::clamp(share, -1.0, 1.0) * 255);
}

} // namespace

ZEP_Atlas::ZEP_Atlas(const ConfigReader& config, float falloffSize, bool premultiplied)
    : m_falloffSize(falloffSize), m_premultiplied(premultiplied) {
    readLayout(config.section("TextureParams"));
    m_image.resize(m_division * m_cellSide, m_division * m_cellSide, ZEP_Image::rgba);
    m_cell.resize(m_cellSide, m_cellSide, ZEP_Image::rgba);
    drawShapes();
    for (unsigned index = 0; index < m_division * m_division; ++index)
        configureCell(index, config);
}

unsigned ZEP_Atlas::defaultCell() const {
    // Solves dome * limit / family size = 1 for the dome. With 4 cells to a row that is 8 / 3,
    // rounded to dome 3, whose power is 1.125; dome 2 has 0.75.
    return static_cast<unsigned>(std::lround(static_cast<float>(rowsPerFamily * m_division) / domePowerLimit));
}

void ZEP_Atlas::readLayout(const ConfigReader::Section& parameters) {
    const int cellSide = ConfigReader::toInt(ConfigReader::value(parameters, "texturesize"), m_cellSide);
    const int division = ConfigReader::toInt(ConfigReader::value(parameters, "division"), m_division);
    // The product is tested last, when both factors are known to be small enough not to overflow.
    // If any test fails, both values are refused together and the members keep their defaults.
    if (cellSide < 1 || cellSide > maxCellSide || division < minDivision || division > maxDivision ||
        cellSide * division > maxAtlasSide) {
        zepError("%s # Unusable texturesize %d with division %d (will use %u and %u)", operation, cellSide, division,
                 m_cellSide, m_division);
        return;
    }
    m_cellSide = cellSide;
    m_division = division;
}

void ZEP_Atlas::drawShapes() {
    const unsigned familySize = rowsPerFamily * m_division;
    m_cell.fill(255);
    // The power stays below its limit: with a family of 8, the domes go from 0 to 2.625 and the
    // cones below from 0 to 5.25.
    for (unsigned dome = 0; dome < familySize; ++dome) {
        m_cell.cosineFalloff(alpha, dome * domePowerLimit / familySize, m_falloffSize);
        placeCell(dome);
    }
    for (unsigned cone = 0; cone < familySize; ++cone) { // Each one sharpens the shape before it.
        m_cell.radialFalloff(alpha, cone * conePowerLimit / familySize, m_falloffSize);
        placeCell(familySize + cone);
    }
    // Works on the whole image, so it also reaches cells in which no shape was drawn. It has to
    // run before the configured cells bring colours of their own.
    for (const unsigned channel : {red, green, blue})
        m_image.setChannel(channel, 255);
}

void ZEP_Atlas::configureCell(unsigned index, const ConfigReader& config) {
    const std::string sectionName = "Texture-" + std::to_string(index);
    const ConfigReader::Section& section = config.section(sectionName);
    // A missing section leaves the built-in shape in the image and `m_cell` as it was.
    if (section.empty())
        return zepError("%s # No bitmap defined for %s", operation, sectionName.c_str());

    const std::string& bitmap = ConfigReader::value(section, "bitmap");
    zepTrace("%s # Loading texture %s (%u %u)", operation, bitmap.c_str(), index / m_division, index % m_division);
    // An empty name is no failure, the cell is then made from what `m_cell` holds. A failed load
    // ends here, before the name is registered and before anything is copied to the image.
    if (!bitmap.empty() && !ZEP_Image::load(m_cell, bitmap.c_str(), m_cellSide, m_cellSide, ZEP_Image::rgba))
        return zepError("%s # Failed to load \"%s\"", operation, bitmap.c_str());

    // If two cells share a name, the one with the higher index keeps it.
    if (const std::string& name = ConfigReader::value(section, "name"); !name.empty())
        m_cellsByName[name] = static_cast<int>(index);
    if (const std::string& noise = ConfigReader::value(section, "noise"); !noise.empty())
        fillWithNoise(noise);
    // Comes before the alpha step, so that alpha taken from luminance sees the boosted colours.
    m_cell.addBrightness(brightnessSteps(ConfigReader::value(section, "boost")));
    shapeAlpha(section);
    m_cell.scale(toFloat(ConfigReader::value(section, "brigthness"), 1));
    if (m_premultiplied)
        premultiply(ConfigReader::valueOr(ConfigReader::value(section, "maintain_colors"), "0") != "0");
    placeCell(index);
}

void ZEP_Atlas::fillWithNoise(const std::string& settings) {
    float persistence = 0.5f;
    unsigned long octaves = 4;
    float scale = 1;
    float zOffset = 0;
    float amplitude = 1;
    // Fills the values from the left and stops at the first that does not parse: "0.7 6" sets
    // persistence and octaves, and the other three keep their defaults.
    std::sscanf(settings.c_str(), "%f %lu %f %f %f", &persistence, &octaves, &scale, &zOffset, &amplitude);
    m_cell.fill(255);
    // The offset is counted in units of the scale: scale 2 with offset 3 passes 6. The cap on
    // octaves also catches "-1", which reads as a huge unsigned number.
    m_cell.fillNoise(alpha, persistence, std::min(octaves, maxOctaves), scale, scale * zOffset, amplitude);
}

void ZEP_Atlas::shapeAlpha(const ConfigReader::Section& section) {
    const std::string& decay = ConfigReader::value(section, "decaypower");
    // Takes precedence over "decaypower", and nothing but "1" switches it on. Without either
    // entry, or with "null", alpha stays as it is; a decay that is no number counts as power 1.
    if (ConfigReader::value(section, "luminance_alpha") == "1") {
        m_cell.alphaFromLuminance(m_cell);
        zepTrace("%s # alpha from luminance", operation);
    } else if (decay == "flat") {
        m_cell.setChannel(alpha, 255);
    } else if (!decay.empty() && decay != "null") {
        m_cell.radialFalloff(alpha, toFloat(decay, 1), m_falloffSize);
    }
}

void ZEP_Atlas::premultiply(bool keepColors) {
    // Alpha takes in red before the loop overwrites red. All colours then become copies of that
    // alpha, which leaves a grey cell.
    if (!keepColors)
        m_cell.multiplyChannels(alpha, red, alpha);
    for (const unsigned channel : {red, green, blue}) {
        if (keepColors)
            m_cell.multiplyChannels(channel, channel, alpha);
        else
            m_cell.copyChannel(channel, alpha);
    }
}

void ZEP_Atlas::placeCell(unsigned index) {
    const unsigned last = m_cellSide - 1;
    // Cell 6 in an atlas of 4 cells to a row, each 32 pixels wide, is in column 2 and row 1, at
    // the offsets 64 and 32.
    m_image.copyPart(m_cell, 0, last, 0, last, index % m_division * m_cellSide, index / m_division * m_cellSide);
}
