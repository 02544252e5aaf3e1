#pragma once

#include "host/api/QCPlugIn.h"
#include "physics/model/QVBox2DBodyGroup.h"

/// Sits on the wire to a World patch, and when Break rises passes on, in place of a body, a group with one dynamic
/// piece for each of its triangles. The body comes back on Reset, or once the world has taken the pieces away.
class QVBox2DObjectBreakPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "qv.Box2D Break Body",
                                     .description = "Breaks a body.\n\nPhysics by Box2D.",
                                     .example = "Break.qtz",
                                     .timeMode = TimeMode::idle};

    void enableExecution(Context&) override;
    bool execute(Context&, double time, const Arguments&) override;
    void disableExecution(Context&) override;

private:
    /// The first two last a frame each, counted while there is an object.
    enum class Phase { announcingGroup, passingBody, waiting };

    void advance();
    /// Whether the output is a body, or a group that still has its pieces. Those wait for Reset.
    bool isOutputLatched() const;
    void breakBody(QVBox2DBody& body);

    StructureInput inputObject{this, "inputObject", {.name = "Object"}};
    BooleanInput inputBreak{this, "inputBreak", {.name = "Break"}};
    BooleanInput inputReset{this, "inputReset", {.name = "Reset"}};
    StructureOutput outputObject{this, "outputObject", {.name = "Object"}};

    std::shared_ptr<QVBox2DBodyGroup> m_bodyGroup;
    std::size_t m_pieceCount = 0; ///< Of the last break.
    Phase m_phase = Phase::announcingGroup;
    QCStructure m_output;
};
