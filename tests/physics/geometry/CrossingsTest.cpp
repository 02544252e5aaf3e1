/*
 * Checks `crossesItselfMoreThan` against a slow count that tests every pair of edges. A table of
 * small outlines first confirms the slow count itself, and random outlines then compare the two.
 * Outlines are closed, with an edge from the last point back to the first.
 */
#include "physics/geometry/Crossings.h"

#include <gmock/gmock.h>

#include <random>

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;

// Gives 1, -1 or 0 for a point left of, right of or on the line from p to q. With coordinates up
// to Clipper's limit of 2^62 - 1 a difference still fits 64 bits, but a product needs 126, hence
// the wider type.
int sideOf(IntPoint r, IntPoint p, IntPoint q) {
    const __int128 turn = __int128(q.X - p.X) * (r.Y - p.Y) - __int128(q.Y - p.Y) * (r.X - p.X);
    return (turn > 0) - (turn < 0);
}

/// Every pair of edges, tested on its own.
std::size_t crossingsByPairs(const Path& outline) {
    std::size_t count = 0;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const IntPoint a = outline[i], b = outline[(i + 1) % n], c = outline[j], d = outline[(j + 1) % n];
            // Both products must be strictly negative, so each edge has its ends on opposite sides
            // of the other. A shared corner, a touch or an overlap gives a 0 and does not count,
            // which is why neighbouring edges need no exception.
            if (sideOf(c, a, b) * sideOf(d, a, b) < 0 && sideOf(a, c, d) * sideOf(b, c, d) < 0)
                ++count;
        }
    }
    return count;
}

/// Exactly `count` crossings are more than `count` − 1 and not more than `count`.
void expectCrossings(const Path& outline, std::size_t count) {
    // `count` is unsigned, so 0 - 1 would wrap to the largest value.
    if (count > 0) {
        EXPECT_TRUE(crossesItselfMoreThan(outline, count - 1));
    }
    EXPECT_FALSE(crossesItselfMoreThan(outline, count));
}

TEST(Crossings, CountsExactlyWhereEdgesMeetInEveryWay) {
    const struct {
        const char* name;
        Path outline;
        std::size_t crossings;
    } cases[] = {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 0},
        {"figure of eight", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 1},
        {"touching itself", {{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}}, 0},
        {"crossing a flat edge", {{0, 0}, {4, 0}, {4, 2}, {2, -2}, {1, 1}}, 2},
        {"back over itself", {{0, 0}, {3, 0}, {1, 0}, {2, 0}, {2, 1}}, 0},
        {"three through one point", {{-3, -1}, {3, 1}, {3, -1}, {-3, 1}, {-1, 3}, {1, -3}}, 3},
        {"a corner on an edge, and one across two that overlap", {{0, 0}, {4, 0}, {2, 0}, {2, 2}, {3, -1}}, 2},
        {"a point", {{5, 5}}, 0},
        {"nothing", {}, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(crossingsByPairs(test.outline), test.crossings);
        expectCrossings(test.outline, test.crossings);
    }
}

TEST(Crossings, AgreeWithEveryPairOnRandomOutlines) {
    // The fixed seed makes a failing trial come back on every run.
    std::mt19937_64 random(7);
    // A small grid brings collinear edges, shared corners and crossings at corners; the largest Clipper takes tests
    // the exact arithmetic.
    for (const cInt extent : {cInt(3), cInt(20), cInt(1) << 40, ClipperLib::hiRange}) {
        std::uniform_int_distribution<cInt> coordinate(-extent, extent);
        for (int trial = 0; trial < 60; ++trial) {
            Path outline(2 + random() % 120);
            for (IntPoint& point : outline)
                point = {coordinate(random), coordinate(random)};
            SCOPED_TRACE(testing::Message() << extent << ", " << trial);
            expectCrossings(outline, crossingsByPairs(outline));
        }
    }
}

} // namespace
