/*
 * Grows and draws one ribbon: each frame appends a jittered point, trims the oldest, moves all
 * points by the gravity and sends them as a triangle strip that widens towards the newest.
 * Positions and thicknesses sit in two parallel vectors, which have to be appended to, trimmed and
 * cleared together.
 */
#include "strokes/ribbon/RibbonPlugIn.h"

#include "strokes/noise/SimplexNoise.h"

#include <cstdlib>

namespace {

constexpr float pointSize = 5;

/// Progressive Start takes this much more off the ramp at each of the newest points.
constexpr double taperStep = 0.33;
constexpr std::size_t taperedPoints = 2;

// Needs index < count, or the unsigned subtraction wraps. Of six points the last loses 0.66, the
// one before it 0.33 and the others nothing.
double taperAt(std::size_t index, std::size_t count) {
    const std::size_t newer = count - 1 - index;
    return newer < taperedPoints ? taperStep * static_cast<double>(taperedPoints - newer) : 0;
}

} // namespace

bool _Halvo_RibbonPlugIn::execute(Context& context, double, const Arguments&) {
    if (!context.CGLContextObj())
        return false;
    if (inputClear())
        clear();
    // Read before the append, as it scales the ramp. When the ribbon grows from 5 points to 6, the
    // newest has index 5 and the ramp 5 / 5; at a steady length of 30 it gets 30 / 31.
    const std::size_t countBefore = mVec.size();
    appendPoint();
    applyGravity();
    m_style.draw(context, pointSize, [&](const Color& colour) { drawStrip(colour, countBefore); });
    return true;
}

void _Halvo_RibbonPlugIn::clear() {
    mVec.clear();
    mTh.clear();
}

void _Halvo_RibbonPlugIn::appendPoint() {
    const auto jitter = [this] { return (drand48() - 0.5) * inputNoiseAmount(); };
    // Separate statements fix which random draw goes to which axis; as function arguments they
    // would be evaluated in an unspecified order.
    const double z = inputZ() + jitter();
    const double y = inputY() + jitter();
    const double x = inputX() + jitter();
    mVec.emplace_back(x, y, z);
    mTh.push_back(inputThickness());

    // Keeps one point more than the length, which makes as many segments as the length says.
    if (const std::ptrdiff_t excess = std::ssize(mVec) - (inputLength() + 1); excess > 0) {
        mVec.erase(mVec.begin(), mVec.begin() + excess);
        mTh.erase(mTh.begin(), mTh.begin() + excess);
    }
}

void _Halvo_RibbonPlugIn::applyGravity() {
    const Vec3d gravity{inputGravX(), inputGravY(), inputGravZ()};
    for (Vec3d& point : mVec)
        point = point + gravity;
}

void _Halvo_RibbonPlugIn::drawStrip(const Color& colour, std::size_t fullRampIndex) const {
    const float octaves = inputOctaves.floatValue();
    const float persistence = inputPersistence.floatValue();
    const float scale = inputScale.floatValue();
    const Vec3d noiseAmount{inputNoiseRatioX(), inputNoiseRatioY(), inputNoiseRatioZ()};

    glBegin(GL_TRIANGLE_STRIP);
    for (std::size_t k = 0; k < mVec.size(); ++k) {
        const Vertex& point = mVec[k];
        const double along = fullRampIndex > 0 ? static_cast<double>(k) / static_cast<double>(fullRampIndex) : 0;
        const double ramp = inputProgressive() ? along - taperAt(k, mVec.size()) : along;
        // The index serves as the third coordinate. Once the ribbon is full, each point moves down
        // one index a frame, so its noise changes even where the point stands still.
        const double noise = simplexScaledNoise(octaves, persistence, scale, -1, 1, static_cast<float>(point.x),
                                                static_cast<float>(point.y), static_cast<float>(k));
        const Vec3d shift = noiseAmount * noise;
        const double halfWidth = mTh[k] + shift.y;
        // Moves both edges the same way: at ramp 1, a half width of 0.05 and a lift of 0.02 put
        // them at +0.07 and -0.03, still 0.1 apart.
        const double lift = noise * inputNoiseThicknessAmount();

        setRampedColour(colour, ramp);
        glTexCoord2d(along, 0);
        glVertex3d(point.x + shift.x, point.y + ramp * (halfWidth + lift), point.z + shift.z);
        glTexCoord2d(along, 1);
        glVertex3d(point.x + shift.x, point.y - ramp * (halfWidth - lift), point.z + shift.z);
    }
    glEnd();
}
