#pragma once

#include "host/api/values/QCStructure.h"

#include <array>
#include <span>

/// The four draggable corners of a grid and what the mouse does to them: what a "Viz Structure" carries.
struct VizRecord {
    struct Corner {
        double x = 0;
        double y = 0;
    };
    enum CornerIndex { topLeft, topRight, bottomRight, bottomLeft };
    static constexpr std::size_t cornerCount = 4;
    using Corners = std::array<Corner, cornerCount>;

    /// Whatever is missing reads as 0.
    static VizRecord in(const QCStructure& structure);
    QCStructure structure() const;

    /// The corners that the mouse can grab, in the order in which they are tried.
    std::span<const CornerIndex> handles() const;
    /// Without perspective, moves the top right and bottom left corners onto the rectangle of the other two.
    void alignCorners();

    std::array<bool, cornerCount> isOver{};
    std::array<bool, cornerCount> isClicked{};
    Corners corner;
    double threshold = 0;
    bool hasPerspective = false;
};
