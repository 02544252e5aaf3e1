#pragma once

#include "physics/model/QVBox2DCollider.h"

#include <list>

class QVBox2DBody;

/// Bodies made after models, its members, which the world and the patches see as one object.
class QVBox2DBodyGroup : public QVBox2DCollider {
public:
    enum class OutputMode {
        render = 0,
        descriptions = 1 ///< The members' records lose their outlines and triangles, for good.
    };

    QVBox2DBodyGroup() : QVBox2DCollider(/*isDraggable=*/true) {}
    ~QVBox2DBodyGroup() override { destroyMembers(); }

    bool isGroup() const override { return true; }

    bool createInWorld(QVBox2DWorld& world) override;
    /// A member whose end time has come is marked by one update and destroyed by the next.
    void updateAtTime(double time) override;
    /// Destroys the members and numbers the next ones from 0 again.
    void reset() override;

    /// Adds a member at a place in host units, if the group has a world. An end time of 0 never comes.
    void addBodyWithModelObject(const std::shared_ptr<QVBox2DBody>& model, double x, double y, double endTime);
    /// Writes a model's size, colours and geometry into the record of the member with that key, if there is one.
    void setDataOutputWithBody(const QVBox2DBody& model, std::string_view key);
    std::size_t count() const { return m_members.size(); }
    std::size_t modelsCount() const { return count(); }

    OutputMode outputMode() const { return m_outputMode; }
    void setOutputMode(OutputMode mode) { m_outputMode = mode; }
    /// The members' records, oldest first.
    std::vector<const DataRecord*> objectDataInWindow() override;

protected:
    /// A creation that is pending comes first.
    void askForUpdates(bool areNeeded);

private:
    struct Member {
        b2Body* body;                             ///< The world's.
        std::shared_ptr<const QVBox2DBody> model; ///< Kept, so that no other model takes the address in the key.
        double endTime;
        DataRecord record;
        bool hasExpired = false;
    };

    void leaveWorld() override { reset(); }
    void destroyMembers();
    /// Whether there was any.
    bool destroyExpiredMembers();

    std::list<Member> m_members;
    std::uint64_t m_totalEmitted = 0;
    OutputMode m_outputMode = OutputMode::render;
    Value m_identifier = qvObjectID(); ///< One text for all the members' records.
};

/// A group whose members come one at a time and may have a lifetime.
class QVBox2DModelEmitter final : public QVBox2DBodyGroup {
public:
    bool isEmitter() const { return true; }

    /// Does nothing without a world or a model. Times are in seconds; a lifetime of 0 never ends.
    void emitModel(const std::shared_ptr<QVBox2DBody>& model, double x, double y, double time, double lifeTime);
};
