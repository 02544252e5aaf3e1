#pragma once

#include "physics/geometry/QVPoint.h"
#include "physics/model/QVBox2DObject.h"

class b2Body;
class b2MouseJoint;

/// While the button is down, pulls the body that was under the pointer after it. It is registered in its world for
/// just as long as it holds a body.
class QVBox2DMouseJoint final : public QVBox2DObject {
public:
    /// The point is in host units, the spring's frequency in hertz.
    QVBox2DMouseJoint(const QVPoint& point, double frequency, double dampingRatio);

    bool isMouseJoint() const override { return true; }
    /// Null while nothing is held.
    b2MouseJoint* box2DPointer() const { return m_mouseJoint; }

    /// In host units. A coordinate that is not finite stays as it was.
    void setPoint(const QVPoint& point);
    const QVPoint& point() const { return m_point; }
    /// A press asks for a creation, a release for destruction.
    void setIsClicked(bool isClicked);
    bool isClicked() const { return m_isClicked; }

    /// The spring of the next grab.
    void setFrequency(double hertz) { m_frequency = hertz; }
    double frequency() const { return m_frequency; }
    void setDampingRatio(double ratio) { m_dampingRatio = ratio; }
    double dampingRatio() const { return m_dampingRatio; }

    /// Lets go, and if the button is down grabs the draggable body under the point.
    bool createInWorld(QVBox2DWorld& world) override;
    /// Moves the target to the point.
    void updateAtTime(double time) override;
    /// For the world, once it has destroyed the Box2D joint: takes the anchor away.
    void destroy();

private:
    void leaveWorld() override { letGo(); }
    void letGo();
    void grab(b2Body& body);
    void createFakeGround();

    QVPoint m_point;
    double m_frequency;
    double m_dampingRatio;
    bool m_isClicked = false;
    b2MouseJoint* m_mouseJoint = nullptr; ///< The world's.
    b2Body* m_fakeGround = nullptr;       ///< The world's: the static anchor at the joint's other end.
};
