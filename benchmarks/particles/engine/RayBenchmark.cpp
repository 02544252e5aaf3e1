/*
 * Checks that the time to find a ray's closest hit grows far more slowly than the number of
 * triangles. One set of rays is cast at a coarse and at a fine sphere, and the target compares the
 * two times.
 */
#include "benchmarks/support/Targets.h"
#include "particles/engine/collision/ZEP_OpcodeCollision.h"
#include "particles/engine/maths/ZEP_Random.h"

#include <numbers>

namespace {

/// A unit sphere of `rings` by `segments` quads.
ZEP_TriangleTree sphere(int rings, int segments) {
    // The remainder brings the last segment back to the first: of 10 segments, number 10 is taken
    // as 0, so the seam's vertices match exactly and rounding leaves no gap for a ray to slip
    // through.
    const auto at = [=](int ring, int segment) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
        const float azimuth =
            2 * std::numbers::pi_v<float> * static_cast<float>(segment % segments) / static_cast<float>(segments);
        return Vector3f{std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth), std::cos(polar)};
    };
    ZEP_OpcodeCollision mesh;
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment)
            mesh.addQuad(at(ring, segment), at(ring + 1, segment), at(ring + 1, segment + 1), at(ring, segment + 1));
    }
    return {mesh.m_vertices, mesh.m_triangles};
}

/// The hard case: rays from all around, in no order, that all hit.
void castRays(benchmark::State& state, const ZEP_TriangleTree& tree) {
    ZEP_RandomUniform random(1);
    const auto point = [&random] { return Vector3f{random.next(), random.next(), random.next()}; };
    std::vector<ZEP_Ray> rays(50'000);
    for (ZEP_Ray& ray : rays) {
        // Rays start at distance 2, outside the sphere, and aim at points scaled down towards its
        // centre.
        const Vector3f origin = normalised(point()) * 2;
        ray = {origin, normalised(point() * 0.4f - origin), 4};
    }
    for (auto _ : state) {
        for (const ZEP_Ray& ray : rays) {
            // A miss would make the timing one of a different case, so it ends the benchmark with
            // an error.
            if (!tree.closestHit(ray, false))
                return state.SkipWithError("a ray missed the sphere");
        }
    }
    state.SetItemsProcessed(state.iterations() * std::ssize(rays));
}

void rayAgainst100(benchmark::State& state) {
    // 5 rings of 10 quads, at two triangles a quad, make 100; below, 200 by 250 make 100,000.
    castRays(state, sphere(5, 10));
}
BENCHMARK(rayAgainst100);

void rayAgainst100000(benchmark::State& state) {
    // Static, since the benchmark function may be called several times and the large tree need be
    // built just once.
    static const ZEP_TriangleTree tree = sphere(200, 250);
    castRays(state, tree);
}
BENCHMARK(rayAgainst100000);

const Target scaling({.what = "A ray against 100,000 triangles / against 100",
                      .measured = "rayAgainst100000",
                      .baseline = "rayAgainst100",
                      .atMost = 4});

} // namespace
