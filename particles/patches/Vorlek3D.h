#pragma once

#include "host/api/ports/ValuePorts.h"

#include <array>
#include <span>

// What this bundle expects of the optional 3D plug-in, which it never links. The plug-in offers its principal class
// and its renderer through the host's `ClassRegistry`, and its meshes through ports.

inline constexpr char vorlek3DPluginClassName[] = "Vorlek3DPlugin";
inline constexpr char vorlek3DRendererClassName[] = "Vorlek3DRenderer";

/// A triangle mesh.
class Vorlek3DObject : public QCObject {
public:
    using Face = std::array<int, 3>; ///< Positions among the vertices.
    using Point = std::array<float, 3>;

    virtual int faceCount() const = 0;
    virtual std::span<const Face> getFaces() const = 0;
    virtual std::span<const Point> getVertices() const = 0;
    virtual Point getMinBound() const = 0;
    virtual Point getMaxBound() const = 0;

    /// These two change the mesh for all who use it.
    virtual void calculateNormals() = 0;
    virtual void smoothNormals() = 0;
};

/// Draws meshes into one OpenGL context.
class Vorlek3DRenderer : public QCObject {
public:
    /// Comes before any other call.
    virtual void initWithCGLContextObj(CGLContext* context) = 0;
    virtual void setObject(std::shared_ptr<Vorlek3DObject> object) = 0;
    /// Draws the mesh that was set last, with the current matrices and colour.
    virtual void render() = 0;
};

/// Carries a mesh.
class Vorlek3DObjectPort final : public QCObjectPort {
public:
    using QCObjectPort::QCObjectPort;

    std::shared_ptr<Vorlek3DObject> Vorlek3DObjectValue() const { return value().objectAs<Vorlek3DObject>(); }

    bool acceptValuesOfClass(const QCObject& object) const override {
        return dynamic_cast<const Vorlek3DObject*>(&object);
    }
    bool canConnectToPort(const QCPort& other) const override {
        return other.type() == PortType::any || dynamic_cast<const Vorlek3DObjectPort*>(&portBehindProxies(other));
    }
};
