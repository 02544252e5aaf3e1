#pragma once

#include "host/api/QCPlugIn.h"
#include "host/api/values/VertexStructure.h"
#include "structures/picking/Mouse.h"

/// Lets the mouse drag points, and four buttons nudge the one that was grabbed last. The output's records also say
/// whether the mouse is over a point or holds it. A changed input replaces the points one execution later.
class _Halvo_Structure_InteractionPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{
        .name = "_Halvo_Structure_Interaction",
        .description = "Hit Test and interact with a structure containing XYZ elements in every sub-structure."};
    bool startExecution(Context&) override;
    bool execute(Context&, double time, const Arguments&) override;
    void stopExecution(Context&) override;

private:
    static constexpr std::size_t noPoint = SIZE_MAX;

    void resetSelection();
    void load();
    void hitTest(const Mouse& mouse);
    void drag(const Mouse& mouse);
    void nudge(mox::Vec3<float>& point) const;

    StructureInput inputStructure{this, "inputStructure", {.name = "XYZ Structure"}};
    StructureOutput outputStructure{this, "outputStructure", {.name = "XYZ Structure"}};
    NumberInput inputMouseX{this, "inputMouseX", {.name = "Mouse X"}};
    NumberInput inputMouseY{this, "inputMouseY", {.name = "Mouse Y"}};
    BooleanInput inputClick{this, "inputClick", {.name = "Click"}};
    NumberInput inputSelectionThreshold{
        this, "inputSelectionThreshold", {.name = "Selection Threshold", .defaultValue = 0, .min = 0, .max = 1}};
    BooleanInput inputAllowNudge{this, "inputAllowNudge", {.name = "Allow Nudge"}};
    NumberInput inputNudgeAmount{this, "inputNudgeAmount", {.name = "Nudge Amount"}};
    BooleanInput inputUp{this, "inputUp", {.name = "Nudge Up"}};
    BooleanInput inputDown{this, "inputDown", {.name = "Nudge Down"}};
    BooleanInput inputLeft{this, "inputLeft", {.name = "Nudge Left"}};
    BooleanInput inputRight{this, "inputRight", {.name = "Nudge Right"}};

    std::size_t hitIndex = noPoint;  ///< The point that is being dragged.
    std::size_t oldIndex = 0;        ///< The point that was grabbed last.
    std::size_t overIndex = noPoint; ///< The point under the mouse.
    bool isMoving = false;           ///< From a grab until the click ends, even if the point is lost to a reload.
    bool isLoaded = false;           ///< Survives a stop.
    std::vector<mox::Vec3<float>> vec;
};
