#pragma once

#include "particles/engine/maths/Matrix.h"
#include "particles/engine/maths/ZEP_BoundingBox.h"
#include "particles/engine/maths/ZEP_Random.h"
#include "particles/engine/support/ZEP_ClonablePointer.h"
#include "particles/engine/values/ZEP_HasValues.h"

/// A region, in coordinates relative to its owner's location.
class ZEP_Volume : public ZEP_HasValues {
public:
    /// How much the point belongs to the region, from 0 to 1.
    virtual float weight(const Vector3f& point) const = 0;
    virtual ZEP_BoundingBox boundingBox() const = 0;
    virtual Vector3f randomPoint() = 0;
    virtual std::unique_ptr<ZEP_Volume> clone() const = 0;
};

/// The inside of an ellipsoid, without its surface. Its random points crowd towards the centre.
class ZEP_VolumeEllipsoid final : public ZEP_Volume {
public:
    explicit ZEP_VolumeEllipsoid(const Vector3f& radii) : m_radii(radii) {}

    float weight(const Vector3f& point) const override;
    ZEP_BoundingBox boundingBox() const override;
    Vector3f randomPoint() override;
    std::unique_ptr<ZEP_Volume> clone() const override { return std::make_unique<ZEP_VolumeEllipsoid>(*this); }

    Vector3f m_radii;
    Matrix3f m_orientation = zepIdentity3;
    ZEP_ClonablePointer<ZEP_Random> m_random = std::make_unique<ZEP_RandomUniform>();
};
