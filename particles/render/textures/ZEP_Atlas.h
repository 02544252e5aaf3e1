#pragma once

#include "particles/render/textures/ConfigReader.h"
#include "particles/render/textures/ZEP_Image.h"

#include <map>
#include <string>

/// The image of all particle shapes: a square of equal RGBA cells, counted row by row from 0.
///
/// The first two rows start as ever tighter domes, the next two as ever sharper cones, all further ones transparent.
/// The section "TextureParams" sets "texturesize" (a cell's side) and "division" (cells to a row). A section
/// "Texture-n" reworks cell n through "bitmap", "name", "noise", "boost", "luminance_alpha", "decaypower", "brigthness"
/// and "maintain_colors", in that order; without "bitmap" or "noise" it starts from the cell that was made before it.
class ZEP_Atlas {
public:
    /// `falloffSize` is the shapes' radius in cell sides. With `premultiplied`, the colours of the configured cells
    /// are weighted by their alpha.
    ZEP_Atlas(const ConfigReader& config, float falloffSize, bool premultiplied);

    const ZEP_Image& image() const { return m_image; }
    unsigned division() const { return m_division; }

    /// The dome whose power is nearest to 1.
    unsigned defaultCell() const;

    const std::map<std::string, int>& cellsByName() const { return m_cellsByName; }

private:
    void readLayout(const ConfigReader::Section& parameters);
    void drawShapes();
    void configureCell(unsigned index, const ConfigReader& config);
    void fillWithNoise(const std::string& settings);
    void shapeAlpha(const ConfigReader::Section& section);
    void premultiply(bool keepColors);
    void placeCell(unsigned index);

    float m_falloffSize;
    bool m_premultiplied;
    unsigned m_cellSide = 32;
    unsigned m_division = 4;
    ZEP_Image m_image;
    ZEP_Image m_cell; ///< The cell being worked on.
    std::map<std::string, int> m_cellsByName;
};
