#pragma once

#include "physics/model/QVBox2DContactListener.h"
#include "physics/model/QVBox2DObject.h"

#include <box2d/box2d.h>

#include <list>
#include <unordered_map>

class Context;
class QVBox2DBody;
class QVBox2DBodyGroup;
class QVBox2DCollider;
class QVBox2DMouseJoint;

/// A Box2D world, the registry of the objects that live in it, and the scale between host units and metres.
/// An identifier that is not registered makes an operation do nothing.
class QVBox2DWorld {
public:
    /// The context gives the aspect ratio, which is 1 without one.
    QVBox2DWorld(unsigned ptm, double gravityX, double gravityY, bool allowSleep, bool autoclearForces,
                 const Context* context);
    QVBox2DWorld(const QVBox2DWorld&) = delete;
    QVBox2DWorld& operator=(const QVBox2DWorld&) = delete;
    /// Every object that is linked to the world leaves it.
    ~QVBox2DWorld();

    // Settings

    /// Points to a metre. Bodies take a new scale at their next creation.
    unsigned PTM() const { return m_ptm; }
    void setPTM(unsigned ptm) { m_ptm = ptm; }
    /// In seconds. The world stands still while it is not finite and positive.
    double timeStep() const { return m_timeStep; }
    void setTimeStep(double timeStep) { m_timeStep = timeStep; }
    /// In m/s².
    void setGravityXY(double x, double y);
    void setContinuousPhysics(bool isOn) { m_box2DWorld.SetContinuousPhysics(isOn); }
    /// Forbidding sleep wakes every body.
    void setAllowSleep(bool isAllowed) { m_box2DWorld.SetAllowSleeping(isAllowed); }
    void setContactListener(QVBox2DContactListener& listener);

    // Units

    double convertToWorld(double hostUnits) const { return hostUnits * m_ptm * m_aspectRatio / 2; }
    double convertToScreen(double metres) const { return 2 * metres / (m_ptm * m_aspectRatio); }
    /// A place in host units as Box2D can take it.
    b2Vec2 placeInWorld(double x, double y) const;

    // Running

    void stepWithVelocityIterations(int velocityIterations, int positionIterations);
    /// Whether a step is running.
    bool isUpdating() const { return m_box2DWorld.IsLocked(); }
    /// Bodies start again from their initial poses. Groups lose their members, drags end, and both stay out of the
    /// registry until they are created again, which their message asks for.
    void reset();

    // The World patch's side

    /// Creates the object of an object reference structure. False when it holds none.
    bool createObjectWithDefinition(const QCStructure& reference);
    void updateObjectWithID(std::string_view id, double time);
    /// A body loses its link to the world; a group or a joint keeps it.
    void destroyObjectWithID(std::string_view id);
    void destroyBodyWithID(std::string_view id);
    void destroyMouseJointWithID(std::string_view id);
    void destroyJointsAttachedToBodyWithID(std::string_view id);

    // The objects' side. An object links itself to the world before it registers.

    b2Body* addBodyDefinition(const b2BodyDef& definition, QVBox2DBody& body);
    b2MouseJoint* addMouseJointDefinition(const b2MouseJointDef& definition, QVBox2DMouseJoint& joint);
    void addGroup(QVBox2DBodyGroup& group);
    /// These two register nothing.
    b2Body* createBodyFromGroupWithDefinition(const b2BodyDef& definition);
    b2Body* fakeGroundWithDefinition(const b2BodyDef& definition);
    /// Ends the drags that hold the body first.
    void destroyBody(b2Body& body);
    void destroyFakeGround(b2Body& anchor) { m_box2DWorld.DestroyBody(&anchor); }

    // Queries

    QVBox2DObject* objectWithID(std::string_view id) const;
    b2Body* bodyWithID(std::string_view id) const;
    /// Null for the anchor of a mouse joint, and for a member of a group that is not registered.
    QVBox2DCollider* registeredOwnerOf(b2Body& body) const;
    /// The draggable body created last among those that cover a place in host units. Kinematic ones don't count.
    b2Body* bodyAtPoint(double x, double y);
    /// Members of groups and anchors of joints included.
    int bodiesCount() const { return m_box2DWorld.GetBodyCount(); }
    /// One object's part of Bodies Data.
    QCStructure objectData(std::string_view id);
    /// Bodies Data, in the order in which the objects came.
    QCStructure objectsData();

private:
    friend class QVBox2DObject;

    struct Link {
        QVBox2DObject* object;
        std::shared_ptr<QVBox2DObject> registration; ///< The object again, while it is registered.
    };

    void link(QVBox2DObject& object);
    void unlink(const QVBox2DObject& object);
    void enrol(QVBox2DObject& object);
    void strikeOff(const QVBox2DObject& object);
    void destroyJointsAttachedTo(b2Body& body);
    QCStructure dictionaryOf(const std::vector<const DataRecord*>& records);

    QVBox2DContactListener m_listener{*this};
    b2World m_box2DWorld{b2Vec2_zero};
    unsigned m_ptm;
    double m_aspectRatio;
    double m_timeStep = 1.0 / 60;
    double m_gravityX = 0;
    double m_gravityY = 0;

    /// In the order of arrival, never of addresses, so that a composition runs the same way every time.
    std::list<Link> m_links;
    std::unordered_map<std::string_view, std::list<Link>::iterator> m_linksByID;

    /// The keys of the last Bodies Data, which serve again until a body comes or goes.
    std::vector<std::string> m_dataKeyTexts;
    SharedKeyTable m_dataKeys;
};
