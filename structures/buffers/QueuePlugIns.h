#pragma once

#include "host/api/values/VertexStructure.h"
#include "structures/buffers/CommandQueue.h"

/// A queue of points. Pushes and pops act on every execution while they are on and a structure is there.
class _Halvo_Structure_QueuePlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_Queue", .description = "Queues a XYZ structure"};
    bool execute(Context&, double time, const Arguments&) override;
    void stopExecution(Context&) override { m_queue.clear(); }

private:
    static constexpr int defaultMaxSize = 6;

    StructureInput inputXYZStructure{this, "inputXYZStructure", {.name = "XYZ Structure"}};
    CommandQueue<mox::Vec3<float>> m_queue{this, defaultMaxSize};
    StructureOutput outputStructure{this, "outputStructure", {.name = "XYZ Structure"}};
};

/// A queue of numbers. Each command acts once, when it is turned on.
class _Halvo_Structure_NumberQueuePlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_NumberQueue", .description = "Number Queue"};
    bool execute(Context&, double time, const Arguments&) override;
    void stopExecution(Context&) override { m_queue.clear(); }

private:
    static constexpr int defaultMaxSize = 20;

    NumberInput inputValue{this, "inputValue", {.name = "Number"}};
    CommandQueue<double> m_queue{this, defaultMaxSize};
    StructureOutput outputStructure{this, "outputStructure", {.name = "Structure"}};
};
