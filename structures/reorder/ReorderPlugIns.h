#pragma once

#include "host/api/QCPlugIn.h"
#include "host/api/values/VertexStructure.h"

/// Keeps the last points that arrived, rearranges them on every execution and outputs them.
class ReorderPlugIn : public QCPlugIn {
public:
    bool execute(Context&, double time, const Arguments&) final;
    void stopExecution(Context&) final { vec.clear(); }

protected:
    using Points = std::vector<mox::Vec3<float>>;

private:
    /// Whether to start again from the input's points although they did not change.
    virtual bool needsFreshPoints() const { return false; }
    /// `areFresh` says that the points were read from the input just now.
    virtual void rearrange(Points& points, bool areFresh) = 0;

    StructureInput inputXYZStructure{this, "inputXYZStructure", {.name = "XYZ Structure"}};
    StructureOutput outputStructure{this, "outputStructure", {.name = "XYZ Structure"}};

    Points vec;
};

/// Shuffles with the C library's generator each time that Shuffle is turned on.
class _Halvo_Structure_ShufflePlugIn final : public ReorderPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_Shuffle", .description = "_Halvo_Structure_Shuffle"};

private:
    void rearrange(Points& points, bool areFresh) override;

    BooleanInput inputShuffle{this, "inputShuffle", {.name = "Shuffle"}};
};

/// A stable, ascending sort by one coordinate. Points in which that is not a number go last.
class _Halvo_Structure_SortPlugIn final : public ReorderPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_Sort", .description = "_Halvo_Structure_Sort"};

private:
    void rearrange(Points& points, bool areFresh) override;

    IndexInput inputSort{this, "inputSort", {.name = "Sort", .defaultValue = 0, .menu = {"in X", "in Y", "in Z"}}};
};

/// Drops points from the beginning, then from the end. A cut that would leave none drops none.
class _Halvo_Structure_TruncatePlugIn final : public ReorderPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_Truncate", .description = "Truncate Structure"};

private:
    bool needsFreshPoints() const override { return anyUpdated(inputBegin, inputEnd); }
    void rearrange(Points& points, bool areFresh) override;

    IndexInput inputBegin{this, "inputBegin", {.name = "From Begin", .defaultValue = 0, .min = 0}};
    IndexInput inputEnd{this, "inputEnd", {.name = "From End", .defaultValue = 0, .min = 0}};
};
