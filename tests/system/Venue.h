#pragma once

#include "host/api/Node.h"
#include "host/runtime/Bundles.h"
#include "host/runtime/Canvas.h"

#include <map>
#include <unordered_map>

/// What travels through a port, finer than its type: the physics bundle sends its bodies as structures.
std::string kindOf(const QCPort& port);

/// All bundles and one canvas, for any number of compositions.
struct Venue {
    /// The six bundles, then the test bundles named: "Vorlek3D" brings the 3D plug-in that two particle patches need.
    explicit Venue(const std::vector<std::string>& testBundles);
    /// The OpenGL callback holds the address of `openGLErrors`, so a venue stays where it was made.
    Venue(const Venue&) = delete;
    Venue& operator=(const Venue&) = delete;

    /// A patch of the class as it is made, never started, to read its ports and state from.
    const Node& sample(const NodeClass& nodeClass) const { return *m_samples.at(&nodeClass); }

    Bundles bundles;
    std::shared_ptr<Canvas> canvas;
    /// The classes that put out, and that take in, each kind of thing: scenes, bodies, points …
    std::map<std::string, std::vector<const NodeClass*>> makers, takers;
    /// Every OpenGL error that was raised, whoever read it.
    std::vector<std::string> openGLErrors;

private:
    std::unordered_map<const NodeClass*, std::unique_ptr<Node>> m_samples;
};
