/*
 * Pins down what the plug-in registers and in which order, and how each patch looks to the host.
 * The order tests load bundles in different sequences and compare the manager's whole list of
 * class names with lists kept here. The last test adds every patch of its table to a stage, writes
 * its ports as one line of text, and compares that line, the name and the two modes with the
 * table.
 */
#include "host/api/QCPatch.h"
#include "tests/support/Stage.h"

#include <gmock/gmock.h>

#include <sstream>

namespace {

using Names = std::vector<std::string>;

// Takes the first list by value, so the shared constants below stay unchanged when they are
// joined.
Names operator+(Names first, const Names& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The order matters, because whole lists are compared. It is the order of registration, and a new
// patch has to be entered at the place where it is registered.
const Names alwaysThere{"ParticleScenePatch",
                        "ParticleRendererPatch",
                        "ParticleRendererVBOPatch",
                        "ParticleRenderToStructurePatch",
                        "ParticleRenderWithTexturePatch",
                        "ParticleEmitterPatch",
                        "ParticleOperatorNumberRandomPatch",
                        "ParticleOperatorVectorRandomPatch",
                        "ParticleForceGravityPatch",
                        "ParticleForceGravitatePatch",
                        "ParticleForceBoidPatch",
                        "ParticleForceVortexPatch",
                        "ParticleForceExplosionPatch",
                        "ParticleForceWindPatch",
                        "ParticleForceDampingPatch",
                        "ParticleParticlePatch",
                        "ParticleLooksColorTablePatch",
                        "ParticleRenderClassPatch",
                        "ParticleColliderPatch",
                        "ParticleColliderQuadPatch"};
// Registered only when the 3D plug-in is present as well, either before or after the other
// patches, depending on which bundle comes first.
const Names meshPatches{"ParticleRenderAsVorlek3DObjectsPatch", "ParticleColliderVorlek3DPatch"};
// Comes with the 3D plug-in itself, so it precedes the mesh patches in both loading orders.
const Names meshSource{"MeshSourcePatch"};

// Keeps the manager's order and any duplicates, so a class registered twice would make a
// comparison fail.
Names registered(Stage& stage) {
    Names names;
    for (const NodeClass& nodeClass : stage.bundles().manager().nodes())
        names.push_back(nodeClass.className);
    return names;
}

TEST(Registration, TheMeshPatchesComeFirstWhenThe3DPlugInIsThere) {
    // With the 3D plug-in loaded first, nothing has to wait, and the mesh patches are registered
    // ahead of the rest.
    Stage stage({"Vorlek3D", "Sparkwerk"});
    EXPECT_EQ(registered(stage), meshSource + meshPatches + alwaysThere);
}

TEST(Registration, TheMeshPatchesWaitForThe3DPlugIn) {
    // Stands for a class from some unrelated bundle. Announcing its load must not set off the mesh
    // patches, which wait for the 3D plug-in and not just for the next bundle.
    struct Other final : QCObject {};
    Stage stage({"Sparkwerk"});
    stage.bundles().manager().classes().addClass<Other>("Other");
    stage.bundles().manager().classes().postBundleDidLoad();
    EXPECT_EQ(registered(stage), alwaysThere);

    stage.bundles().load(bundlePath("Vorlek3D"));
    // The late patches are appended behind the source, since the names already registered keep
    // their places.
    EXPECT_EQ(registered(stage), alwaysThere + meshSource + meshPatches);
}

TEST(Registration, AKnownNameKeepsItsClass) {
    Stage stage({});
    // Occupies the name before the plug-in loads. ParticleScenePatch is also the first name in the
    // plug-in's own list, so the expected order stays the same, and front() is the entry to look
    // at.
    stage.bundles().manager().registerNodeWithClass(
        {.className = "ParticleScenePatch", .attributes = {.name = "First"}});
    stage.bundles().load(bundlePath("Sparkwerk"));
    EXPECT_EQ(registered(stage), alwaysThere);
    EXPECT_EQ(stage.bundles().manager().nodes().front().attributes.name, "First");
}

/// "key=default >=min <=max", without the prefix "input" or a default of 0. An index is marked with #.
std::string summaryOf(const QCPort& port) {
    std::ostringstream text;
    // Only the prefix "input" is cut, so "inputAgeLimit" becomes "AgeLimit", while "Object 1" and
    // "outputScene" stay whole. With a default of 10 and a minimum of 0 the full text is
    // "AgeLimit=10 >=0".
    text << port.key().substr(port.key().starts_with("input") ? 5 : 0) << (port.type() == PortType::index ? "#" : "");
    // Read for every port, whatever its type, but used only for color ports.
    const Color color = port.value().color();
    if (port.type() == PortType::color)
        text << "=" << color.red << "/" << color.green << "/" << color.blue << "/" << color.alpha;
    else if (port.type() == PortType::boolean)
        text << (port.value().boolValue() ? "=on" : "=off");
    else if (port.value().doubleValue() != 0)
        text << "=" << port.value().doubleValue();
    // A missing bound prints nothing, but a bound of 0 does print. MinRadius, with a default of 0
    // and a minimum of 0, therefore reads "MinRadius >=0". The stream's default precision turns
    // ten thousand million into "1e+10".
    const PortAttributes& range = port.attributes();
    if (range.min)
        text << " >=" << *range.min;
    if (range.max)
        text << " <=" << *range.max;
    return text.str();
}

TEST(Registration, EveryPatchHasItsNameModesPortsDefaultsAndRanges) {
    // Builds the run of ports shared by the patches that have a place and a look of their own. The
    // parameters are the parts that differ. Omega is one of them because the vortex starts it at 1
    // and bounds it at 0, while the others leave it plain. The text ends in a comma and a space,
    // so a patch's own ports can follow directly.
    const auto body = [](std::string ageLimit, std::string isMoved, std::string color, std::string omega = "Omega") {
        return "Enable=on, AgeLimit=" + ageLimit + " >=0, Visible=on, UpdateVelocity=" + isMoved +
               ", X, Y, Z, Vx, Vy, Vz, Theta, " + omega + ", Size=1 >=0, Mass=1, Area=1, Color=" + color + ", ";
    };
    // The forces and the collider without a body share only these two leading ports.
    const std::string bodiless = "Enable=on, AgeLimit=1e+10 >=0, ";
    const std::string end = "Self Operator 1, outputObject";
    // Both modes default to 0, so only the scene and the rendering patches state them. Names and
    // ranges depend on each other: the number operator's type goes up to 19 for its twenty menu
    // entries, the vector operator's up to 7 for its eight, and the names given are those of entry
    // 0.
    const struct {
        std::string className, name, ports;
        int executionMode = 0, timeMode = 0;
    } patches[] = {
        {"ParticleScenePatch", "Particle Scene",
         "SplitThreshold#=30, CollapseThreshold#=20, AllowRecursionLevels#=1, BoundLowerX=-10, BoundLowerY=-10, "
         "BoundLowerZ=-10, BoundUpperX=10, BoundUpperY=10, BoundUpperZ=10, Object 1, outputScene, outputObjectCount#, "
         "outputForceCount#",
         0, 1},
        {"ParticleParticlePatch", "Object: Particle", body("10", "on", "0.8/0.8/1/0.5") + "Looks, RenderClass, " + end},
        {"ParticleEmitterPatch", "Object: Emitter",
         body("1e+10", "off", "1/0.8/0.8/0.5") + "EmittedObject, Rate=10 >=0, MaxCount#=1e+09, InheritVelocity=off, "
                                                 "Self Operator 1, Child Operator 1, outputObject"},
        {"ParticleForceGravityPatch", "Force: Gravity", bodiless + "Gx, Gy=-9.8, Gz, " + end},
        {"ParticleForceVortexPatch", "Object: Vortex",
         body("1e+10", "on", "0.8/1/0.8/0.5", "Omega=1 >=0") +
             "Nx, Ny, Nz=1, Epsilon=0.2 >=0 <=1, Range=1 >=0, Strength=1 >=0 <=1, FadeRange=0.7 >=0 <=1, "
             "MaxForce=1e+10 >=0, "
             "RadialForce=1 >=0, MinRadius >=0, " +
             end},
        {"ParticleForceExplosionPatch", "Object: Explosion",
         body("1", "on", "1/0.5/0.5/0.5") + "Range=1, Magnitude=1, " + end},
        {"ParticleForceWindPatch", "Force: Wind",
         bodiless + "Nx=1, Ny, Nz, Strength=1, GustStrength, GustFrequency=0.5, " + end},
        {"ParticleForceDampingPatch", "Force: Damping", bodiless + "Magnitude=1 >=-5 <=5, " + end},
        {"ParticleForceGravitatePatch", "Object: Gravitate",
         body("1e+10", "on", "1/1/1/1") +
             "Epsilon=0.2 >=0, Magnitude=1, Range=1 >=0, DecayPower=2, MaxForce=500 >=0, " + end},
        {"ParticleForceBoidPatch", "Object: Boid",
         body("1e+10", "on", "1/1/1/1") +
             "Epsilon=0.01 >=0, Range=1 >=0, Separation=1 >=0, Alignment=1 >=0, Cohesion=1 >=0, MaxForce=1 >=0, " +
             end},
        {"ParticleColliderPatch", "Collider: Triangle",
         body("1e+10", "off", "0.8/1/0.8/0.5") + "Faces, BackfaceCulling=off, Bounce=1, Drag, " + end},
        {"ParticleColliderQuadPatch", "Collider: Quad",
         bodiless + "X1=-0.5, Y1, Z1=-0.5, X2=-0.5, Y2, Z2=0.5, X3=0.5, Y3, Z3=0.5, X4=0.5, Y4, Z4=-0.5, Range=1, "
                    "BackfaceCulling=off, "
                    "Bounce=0.8, Drag=0.1, Visible=on, Color=0.8/1/0.8/0.5, outputObject"},
        {"ParticleColliderVorlek3DPatch", "Collider: Vorlek3D",
         body("1e+10", "off", "1/1/1/1") + "Object, BackfaceCulling=off, Bounce=1, Drag, " + end},
        {"ParticleOperatorNumberRandomPatch", "Random Object Age Limit", "Type# <=19, Min, Max=1, outputOperator"},
        {"ParticleOperatorVectorRandomPatch", "Add Random Object Location",
         "Type# <=7, MinX, MinY, MinZ, MaxX=1, MaxY=1, MaxZ=1, outputOperator"},
        {"ParticleLooksColorTablePatch", "Object Color Table",
         "Color 1=1/0.8/1/0.5, Color 2=0.8/1/1/0.5, Color 3=1/1/0.8/0.5, Color 4=1/1/1/0.5, outputLooks"},
        {"ParticleRenderClassPatch", "Object Render Settings",
         "Alignment#=2 <=4, LengthScale=2 >=0, MaxLengthScale=4 >=0, outputRenderClass"},
        {"ParticleRendererPatch", "Particle Render: Standard",
         "Scene, ShowBoxes=off, Size=0.5 >=0, Alpha=1 >=0, RenderOrder# <=3, ZBuffer#=2 <=2, Culling# <=2, Blend#=2 "
         "<=2",
         1, 1},
        {"ParticleRenderToStructurePatch", "Particle Render: Structure",
         "StructureType# <=3, Scene, Size=0.5 >=0, outputStructure", 0, 1},
        {"ParticleRendererVBOPatch", "Particle Render: VBO",
         "RenderType#=3 <=3, Scene, Size=0.5 >=0, AttenuatePoints=off, Image, Blending# <=2, Depth#=1 <=2, Culling# "
         "<=2",
         1, 1},
        {"ParticleRenderWithTexturePatch", "Particle Render: Textured",
         "Scene, Size=0.5 >=0, Image, Blending# <=2, Depth#=1 <=2, Culling# <=2", 1, 1},
        {"ParticleRenderAsVorlek3DObjectsPatch", "Particle Render: Vorlek3D",
         "Scene, Object, Normals# <=2, Image, Blending# <=2, Depth# <=2, Culling# <=2", 1, 1},
    };

    // Both bundles are needed, since the table also holds the two mesh patches.
    Stage stage({"Sparkwerk", "Vorlek3D"});
    // The loop follows the table and not the manager's list, so a newly registered patch is
    // covered here only after it has been given a row.
    for (const auto& expected : patches) {
        SCOPED_TRACE(expected.className);
        const Node& patch = stage.add(expected.className, expected.className);
        std::string ports;
        // Inputs come before outputs, each in port order, so the single comparison below also
        // catches a port that has merely moved.
        for (const std::vector<QCPort*>& side : {patch.inputs(), patch.outputs()}) {
            for (const QCPort* port : side)
                ports += (ports.empty() ? "" : ", ") + summaryOf(*port);
        }
        EXPECT_EQ(ports, expected.ports);
        // No frame is run in this test, so the operators must carry their menu name from the
        // start.
        EXPECT_EQ(patch.attributes().name, expected.name);
        EXPECT_EQ(patch.nodeClass().executionMode, expected.executionMode);
        EXPECT_EQ(patch.nodeClass().timeMode, expected.timeMode);
    }
}

} // namespace
