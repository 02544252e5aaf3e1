#pragma once

#include "particles/engine/maths/Matrix.h"
#include "particles/engine/maths/ZEP_BoundingBox.h"

#include <iosfwd>
#include <set>
#include <string>

namespace Brakka {

class GraphicTriangleMesh;

/// An object that leaves its address with its owner, if it has one, when it is destroyed.
class Garbage {
public:
    using Owner = std::set<const void*>;

    virtual ~Garbage() {
        if (m_owner)
            m_owner->insert(this);
    }

    /// The owner, which may be null, must outlive this object.
    virtual void setOwner(Owner* owner) { m_owner = owner; }

private:
    Owner* m_owner = nullptr;
};

/// What `Graphic::accept` calls back, by the graphic's class.
class GraphicVisitor {
public:
    virtual ~GraphicVisitor() = default;
    virtual void visit(GraphicTriangleMesh& mesh) = 0;
};

/// A named piece of geometry.
class Graphic : public Garbage {
public:
    /// The number of graphics that it consists of.
    virtual int graphicCount() const = 0;
    virtual ZEP_BoundingBox boundingBox() const = 0;
    virtual int triangleCount() const = 0;
    virtual void accept(GraphicVisitor& visitor) = 0;

    /// Scales positions and the bounding box axis by axis; normals stay.
    virtual void scale(const Vector3f& factors) = 0;
    virtual void translate(const Vector3f& offset) = 0;

    /// Applies the matrix to positions and normals; the bounding box stays.
    virtual void transform(const Matrix3f& matrix) = 0;

    /// Writes the geometry as text.
    virtual void dump(std::ostream& stream) const = 0;

    std::string m_name;
};

} // namespace Brakka
