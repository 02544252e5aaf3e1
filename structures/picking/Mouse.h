#pragma once

/// The mouse as the picking patches see it, in the coordinates of their points.
struct Mouse {
    double x;
    double y;
    bool isDown;
    double threshold; ///< Half the side of the square around a point in which the mouse is over it.

    /// The square's edge is outside, so a threshold of 0 never hits.
    bool isOver(double pointX, double pointY) const {
        return pointX - threshold < x && x < pointX + threshold && pointY - threshold < y && y < pointY + threshold;
    }
};
