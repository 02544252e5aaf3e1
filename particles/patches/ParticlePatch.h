#pragma once

#include "host/api/QCPatch.h"
#include "host/api/values/OrderedDictionary.h"

class DynamicPorts;

/// What all the patches of the bundle share: a fatal report of the engine fails the frame and nothing more, and the
/// counts of dynamic ports are saved.
class ParticlePatch : public QCPatch {
public:
    bool execute(Context& context, double time, const Arguments&) final;

    QCStructure state() const final;
    /// A count that is missing is 0. One that is unusable refuses the whole state, and the ports stay as they are.
    bool setState(const QCStructure& state) final;

private:
    friend class DynamicPorts;

    /// The work of one frame, which may end in `zepFatal`.
    virtual void executeFrame(Context& context, double time) = 0;

    std::vector<DynamicPorts*> m_dynamicPorts; ///< A subclass's before those of its base.
};
