#pragma once

#include <box2d/b2_world_callbacks.h>

class QVBox2DContactListener;
class QVBox2DWorld;

/// The face that a `QVBox2DContactListener` shows to Box2D.
class QVContactListener final : public b2ContactListener {
public:
    explicit QVContactListener(QVBox2DContactListener& listener) : m_listener(listener) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

private:
    QVBox2DContactListener& m_listener;
};

/// Enters each contact between registered objects in the books of both, and takes it out when it ends.
class QVBox2DContactListener {
public:
    explicit QVBox2DContactListener(const QVBox2DWorld& world) : m_world(world) {}
    QVBox2DContactListener(const QVBox2DContactListener&) = delete;
    QVBox2DContactListener& operator=(const QVBox2DContactListener&) = delete;

    QVContactListener& box2DListener() { return m_box2DListener; }

    void beginContact(b2Contact& contact);
    void endContact(b2Contact& contact);
    /// The solver's work is neither steered nor recorded.
    void preSolve(b2Contact&, const b2Manifold&) {}
    void postSolve(b2Contact&, const b2ContactImpulse&) {}

private:
    const QVBox2DWorld& m_world;
    QVContactListener m_box2DListener{*this};
};
