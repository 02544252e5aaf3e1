/*
 * Moves the numbers of input ports into fields of the engine. The copying functions write a field
 * only when its port was updated, so what the simulation has done to it since stays. `steer` does
 * the same for a direction, but also normalises it on every call.
 */
#include "particles/patches/ports/EngineInputs.h"

namespace {
constexpr float additiveShare = 0.5f;
}

VectorPorts::VectorPorts(Node* node, const std::array<std::string, 3>& keys, const std::string& name,
                         const std::array<double, 3>& defaults)
    : x(node, keys[0], {.name = name + " X", .defaultValue = defaults[0]}),
      y(node, keys[1], {.name = name + " Y", .defaultValue = defaults[1]}),
      z(node, keys[2], {.name = name + " Z", .defaultValue = defaults[2]}) {}

ZEP_Rgba engineColorOf(const QCColorPort& port) {
    const Color color = port.getRedGreenBlueAlpha();
    return {static_cast<float>(color.red), static_cast<float>(color.green), static_cast<float>(color.blue),
            static_cast<float>(color.alpha), additiveShare};
}

void copyIfUpdated(const QCNumberPort& port, float& field) {
    if (port.wasUpdated())
        field = port.floatValue();
}

void copyIfUpdated(const QCIndexPort& port, int& field) {
    if (port.wasUpdated())
        field = port.indexValue();
}

void copyIfUpdated(const QCBooleanPort& port, bool& field) {
    if (port.wasUpdated())
        field = port.booleanValue();
}

void copyIfUpdated(const QCColorPort& port, ZEP_Rgba& field) {
    if (port.wasUpdated())
        field = engineColorOf(port);
}

// If only Y was updated, X and Z keep the values that the simulation has given them.
void copyIfUpdated(const VectorPorts& ports, Vector3f& field) {
    copyIfUpdated(ports.x, field.x);
    copyIfUpdated(ports.y, field.y);
    copyIfUpdated(ports.z, field.z);
}

void steer(const VectorPorts& ports, Vector3f& direction) {
    // Normalising spreads one bad component to the other two, whose ports may never change again. A port's number
    // may lie beyond the range of a float: it is normalised in double precision, and comes out within it.
    const bool isLost = !isFinite(direction);
    Vector3T<double> wanted{direction.x, direction.y, direction.z};
    // A direction that is not finite is read anew from all three ports. Otherwise an unchanged
    // component keeps its present value, which is that of the direction and not the port's number.
    const auto take = [isLost](const QCNumberPort& port, double& component) {
        if (isLost || port.wasUpdated())
            component = port.doubleValue();
    };
    take(ports.x, wanted.x);
    take(ports.y, wanted.y);
    take(ports.z, wanted.z);
    // Ports at (3, 0, 4) give (0.6, 0, 0.8). If X alone then changes to 0, the vector normalised
    // is (0, 0, 0.8), and the result is (0, 0, 1).
    const Vector3T<double> unit = normalised(wanted);
    direction = {static_cast<float>(unit.x), static_cast<float>(unit.y), static_cast<float>(unit.z)};
}

void sendIfUpdated(const QCNumberPort& port, ZEP_HasValues& receiver, const char* key) {
    if (port.wasUpdated())
        receiver.setFloat(key, port.floatValue());
}
