/*
 * Declares the emitter patch: its inputs with their ranges and defaults, and the controller that
 * keeps the particles between frames. The helpers read the inputs while execute runs and pass
 * points on towards the controller. emit chooses the sources, the image and structure paths break
 * theirs down into single points, and emitBurst adds particles at one point. Ending execution
 * empties the controller, so a later start begins with no particles.
 */
#pragma once

#include "host/api/QCPlugIn.h"
#include "strokes/common/Blending.h"
#include "strokes/trails/ParticleController.h"

/// Emits particles from an image, a structure and a single point, and draws them as points or trails. Max Particles
/// is compared once a frame, so one frame may go beyond it, up to the controller's capacity.
class _Halvo_P_EmitterPlugIn final : public QCPlugIn {
public:
    // Consumer mode marks a patch that renders, and the time base supplies the time that feeds the
    // animated noise.
    static constexpr PlugInInfo info{.name = "_Halvo_Particle_Tempest",
                                     .description = "_Halvo_Particle_Tempest version 1.2.1\n"
                                                    "Emits 3D Particles based on different inputs:\n"
                                                    "- the single emitter's XYZ position\n"
                                                    "- a structure of XYZ points\n"
                                                    "- an image's pixels (brightness threshold or optical flow)",
                                     .executionMode = ExecutionMode::consumer,
                                     .timeMode = TimeMode::timeBase};

    bool execute(Context&, double time, const Arguments&) override;
    // Frees the trail memory kept for reuse as well, so an idle patch does not hold on to it.
    void disableExecution(Context&) override { mParticleController.clearParticles(); }
    void stopExecution(Context&) override { mParticleController.clearParticles(); }

private:
    // `bounds` matters only to the image path, which uses it to place pixels.
    void emit(const Rect& bounds);
    // A pixel that passes the threshold emits one particle, whatever the spawn rate.
    void emitFromImage(const Rect& bounds);
    // Emit on Lines decides whether bursts sit on the points themselves or along the lines between
    // them.
    void emitFromStructure(const QCStructure& structure);
    /// Evenly spaced bursts from `start` that stop short of `end`.
    void emitAlongLine(Vec3d start, Vec3d end);
    // Adds as many particles as the spawn rate, fewer when the controller fills up, all with the
    // same base velocity.
    void emitBurst(Vec3d point);
    // addParticles keeps an eighth of this, so an input of 0.8 becomes 0.1 before the random part
    // is added.
    Vec3f velocity() const { return Vec3d{inputVelX(), inputVelY(), inputVelZ()}.as<float>(); }
    // Runs after emit, so new particles are moved and drawn in the frame of their birth.
    void updateAndRender(float time);

    // Within the ranges given here, the lowest maximum less the highest spawn rate still leaves
    // 700, so the limit that emit derives stays positive.
    IndexInput inputMaxParticles{
        this, "inputMaxParticles", {.name = "Max Particles", .defaultValue = 10'000, .min = 1000, .max = 100'000}};
    IndexInput inputSize{this, "inputSize", {.name = "Size", .defaultValue = 2, .min = 1, .max = 20}};
    IndexInput inputRate{this, "inputRate", {.name = "SpawnRate", .defaultValue = 1, .min = 1, .max = 300}};
    // Counted in frames, not seconds, so the time a particle stays visible depends on the frame
    // rate.
    IndexInput inputLife{this, "inputLife", {.name = "Lifetime", .defaultValue = 50, .min = 1}};
    // Given in hundredths: 50 becomes a force of 0.5.
    NumberInput inputInitialForce{this, "inputInitialForce", {.name = "Initial Random Velocity"}};
    NumberInput inputVelX{this, "inputVelX", {.name = "Velocity X"}};
    NumberInput inputVelY{this, "inputVelY", {.name = "Velocity Y"}};
    NumberInput inputVelZ{this, "inputVelZ", {.name = "Velocity Z"}};
    StructureInput inputStructure{this, "inputStructure", {.name = "XYZ Structure"}};
    BooleanInput inputStructureEmit{this, "inputStructureEmit", {.name = "Emit from Structure"}};
    BooleanInput inputOnLine{this, "inputOnLine", {.name = "Emit on Lines"}};
    IndexInput inputLineStyle{
        this, "inputLineStyle", {.name = "Line Type", .defaultValue = 0, .menu = {"Line Strip", "Line Segment"}}};
    // Bursts per unit of length: 50 sets them 0.02 apart.
    IndexInput inputDensity{this, "inputDensity", {.name = "Lines Density", .defaultValue = 50, .min = 1, .max = 200}};
    IndexInput inputImageMode{
        this, "inputImageMode", {.name = "Image Mode", .defaultValue = 0, .menu = {"Brightness", "Optical Flow"}}};
    ImageInput inputImage{this, "inputImage", {.name = "Image Emitter"}};
    // Serves both image modes. A pixel exactly at the threshold emits, so at 0 only a negative
    // level is held back.
    NumberInput inputThreshold{
        this, "inputThreshold", {.name = "Image Brightness Threshold", .defaultValue = 0.05, .min = 0, .max = 1}};
    BooleanInput inputEmit{this, "inputEmit", {.name = "Single Emit"}};
    NumberInput inputMouseX{this, "inputMouseX", {.name = "Single Emitter X Pos"}};
    NumberInput inputMouseY{this, "inputMouseY", {.name = "Single Emitter Y Pos"}};
    NumberInput inputMouseZ{this, "inputMouseZ", {.name = "Single Emitter Z Pos"}};
    NumberInput inputNoiseForce{
        this, "inputNoiseForce", {.name = "Noise Multiplier", .defaultValue = 1, .min = 0, .max = 10}};
    // The index is cast to NoiseMode, so a new entry needs the same place in that enum and a case
    // in the controller's steer.
    IndexInput inputPerlinMode{this,
                               "inputPerlinMode",
                               {.name = "Noise Mode",
                                .defaultValue = 0,
                                .menu = {"no noise", "Perlin2D", "Perlin3D", "Simplex2D", "Simplex3D", "FastNoise"}}};
    ColorInput inputColor{this, "inputColor", {.name = "Color"}};
    // Shares its maximum with the clamp in updateAndRender, so the two limits cannot drift apart.
    IndexInput inputTrailLength{
        this,
        "inputTrailLength",
        {.name = "Trail Length", .defaultValue = 20, .min = 1, .max = ParticleController::longestTrail}};
    IndexInput inputRenderingMode{
        this,
        "inputRenderingMode",
        {.name = "Rendering Mode", .defaultValue = 0, .menu = {"Particles", "Particles + Trails"}}};
    BooleanInput inputSmooth{this, "inputSmooth", {.name = "Line/Point Smooth"}};
    BlendingInput inputBlendMode{this, "Blending Mode", Blending::add};
    BooleanInput inputDepthTest{this, "inputDepthTest", {.name = "Depth Testing"}};

    // Lives as long as the patch, which is what lets particles carry over from one execute to the
    // next.
    ParticleController mParticleController;
};
