/*
 * Prepares what compositions share: a canvas whose OpenGL errors are recorded, the loaded bundles,
 * and a sample of each class, whose ports sort the classes into makers and takers by kind.
 */
#include "tests/system/Venue.h"

#include "host/api/graphics/OpenGL.h"
#include "tests/support/Stage.h"

namespace {

void noteError(GLenum, GLenum type, GLuint, GLenum, GLsizei, const GLchar* message, const void* errors) {
    if (type == GL_DEBUG_TYPE_ERROR)
        static_cast<std::vector<std::string>*>(const_cast<void*>(errors))->emplace_back(message);
}

} // namespace

// A number is told by the value the port holds at the moment, not by the port's type.
std::string kindOf(const QCPort& port) {
    if (port.type() == PortType::object)
        return classNameOf(typeid(port));
    if (port.type() == PortType::structure)
        return port.attributes().name.starts_with("Object") ? "body" : "points";
    return port.value().isNumeric() ? "number" : "other";
}

Venue::Venue(const std::vector<std::string>& testBundles) : canvas(std::make_shared<Canvas>(32, 24)) {
    glEnable(GL_DEBUG_OUTPUT);
    // Makes noteError run inside the failing call, on the same thread, so the list needs no lock.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(noteError, &openGLErrors);

    for (const std::string& name : productBundles)
        bundles.load(bundlePath(name));
    for (const std::string& name : testBundles)
        bundles.load(bundlePath(name));
    for (const NodeClass& nodeClass : bundles.manager().nodes()) {
        const Node& node = *(m_samples[&nodeClass] = nodeClass.instantiate());
        // A class is entered once per port, so one with three number outputs stands three times
        // under "number".
        for (const QCPort* output : node.outputs())
            makers[kindOf(*output)].push_back(&nodeClass);
        for (const QCPort* input : node.inputs())
            takers[kindOf(*input)].push_back(&nodeClass);
    }
}
