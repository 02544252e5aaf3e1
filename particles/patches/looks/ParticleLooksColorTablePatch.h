#pragma once

#include "particles/patches/looks/ColorPorts.h"
#include "particles/patches/ports/WrapperPorts.h"

/// Makes new looks whenever one of its colours changes. Particles keep the looks that they were born with.
class ParticleLooksColorTablePatch final : public ParticlePatch {
public:
    static constexpr PatchInfo info{.name = "Object Color Table",
                                    .description =
                                        "The colours that a particle passes through from its birth to its age limit."};

    std::unique_ptr<QCInspector> createInspector() override;
    bool setup(Context&) override;

    void addColor() { m_colors.add(); }
    void removeColor() { m_colors.remove(); }

private:
    void executeFrame(Context&, double) override;
    void publishLooks();

    ParticleLooksPort outputLooks{this, "outputLooks", {.name = "Color Table"}};
    ColorPorts m_colors{this};
};
