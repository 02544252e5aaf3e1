#pragma once

#include "host/api/graphics/QCImage.h"
#include "host/api/ports/QCPort.h"

/// A port of one of the host's own types.
template <PortType portType>
class TypedPort : public QCPort {
public:
    TypedPort(Node* node, std::string key, PortAttributes attributes = {})
        : QCPort(node, std::move(key), portType, std::move(attributes)) {}
};

class QCNumberPort : public TypedPort<PortType::number> {
public:
    using TypedPort::TypedPort;

    double doubleValue() const { return value().doubleValue(); }
    float floatValue() const { return value().floatValue(); }
    void setDoubleValue(double number) { setValue(number); }
    void setMinDoubleValue(double min) { setRange(min, attributes().max); }
    void setMaxDoubleValue(double max) { setRange(attributes().min, max); }
};

/// A whole number from 0 to 2^31 − 1. A fraction is cut off.
class QCIndexPort : public TypedPort<PortType::index> {
public:
    using TypedPort::TypedPort;

    int indexValue() const { return static_cast<int>(value().doubleValue()); }
    void setIndexValue(std::integral auto index) { setValue(index); }
    void setMaxIndexValue(int max) { setRange(attributes().min, max); }
};

class QCBooleanPort : public TypedPort<PortType::boolean> {
public:
    using TypedPort::TypedPort;

    bool booleanValue() const { return value().doubleValue() != 0; }
    void setBooleanValue(bool on) { setValue(on); }

    /// Whether it is on and changed for this execution, as a button that was just pressed.
    bool wasTurnedOn() const { return booleanValue() && wasUpdated(); }
};

class QCStringPort : public TypedPort<PortType::string> {
public:
    using TypedPort::TypedPort;

    std::string stringValue() const { return std::string(value().text()); }
    void setStringValue(std::string text) { setValue(std::move(text)); }
};

class QCColorPort : public TypedPort<PortType::color> {
public:
    using TypedPort::TypedPort;

    Color getRedGreenBlueAlpha() const { return value().color(); }
    void setRedGreenBlueAlpha(const Color& color) { setValue(color); }
    double redComponent() const { return value().color().red; }
    double greenComponent() const { return value().color().green; }
    double blueComponent() const { return value().color().blue; }
    double alphaComponent() const { return value().color().alpha; }
};

class QCStructurePort : public TypedPort<PortType::structure> {
public:
    using TypedPort::TypedPort;

    QCStructure structureValue() const { return QCStructure::in(value()); }
    void setStructureValue(QCStructure structure) { setValue(std::move(structure)); }
};

class QCImagePort : public TypedPort<PortType::image> {
public:
    using TypedPort::TypedPort;

    std::shared_ptr<QCImage> imageValue() const { return value().image(); }
};

/// Carries an object that a bundle defines. Compositions know its type by the name of its class.
class QCObjectPort : public TypedPort<PortType::object> {
public:
    using TypedPort::TypedPort;

    std::shared_ptr<QCObject> object() const { return value().object(); }
    void setObject(std::shared_ptr<QCObject> object) { setValue(std::move(object)); }

    /// Whether objects of the same class as this one may travel here.
    virtual bool acceptValuesOfClass(const QCObject&) const { return true; }
    bool takes(const Value& value) const final {
        return value.isEmpty() || (value.object() && acceptValuesOfClass(*value.object()));
    }
};
